// A story of the test's own played from its start through a death, a dream and an ending:
// each hand-over writes the state the script's command names, its screen takes one tap, and
// play comes back at the ending's reset node; the chapter's first node opens with its
// prologue page, at the start and again after the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "collections/ICollectionHost.h"
#include "collections/timeline/CheckpointCell.h"
#include "collections/timeline/HistoryCell.h"
#include "collections/timeline/PlayHistoryUIComponent.h"
#include "collections/timeline/TimelineUIComponent.h"
#include "platform/text/TextRenderer.h"
#include "presentation/PopupMessage.h"
#include "presentation/PopupMessageUtility.h"
#include "state/DataManager.h"
#include "support/EndingsFixture.h"
#include "tables/Table.h"
#include "ui/DeathUIComponent.h"
#include "ui/EndUIComponent.h"
#include "ui/EndingCreditUIComponent.h"
#include "ui/PrologueUIComponent.h"

namespace {

using Corvane::Data::SavedChatData;
using Corvane::UI::DeathUIComponent;
using Corvane::UI::EndingCreditUIComponent;
using Corvane::UI::EndUIComponent;
using Corvane::UI::ICollectionHost;
using Corvane::UI::PlayHistoryUIComponent;
using Corvane::UI::PrologueUIComponent;
using Corvane::UI::TimelineUIComponent;
using Corvane::UIExtension::TimelineUIComponentExtension::CheckpointCell;
using Corvane::UIExtension::TimelineUIComponentExtension::HistoryCell;
using Corvane::Utility::DataManager;
using Story = Platform::Testing::EndingsFixture;
using UiTesting::GameHarness;
using UiTesting::GameHarnessOptions;

// The stat the chapter-start save holds; the first line raises it by Story::StatRaise.
constexpr std::int32_t ChapterStartStat = 2;

class EndingsScene : public ::testing::Test {
protected:
    GameHarnessOptions Options() const {
        GameHarnessOptions options;
        options.assets = story.Path();
        return options;
    }

    PrologueUIComponent& Prologue() {
        return dynamic_cast<PrologueUIComponent&>(*game.Game().prologueUIComponent);
    }

    std::vector<SavedChatData> AutosavedLog() const {
        std::vector<SavedChatData> log;
        DataManager::LoadChatData(log, -1);
        return log;
    }

    int Count(const std::string& screen) const {
        return static_cast<int>(std::count(game.screens.begin(), game.screens.end(), screen));
    }

    // Until the story waits at its choice, then taps the answer.
    void Answer(const std::string& answer) {
        ASSERT_TRUE(game.RunUntil(
            [&] {
                CloseGameLinkWindow();
                return game.Driver().FindVisibleText(answer) != nullptr;
            },
            30))
            << "the choice \"" << answer << "\" is not shown; " << [&] {
                   std::string all;
                   for (auto& t : game.Driver().ShownTexts()) all += t + " | ";
                   for (auto& t : game.logLines) all += "\n" + t;
                   return all;
               }();
        EXPECT_EQ(DataManager::Id, Story::ChoiceNode);
        game.Driver().TapText(answer);
    }

    // Taps the page once it takes taps; runs until the game screen has started again and
    // returns the first node presented after it.
    std::int32_t TapBackIntoPlay(Platform::Node& page, const std::function<bool()>& takesTaps) {
        const int starts = game.gameStarts;
        const std::size_t before = game.presented.size();
        EXPECT_TRUE(game.RunUntil(takesTaps, 30));
        game.Driver().Tap(page);
        EXPECT_TRUE(game.RunUntil([&] { return game.gameStarts > starts; }, 30));
        // The chat log restored at the start is what the hand-over left: nothing.
        EXPECT_EQ(logAtStart, 0u);
        EXPECT_TRUE(game.RunUntil([&] { return game.presented.size() > before; }, 10));
        return game.presented.size() > before ? game.presented[before] : 0;
    }

