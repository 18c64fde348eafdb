#pragma once
#include <cstdint>
#include <string>

namespace Platform::Testing {

// A record with one member of each property type.
struct SampleRecord {
    std::int32_t id = 0;
    float height = 0;
    bool flag = false;
    std::string name;

    template <class R, class V>
    static void Properties(R& r, V& v) {
        v("id", r.id);
        v("height", r.height);
        v("flag", r.flag);
        v("name", r.name);
    }
    bool operator==(const SampleRecord&) const = default;
};

}  // namespace Platform::Testing
