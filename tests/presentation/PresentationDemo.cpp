/*
 * Builds a still screen and starts three things over it: a fade, a popup made from the fade's
 * callback, and an achievement toast. Build installs the services, sets them up and then starts
 * the show; after that the frames of the scene carry it on. The set-up has to come before the
 * toast, because setting up the notifications empties their queue.
 */
#include "presentation/PresentationDemo.h"

#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/CommonData.h"
#include "presentation/NotificationUtility.h"
#include "presentation/PopupMessageUtility.h"
#include "presentation/PresentationServices.h"
#include "presentation/TransitionComponent.h"
#include "tables/Table.h"

namespace Corvane::Utility {

namespace {

// The key under which the achievement toast looks up its line.
constexpr std::int32_t AchievementUnlockedTextCode = 19;

// Something to fade over: the chat background and a few lines of text.
void BuildScreen(Platform::Node& layer) {
    auto* screen = layer.Add<Platform::Image>("DemoScreen");
    screen->FillParent();
    screen->SetSprite(Platform::Resources::LoadSprite("Images/ChatViewBackgrounds/Default"));
    // Without the picture a dark blue fill keeps the screen visible, so there is still something
    // for the fade to cover.
    if (!screen->Sprite()) screen->SetColor({0.11f, 0.14f, 0.2f, 1});
    const char* lines[] = {"The lanterns went out one by one.", "Is anyone still there?",
                           "Mira: I can hear you. Stay where you are."};
    float y = -260;
    for (const char* line : lines) {
        auto* text = screen->Add<Platform::Text>("Line", line);
        text->SetFont(CommonData::defaultFont);
        text->SetFontSize(48);
        // Anchored at the top centre, so a negative y goes down: the lines sit at -260, -420 and
        // -580.
        text->AnchorAt({0.5f, 1.0f});
        text->SetSizeDelta({900, 120});
        text->SetAnchoredPosition({0, y});
        y -= 160;
    }
}

void EnsureUiString(std::int32_t code, const char* content) {
    // A text already in the table wins, and the code is not added a second time.
    if (::Table::Language.ContainsKey(code)) return;
    ::Language record;
    record.num = code;
    record.content = content;
    ::Table::Language.Add(code, std::move(record));
}

}  // namespace

void PresentationDemo::Build(Platform::Scene& scene, Platform::TweenManager& tweens) {
    BuildScreen(scene.MainLayer());
    PresentationServices services = PresentationServices::Install(scene, tweens);
    TransitionComponent& fades = services.transition;
    PopupMessageUtility& popups = services.popups;
    NotificationUtility& toasts = services.notifications;
    popups.SetupComponent();
    toasts.SetupComponent();

    // The callback may run after Build has returned. That is fine for popups, as the capture
    // refers to the scene's object and not to a local one.
    fades.FadeOut(0, [&popups] {
        PopupMessage* popup = popups.CreateMessage(PopupMessageUtility::MessageType::TwoButton);
        // Buttons do not close their popup by themselves, so both handlers dispose it. The pointer
        // is captured by value because the local variable ends with the callback.
        popup->SetupElement(
            "Return to the last checkpoint? What happened after it will be forgotten.",
            "Restart from the checkpoint", [popup] { popup->Dispose(); }, "Cancel",
            [popup] { popup->Dispose(); });
    });
    // Comes before Append, which reads the line at once when the panel is idle.
    EnsureUiString(AchievementUnlockedTextCode, "Achievement unlocked: First Light");
    toasts.Append(NotificationUtility::MessageType::AchievementUnlocked);
}

}  // namespace Corvane::Utility