    // From the loading screen through the prologue page into play at the first node.
    void EnterNewGame() {
        game.Start();
        ASSERT_TRUE(game.RunUntilReady());
        game.TapLoading();
        ASSERT_TRUE(game.RunUntil([&] { return Prologue().IsShown(); }, 20));
        EXPECT_EQ(
            TapBackIntoPlay(Prologue().RectTransform(), [&] { return Prologue().interactable; }),
            Story::FirstNode);
    }

    void SwitchTab(std::int32_t tab) {
        game.Driver().Tap(game.Game().TabButtonAt(tab));
        EXPECT_TRUE(game.RunUntil([&] { return !game.Game().IsSwitchingTabs(); }, 5));
        EXPECT_EQ(game.Game().currentSelectedTabUI, tab);
    }

    void SetUp() override {
        game.Game().onGameStarted.AddListener([this] { logAtStart = game.Chat().data.size(); });
        Corvane::Utility::PopupMessageUtility::Get().onGameLinkWindowShown.AddListener(
            [this](Corvane::Utility::PopupMessage& window) { gameLinkWindow = &window; });
    }

    // The other games' window comes once a day on entering play; a player closes it.
    void CloseGameLinkWindow() {
        if (!gameLinkWindow || gameLinkWindow->IsDestroyed()) return;
        ASSERT_FALSE(gameLinkWindow->buttons.empty());
        game.Driver().Tap(*gameLinkWindow->buttons[0]);
        gameLinkWindow = nullptr;
    }

