#pragma once
// The registry of loaded tables: fourteen dictionaries from record number to record that
// live for the whole process. The loader fills them; the rest of the game looks records up.
#include <cstddef>
#include <string_view>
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
#include "tables/Route.h"
#include "tables/SourceList.h"
#include "tables/Timeline.h"

class Table {
public:
    static inline Tables::Dictionary<::Achievement> Achievement{"Achievement"};
    static inline Tables::Dictionary<::Character> Character{"Character"};
    static inline Tables::Dictionary<::CharacterList> CharacterList{"CharacterList"};
    static inline Tables::Dictionary<::ChatData> ChatData{"ChatData"};
    static inline Tables::Dictionary<::ChatLanguage> ChatLanguage{"ChatLanguage"};
    static inline Tables::Dictionary<::Credit> Credit{"Credit"};
    static inline Tables::Dictionary<::End> End{"End"};
    static inline Tables::Dictionary<::History> History{"History"};
    static inline Tables::Dictionary<::Language> Language{"Language"};
    static inline Tables::Dictionary<::PR> PR{"PR"};
    static inline Tables::Dictionary<::Prologue> Prologue{"Prologue"};
    static inline Tables::Dictionary<::Route> Route{"Route"};
    static inline Tables::Dictionary<::SourceList> SourceList{"SourceList"};
    static inline Tables::Dictionary<::Timeline> Timeline{"Timeline"};

    // Each dictionary's name and record count, in the order above.
    static std::vector<std::pair<std::string_view, std::size_t>> Counts();
    static std::size_t TotalCount();

    // Test-only: replaces every dictionary with an empty one, so nothing leaks between tests.
    static void ResetForTests();
};
