#pragma once
// One character's saved state: its statistic and whether its profile is unlocked.
#include <cstdint>

#include "tables/TagManager.h"

namespace Corvane::Data {

class CharacterData {
public:
    std::int32_t stat = TagManager::Table::PR::DefaultStat;
    bool isUnlocked = false;

    CharacterData() = default;
    CharacterData(const CharacterData& other) = default;
    CharacterData& operator=(const CharacterData& other) = default;

    // The properties as they are stored in a save file, in this order.
    template <class R, class V>
    static void Properties(R& r, V& v) {
        v("stat", r.stat);
        v("isUnlocked", r.isUnlocked);
    }
    bool operator==(const CharacterData&) const = default;
};

}  // namespace Corvane::Data
