#pragma once
// What an animation calls on the component that shows it, at the moments its clip marks.
#include <string>

namespace Corvane::UIExtension {

class IAnimationComponent {
public:
    virtual ~IAnimationComponent() = default;
    virtual void PlayAnimation(const std::string& animationKey) = 0;
    virtual void PlayEffectSound(const std::string& fileName) = 0;
    virtual void OnAnimationEnd() = 0;
};

}  // namespace Corvane::UIExtension
