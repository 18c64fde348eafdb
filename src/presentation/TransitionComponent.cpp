/*
 * Drives a screen fade from a list of presets. FadeOut and FadeIn first copy the chosen preset
 * into the effect through SetTransitionShader, then start the fade and return the effect's
 * transition time. The effect is a child of the layer, which owns it; this class keeps a raw
 * pointer to work with and a handle for the destructor.
 */
#include "presentation/TransitionComponent.h"

#include <memory>

#include "platform/app/Scene.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"
#include "platform/transition/TransitionShaders.h"

namespace Corvane::Utility {

TransitionComponent::TransitionComponent(Platform::Node& layer, Platform::TweenManager& tweens,
                                         std::vector<Data::TransitionPresetData> presets)
    : transitionPresets(std::move(presets)) {
    transitionEffect = layer.AddChild(std::make_unique<Platform::TransitionEffect>(tweens));
    _effect = Platform::NodeHandle(transitionEffect);
}

TransitionComponent::~TransitionComponent() {
    if (Platform::Node* effect = _effect.Get()) effect->Destroy();
}

std::vector<Data::TransitionPresetData> TransitionComponent::LoadPresets() {
    return Data::TransitionPresetData::LoadList(Platform::AssetDirectory::Root() / PresetsFile);
}

TransitionComponent& TransitionComponent::Get() {
    // This one carries no message of its own.
    return _instance.Get();
}

float TransitionComponent::FadeOut(int id, std::function<void()> onCompleteAction) {
    // An id of -1 skips the preset and runs with whatever the effect was last given.
    if (id != -1) SetTransitionShader(id, true);
    transitionEffect->FadeOut(std::move(onCompleteAction));
    return transitionEffect->TransitionTime();
}

float TransitionComponent::FadeIn(int id, std::function<void()> onCompleteAction) {
    // The colour is left as it is, so the screen opens from the colour the fade-out covered it
    // with.
    if (id != -1) SetTransitionShader(id, false);
    transitionEffect->FadeIn(std::move(onCompleteAction));
    return transitionEffect->TransitionTime();
}

void TransitionComponent::SetTransitionShader(int id, bool setTransitionColor) {
    // Checked first because the fallback to index 0 below needs at least one entry.
    if (transitionPresets.empty()) {
        throw Platform::DataError("There is no transition preset to apply");
    }
    const std::size_t count = transitionPresets.size();
    // With three presets, id 2 picks the last one, while 3 or -5 falls back to the first.
    const std::size_t index =
        id >= 0 && static_cast<std::size_t>(id) < count ? static_cast<std::size_t>(id) : 0;
    const Data::TransitionPresetData& preset = transitionPresets[index];

    transitionEffect->SetUseShader(preset.useShader);
    transitionEffect->SetSelectedShaders(preset.selectedShaders);
    transitionEffect->SetColorMode(preset.fadeType);
    if (setTransitionColor) transitionEffect->SetFadeColor(preset.fadeColor);
    transitionEffect->SetTransitionTime(preset.transitionTime);

    // Stage 0 is applied without testing a flag. For the later stages the flags are shifted by
    // one, so useShader[0] decides on stage 1.
    ApplyStage(preset, 0);
    for (int stage = 1; stage < Data::TransitionPresetData::StageCount; ++stage) {
        if (preset.useShader[static_cast<std::size_t>(stage - 1)]) {
            ApplyStage(preset, stage);
        } else {
            // Removes the material an earlier preset may have left on this stage.
            transitionEffect->ClearMaterial(stage);
        }
    }
}

void TransitionComponent::ApplyStage(const Data::TransitionPresetData& preset, int stage) {
    const int shader = preset.selectedShaders[static_cast<std::size_t>(stage)];
    transitionEffect->SetMaterial(stage, Platform::TransitionMaterial::ForShader(shader));
    for (std::string_view name : Platform::TransitionShaders::ParametersOf(shader)) {
        // A float value is tried first, then an integer; a parameter for which the preset has
        // neither is not set.
        if (auto value = preset.FloatParameter(name, stage)) {
            transitionEffect->SetFloatParameter(stage, name, *value);
        } else if (auto count = preset.IntParameter(name, stage)) {
            transitionEffect->SetIntParameter(stage, name, *count);
        }
    }
}

}  // namespace Corvane::Utility