    Story story;
    GameHarness game{Options()};
    std::size_t logAtStart = 0;
    Corvane::Utility::PopupMessage* gameLinkWindow = nullptr;
};

TEST_F(EndingsScene, ADeathADreamAndAnEndingEachGoBackIntoPlayAtTheirResetNode) {
    game.Start();
    ASSERT_TRUE(game.RunUntilReady());
    game.TapLoading();
    // A new game: the prologue page comes before the chapter's first node.
    ASSERT_TRUE(game.RunUntil([&] { return Prologue().IsShown(); }, 20));
    EXPECT_EQ(game.screens, (std::vector<std::string>{"prologue"}));
    EXPECT_TRUE(game.presented.empty());
    DataManager::SetCharacterStat(Story::Character, ChapterStartStat);
    DataManager::SaveGameData(DataManager::SaveType::OnChapterStart);
    EXPECT_EQ(TapBackIntoPlay(Prologue().RectTransform(), [&] { return Prologue().interactable; }),
              Story::FirstNode);

    // The breakwater: the death takes the characters back to the chapter's start, keeps the
    // events and the clear count, and resumes at the choice.
    Answer("Walk the breakwater");
    DeathUIComponent& death = *game.Game().deathUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return death.IsShown(); }, 20));
    EXPECT_EQ(Count("death"), 1);
    EXPECT_EQ(DataManager::Id, Story::ChoiceNode);
    EXPECT_EQ(DataManager::GetCharacterStat(Story::Character), ChapterStartStat);
    EXPECT_TRUE(DataManager::GetEventContains(Story::Event));
    EXPECT_EQ(DataManager::ClearCount(), 0);
    EXPECT_TRUE(AutosavedLog().empty());
    EXPECT_FALSE(game.Game().autoSaveEnabled);
    EXPECT_EQ(TapBackIntoPlay(death.RectTransform(), [&] { return death.interactable; }),
              Story::ChoiceNode);

    // The morning: the dream keeps stats, events and the clear count, and asks for the review
    // (its record is one of the first endings' and no story has been finished yet).
    DataManager::AdjustCharacterStat(Story::Character, 1);
    Answer("Wait for morning");
    EndUIComponent& end = *game.Game().endUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return end.interactable; }, 30));
    EXPECT_EQ(Count("dream"), 1);
    EXPECT_FALSE(end.showEndCredit);
    EXPECT_EQ(DataManager::Id, Story::MorningNode);
    EXPECT_EQ(DataManager::GetCharacterStat(Story::Character), ChapterStartStat + 1);
    EXPECT_TRUE(DataManager::GetEventContains(Story::Event));
    EXPECT_EQ(DataManager::ClearCount(), 0);
    EXPECT_TRUE(AutosavedLog().empty());
    // Declined: the request is dealt with and not asked again.
    const int starts = game.gameStarts;
    game.Driver().Tap(end.RectTransform());
    ASSERT_TRUE(game.RunUntil([&] { return game.Driver().FindText("Not really") != nullptr; }));
    EXPECT_EQ(Count("review"), 1);
    game.Driver().TapText("Not really");
    ASSERT_TRUE(game.RunUntil([&] { return game.Driver().FindText("No, thanks") != nullptr; }));
    game.Driver().TapText("No, thanks");
    ASSERT_TRUE(game.RunUntil([&] { return game.gameStarts > starts; }, 30));
    EXPECT_TRUE(DataManager::ReviewState());
    const std::size_t beforeMorning = game.presented.size();
    ASSERT_TRUE(game.RunUntil([&] { return game.presented.size() > beforeMorning; }, 10));
    EXPECT_EQ(game.presented[beforeMorning], Story::MorningNode);

    // The tower: the route's chat log is filed, the ending counts a clear, clears stats and
    // events, rolls the credits and shows the board; its restart goes back to the first node,
    // through its prologue page.
    Answer("Climb the tower");
    ASSERT_TRUE(game.RunUntil([&] { return end.interactable && end.showEndCredit; }, 30));
    EXPECT_EQ(Count("end"), 1);
    EXPECT_EQ(DataManager::Id, Story::FirstNode);
    EXPECT_EQ(DataManager::ClearCount(), 1);
    EXPECT_EQ(DataManager::GetCharacterStat(Story::Character), 0);
    EXPECT_FALSE(DataManager::GetEventContains(Story::Event));
    EXPECT_TRUE(AutosavedLog().empty());
    EXPECT_TRUE(DataManager::GetRouteState(Story::TowerRoute));
    std::vector<SavedChatData> filed;
    DataManager::LoadChatData(filed, Story::TowerRoute);
    std::vector<std::int32_t> filedIds;
    for (const SavedChatData& entry : filed) filedIds.push_back(entry.id);
    EXPECT_NE(std::find(filedIds.begin(), filedIds.end(), Story::MorningNode), filedIds.end());
    EXPECT_NE(std::find(filedIds.begin(), filedIds.end(), Story::TowerNode), filedIds.end());

    game.Driver().Tap(end.RectTransform());
    EndingCreditUIComponent& credits = *game.Game().endCreditUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return credits.AutoplayTapTarget() != nullptr; },
                              credits.creditAutoScrollSpeed + 20));
    EXPECT_EQ(Count("credits"), 1);
    EXPECT_EQ(Count("endings"), 1);
    EXPECT_EQ(Count("review"), 1);
    EXPECT_TRUE(DataManager::DidEndCreditDisplayed());
    const std::size_t before = game.presented.size();
    game.Driver().Tap(*credits.restartButton);
    ASSERT_TRUE(game.RunUntil([&] { return Prologue().IsShown(); }, 20));
    EXPECT_EQ(Count("prologue"), 2);
    EXPECT_EQ(game.presented.size(), before);
    EXPECT_EQ(DataManager::GetCharacterStat(Story::Character), 0);
    EXPECT_FALSE(DataManager::GetEventContains(Story::Event));
    EXPECT_EQ(TapBackIntoPlay(Prologue().RectTransform(), [&] { return Prologue().interactable; }),
              Story::FirstNode);
    EXPECT_EQ(DataManager::ClearCount(), 1);
}

}  // namespace

