#pragma once
// One node of a chapter's chat script; its words live apart, in ChatLanguage under the same id.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class ChatData : public BReader {
public:
    std::int32_t num = 0;
    std::int32_t position = 0;
    std::int32_t type = 0;
    std::int32_t thumbnail = 0;
    std::int32_t nameCode = 0;
    bool selectIndexRandom = false;
    std::vector<std::uint32_t> nextIndices;
    std::int32_t command1 = 0;
    std::int32_t param1 = 0;
    std::string value1;
    std::int32_t command2 = 0;
    std::int32_t param2 = 0;
    std::string value2;
    std::int32_t command3 = 0;
    std::int32_t param3 = 0;
    std::string value3;
    std::int32_t command4 = 0;
    std::int32_t param4 = 0;
    std::string value4;
    float delay = 0.0f;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("position", r.position);
        v("type", r.type);
        v("thumbnail", r.thumbnail);
        v("nameCode", r.nameCode);
        v("selectIndexRandom", r.selectIndexRandom);
        v("nextIndices", r.nextIndices);
        v("command1", r.command1);
        v("param1", r.param1);
        v("value1", r.value1);
        v("command2", r.command2);
        v("param2", r.param2);
        v("value2", r.value2);
        v("command3", r.command3);
        v("param3", r.param3);
        v("value3", r.value3);
        v("command4", r.command4);
        v("param4", r.param4);
        v("value4", r.value4);
        v("delay", r.delay);
    }

    std::int32_t Num() const { return num; }
    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
