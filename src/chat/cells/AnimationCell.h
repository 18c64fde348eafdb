#pragma once
// A picture message that can play: in the list it shows the clip's first frame as a still
// picture; when asked (by a clip mark, or a tap where its layout binds one) it loads the clip
// and plays it in place. Hidden, it lets the clip go.
#include <memory>
#include <string>

#include "chat/cells/ImageCell.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/IAnimationComponent.h"
#include "platform/routine/RoutineRunner.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

class AnimationCell : public ImageCell, public IAnimationComponent {
public:
    static constexpr const char* TriggerParameter = "PlayAnimation";

    explicit AnimationCell(std::string name = "AnimationCell");
    // A copy gets a player and routines of its own when it first plays.
    AnimationCell(const AnimationCell& other);
    ~AnimationCell() override;

    // Made on first use (it needs the scene's frame loop).
    std::unique_ptr<Platform::AnimationPlayer> animator;
    bool animatorInitialized = false;
    // Layout: a tap on the picture plays the clip.
    bool playOnTap = false;

    void Initialize() override;
    Platform::SpritePtr GetSprite(int index) override;
    void OnVisibilityChanged() override;

    void PlayAnimation(const std::string& animationKey) override;
    void PlayEffectSound(const std::string& fileName) override;
    void OnAnimationEnd() override;

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
    void OnTick(float deltaSeconds) override;

private:
    void WireTap();
    Platform::RoutineRunner& Runner();

    std::unique_ptr<Platform::RoutineRunner> _runner;
    int _tapListener = 0;
};

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
