/*
 * Plays the credit roll and then a board of route pictures, with the fade callbacks as the steps
 * between them. Show prepares the page while the screen is dark and calls TransitToCreditText,
 * which either starts the roll or goes straight to TransitToEndList; the roll's completion leads
 * there too. Both ways arrive with the screen faded out, and TransitToEndList fades it in.
 * _boardTakesTaps guards the two buttons, so the first accepted tap shuts both. Initialize stops a
 * running roll and clears the flags before the next use.
 */
#include "ui/EndingCreditUIComponent.h"

#include "chat/sound/GlobalSoundComponent.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Prefab.h"
#include "presentation/TransitionComponent.h"
#include "state/DataManager.h"
#include "ui/CheckpointFlow.h"
#include "ui/CreditStringGenerator.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"
#include "ui/StoryPageText.h"

namespace Corvane::UI {

namespace {

using Utility::DataManager;
using Utility::GlobalSoundComponent;
using Utility::TransitionComponent;

constexpr int SceneFlowPreset = 0;
constexpr std::int32_t RestartCode = 69;
constexpr std::int32_t CheckpointCode = 70;
constexpr const char* PageName = "ending credits";

}  // namespace

EndingCreditUIComponent::EndingCreditUIComponent(Platform::Node& page,
                                                 Platform::TweenManager& tweens)
    : _page(&page), _tweens(tweens) {
    scrollRect = &Platform::FindRequired<Platform::ScrollView>(page, "CreditScroll");
    developerListText =
        &Platform::FindRequired<Platform::Text>(page, "CreditScroll/Content/DeveloperList");
    endListRectTransform = &Platform::FindRequired<Platform::Node>(page, "EndList");
    restartButton =
        &Platform::FindRequired<UIExtension::Button>(page, "EndList/SafeArea/RestartButton");
    checkpointButton =
        &Platform::FindRequired<UIExtension::Button>(page, "EndList/SafeArea/CheckpointButton");
    const Platform::NodeValues& values = Platform::ValuesOf(page);
    // The value is passed to the tween as its duration, so 60 rolls half as fast as the default
    // 30, despite the name.
    creditAutoScrollSpeed = values.Get<float>("creditAutoScrollSpeed", creditAutoScrollSpeed);
    if (values.Has("defaultContentSprite"))
        defaultContentSprite =
            Platform::Resources::LoadSprite(values.Get<std::string>("defaultContentSprite"));
    FindInfo(page);
    _restartListener = restartButton->onClick.AddListener([this] {
        // The flag is cleared before the restart, so a second tap does nothing.
        if (!_boardTakesTaps) return;
        SetBoardButtons(false);
        RestartFromBeginning();
    });
    _checkpointListener = checkpointButton->onClick.AddListener([this] { ShowCheckpoints(); });
}

EndingCreditUIComponent::~EndingCreditUIComponent() {
    _roll.Kill();
    // The buttons belong to the page, so their pointers may be used only while the handle still
    // finds it; if the page lives on, the listeners must go, since they capture this object.
    if (_page.Get()) {
        restartButton->onClick.RemoveListener(_restartListener);
        checkpointButton->onClick.RemoveListener(_checkpointListener);
    }
}

void EndingCreditUIComponent::FindInfo(Platform::Node& page) {
    const Platform::NodeValues& values = Platform::ValuesOf(page);
    // A page without the value leaves info empty, and the board then sets no pictures.
    if (!values.Has("info")) return;
    for (const std::string& path : values.Get<std::vector<std::string>>("info")) {
        auto& target = Platform::FindRequired<Platform::Image>(page, path);
        const Platform::NodeValues& own = Platform::ValuesOf(target);
        info.push_back(
            {&target, own.Get<std::int32_t>("routeId"), own.Get<std::string>("spriteName")});
    }
}

EndingCreditUIComponent& EndingCreditUIComponent::Get() {
    return _component.Get("No object in the scene carries the EndingCreditUIComponent");
}

Platform::Node& EndingCreditUIComponent::RectTransform() const {
    Platform::Node* page = _page.Get();
    if (!page) throw Platform::NullReference("The ending credits' page has been destroyed");
    return *page;
}

bool EndingCreditUIComponent::IsShown() const {
    const Platform::Node* page = _page.Get();
    return page && page->ActiveSelf();
}

bool EndingCreditUIComponent::IsBoardShown() const {
    // IsShown comes first so that the board's pointer is not touched once the page is gone.
    return IsShown() && endListRectTransform->ActiveSelf();
}

void EndingCreditUIComponent::Initialize() {
    // A roll left running would finish later and fade the screen out over the game.
    _roll.Kill();
    _holding = false;
    _boardTakesTaps = false;
    _boardFadedIn = false;
    ScreenTexts::ApplyDefaultFont(RectTransform());
    restartButton->text->SetText(
        StoryPageText::UiString(PageName, RestartCode, "the restart button"));
    checkpointButton->text->SetText(
        StoryPageText::UiString(PageName, CheckpointCode, "the checkpoint button"));
    ScreenTexts::ApplyUiStrings(*endListRectTransform);
    RectTransform().SetAnchoredPosition({0, 0});
    RectTransform().SetActive(false);
}

void EndingCreditUIComponent::Show() {
    _holding = true;
    TransitionComponent::Get().FadeOut(SceneFlowPreset, [this] {
        Platform::Node& page = RectTransform();
        page.SetActive(true);
        scrollRect->SetActive(true);
        developerListText->SetText(Utility::CreditStringGenerator::GetCreditString());
        // The roll starts and ends a screen's height away from the text: a blank screen first
        // and last.
        const float height =
            developerListText->PreferredHeightAt(developerListText->Width()) + 2 * page.Height();
        // Text 3000 high on a page 2000 high gives 7000. Text and content get the same height, so
        // the scroll range takes in the blank parts.
        developerListText->SetHeight(height);
        scrollRect->Content()->SetHeight(height);
        endListRectTransform->SetActive(false);
        GlobalSoundComponent::Get().PlayBackgroundMusic(CreditMusic, false, false, false);
        TransitToCreditText();
    });
}

void EndingCreditUIComponent::TransitToCreditText() {
    // A player who has seen the roll goes on while the screen is still dark; the board does its
    // own fade-in.
    if (DataManager::DidEndCreditDisplayed()) {
        TransitToEndList();
        return;
    }
    RootUIComponent::Get().NotifyScreenShown("credits");
    TransitionComponent::Get().FadeIn(SceneFlowPreset, [this] {
        // 1 is the top of the text and the tween runs down to 0, at an even pace because of the
        // linear ease.
        scrollRect->SetVerticalNormalizedPosition(1.0f);
        _roll = _tweens
                    .To(scrollRect, &Platform::ScrollView::VerticalNormalizedPosition,
                        &Platform::ScrollView::SetVerticalNormalizedPosition, 0.0f,
                        creditAutoScrollSpeed)
                    .SetEase(Platform::Ease::Linear)
                    .OnComplete([this] {
                        // Recorded at completion rather than at the start, so the roll counts as
                        // seen only once it has run through.
                        DataManager::SetDidEndCreditDisplayed(true);
                        TransitionComponent::Get().FadeOut(SceneFlowPreset,
                                                           [this] { TransitToEndList(); });
                    });
    });
}

void EndingCreditUIComponent::TransitToEndList() {
    scrollRect->SetActive(false);
    endListRectTransform->SetActive(true);
    if (!_atlas) _atlas = Platform::Resources::LoadAtlas(RouteAtlasName);
    for (const EndInfo& entry : info) {
        Platform::SpritePtr picture;
        // A reached route whose picture is missing gets an empty sprite and a warning, not the
        // locked picture, which stands for unreached routes alone.
        if (DataManager::GetRouteState(entry.routeId)) {
            picture = _atlas ? _atlas->Sprite(entry.spriteName) : nullptr;
            if (!picture)
                Platform::Log::Warning(std::string(PageName) + ": no picture \"" +
                                       entry.spriteName + "\" in " + RouteAtlasName);
        } else {
            picture = defaultContentSprite;
        }
        entry.target->SetSprite(picture);
    }
    // Without a checkpoint flow the button would lead nowhere, so it is hidden.
    checkpointButton->SetActive(ICheckpointFlow::Find() != nullptr);
    SetBoardButtons(true);
    _boardFadedIn = false;
    RootUIComponent::Get().NotifyScreenShown("endings");
    // The board needs no action when the fade ends; the autoplay waits for it as a player
    // would wait to see the buttons.
    TransitionComponent::Get().FadeIn(SceneFlowPreset, [this] { _boardFadedIn = true; });
}

void EndingCreditUIComponent::SetBoardButtons(bool interactable) {
    _boardTakesTaps = interactable;
    restartButton->Interactable(interactable);
    checkpointButton->Interactable(interactable);
}

// Does not check _boardTakesTaps itself: the button's listener does that before calling.
void EndingCreditUIComponent::RestartFromBeginning() {
    GlobalSoundComponent::Get().StopBackgroundMusic(false, false);
    RootUIComponent::Get().MoveToGameUI(false);
}

void EndingCreditUIComponent::ShowCheckpoints() {
    ICheckpointFlow* flow = ICheckpointFlow::Find();
    // Checked before the buttons are shut off, so a missing flow leaves the restart button usable.
    if (!_boardTakesTaps || !flow) return;
    SetBoardButtons(false);
    GlobalSoundComponent::Get().StopBackgroundMusic(false, false);
    flow->ShowCheckpointsFromEndings();
}

Platform::Node* EndingCreditUIComponent::AutoplayTapTarget() const {
    // The autoplay is given the restart button, never the checkpoints, and only after the fade-in
    // has ended.
    if (!_holding || !IsBoardShown() || !_boardTakesTaps || !_boardFadedIn) return nullptr;
    return restartButton;
}

}  // namespace Corvane::UI
