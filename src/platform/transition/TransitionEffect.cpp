/*
 * Paints a cover over the node's area, driven by a single number, _cover. A fade starts a tween
 * that writes this number over time, while Draw only reads it, painting the first stage, then the
 * enabled later stages, then the colour on top. Each stage's material picks the pattern and its
 * piece counts. Stage 0 must hold a material at all times, because Draw uses it without a check;
 * the constructor and ClearMaterial see to that.
 */
#include "platform/transition/TransitionEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Errors.h"
#include "platform/transition/TransitionShaders.h"

namespace Platform {

namespace {

// Enough slats and cells for any pattern one can see, few enough that bad preset data
// cannot make a frame draw millions of rectangles.
constexpr int MaxPieces = 64;

// A count of 0 or less gives the fallback and 500 gives 64. The result is at least 1, so callers
// may divide by it.
int PieceCount(const TransitionMaterial& material, std::string_view name, int fallback) {
    const int count = material.Int(name, fallback);
    return std::clamp(count > 0 ? count : fallback, 1, MaxPieces);
}

}  // namespace

TransitionEffect::TransitionEffect(TweenManager& tweens, std::string name)
    : Node(std::move(name)), _tweens(tweens) {
    _materials[0] = TransitionMaterial::ForShader(TransitionShaders::Fade);
    FillParent();
}

TransitionEffect::TransitionEffect(const TransitionEffect& other)
    : Node(other),
      _tweens(other._tweens),
      _transitionTime(other._transitionTime),
      _colorMode(other._colorMode),
      _fadeColor(other._fadeColor),
      _useShader(other._useShader),
      _selectedShaders(other._selectedShaders),
      _materials(other._materials),
      _cover(other._cover) {}

// The fade's setter points at this node; the handle is weak, so this is safe whichever of
// the node and the manager goes first.
TransitionEffect::~TransitionEffect() {
    _fade.Kill();
}

std::unique_ptr<Node> TransitionEffect::CloneSelf() const {
    return std::unique_ptr<Node>(new TransitionEffect(*this));
}

void TransitionEffect::SetTransitionTime(float seconds) {
    // Infinity would pass the test for being above 0 and give a fade without end, so it becomes 0,
    // as does NaN.
    _transitionTime = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void TransitionEffect::SetColorMode(int mode) {
    if (mode < NoColorFade || mode > ColorOverSecondHalf) {
        throw ArgumentOutOfRange("colorMode " + std::to_string(mode));
    }
    _colorMode = mode;
}

// Must run before the stage is cast to an unsigned index, where -1 would turn into a huge number.
void TransitionEffect::CheckStage(int stage) {
    if (stage < 0 || stage >= StageCount)
        throw ArgumentOutOfRange("stage " + std::to_string(stage));
}

// The pointer leads into the node's own storage, so it must not be kept past ClearMaterial or the
// node's life.
const TransitionMaterial* TransitionEffect::Material(int stage) const {
    CheckStage(stage);
    const auto& material = _materials[static_cast<std::size_t>(stage)];
    return material ? &*material : nullptr;
}

void TransitionEffect::SetMaterial(int stage, TransitionMaterial material) {
    CheckStage(stage);
    _materials[static_cast<std::size_t>(stage)] = std::move(material);
}

void TransitionEffect::ClearMaterial(int stage) {
    CheckStage(stage);
    if (stage == 0) {
        _materials[0] = TransitionMaterial::ForShader(TransitionShaders::Fade);
    } else {
        _materials[static_cast<std::size_t>(stage)].reset();
    }
}

// Changes the material in place and creates none, so a stage needs SetMaterial before its
// parameters can be set.
TransitionMaterial& TransitionEffect::EditMaterial(int stage) {
    CheckStage(stage);
    auto& material = _materials[static_cast<std::size_t>(stage)];
    if (!material)
        throw NullReference("Transition stage " + std::to_string(stage) + " has no material");
    return *material;
}

void TransitionEffect::SetFloatParameter(int stage, std::string_view name, float value) {
    EditMaterial(stage).SetFloat(name, value);
}

void TransitionEffect::SetIntParameter(int stage, std::string_view name, int value) {
    EditMaterial(stage).SetInt(name, value);
}

void TransitionEffect::FadeOut(std::function<void()> onComplete) {
    StartFade(1, std::move(onComplete));
}

void TransitionEffect::FadeIn(std::function<void()> onComplete) {
    StartFade(0, std::move(onComplete));
}

void TransitionEffect::StartFade(float end, std::function<void()> onComplete) {
    // Stops the old tween first; otherwise two tweens would write _cover.
    _fade.Kill();
    _fade = _tweens
                .To(
                    this, [this] { return _cover; }, [this](float v) { _cover = v; }, end,
                    _transitionTime)
                .SetEase(Ease::Linear)
                .OnComplete(std::move(onComplete));
}

float TransitionEffect::ColorAlpha() const {
    float k = 0;
    switch (_colorMode) {
        case ColorOverWhole:
            k = _cover;
            break;
        case ColorOverSecondHalf:
            // At cover 0.3 the term is -0.4 and is clamped to 0; at 0.75 it is 0.5, so a colour
            // with alpha 0.8 is drawn at 0.4.
            k = std::clamp(2 * _cover - 1, 0.0f, 1.0f);
            break;
        default:
            break;
    }
    return _fadeColor.a * k;
}

void TransitionEffect::Draw(Painter& painter, const DrawContext& context) const {
    if (_cover <= 0) return;
    DrawStage(painter, context, *_materials[0]);
    for (int stage = 1; stage < StageCount; ++stage) {
        const auto& material = _materials[static_cast<std::size_t>(stage)];
        // The flags start at stage 1, hence the index shifted by one. A stage draws only with both
        // a material and its flag.
        if (material && _useShader[static_cast<std::size_t>(stage - 1)]) {
            DrawStage(painter, context, *material);
        }
    }
    const float colorAlpha = ColorAlpha() * context.alpha;
    if (colorAlpha > 0)
        painter.FillRect(context.QuadFor(LocalRect()), _fadeColor.WithAlpha(colorAlpha));
}

void TransitionEffect::DrawStage(Painter& painter, const DrawContext& context,
                                 const TransitionMaterial& material) const {
    const Rect area = LocalRect();
    const Color black{0, 0, 0, context.alpha};
    switch (material.shader) {
        case TransitionShaders::Blinds: {
            const int slats = PieceCount(material, "numberOfBlinds", 8);
            const float slat = area.height / static_cast<float>(slats);
            for (int i = 0; i < slats; ++i) {
                // Each strip is fixed to its slat's edge at the larger y and grows towards the
                // smaller. With 8 slats on a height of 1920, the first strip spans 180 to 240 at
                // cover 0.25; at cover 1 neighbouring strips meet.
                const float top = area.y + slat * static_cast<float>(i + 1);
                const Rect covered{area.x, top - slat * _cover, area.width, slat * _cover};
                painter.FillRect(context.QuadFor(covered), black);
            }
            return;
        }
        case TransitionShaders::Cells: {
            const int columns = PieceCount(material, "horizontalCells", 6);
            const int rows = PieceCount(material, "verticalCells", 10);
            const float w = area.width / static_cast<float>(columns);
            const float h = area.height / static_cast<float>(rows);
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    const Vec2 centre{area.x + w * (static_cast<float>(column) + 0.5f),
                                      area.y + h * (static_cast<float>(row) + 0.5f)};
                    // The rectangle grows from the cell's centre in both directions. On an area of
                    // 1080 by 1920 the default cells are 180 by 192, and at cover 0.5 each
                    // rectangle is 90 by 96.
                    const Rect cell{centre.x - w * _cover / 2, centre.y - h * _cover / 2,
                                    w * _cover, h * _cover};
                    painter.FillRect(context.QuadFor(cell), black);
                }
            }
            return;
        }
        // Any other shader number is drawn as the plain fade, so an unknown one still covers the
        // screen. Here the alpha follows the cover, while the patterns above change size at
        // constant alpha.
        default:
            painter.FillRect(context.QuadFor(area), black.WithAlpha(context.alpha * _cover));
            return;
    }
}

}  // namespace Platform
