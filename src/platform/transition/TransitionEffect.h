#pragma once
// The full-screen transition: a node that covers its parent (the scene's transition layer)
// in a fade-out and uncovers it in a fade-in, each over the transition time, then calls back.
//
// What is drawn at cover c (0 uncovered, 1 covered):
// - the cover: each stage's pattern in black, covering c of the screen (the plain fade is
//   the whole screen at alpha c; blinds and cells cover c of each slat or cell);
// - over it, the colour at alpha colour.a * k, where k follows the colour mode:
//   0 no colour: k = 0, the screen goes to black and back;
//   1 colour over the whole transition: k = c;
//   2 colour over the second half: k = 0 until half cover, then rises to 1 at full cover.
// A fade-in runs the same way backwards, from whatever colour the last fade-out used.
//
// A new fade replaces one still running: it goes from the present cover to its own end over
// the whole transition time, and the replaced fade's callback is dropped (its fade never
// finished).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/transition/TransitionMaterial.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Node.h"

namespace Platform {

class TransitionEffect : public Node {
public:
    static constexpr int NoColorFade = 0;
    static constexpr int ColorOverWhole = 1;
    static constexpr int ColorOverSecondHalf = 2;
    static constexpr int StageCount = 3;

    // The tween manager steps the fades; it must outlive the node.
    explicit TransitionEffect(TweenManager& tweens, std::string name = "TransitionEffect");
    ~TransitionEffect() override;

    // ---- settings ----
    // Seconds for one fade; below 0 is taken as 0 (the fade ends in the next frame).
    float TransitionTime() const { return _transitionTime; }
    void SetTransitionTime(float seconds);
    // 0, 1 or 2 (see above); anything else raises ArgumentOutOfRange.
    int ColorMode() const { return _colorMode; }
    void SetColorMode(int mode);
    Color FadeColor() const { return _fadeColor; }
    void SetFadeColor(Color color) { _fadeColor = color; }
    // Whether stages 1 and 2 are used; stage 0 always is.
    const std::array<bool, 2>& UseShader() const { return _useShader; }
    void SetUseShader(std::array<bool, 2> use) { _useShader = use; }
    // The shader number of each stage, as the preset gave it.
    const std::array<int, 3>& SelectedShaders() const { return _selectedShaders; }
    void SetSelectedShaders(std::array<int, 3> shaders) { _selectedShaders = shaders; }

    // A stage's material, or null when the stage has none. Stage 0 always has one: clearing
    // it gives it the plain fade. A stage outside 0..2 raises ArgumentOutOfRange.
    const TransitionMaterial* Material(int stage) const;
    void SetMaterial(int stage, TransitionMaterial material);
    void ClearMaterial(int stage);
    // A parameter of a stage's material by name; NullReference when the stage has none,
    // LookupError for a name no preset carries.
    void SetFloatParameter(int stage, std::string_view name, float value);
    void SetIntParameter(int stage, std::string_view name, int value);

    // ---- fading ----
    void FadeOut(std::function<void()> onComplete = {});
    void FadeIn(std::function<void()> onComplete = {});
    bool IsFading() const { return _fade.IsRunning(); }
    // How far the screen is covered, 0 to 1.
    float Cover() const { return _cover; }
    // The alpha the colour is drawn with over the cover.
    float ColorAlpha() const;

    void Draw(Painter& painter, const DrawContext& context) const override;

protected:
    // A copy takes the settings, not a running fade.
    TransitionEffect(const TransitionEffect& other);
    std::unique_ptr<Node> CloneSelf() const override;

private:
    static void CheckStage(int stage);
    TransitionMaterial& EditMaterial(int stage);
    void StartFade(float end, std::function<void()> onComplete);
    void DrawStage(Painter& painter, const DrawContext& context,
                   const TransitionMaterial& material) const;

    TweenManager& _tweens;
    float _transitionTime = 0.5f;
    int _colorMode = NoColorFade;
    Color _fadeColor{0, 0, 0, 1};
    std::array<bool, 2> _useShader{false, false};
    std::array<int, 3> _selectedShaders{0, 0, 0};
    std::array<std::optional<TransitionMaterial>, 3> _materials;
    float _cover = 0;
    Tween _fade;
};

}  // namespace Platform