namespace {

// The board of endings leads to the timeline, where the new route is highlighted until the
// tab is left; a restart from the choice's checkpoint plays on from there, and the tower's
// history replays the route as it was filed, not what came after the restart.
TEST_F(EndingsScene, TheBoardsCheckpointLeadsToTheTimelineAndARestartThereReplaysTheRoute) {
    ASSERT_NO_FATAL_FAILURE(EnterNewGame());
    Answer("Climb the tower");
    EndUIComponent& end = *game.Game().endUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return end.interactable; }, 30));
    game.Driver().Tap(end.RectTransform());
    EndingCreditUIComponent& credits = *game.Game().endCreditUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return credits.AutoplayTapTarget() != nullptr; },
                              credits.creditAutoScrollSpeed + 20));
    ASSERT_TRUE(credits.checkpointButton->ActiveSelf());
    game.Driver().Tap(*credits.checkpointButton);
    ASSERT_TRUE(game.RunUntil([&] { return Prologue().IsShown(); }, 20));
    TapBackIntoPlay(Prologue().RectTransform(), [&] { return Prologue().interactable; });
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game.Game().currentSelectedTabUI == ICollectionHost::TimelineTab &&
                   !game.Game().IsSwitchingTabs();
        },
        5));

    auto* choice = dynamic_cast<CheckpointCell*>(TimelineUIComponent::Get().CellOf(2));
    auto* tower = dynamic_cast<HistoryCell*>(TimelineUIComponent::Get().CellOf(3));
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(choice->frame->Color(), choice->frameColorHighlighted);
    EXPECT_EQ(tower->frame->Color(), tower->frameColorHighlighted);
    EXPECT_TRUE(choice->button->Interactable());
    SwitchTab(ICollectionHost::ChatTab);
    SwitchTab(ICollectionHost::TimelineTab);
    EXPECT_EQ(choice->frame->Color(), choice->frameColorNormal);
    EXPECT_EQ(tower->frame->Color(), tower->frameColorNormal);

    // The restart, confirmed: play goes on at the choice with nothing in the chat.
    game.Driver().Tap(*choice->button);
    Corvane::Utility::PopupMessage* question = choice->RestartQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_FALSE(question->buttons.empty());
    const std::size_t before = game.presented.size();
    const int starts = game.gameStarts;
    game.Driver().Tap(*question->buttons[0]);
    ASSERT_TRUE(game.RunUntil([&] { return game.gameStarts > starts; }, 30));
    EXPECT_EQ(DataManager::Id, Story::ChoiceNode);
    EXPECT_TRUE(game.Chat().data.empty());
    EXPECT_EQ(game.Game().currentSelectedTabUI, ICollectionHost::ChatTab);
    ASSERT_TRUE(game.RunUntil([&] { return game.presented.size() > before; }, 10));
    EXPECT_EQ(game.presented[before], Story::ChoiceNode);

    // On from there: the breakwater's death, back at the choice.
    Answer("Walk the breakwater");
    DeathUIComponent& death = *game.Game().deathUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return death.IsShown(); }, 20));
    TapBackIntoPlay(death.RectTransform(), [&] { return death.interactable; });
    ASSERT_TRUE(game.RunUntil([&] {
        CloseGameLinkWindow();
        return game.Driver().FindVisibleText("Climb the tower") != nullptr;
    }));

    SwitchTab(ICollectionHost::TimelineTab);
    tower = dynamic_cast<HistoryCell*>(TimelineUIComponent::Get().CellOf(3));
    ASSERT_NE(tower, nullptr);
    game.Driver().Tap(*tower->showHistoryButton);
    PlayHistoryUIComponent& history = PlayHistoryUIComponent::Get();
    ASSERT_TRUE(game.RunUntil([&] { return history.IsShown() && !history.IsSliding(); }, 5));
    std::vector<std::int32_t> replayed;
    for (const SavedChatData& entry : history.data) replayed.push_back(entry.id);
    EXPECT_EQ(std::count(replayed.begin(), replayed.end(), Story::FirstNode), 1);
    EXPECT_EQ(std::count(replayed.begin(), replayed.end(), Story::TowerNode), 1);
    EXPECT_EQ(std::count(replayed.begin(), replayed.end(), Story::DeathNode), 0);
    game.Driver().RunFrames(2);
    EXPECT_NE(game.Driver().FindVisibleText("The tower stair is cold."), nullptr);
    EXPECT_EQ(game.Driver().FindText("The fog takes you."), nullptr);
}

