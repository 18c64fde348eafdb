#include "platform/ui/Text.h"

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

float Text::PreferredHeight() const {
    return PreferredHeightAt(Width());
}

float Text::PreferredHeightAt(float width) const {
    if (_text.empty()) return 0;
    return System().PreferredHeight(_text, DrawnStyle(), width);
}

void Text::Draw(Painter& painter, const DrawContext& context) const {
    float alpha = FadedColor(context).a;
    if (_text.empty() || alpha <= 0) return;
    Rect box = LocalRect();
    // Laid out in canvas units, so the lines break the same at any window size, and
    // rasterised at the target's pixels per unit, so the glyphs are drawn at the size they
    // are shown rather than resampled from canvas size.
    RenderedText rendered =
        System().Render(_text, DrawnStyle(), box.width, box.height, painter.PixelsPerUnit());
    if (!rendered.surface) return;
    // The rendered area is measured down from the box's top-left corner.
    Rect piece{box.x + rendered.area.x, box.YMax() - rendered.area.YMax(), rendered.area.width,
               rendered.area.height};
    PixelRect source{0, 0, rendered.surface->w, rendered.surface->h};
    painter.DrawSurface(rendered.surface, source, context.QuadFor(piece),
                        Platform::Color{1, 1, 1, alpha});
}

}  // namespace Platform
