/*
 * Covers what the root component does for the whole game: choosing the font for the language,
 * escaping text for addresses, composing the support mail, keeping panels inside the safe area,
 * and moving between loading screen, prologue and chat. The scene-flow tests run a harness game
 * and read its counters, where gameStarts tells how often the story began and presented lists the
 * nodes shown in order. Language is shared through DataManager, so tests that change it set
 * English again at their end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/text/TextSystem.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "presentation/CommonData.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "ui/PrologueUIComponent.h"
#include "ui/SafeAreaComponent.h"

namespace {

using Corvane::Data::Languages;
using Corvane::UI::RootUIComponent;
using Corvane::Utility::DataManager;
using UiTesting::GameHarness;
using UiTesting::GameHarnessOptions;

// The cast to a reference throws std::bad_cast if the game holds another kind of prologue
// component. Inside this namespace the function's name hides the table record's type, which is why
// that is written ::Prologue below.
Corvane::UI::PrologueUIComponent& Prologue(GameHarness& game) {
    return dynamic_cast<Corvane::UI::PrologueUIComponent&>(*game.Game().prologueUIComponent);
}

TEST(DefaultFont, FollowsTheLanguageAndEveryFontIsInTheAssets) {
    GameHarness game;
    // Vietnamese, Japanese and Thai have fonts of their own; the other rows share one. The value
    // 42 names no listed language and checks that an unknown setting falls back to that shared
    // font.
    const std::pair<Languages, const char*> table[] = {
        {Languages::VIE, "Fonts/RobotoCondensed-Regular"},
        {Languages::CNS, "Fonts/NotoSans-Bold"},
        {Languages::GER, "Fonts/NotoSans-Bold"},
        {Languages::JPN, "Fonts/Boku2-Bold"},
        {Languages::THA, "Fonts/NotoSansThai-Bold"},
        {Languages::KOR, "Fonts/NotoSans-Bold"},
        {Languages::ENG, "Fonts/NotoSans-Bold"},
        {static_cast<Languages>(42), "Fonts/NotoSans-Bold"},
    };
    for (const auto& [language, font] : table) {
        // The setting comes first, because DoSetDefaultFont takes the language from it.
        DataManager::SetLanguageSetting(language);
        game.Root().DoSetDefaultFont();
        EXPECT_EQ(game.Root().defaultFont, font) << static_cast<int>(language);
        EXPECT_EQ(Corvane::Utility::CommonData::defaultFont, font) << static_cast<int>(language);
        EXPECT_TRUE(Platform::TextSystem::Shared().HasFont(font)) << font;
    }
    // The chain's faces follow the language: Korean glyphs for Korean.
    DataManager::SetLanguageSetting(Languages::KOR);
    game.Root().DoSetDefaultFont();
    EXPECT_EQ(Platform::TextSystem::Shared().Locale(), "ko");
    DataManager::SetLanguageSetting(Languages::ENG);
    game.Root().DoSetDefaultFont();
}

TEST(Root, IsFoundInTheSceneOrNamesWhatIsMissing) {
    {
        // The inner scope ends this game, and its root with it, before the bare scene below is
        // made.
        GameHarness game;
        EXPECT_EQ(&RootUIComponent::Get(), &game.Root());
    }
    Platform::Scene scene(Platform::SceneClock::Manual);
    try {
        RootUIComponent::Get();
        // Reached only if Get returns instead of throwing.
        FAIL() << "a scene without a root";
    } catch (const Platform::NullReference& e) {
        EXPECT_STREQ(e.what(), "Cannot find RootUIComponent from the Main Scene");
    }
}

TEST(EscapeUrl, EncodesForAQueryWithBlanksAsPercentTwenty) {
    // Letters, digits and the marks - _ . ~ stay as they are; the other bytes here become a
    // percent sign and two upper-case hex digits. Escaping goes byte by byte, so the two UTF-8
    // bytes of an accented e give %C3%A9, and the three of a Korean syllable give three groups.
    const std::pair<const char*, const char*> cases[] = {
        {"a b", "a%20b"},
        {"1+1", "1%2B1"},
        {"Tom & Jerry", "Tom%20%26%20Jerry"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\xED\x95\x9C", "%ED%95%9C"},
        {"line\nbreak", "line%0Abreak"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"[Lanternfall] Review", "%5BLanternfall%5D%20Review"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(RootUIComponent::EscapeUrl(text), escaped) << text;
}

TEST(SendMail, ABlankInTheDeviceModelArrivesAsPercentTwentyNeverAsPlus) {
    const std::string url = RootUIComponent::MailUrl("help@example.org", "Pixel 7 Pro", "Linux 6.1",
                                                     "1.2.0", "141", "3a3a45fb");
    // Decoded, the body is five line breaks, a row of five asterisks, and then a line each for
    // device, system and version, the last with the two remaining arguments in parentheses. The
    // leading breaks leave the player room to write above the details.
    EXPECT_EQ(url,
              "mailto:help@example.org?subject=%5BLanternfall%5D%20Review&body="
              "%0A%0A%0A%0A%0A%2A%2A%2A%2A%2A%0ADevice%3A%20Pixel%207%20Pro%0AOS%3A%20Linux%206.1"
              "%0AVersion%3A%201.2.0%28141%2C%203a3a45fb%29");
    // A plus stands for a blank only in form encoding; in a mailto address it is a literal plus
    // and would show up in the mail.
    EXPECT_EQ(url.find('+'), std::string::npos);
    EXPECT_NE(url.find("Pixel%207%20Pro"), std::string::npos);
}

TEST(SendMail, OpensTheMailProgramWithTheSupportAddress) {
    GameHarness game;
    ::setenv("LANTERNFALL_SUPPORT_MAIL", "team@example.org", 1);
    // The variable is set after the game was built and removed right after this call, so the
    // address has to be picked up in between and does not carry over into other tests.
    game.Root().SendMail();
    ::unsetenv("LANTERNFALL_SUPPORT_MAIL");
    const std::vector<std::string> urls = game.OpenedUrls(1);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].rfind("mailto:team@example.org?subject=%5BLanternfall%5D%20Review&body=", 0),
              0u)
        << urls[0];
    EXPECT_NE(urls[0].find("%2A%2A%2A%2A%2A%0ADevice%3A%20"), std::string::npos);
}

// Every safe-area panel of the scene, hidden ones too.
std::vector<Corvane::UI::SafeAreaComponent*> SafeAreas(Platform::Node& node) {
    std::vector<Corvane::UI::SafeAreaComponent*> found;
    if (auto* area = dynamic_cast<Corvane::UI::SafeAreaComponent*>(&node)) found.push_back(area);
    // The walk never asks whether a node is active, which is how hidden panels get into the list.
    // A panel comes before those below it.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        auto below = SafeAreas(*node.Child(i));
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

TEST(SafeArea, WithoutANotchItIsTheWholeScreen) {
    GameHarness game;
    const auto areas = SafeAreas(game.Scene().MainLayer());
    ASSERT_GE(areas.size(), 5u);  // loading, game, and the three story pages
    for (auto* area : areas) {
        EXPECT_EQ(area->AnchorMin(), (Platform::Vec2{0, 0})) << area->Path();
        EXPECT_EQ(area->AnchorMax(), (Platform::Vec2{1, 1})) << area->Path();
    }
}

TEST(SafeArea, KeepsEveryPanelOutOfTheNotchAndTheBottomPadding) {
    GameHarnessOptions options;
    options.notch = {132, 102, 0, 0};
    GameHarness game(options);
    const auto areas = SafeAreas(game.Scene().MainLayer());
    // Guards the loops below, which would pass without checking anything on an empty list.
    ASSERT_GE(areas.size(), 5u);
    for (auto* area : areas) {
        // Anchors are fractions of the 1920-high canvas, with y counted from the bottom. The 102
        // at the bottom gives a lower edge of 0.053125, and the 132 at the top gives an upper edge
        // of 0.93125.
        EXPECT_FLOAT_EQ(area->AnchorMin().y, 102.0f / 1920.0f) << area->Path();
        EXPECT_FLOAT_EQ(area->AnchorMax().y, 1.0f - 132.0f / 1920.0f) << area->Path();
        EXPECT_FLOAT_EQ(area->AnchorMin().x, 0.0f);
        EXPECT_FLOAT_EQ(area->AnchorMax().x, 1.0f);
    }
    // The tab bar sits above the inset: nothing of it lies in the notch's strip.
    Platform::Node& tabBar = game.Driver().Require("Main/GameScreen/SafeArea/TabBar");
    EXPECT_NEAR(tabBar.CanvasRect().y, 102.0f, 0.01f);
    // A bar the layout keeps below the panels raises every one of them, hidden or not.
    game.Root().UpdateSafeAreaController(60);
    // The bar adds to the inset instead of replacing it: 102 + 60 = 162.
    for (auto* area : areas) EXPECT_FLOAT_EQ(area->AnchorMin().y, 162.0f / 1920.0f) << area->Path();
}

TEST(SceneFlow, AFreshGameOpensOnItsPrologueAndTheChatWaitsForTheTap) {
    GameHarness game;
    game.Start();
    ASSERT_TRUE(game.RunUntilReady());
    game.TapLoading();
    auto& prologue = Prologue(game);
    ASSERT_TRUE(game.RunUntil([&] { return prologue.interactable; }));
    // The page of the record the chat id names: its title and subtitle.
    const ::Prologue& record = ::Table::Prologue[10000100];
    EXPECT_EQ(prologue.titleText->String(), Corvane::UI::PrologueUIComponent::TitleText(
                                                ::Table::Language[record.titleCode].content,
                                                ::Table::Language[record.subtitleCode].content));
    EXPECT_EQ(game.screens, (std::vector<std::string>{"prologue"}));
    EXPECT_TRUE(prologue.IsShown());
    // The chat does not start under the page, however long the player looks at it.
    game.Driver().RunFor(5);
    EXPECT_EQ(game.gameStarts, 0);
    EXPECT_TRUE(game.presented.empty());
    // Autosave stays off while the page is up and is on once the story has started, as checked
    // after the tap.
    EXPECT_FALSE(game.Game().autoSaveEnabled);
    ASSERT_TRUE(prologue.interactable);
    game.Driver().Tap(prologue.RectTransform());
    ASSERT_TRUE(game.RunUntil([&] { return game.gameStarts == 1; }));
    EXPECT_FALSE(prologue.IsShown());
    // The page lets go of its picture when it closes.
    EXPECT_EQ(prologue.image->Sprite(), nullptr);
    EXPECT_EQ(game.presented.front(), 10000100);
    EXPECT_TRUE(game.Game().autoSaveEnabled);
}

TEST(SceneFlow, ASavedGameGoesStraightIntoTheChatWhereItWas) {
    GameHarnessOptions options;
    options.savedChatId = 10000300;
    GameHarness game(options);
    ASSERT_TRUE(game.StartIntoGame());
    EXPECT_TRUE(game.screens.empty());
    EXPECT_FALSE(Prologue(game).IsShown());
    ASSERT_TRUE(game.RunUntil([&] { return !game.presented.empty(); }));
    EXPECT_EQ(game.presented.front(), 10000300);
}

TEST(SceneFlow, AnEntryWhileTheStoryRunsLeavesOneStoryRunning) {
    GameHarnessOptions options;
    options.savedChatId = 10000300;
    GameHarness game(options);
    ASSERT_TRUE(game.StartIntoGame());
    // In the middle of a message's wait, something sends the player into the game again
    // (the test console does).
    game.Driver().RunFor(0.6);
    // Makes sure a routine of the first story is still under way; otherwise the second entry would
    // have nothing to collide with.
    ASSERT_GT(game.Chat().Runner().Count(), 0u);
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    game.Root().MoveToGameUI(false);
    ASSERT_TRUE(game.RunUntil([&] { return game.gameStarts == 2; }));
    // Taken after the second start, because the new run may rightly show nodes again that the
    // first had already shown.
    const std::size_t before = game.presented.size();
    ASSERT_TRUE(game.RunUntil([&] { return game.Chat().Runner().Count() == 0; }, 60));
    // Each node of the run after the entry was shown once.
    std::set<std::int32_t> seen;
    // insert reports false for an id already in the set, so a node presented by two stories side
    // by side fails here with its id.
    for (std::size_t i = before; i < game.presented.size(); ++i)
        EXPECT_TRUE(seen.insert(game.presented[i]).second) << game.presented[i];
    // Keyed by id and cell kind, since a node's name cell and its message cell may share one id.
    std::set<std::pair<std::int32_t, bool>> entries;
    for (const auto& entry : game.Chat().data)
        EXPECT_TRUE(entries.insert({entry.id, entry.isNameCell}).second) << entry.id;
}

TEST(SceneFlow, AChapterThatCannotBeReadIsToldToThePlayerWithItsNode) {
    GameHarnessOptions options;
    options.savedChatId = 80000100;  // there is no chapter 8
    GameHarness game(options);
    game.Start();
    ASSERT_TRUE(game.RunUntilReady());
    game.TapLoading();
    ASSERT_TRUE(game.RunUntil([&] { return game.Game().StoryErrorPopup() != nullptr; }));
    EXPECT_NE(game.Driver().FindText("The story cannot go on from here (node 80000100)."), nullptr);
    // The popup comes instead of the start, so the story does not count as begun.
    EXPECT_EQ(game.gameStarts, 0);
}

TEST(SceneFlow, TheLanguageRestartGoesBackToTheLoadingScreenWithTheNewStrings) {
    GameHarnessOptions options;
    options.savedChatId = 10000300;
    GameHarness game(options);
    ASSERT_TRUE(game.StartIntoGame());
    ASSERT_TRUE(game.RunUntil([&] { return game.Chat().scrollComponent->ActiveCellCount() > 0; }));
    // As the settings do after a confirmed change.
    game.Game().autoSaveEnabled = false;
    // Autosave is switched off before the focus goes, because losing focus would otherwise write a
    // save.
    game.Game().OnFocusChanged(false);
    DataManager::SetLanguageSetting(Languages::KOR);
    game.Root().ResetLanguageTablesAndRestart();
    ASSERT_TRUE(game.RunUntil([&] { return game.Loading().RectTransform().ActiveSelf(); }));
    EXPECT_FALSE(game.Game().IsActive());
    // Both counts matter: cells kept for reuse have to go as well as those on show.
    EXPECT_EQ(game.Chat().scrollComponent->ActiveCellCount(), 0);
    EXPECT_EQ(game.Chat().scrollComponent->RecycledCellCount(), 0);
    ASSERT_TRUE(game.RunUntilReady());
    // Comparing with the table alone would also pass if the English strings were still loaded, so
    // the next check rules out the English text.
    EXPECT_EQ(game.Loading().continueText->String(), ::Table::Language[0].content);
    EXPECT_NE(game.Loading().continueText->String(), "Tap to continue");
    EXPECT_EQ(Platform::TextSystem::Shared().Locale(), "ko");
    game.TapLoading();
    // The harness keeps counting across the restart, so this second start makes two.
    ASSERT_TRUE(game.RunUntil([&] { return game.gameStarts == 2; }));
    DataManager::SetLanguageSetting(Languages::ENG);
}

}  // namespace