// Far taller than one texture may be: the roll still reaches the credits' last line and
// draws it, and nothing comes after it.
TEST(CreditRoll, ATableTenTimesTheShippedOneScrollsWholeToItsLastLine) {
    GameHarness game;
    ASSERT_TRUE(game.StartIntoGame());
    const std::vector<Credit> shipped(::Table::Credit.begin(), ::Table::Credit.end());
    ASSERT_FALSE(shipped.empty());
    constexpr const char* LastName = "The last name of the roll";
    ::Table::Credit.Clear();
    std::int32_t num = 1;
    for (int copy = 0; copy < 10; ++copy) {
        for (Credit record : shipped) {
            record.num = num++;
            ::Table::Credit.Add(record.num, std::move(record));
        }
    }
    // The last record as a name line of its own, so the roll's last line is known.
    Credit last;
    last.num = num;
    last.name = LastName;
    ::Table::Credit.Add(last.num, last);
    ASSERT_EQ(::Table::Credit.Count(), 10 * shipped.size() + 1);

    EndingCreditUIComponent& credits = *game.Game().endCreditUIComponent;
    credits.Show();
    ASSERT_TRUE(game.RunUntil([&] { return credits.IsRolling(); }, 10));
    const Platform::Text& text = *credits.developerListText;
    ASSERT_NE(text.String().find(LastName), std::string::npos);
    // The text is centred in a box a screen taller above and below it.
    const float page = credits.RectTransform().Height();
    const float textHeight = text.Height() - 2 * page;
    ASSERT_GT(textHeight, float(Platform::TextRenderer::MaxSide));
    auto lastLineBottom = [&] { return game.Driver().ScreenRect(text).y + page + textHeight; };
    ASSERT_TRUE(
        game.RunUntil([&] { return lastLineBottom() <= 1100; }, credits.creditAutoScrollSpeed + 5));
    EXPECT_TRUE(credits.IsRolling());
    EXPECT_GT(lastLineBottom(), 800);

    ASSERT_TRUE(
        game.Driver().SaveFrame(std::string(LF_BINARY_DIR) + "/tests/story-credits-last-line.png"));
    const int bottom = static_cast<int>(lastLineBottom());
    const Platform::Rect column = game.Driver().ScreenRect(text);
    const Platform::Pixel background = game.Driver().ReadPixel(5, bottom);
    // The text ends with a line break: its last drawn line sits one line above its foot.
    const Platform::PixelRect lastLine{static_cast<int>(column.x), bottom - 200,
                                       static_cast<int>(column.width), 200};
    EXPECT_GT(
        Platform::Testing::CountPixelsUnlike(game.Driver().Pixels(), lastLine, background, 40),
        100);
    const Platform::PixelRect below{static_cast<int>(column.x), bottom + 30,
                                    static_cast<int>(column.width), 1900 - bottom - 30};
    EXPECT_EQ(Platform::Testing::CountPixelsUnlike(game.Driver().Pixels(), below, background, 40),
              0);

    // And on to its end: the roll is over and the board follows.
    ASSERT_TRUE(game.RunUntil([&] { return credits.IsBoardShown(); }, 20));
    EXPECT_TRUE(Corvane::Utility::DataManager::DidEndCreditDisplayed());
}

}  // namespace
