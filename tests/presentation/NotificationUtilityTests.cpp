/*
 * Runs the notification panel frame by frame and checks what a person would see: the line, the
 * picture, how long a toast stands and what follows it. The fixture fills the string and character
 * tables and puts a panel into a scene, and WatchUntilIdle turns the frames into a list of shown
 * toasts to compare. An Append to an idle panel shows at once, while one made during another toast
 * waits in the queue. A separate test runs the panel through the host loop, where time moves by
 * the waits the loop asks for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "UiTestScene.h"

#include "platform/app/HostLoop.h"
#include "platform/app/Scene.h"
#include "platform/core/Errors.h"
#include "platform/resources/Resources.h"
#include "presentation/NotificationUtility.h"

using Corvane::Utility::NotificationUtility;
using MessageType = Corvane::Utility::NotificationUtility::MessageType;

namespace {

// A stat toast goes from num to the character, then by nameCode to the name and by
// profileImageCode to the source row, so imageCode must be the same in both tables. The sprite is
// a bare name: "mira" is expected later as Images/Thumbnails/mira.
void AddCharacter(std::int32_t num, std::int32_t nameCode, std::int32_t imageCode,
                  const std::string& name, const std::string& sprite) {
    ::Character character;
    character.num = num;
    character.nameCode = nameCode;
    character.profileImageCode = imageCode;
    ::Table::Character.Add(num, character);
    Platform::Testing::AddUiString(nameCode, name);
    ::SourceList source;
    source.Num = imageCode;
    source.Image = sprite;
    ::Table::SourceList.Add(imageCode, source);
}

class NotificationTest : public ::testing::Test {
protected:
    // The member initializers below run before this body, so the panel already exists when the
    // strings are added; they have to be there by the first Append.
    NotificationTest() {
        Platform::Testing::AddUiString(19, "Achievement unlocked");
        Platform::Testing::AddUiString(20, "History unlocked");
        // {0} takes the name, {1} the colour and {2} the amount: Anna with 2 gives "Anna:
        // <color=green>2</color>".
        Platform::Testing::AddUiString(58, "{0}: <color={1}>{2}</color>");
        AddCharacter(1, 9001, 501, "Anna", "mira");
        AddCharacter(2, 9002, 502, "Ren", "jun");
        toasts.delayToDisappear = 1.5f;
    }

    Platform::Testing::UiTestScene ui;
    // Initialised from ui, so it must stay declared after it.
    NotificationUtility& toasts =
        ui.Scene().Emplace<NotificationUtility>(ui.Scene().PopupLayer(), ui.Scene().Loop());

    float PanelY() const { return toasts.Panel().AnchoredPosition().y; }
    // A resting toast has y at exactly 0 and a hidden one is parked at y equal to the panel's
    // height, so a panel that is still sliding does not count as shown.
    bool FullyShown() const { return toasts.Panel().ActiveSelf() && PanelY() == 0.0f; }

    // Runs until the panel is idle, noting each toast's line and how long it stood fully
    // shown.
    struct Shown {
        std::string line;
        double seconds;
    };
    // The first frame at rest counts as 0 s and each later one adds 1/60 s, so 91 frames at rest
    // give 1.5 s. A toast still standing when maxSeconds runs out keeps its 0.
    std::vector<Shown> WatchUntilIdle(double maxSeconds = 30) {
        std::vector<Shown> seen;
        const double frame = 1.0 / 60.0;
        // Negative means that no toast is standing; 0 or more is the time of the last entry in
        // seen.
        double shownFor = -1;
        for (double t = 0; t < maxSeconds; t += frame) {
            ui.driver.RunFrames(1);
            if (FullyShown()) {
                if (shownFor < 0) {
                    seen.push_back({toasts.text->String(), 0});
                    shownFor = 0;
                } else {
                    shownFor += frame;
                }
            } else if (shownFor >= 0) {
                seen.back().seconds = shownFor;
                shownFor = -1;
            }
            // Checked after the time is stored, so the last toast has its seconds before the loop
            // ends. An inactive panel alone would not do, as toasts could still be waiting.
            if (!toasts.IsOccupied() && !toasts.Panel().ActiveSelf()) break;
        }
        return seen;
    }
};

TEST_F(NotificationTest, ThreeToastsShowOneAfterAnotherInOrderForTheirDelayEach) {
    toasts.Append(MessageType::AchievementUnlocked);
    toasts.Append(1, 2);
    toasts.Append(2, -1);
    EXPECT_EQ(toasts.QueuedCount(), 2u) << "the first is on its way in, two wait";

    const auto seen = WatchUntilIdle();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].line, "Achievement unlocked");
    EXPECT_EQ(seen[1].line, "Anna: <color=green>2</color>");
    EXPECT_EQ(seen[2].line, "Ren: <color=red>-1</color>");
    for (const auto& toast : seen) {
        // Frames are 1/60 s, so the stand lasts the delay to within a frame either side.
        EXPECT_NEAR(toast.seconds, 1.5, 2.0 / 60.0) << toast.line;
    }
    EXPECT_FALSE(toasts.Panel().ActiveSelf());
    EXPECT_FLOAT_EQ(PanelY(), toasts.Panel().Height());
}

TEST_F(NotificationTest, TheSlideInTakesItsTimeAndTheTimerStartsWhenItEnds) {
    toasts.Append(MessageType::HistoryUnlocked);
    EXPECT_TRUE(toasts.Panel().ActiveSelf());
    EXPECT_EQ(toasts.text->String(), "History unlocked");
    EXPECT_EQ(toasts.thumbnail->Sprite(), toasts.historyUnlockNotificationThumbnail);
    // The slide ends between 0.8 s and 0.9 s: here the panel is still above its place, and one
    // short run later it rests at 0 with the timer going.
    ui.driver.RunFor(0.8);
    EXPECT_GT(PanelY(), 0.0f);
    EXPECT_FALSE(toasts.DisplayTimerRunning());
    ui.driver.RunFor(0.1);
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);
    EXPECT_TRUE(toasts.DisplayTimerRunning());
}

// A window's loop sleeps while nothing waits for a frame; a toast must still leave when its
// time is up, and the loop must sleep for good once it has.
class StillWindow final : public Platform::EventSource {
public:
    explicit StillWindow(Platform::ManualClock& clock) : _clock(clock) {}
    // A negative timeout is taken as a wait without end and marks the loop as asleep. A positive
    // one moves the manual clock by that much, so seconds of toast pass without real waiting; zero
    // changes nothing.
    bool WaitAndHandle(Platform::Micros timeout) override {
        if (timeout < 0) asleep = true;
        if (timeout > 0) _clock.Advance(timeout);
        return false;
    }
    bool asleep = false;

private:
    Platform::ManualClock& _clock;
};

TEST(NotificationInAWindow, AToastLeavesOnTimeAndTheLoopThenSleeps) {
    Platform::Testing::FreshRegistries registries;
    Platform::Testing::AddUiString(19, "Achievement unlocked");
    Platform::ManualClock clock;
    Platform::Scene scene(clock);
    StillWindow window(clock);
    Platform::HostLoop host(scene, window, clock);
    auto& toasts = scene.Emplace<NotificationUtility>(scene.PopupLayer(), scene.Loop());
    toasts.delayToDisappear = 1.5f;
    while (!window.asleep) host.Step();  // the panel built, the window still
    // The loop above left the flag set, and the stepping loop below would stop before its first
    // step.
    window.asleep = false;
    const Platform::Micros start = clock.Read();
    toasts.Append(MessageType::AchievementUnlocked);
    // The bound turns a loop that never falls asleep into a failed assertion instead of a hanging
    // test.
    for (int step = 0; step < 10000 && !window.asleep; ++step) host.Step();
    ASSERT_TRUE(window.asleep);
    EXPECT_FALSE(toasts.IsOccupied());
    EXPECT_FALSE(toasts.Panel().ActiveSelf());
    // One slide in, the stand, and one slide out.
    const double lifetime = 2 * NotificationUtility::SlideSeconds + toasts.delayToDisappear;
    EXPECT_NEAR(Platform::MicrosToSeconds(clock.Read() - start), lifetime, 0.1);
}

TEST_F(NotificationTest, StatLinesReadRedForALossAndGreenOtherwise) {
    struct Case {
        int amount;
        const char* expected;
    };
    // Zero is no loss and reads green. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int literal; it must come out with its sign and all its digits.
    const Case cases[] = {{-3, "Mira <color=red>-3</color>"},
                          {0, "Mira <color=green>0</color>"},
                          {5, "Mira <color=green>5</color>"},
                          {-2147483647 - 1, "Mira <color=red>-2147483648</color>"}};
    for (const Case& c : cases) {
        EXPECT_EQ(
            NotificationUtility::StatChangedLine("{0} <color={1}>{2}</color>", "Mira", c.amount),
            c.expected);
    }
}

TEST_F(NotificationTest, AStatToastShowsTheCharactersProfilePicture) {
    toasts.Append(1, -3);
    EXPECT_EQ(toasts.text->String(), "Anna: <color=red>-3</color>");
    // Without this check two sprites that both failed to load would compare equal.
    ASSERT_NE(toasts.thumbnail->Sprite(), nullptr);
    EXPECT_EQ(toasts.thumbnail->Sprite(),
              Platform::Resources::LoadSprite("Images/Thumbnails/mira"));
}

TEST_F(NotificationTest, AStatToastForAnUnknownCharacterIsALookupError) {
    // The panel is idle, so Append tries to show the toast at once and the error reaches the
    // caller.
    EXPECT_THROW(toasts.Append(77, 1), Platform::LookupError);
    // This character has a row and a name, so the lookup fails one step later, at picture 999,
    // once the source list is emptied.
    AddCharacter(3, 9003, 999, "Nobody", "Nobody");
    ::Table::SourceList.Clear();
    EXPECT_THROW(toasts.Append(3, 1), Platform::LookupError);
}

TEST_F(NotificationTest, AToastThatCannotBeShownDoesNotHoldUpTheOnesBehindIt) {
    // The unknown character's toast fails when its turn comes, after the first slid out.
    toasts.Append(MessageType::AchievementUnlocked);
    // The panel is busy with the first toast, so this call queues without throwing, unlike the
    // same call on an idle panel.
    toasts.Append(77, 1);
    toasts.Append(MessageType::HistoryUnlocked);
    const auto seen = WatchUntilIdle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].line, "Achievement unlocked");
    EXPECT_EQ(seen[1].line, "History unlocked");
    EXPECT_EQ(toasts.QueuedCount(), 0u);
    EXPECT_FALSE(toasts.Panel().ActiveSelf());
}

TEST_F(NotificationTest, AMessageTypeOutsideTheListIsRefused) {
    EXPECT_THROW(toasts.Append(static_cast<MessageType>(5)), Platform::ArgumentOutOfRange);
}

TEST_F(NotificationTest, ALanguageRestartDropsTheQueuedToasts) {
    toasts.Append(MessageType::AchievementUnlocked);
    toasts.Append(MessageType::AchievementUnlocked);
    toasts.Append(1, 4);
    // Past the slide, which takes under 0.9 s, and well before the 1.5 s stand is over, with two
    // toasts still queued.
    ui.driver.RunFor(1.0);  // the first one stands on screen
    ASSERT_TRUE(FullyShown());

    Corvane::Utility::CommonData::defaultFont = "Fonts/NotoSansThai-Bold";
    // Besides taking the new font, this empties the queue, frees the panel and parks it at its
    // height, even in the middle of a toast.
    toasts.SetupComponent();
    EXPECT_EQ(toasts.QueuedCount(), 0u);
    EXPECT_FALSE(toasts.IsOccupied());
    EXPECT_FALSE(toasts.Panel().ActiveSelf());
    EXPECT_FLOAT_EQ(PanelY(), toasts.Panel().Height());
    EXPECT_EQ(toasts.text->Style().font, "Fonts/NotoSansThai-Bold");

    // Nothing of the old run comes back, and a new toast shows at once.
    ui.driver.RunFor(5.0);
    EXPECT_FALSE(toasts.Panel().ActiveSelf());
    toasts.Append(MessageType::HistoryUnlocked);
    const auto seen = WatchUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].line, "History unlocked");
}

TEST(NotificationGet, WithoutAPanelInTheSceneItSaysSo) {
    // The fixture is not used here because it would already have put a panel into the scene.
    Platform::Testing::UiTestScene ui;
    try {
        NotificationUtility::Get();
        FAIL() << "no panel, no instance";
    } catch (const Platform::NullReference& e) {
        EXPECT_NE(std::string(e.what()).find("notification panel"), std::string::npos);
    }
    auto& made =
        ui.Scene().Emplace<NotificationUtility>(ui.Scene().PopupLayer(), ui.Scene().Loop());
    EXPECT_EQ(&NotificationUtility::Get(), &made);
}

}  // namespace

namespace {

TEST(NotificationLayoutData, TheShippedDelayAndSizeReachThePanel) {
    Platform::Testing::UiTestScene ui;
    // Loaded before the panel is made, since the panel takes its delay and size while it is built.
    ASSERT_TRUE(Platform::LayoutValues::Load());
    std::ifstream file(LF_SOURCE_DIR "/content/Layout/Popups.json");
    // A missing section throws here, so the test cannot pass by comparing fallback values.
    const nlohmann::json data = nlohmann::json::parse(file).at("Notification");
    auto& toasts =
        ui.Scene().Emplace<NotificationUtility>(ui.Scene().PopupLayer(), ui.Scene().Loop());
    EXPECT_FLOAT_EQ(toasts.delayToDisappear, data.at("delayToDisappear").get<float>());
    EXPECT_FLOAT_EQ(toasts.Panel().Height(), data.at("size")[1].get<float>());
    EXPECT_NE(toasts.achievementUnlockNotificationThumbnail, nullptr);
    EXPECT_NE(toasts.historyUnlockNotificationThumbnail, nullptr);
}

}  // namespace
