/*
 * Shows one atlas frame as a still picture and plays the clip on the same button. PlayAnimation
 * makes the player and the routine runner on first use, starts the load and fires the trigger from
 * its callback; OnTick then copies the player's current sprite to the button. Hiding the cell
 * stops the load and unloads the clip.
 */
#include "chat/cells/AnimationCell.h"

#include "chat/cells/ChatCellParts.h"
#include "chat/cells/ChatText.h"
#include "chat/sound/AnimationUtility.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/app/Scene.h"
#include "platform/resources/Resources.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

using Utility::AnimationUtility;

AnimationCell::AnimationCell(std::string name) : ImageCell(std::move(name)) {}

// Only playOnTap is carried over from this class's own fields; _tapListener stays 0 until OnCloned
// wires the copy.
AnimationCell::AnimationCell(const AnimationCell& other)
    : ImageCell(other), IAnimationComponent(other), playOnTap(other.playOnTap) {}

AnimationCell::~AnimationCell() {
    // The routines call back into this cell: they go first.
    _runner.reset();
}

void AnimationCell::Initialize() {
    ImageCell::Initialize();
    WireTap();
}

Platform::SpritePtr AnimationCell::GetSprite(int index) {
    const std::string& name = ChatTextOf(index);
    auto atlas = Platform::Resources::LoadAtlas("Images/Animations/" + name);
    return atlas ? atlas->Sprite(name + "_000") : nullptr;
}

void AnimationCell::OnVisibilityChanged() {
    if (ActiveSelf()) return;
    // A load still under way would put the clip back into a hidden cell.
    if (_runner) _runner->StopAll();
    if (animator) AnimationUtility::UnloadClip(*animator);
}

void AnimationCell::PlayAnimation(const std::string&) {
    // id is 0 until the first fill, so no node's text can name a clip yet.
    if (id == 0) return;
    if (!animator) {
        animator =
            std::make_unique<Platform::AnimationPlayer>(Platform::Scene::Current().Loop(), this);
    }
    if (!animatorInitialized) {
        AnimationUtility::GetAnimatorOverrideController(*animator);
        animatorInitialized = true;
    }
    Platform::AnimationPlayer* player = animator.get();
    // The callback keeps a bare pointer to the player, which is why the destructor drops the
    // runner while the player still exists.
    AnimationUtility::LoadClip(*player, Runner(), ChatTextOf(id),
                               [player] { player->SetTrigger(TriggerParameter); });
}

void AnimationCell::PlayEffectSound(const std::string& fileName) {
    Utility::GlobalSoundComponent::Get().PlayEffectSound(fileName);
}

void AnimationCell::OnAnimationEnd() {}

void AnimationCell::OnTick(float deltaSeconds) {
    ImageCell::OnTick(deltaSeconds);
    if (!animator || !button) return;
    // With no current frame the button keeps the picture it has.
    if (auto frame = animator->CurrentSprite()) button->SetSprite(std::move(frame));
}

std::unique_ptr<Platform::Node> AnimationCell::CloneSelf() const {
    return std::make_unique<AnimationCell>(*this);
}

void AnimationCell::OnCloned(const Platform::CloneMap& map) {
    ImageCell::OnCloned(map);
    // The tap handler captures this, so a copy needs its own or a tap would play the source cell.
    WireTap();
}

void AnimationCell::WireTap() {
    if (!button) return;
    // Initialize can run again on the same cell; without the removal one tap would call
    // PlayAnimation twice.
    button->onClick.RemoveListener(_tapListener);
    _tapListener = 0;
    if (playOnTap) _tapListener = button->onClick.AddListener([this] { PlayAnimation({}); });
}

Platform::RoutineRunner& AnimationCell::Runner() {
    if (!_runner) {
        _runner = std::make_unique<Platform::RoutineRunner>(Platform::Scene::Current().Loop());
    }
    return *_runner;
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
