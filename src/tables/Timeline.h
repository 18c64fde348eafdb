#pragma once
// A cell of the timeline map; numbers run 0..N-1 in file order.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class Timeline : public BReader {
public:
    std::int32_t num = 0;
    std::int32_t cellType = 0;
    bool separatedCell = false;
    float positionX = 0.0f;
    float positionY = 0.0f;
    std::int32_t chapterId = 0;
    std::int32_t id = 0;
    std::vector<std::int32_t> routeId;
    std::int32_t chapterCode = 0;
    std::int32_t titleCode = 0;
    std::string sprite;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("cellType", r.cellType);
        v("separatedCell", r.separatedCell);
        v("positionX", r.positionX);
        v("positionY", r.positionY);
        v("chapterId", r.chapterId);
        v("id", r.id);
        v("routeId", r.routeId);
        v("chapterCode", r.chapterCode);
        v("titleCode", r.titleCode);
        v("sprite", r.sprite);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
