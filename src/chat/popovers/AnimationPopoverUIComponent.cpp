/*
 * Plays a story animation in a pop-over and moves the chat on when it ends. Activate starts the
 * load, OnClipLoaded opens the pop-over and triggers the clip, and OnTick copies the player's
 * current frame to the image. The story continues through Advance, reached from the end mark, from
 * a failed load or from a timed fallback. Initialize must come first, as it provides the player
 * and the chat view.
 */
#include "chat/popovers/AnimationPopoverUIComponent.h"

#include "chat/ChatUIComponent.h"
#include "chat/cells/ChatCellParts.h"
#include "chat/cells/ChatText.h"
#include "chat/sound/AnimationUtility.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/app/Scene.h"
#include "platform/core/Log.h"

namespace Corvane::UI {

namespace {

using UIExtension::ChatUIComponentExtension::RequirePart;
using Utility::AnimationUtility;

// Frames the fallback gives the player beyond the clip's length: the trigger starts the clip
// a frame after the load, and the end mark comes on the frame that reaches the end.
constexpr int GraceFrames = 2;

}  // namespace

// The player is held by a unique_ptr and cannot be copied, so a copy starts without one and gets
// its own in Initialize.
AnimationPopoverUIComponent::AnimationPopoverUIComponent(const AnimationPopoverUIComponent& other)
    : PopoverUIComponent(other), IAnimationComponent(other), contentImage(other.contentImage) {}

AnimationPopoverUIComponent::~AnimationPopoverUIComponent() = default;

void AnimationPopoverUIComponent::Initialize(ChatUIComponent& sender) {
    PopoverUIComponent::Initialize(sender);
    _chatUIComponent = &sender;
    // A repeated Initialize keeps the existing player.
    if (!animator) {
        animator =
            std::make_unique<Platform::AnimationPlayer>(Platform::Scene::Current().Loop(), this);
    }
    AnimationUtility::GetAnimatorOverrideController(*animator);
    RequirePart(*this, contentImage, "contentImage");
    SetActive(false);
}

void AnimationPopoverUIComponent::Activate(int index, bool snapOnInactive) {
    ChatUIComponent& chat = RequirePart(*this, _chatUIComponent, "chat view");
    _clipName = UIExtension::ChatUIComponentExtension::ChatTextOf(index);
    // Numbers this opening so that late callbacks can be told apart: if a second Activate raises
    // it from 1 to 2, the load begun under 1 finds a mismatch and does nothing.
    const std::uint64_t activation = ++_activation;
    _advanced = false;
    // The chat view's runner: a checkpoint restart, which stops the chat's routines, also
    // drops a load still under way, so no stale animation opens after it.
    Platform::NodeHandle self(this);
    // The callback holds a handle, not a pointer, because the pop-over may be destroyed before the
    // load ends.
    AnimationUtility::LoadClip(*animator, chat.Runner(), _clipName, [self, activation] {
        if (auto* popover = self.Get<AnimationPopoverUIComponent>()) {
            popover->OnClipLoaded(activation);
        }
    });
    // A request to snap is kept until Inactivate clears it; a later call with false does not
    // cancel it.
    snapToBottomOnInactive = snapToBottomOnInactive || snapOnInactive;
}

void AnimationPopoverUIComponent::OnClipLoaded(std::uint64_t activation) {
    if (activation != _activation) return;
    SetActive(true);
    animator->SetTrigger(TriggerParameter);
    // An empty slot means the clip did not load. No end mark would come then, so the story is
    // moved on at once.
    if (!AnimationUtility::OverrideOf(*animator)->Override(
            std::string(Platform::AnimatorController::ClipSlot))) {
        Platform::Log::Warning("animation clip '" + _clipName +
                               "' did not load; the story goes on");
        Advance();
        return;
    }
    _chatUIComponent->Runner().Start(AdvanceWithoutEndMark(Platform::NodeHandle(this), activation));
}

Platform::Routine AnimationPopoverUIComponent::AdvanceWithoutEndMark(Platform::NodeHandle self,
                                                                     std::uint64_t activation) {
    auto* popover = self.Get<AnimationPopoverUIComponent>();
    if (!popover) co_return;
    Platform::AnimationClipPtr clip =
        AnimationUtility::OverrideOf(*popover->animator)
            ->Override(std::string(Platform::AnimatorController::ClipSlot));
    const double length = clip ? Platform::MicrosToSeconds(clip->Length()) : 0.0;
    clip.reset();  // the clip is released when the pop-over unloads it, not held here
    // A clip of 2 seconds is given 2 seconds plus the grace frames before the fallback acts.
    co_await Platform::Seconds{length};
    for (int i = 0; i < GraceFrames; ++i) co_await Platform::NextFrame{};
    // Looked up again because the pop-over may have gone during the waits. The fallback also gives
    // way to a newer activation and to an end mark that already came.
    popover = self.Get<AnimationPopoverUIComponent>();
    if (!popover || popover->_activation != activation || popover->_advanced) co_return;
    Platform::Log::Warning("animation clip '" + popover->_clipName +
                           "' ended without its end mark; the story goes on");
    popover->Advance();
}

void AnimationPopoverUIComponent::OnAnimationEnd() {
    Advance();
}

void AnimationPopoverUIComponent::Advance() {
    // The end mark and the fallback can both arrive for one activation; the flag, reset by
    // Activate, lets just the first continue the story.
    if (_advanced) return;
    _advanced = true;
    ChatUIComponent& chat = RequirePart(*this, _chatUIComponent, "chat view");
    chat.Runner().Start(chat.ContinueToNextId());
    AnimationUtility::UnloadClip(*animator);
}

void AnimationPopoverUIComponent::PlayAnimation(const std::string&) {}

void AnimationPopoverUIComponent::PlayEffectSound(const std::string& fileName) {
    Utility::GlobalSoundComponent::Get().PlayEffectSound(fileName);
}

void AnimationPopoverUIComponent::Inactivate() {
    // Leaving early when closed also keeps a snap request made while the clip is still loading.
    if (!IsOpen()) return;
    RequirePart(*this, contentImage, "contentImage").SetSprite(nullptr);
    RequirePart(*this, _chatUIComponent, "chat view").ResizeScrollRect(snapToBottomOnInactive);
    snapToBottomOnInactive = false;
    SetActive(false);
}

void AnimationPopoverUIComponent::OnTick(float deltaSeconds) {
    PopoverUIComponent::OnTick(deltaSeconds);
    if (!animator || !contentImage) return;
    // Without a current frame the image keeps the last one, so the picture does not blink out.
    if (auto frame = animator->CurrentSprite()) contentImage->SetSprite(std::move(frame));
}

std::unique_ptr<Platform::Node> AnimationPopoverUIComponent::CloneSelf() const {
    return std::make_unique<AnimationPopoverUIComponent>(*this);
}

void AnimationPopoverUIComponent::OnCloned(const Platform::CloneMap& map) {
    PopoverUIComponent::OnCloned(map);
    contentImage = map.Remap(contentImage);
}

}  // namespace Corvane::UI
