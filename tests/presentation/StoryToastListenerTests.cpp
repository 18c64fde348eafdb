/*
 * Sends each kind of story callback once through a StoryToastListener, then checks which ones end
 * up in the toast panel and which ones reach the listener it wraps. The string and character
 * records and the panel must be in place before the first callback, because the shown text is
 * looked up by code. A second listener, built around nothing, shows that the wrapped one is
 * optional.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "presentation/NotificationUtility.h"
#include "presentation/StoryToastListener.h"

using Corvane::Utility::NotificationUtility;
using Corvane::Utility::StoryToastListener;

namespace {

// Logs each callback as text in order of arrival, so a single vector comparison covers which calls
// came through, their order and the volume they carried.
class Recording : public Corvane::Utility::StoryListener {
public:
    std::vector<std::string> calls;
    void OnCharacterStatToast(std::int32_t, std::int32_t) override { calls.push_back("stat"); }
    void OnAchievementNotice() override { calls.push_back("achievement notice"); }
    void OnAchievementUnlockedToast() override { calls.push_back("achievement toast"); }
    void OnTimelineNotice() override { calls.push_back("timeline notice"); }
    void OnBackgroundMusicVolume(float v) override {
        // std::to_string prints a float with six decimals, so 0.25f is logged as "music 0.250000".
        calls.push_back("music " + std::to_string(v));
    }
    void OnEffectSoundVolume(float v) override { calls.push_back("effect " + std::to_string(v)); }
};

TEST(StoryToastListener, ToastsGoToThePanelAndTheRestGoesOn) {
    Platform::Testing::UiTestScene ui;
    Platform::Testing::AddUiString(19, "Achievement unlocked");
    Platform::Testing::AddUiString(58, "{0} {2}");
    Platform::Testing::AddUiString(40, "Jun");
    ::Character jun;
    jun.num = 0;
    jun.nameCode = 40;
    jun.profileImageCode = 1;
    ::Table::Character.Add(0, jun);
    ::SourceList picture;
    picture.Num = 1;
    picture.Image = "jun";
    ::Table::SourceList.Add(1, picture);
    auto& toasts =
        ui.Scene().Emplace<NotificationUtility>(ui.Scene().PopupLayer(), ui.Scene().Loop());

    Recording others;
    StoryToastListener listener(&others);
    listener.OnAchievementNotice();
    listener.OnAchievementUnlockedToast();
    listener.OnCharacterStatToast(0, 4);
    listener.OnTimelineNotice();
    listener.OnBackgroundMusicVolume(0.25f);
    listener.OnEffectSoundVolume(0.75f);

    EXPECT_EQ(others.calls, (std::vector<std::string>{"achievement notice", "timeline notice",
                                                      "music 0.250000", "effect 0.750000"}));
    EXPECT_EQ(toasts.text->String(), "Achievement unlocked");
    // Two toasts were sent. The first still holds the panel, so only the stat toast counts as
    // queued.
    EXPECT_EQ(toasts.QueuedCount(), 1u);

    StoryToastListener alone;  // without the screens' listener the marks are dropped
    EXPECT_NO_THROW(alone.OnAchievementNotice());
    EXPECT_NO_THROW(alone.OnEffectSoundVolume(1));
}

}  // namespace
