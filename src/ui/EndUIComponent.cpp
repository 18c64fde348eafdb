/*
 * Presents one End record as a full page with a picture sized to the panel, then chooses where the
 * tap leads. Show stores the id and the credits flag in members, and Fill, OnTapped and
 * AutoplayName read them from there, so they describe the latest call. The page is filled between
 * fade-out and fade-in. Initialize resets the page and the hold, but keeps the loaded atlas.
 */
#include "ui/EndUIComponent.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Prefab.h"
#include "presentation/TransitionComponent.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "ui/EndingCreditUIComponent.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"
#include "ui/StoryPageText.h"

namespace Corvane::UI {

namespace {

using Utility::DataManager;
using Utility::TransitionComponent;

constexpr int SceneFlowPreset = 0;
constexpr std::int32_t ContinueCode = 0;
constexpr const char* PageName = "end screen";

}  // namespace

EndUIComponent::EndUIComponent(Platform::Node& page, Platform::FrameLoop& loop)
    : TappablePage(page, loop) {
    image = &Platform::FindRequired<Platform::Image>(page, "Picture");
    titleText = &Platform::FindRequired<Platform::Text>(page, "SafeArea/Title");
    subtitleText = &Platform::FindRequired<Platform::Text>(page, "SafeArea/Subtitle");
}

EndUIComponent& EndUIComponent::Get() {
    return _component.Get("No object in the scene carries the EndUIComponent");
}

void EndUIComponent::Initialize() {
    StopInteraction();
    _holding = false;
    ScreenTexts::ApplyDefaultFont(RectTransform());
    RectTransform().SetAnchoredPosition({0, 0});
    RectTransform().SetActive(false);
}

void EndUIComponent::Show(std::int32_t index, bool doShowEndCredit) {
    id = index;
    const Platform::Vec2 panel = RectTransform().Size();
    // Cleared at once so that AutoplayTapTarget gives null during the fade-out, though _holding is
    // already set.
    interactable = false;
    // Set before NotifyScreenShown, since AutoplayName picks the announced name from it.
    showEndCredit = doShowEndCredit;
    _holding = true;
    RootUIComponent::Get().NotifyScreenShown(AutoplayName());
    TransitionComponent::Get().FadeOut(SceneFlowPreset, [this, panel] {
        StopInteraction();
        RectTransform().SetActive(true);
        Fill(panel);
        TransitionComponent::Get().FadeIn(SceneFlowPreset,
                                          [this] { EnableInteractionAfterDelay(); });
    });
}

void EndUIComponent::Fill(Platform::Vec2 panel) {
    continueText->SetText(StoryPageText::UiString(PageName, ContinueCode, "the tap prompt"));
    const std::string which = "End " + std::to_string(id);
    titleText->SetText(StoryPageText::UiString(PageName, id, "the title of " + which));
    const ::End* end = StoryPageText::EndRecord(PageName, id);
    subtitleText->SetText(
        end ? StoryPageText::UiString(PageName, end->subtitleCode, "the subtitle of " + which)
            : std::string());

    // The atlas is kept after the first load; a load that gave nothing is tried again on the next
    // Show.
    if (!_atlas) _atlas = Platform::Resources::LoadAtlas(ImageAtlasName);
    Platform::SpritePtr picture = end && _atlas ? _atlas->Sprite(end->imageCode) : nullptr;
    if (end && !picture)
        Platform::Log::Warning(std::string(PageName) + ": no picture \"" + end->imageCode +
                               "\" in " + ImageAtlasName);
    std::optional<Platform::Vec2> size;
    if (picture)
        size = Platform::Vec2{static_cast<float>(picture->Width()),
                              static_cast<float>(picture->Height())};
    image->SetSprite(picture);
    image->SetSize(ImageSize(panel, size));
    // Without a picture the night behind shows, not a plain white rectangle.
    image->SetColor(image->Color().WithAlpha(picture ? 1.0f : 0.0f));
    image->SetActive(true);
}

Platform::Vec2 EndUIComponent::ImageSize(Platform::Vec2 panel,
                                         std::optional<Platform::Vec2> picture) {
    // Sizes that are zero or negative count as no picture, which also keeps the division below
    // from a zero height.
    if (!picture || picture->x <= 0 || picture->y <= 0) return panel;
    // A 512 by 512 picture on a 1080 by 1920 panel becomes 1080 by 1080.
    if (picture->x == picture->y) return {panel.x, panel.x};
    // An 800 by 400 picture on a panel 1000 high becomes 2000 by 1000, so it may be wider than the
    // panel.
    return {picture->x / picture->y * panel.y, panel.y};
}

bool EndUIComponent::AsksForReview(std::int32_t endId) {
    // Both ends of the range count: 6001 and 6004 can ask, 6005 cannot.
    return !DataManager::ReviewState() && endId >= FirstReviewedEnd && endId <= LastReviewedEnd &&
           DataManager::ClearCount() == 0;
}

void EndUIComponent::OnTapped() {
    if (showEndCredit) {
        // The hold is handed over: the credits' Show sets its own, so this page must stop
        // reporting one.
        _holding = false;
        EndingCreditUIComponent::Get().Show();
        return;
    }
    RootUIComponent::Get().MoveToGameUI(AsksForReview(id));
}

Platform::Node* EndUIComponent::AutoplayTapTarget() const {
    return _holding && interactable ? &RectTransform() : nullptr;
}

}  // namespace Corvane::UI
