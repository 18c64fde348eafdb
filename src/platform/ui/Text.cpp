#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/text/TextSystem.h"

namespace Platform {

Text::Text(std::string name, std::string text) : Graphic(std::move(name)), _text(std::move(text)) {
    SetSizeDelta({400, 100});
}

std::unique_ptr<Node> Text::CloneSelf() const {
    return std::make_unique<Text>(*this);
}

void Text::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    _style.horizontalAlign = horizontal;
    _style.verticalAlign = vertical;
}

TextSystem& Text::System() const {
    return _system ? *_system : TextSystem::Shared();
}

TextStyle Text::DrawnStyle() const {
    TextStyle style = _style;
    // Opaque here: the alpha fades the rendered surface, so a fade does not render anew.
    style.color = Color().WithAlpha(1);
    return style;
}

float Text::PreferredWidth() const {
    if (_text.empty()) return 0;
    return System().PreferredWidth(_text, DrawnStyle());
}

float Text::PreferredWidthOf(std::string_view text) const {
    if (text.empty()) return 0;
    return System().PreferredWidth(text, DrawnStyle());
}

float Text::PreferredHeight() const {
    return PreferredHeightAt(Width());
}

float Text::PreferredHeightAt(float width) const {
    if (_text.empty()) return 0;
    return System().PreferredHeight(_text, DrawnStyle(), width);
}

namespace {

// The rows of the box (canvas units down from its top) that can be on the canvas; a tall
// text renders only the bands there.
std::pair<float, float> RowsOnCanvas(const Rect& box, const DrawContext& context) {
    const Affine& transform = context.transform;
    bool ok = false;
    const Affine inverse = transform.Inverse(ok);
    if (!ok || std::abs(transform.RotationDegrees()) > 0.01f) return {-1e30f, 1e30f};
    const float x = transform.Apply(box.Center()).x;
    const float a = inverse.Apply({x, 0}).y;
    const float b = inverse.Apply({x, context.canvasHeight}).y;
    return {box.YMax() - std::max(a, b), box.YMax() - std::min(a, b)};
}

}  // namespace

void Text::Draw(Painter& painter, const DrawContext& context) const {
    float alpha = FadedColor(context).a;
    if (_text.empty() || alpha <= 0) return;
    Rect box = LocalRect();
    // Laid out in canvas units, so the lines break the same at any window size, and
    // rasterised at the target's pixels per unit, so the glyphs are drawn at the size they
    // are shown rather than resampled from canvas size.
    const auto [top, bottom] = RowsOnCanvas(box, context);
    for (const RenderedText& rendered : System().RenderBands(
             _text, DrawnStyle(), box.width, box.height, painter.PixelsPerUnit(), top, bottom)) {
        // The rendered area is measured down from the box's top-left corner.
        Rect piece{box.x + rendered.area.x, box.YMax() - rendered.area.YMax(), rendered.area.width,
                   rendered.area.height};
        PixelRect source{0, 0, rendered.surface->w, rendered.surface->h};
        painter.DrawSurface(rendered.surface, source, context.QuadFor(piece),
                            Platform::Color{1, 1, 1, alpha});
    }
}

}  // namespace Platform
