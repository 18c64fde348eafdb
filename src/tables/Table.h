#pragma once
// The registry of loaded tables: one dictionary from record number to record for each kind of
// LF_TABLE_RECORDS (fourteen), living for the whole process. The loader fills them; the rest
// of the game looks records up (Table::Credit[n]).
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "tables/Achievement.h"
#include "tables/Character.h"
#include "tables/CharacterList.h"
#include "tables/ChatData.h"
#include "tables/ChatLanguage.h"
#include "tables/Credit.h"
#include "tables/Dictionary.h"
#include "tables/End.h"
#include "tables/History.h"
#include "tables/Language.h"
#include "tables/PR.h"
#include "tables/Prologue.h"
#include "tables/RecordKinds.h"
#include "tables/Route.h"
#include "tables/SourceList.h"
#include "tables/Timeline.h"

class Table {
public:
#define LF_TABLE_DICTIONARY(R, stem, files)                                 \
    static inline Tables::Dictionary<::R> R{#R};                            \
    static Tables::Dictionary<::R>& DictionaryOf(std::type_identity<::R>) { \
        return R;                                                           \
    }
    LF_TABLE_RECORDS(LF_TABLE_DICTIONARY)
#undef LF_TABLE_DICTIONARY

    // Each dictionary's name and record count, in the order of the record kinds.
    static std::vector<std::pair<std::string_view, std::size_t>> Counts();
    static std::size_t TotalCount();

    // Test-only: replaces every dictionary with an empty one, so nothing leaks between tests.
    static void ResetForTests();
};

namespace Tables {

// Record classes that register into a dictionary of the registry (all but Tag).
template <class R>
concept HasDictionary = requires {
    ::Table::DictionaryOf(std::type_identity<R>{});
};

// The dictionary that records of class R register into.
template <HasDictionary R>
Dictionary<R>& DictionaryOf() {
    return ::Table::DictionaryOf(std::type_identity<R>{});
}

}  // namespace Tables
