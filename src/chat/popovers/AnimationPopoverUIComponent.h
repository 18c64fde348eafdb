#pragma once
// A full-screen animation over the chat. It opens once its clip has loaded and starts the
// story's advance when the clip reaches its end mark; it stays open until the next node
// closes it.
//
// A clip that never reaches its end mark, or one that does not load, must not halt the story
// for good: the advance then starts once the clip's length has passed (at once for a clip that
// did not load), and the clip's name is logged. Each opening advances the story once.
#include <cstdint>
#include <memory>
#include <string>

#include "chat/popovers/PopoverUIComponent.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/IAnimationComponent.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"

namespace Corvane::UI {

class AnimationPopoverUIComponent : public PopoverUIComponent,
                                    public UIExtension::IAnimationComponent {
public:
    static constexpr const char* TriggerParameter = "PlayAnimation";

    explicit AnimationPopoverUIComponent(std::string name = "AnimationPopover")
        : PopoverUIComponent(std::move(name)) {}
    // A copy gets a player of its own at its first set-up.
    AnimationPopoverUIComponent(const AnimationPopoverUIComponent& other);
    ~AnimationPopoverUIComponent() override;

    // Made at the first set-up (it needs the scene's frame loop).
    std::unique_ptr<Platform::AnimationPlayer> animator;
    Platform::Image* contentImage = nullptr;

    void Initialize(ChatUIComponent& sender) override;
    void Activate(int index, bool snapOnInactive) override;
    void Inactivate() override;

    void PlayAnimation(const std::string& animationKey) override;
    void PlayEffectSound(const std::string& fileName) override;
    void OnAnimationEnd() override;

    // The clip of the latest opening.
    const std::string& ClipName() const { return _clipName; }

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
    void OnTick(float deltaSeconds) override;

private:
    void OnClipLoaded(std::uint64_t activation);
    void Advance();
    static Platform::Routine AdvanceWithoutEndMark(Platform::NodeHandle self,
                                                   std::uint64_t activation);

    ChatUIComponent* _chatUIComponent = nullptr;
    std::string _clipName;
    // Counts openings, so that what an earlier one left waiting knows it is stale.
    std::uint64_t _activation = 0;
    // This opening has started the advance.
    bool _advanced = false;
};

}  // namespace Corvane::UI
