/*
 * Draws a texture, or a plain fill without one, and skips the work when the faded tint is fully
 * transparent.
 */
#include "platform/ui/RawImage.h"

namespace Platform {

std::unique_ptr<Node> RawImage::CloneSelf() const {
    return std::make_unique<RawImage>(*this);
}

void RawImage::Draw(Painter& painter, const DrawContext& context) const {
    const Platform::Color tint = FadedColor(context);
    if (tint.a <= 0) return;
    Quad quad = context.QuadFor(LocalRect());
    if (!_texture) {
        painter.FillRect(quad, tint);
        return;
    }
    // In texture pixels: a 64 by 32 texture gives {0, 0, 64, 32}.
    PixelRect source = _sourceArea.value_or(PixelRect{0, 0, _texture->w, _texture->h});
    painter.DrawSurface(_texture, source, quad, tint);
}

}  // namespace Platform
