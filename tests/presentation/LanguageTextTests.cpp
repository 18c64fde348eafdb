/*
 * Checks the default font and locale chosen for each language, and that the fonts named are really
 * among the assets. The first test pins the table, including the fallback for an unknown value;
 * the second walks the languages by number and looks on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "presentation/LanguageText.h"

using Corvane::Data::Languages;
using Corvane::Utility::LanguageText;

TEST(LanguageText, EachLanguageHasItsFontAndLocale) {
    const std::tuple<Languages, const char*, const char*> cases[] = {
        {Languages::KOR, "Fonts/NotoSans-Bold", "ko"},
        {Languages::ENG, "Fonts/NotoSans-Bold", "en"},
        {Languages::JPN, "Fonts/Boku2-Bold", "ja"},
        {Languages::CNS, "Fonts/NotoSans-Bold", "zh-Hans"},
        {Languages::CNT, "Fonts/NotoSans-Bold", "zh-Hant"},
        {Languages::GER, "Fonts/NotoSans-Bold", "de"},
        {Languages::THA, "Fonts/NotoSansThai-Bold", "th"},
        {Languages::VIE, "Fonts/RobotoCondensed-Regular", "vi"},
        // A stored value that names no language is drawn as the default language.
        {static_cast<Languages>(99), "Fonts/NotoSans-Bold", "en"},
    };
    for (const auto& [language, font, locale] : cases) {
        const int value = static_cast<int>(language);
        EXPECT_EQ(LanguageText::DefaultFont(language), font) << value;
        EXPECT_EQ(LanguageText::Locale(language), locale) << value;
    }
}

TEST(LanguageText, EveryDefaultFontIsAFontResourceOfTheAssets) {
    // Relies on the languages being numbered from 0 without gaps up to LanguageCount.
    for (int value = 0; value < Corvane::Data::LanguageCount; ++value) {
        const std::string font(LanguageText::DefaultFont(static_cast<Languages>(value)));
        // Font names carry no extension; the file looked for is the name with .json added, under
        // the assets directory.
        EXPECT_TRUE(std::filesystem::exists(std::string(LF_ASSETS_DIR) + "/" + font + ".json"))
            << font;
    }
}
