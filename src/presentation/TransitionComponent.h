#pragma once
// The scene's full-screen fades. A fade takes its look from a numbered preset (data in the
// assets) and tells its caller how long it lasts, so a script can wait exactly that long.
#include <functional>
#include <vector>

#include "platform/app/Component.h"
#include "platform/transition/TransitionEffect.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Node.h"
#include "presentation/TransitionPresetData.h"

namespace Corvane::Utility {

class TransitionComponent : public Platform::Component {
public:
    static constexpr const char* PresetsFile = "Layout/TransitionPresets.json";

    // Puts the effect into the layer (the scene's transition layer, below the popups).
    TransitionComponent(Platform::Node& layer, Platform::TweenManager& tweens,
                        std::vector<Data::TransitionPresetData> presets);
    ~TransitionComponent() override;

    // The presets shipped in the assets; DataError when the file is missing or malformed.
    static std::vector<Data::TransitionPresetData> LoadPresets();

    static TransitionComponent& Get();

    Platform::TransitionEffect* transitionEffect = nullptr;
    std::vector<Data::TransitionPresetData> transitionPresets;

    // Cover or uncover the screen. id -1 keeps the effect's settings, any other id applies
    // that preset (a fade-in keeps the colour of the fade-out it undoes). The result is the
    // fade's length in seconds; the action runs once when the fade has finished.
    float FadeOut(int id, std::function<void()> onCompleteAction = {});
    float FadeIn(int id, std::function<void()> onCompleteAction = {});
    // Copies preset `id` (preset 0 for a number outside the list) to the effect.
    void SetTransitionShader(int id, bool setTransitionColor);

private:
    void ApplyStage(const Data::TransitionPresetData& preset, int stage);

    Platform::NodeHandle _effect;
    static inline Platform::CachedComponent<TransitionComponent> _instance;
};

}  // namespace Corvane::Utility
