#pragma once
// The game's languages. The member name is the code used in table file names
// (LanguageKOR, Chat3FRE); two members have no tables of their own.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvane::Data {

enum class Languages : std::int32_t {
    KOR = 0,
    ENG = 1,
    JPN = 2,
    RUS = 3,
    ESP = 4,
    PRT = 5,
    CNS = 6,
    CNT = 7,
    GER = 8,
    FRE = 9,
    IDN = 10,
    THA = 11,
    TUR = 12,
    VIE = 13,
};

inline constexpr int LanguageCount = 14;

// Member names indexed by value.
inline constexpr std::array<std::string_view, LanguageCount> LanguageCodes = {
    "KOR", "ENG", "JPN", "RUS", "ESP", "PRT", "CNS",
    "CNT", "GER", "FRE", "IDN", "THA", "TUR", "VIE"};

// The codes that have table files, in the order the table files are listed.
inline constexpr std::array<Languages, 12> TableLanguages = {
    Languages::KOR, Languages::ENG, Languages::JPN, Languages::RUS, Languages::ESP, Languages::PRT,
    Languages::CNT, Languages::FRE, Languages::THA, Languages::TUR, Languages::VIE, Languages::IDN};

// The language the chat script's own text is written in.
inline constexpr Languages BaseLanguage = Languages::ENG;

constexpr std::string_view LanguageCode(Languages language) {
    const auto index = static_cast<std::int32_t>(language);
    return index >= 0 && index < LanguageCount ? LanguageCodes[static_cast<std::size_t>(index)]
                                               : std::string_view{};
}

constexpr std::optional<Languages> LanguageFromCode(std::string_view code) {
    for (int i = 0; i < LanguageCount; ++i) {
        if (LanguageCodes[static_cast<std::size_t>(i)] == code) return static_cast<Languages>(i);
    }
    return std::nullopt;
}

constexpr bool HasTables(Languages language) {
    for (Languages l : TableLanguages) {
        if (l == language) return true;
    }
    return false;
}

constexpr bool HasTables(std::string_view code) {
    const auto language = LanguageFromCode(code);
    return language && HasTables(*language);
}

}  // namespace Corvane::Data
