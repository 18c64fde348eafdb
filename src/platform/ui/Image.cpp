/*
 * Draws a node's rectangle as a plain fill, one stretched sprite or nine sprite parts, tinted by
 * the faded colour. Draw chooses the path: nothing at zero alpha, a fill without a surface,
 * DrawSliced for the sliced type, otherwise the whole sprite over DrawnRect. Only that last path
 * heeds the aspect setting.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace Platform {

std::unique_ptr<Node> Image::CloneSelf() const {
    return std::make_unique<Image>(*this);
}

void Image::SetNativeSize() {
    if (_sprite)
        SetSize({static_cast<float>(_sprite->Width()), static_cast<float>(_sprite->Height())});
}

Rect Image::DrawnRect() const {
    Rect rect = LocalRect();
    // A sprite with an empty side has no ratio and would divide by zero below, so the whole
    // rectangle is used.
    if (!_preserveAspect || !_sprite || _sprite->Width() <= 0 || _sprite->Height() <= 0)
        return rect;
    float sw = static_cast<float>(_sprite->Width());
    float sh = static_cast<float>(_sprite->Height());
    // The smaller ratio makes both sides fit: a 200 by 100 sprite in a 300 by 300 rectangle gets
    // min(1.5, 3) = 1.5 and is drawn 300 by 150.
    float scale = std::min(rect.width / sw, rect.height / sh);
    Vec2 size{sw * scale, sh * scale};
    Vec2 centre = rect.Center();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

void Image::Draw(Painter& painter, const DrawContext& context) const {
    const Platform::Color tint = FadedColor(context);
    if (tint.a <= 0) return;
    if (!_sprite || !_sprite->surface) {
        painter.FillRect(context.QuadFor(LocalRect()), tint);
        return;
    }
    if (_type == Type::Sliced) {
        DrawSliced(painter, context, tint);
        return;
    }
    painter.DrawSurface(_sprite->surface, _sprite->area, context.QuadFor(DrawnRect()), tint);
}

void Image::DrawSliced(Painter& painter, const DrawContext& context, Platform::Color tint) const {
    Rect rect = LocalRect();
    const PixelRect& area = _sprite->area;
    float left = static_cast<float>(_border.left);
    float right = static_cast<float>(_border.right);
    float bottom = static_cast<float>(_border.bottom);
    float top = static_cast<float>(_border.top);
    // A rectangle narrower than its borders shrinks them alike rather than overlapping them.
    float fitX = left + right > rect.width && left + right > 0 ? rect.width / (left + right) : 1;
    float fitY = bottom + top > rect.height && bottom + top > 0 ? rect.height / (bottom + top) : 1;
    // Borders of 30 and 10 in a width of 20 give fitX 0.5, so they become 15 and 5 and the middle
    // column has no width.
    float xs[4] = {rect.x, rect.x + left * fitX, rect.XMax() - right * fitX, rect.XMax()};
    float ys[4] = {rect.y, rect.y + bottom * fitY, rect.YMax() - top * fitY, rect.YMax()};
    // Source columns left to right; source rows run top down in the surface, so the local
    // bottom row is the source's last.
    int sx[4] = {area.x, area.x + _border.left, area.XMax() - _border.right, area.XMax()};
    int sy[4] = {area.YMax(), area.YMax() - _border.bottom, area.y + _border.top, area.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // sy falls as row grows, so sy[row + 1] is the piece's upper edge in the surface and
            // the height is sy[row] minus it.
            PixelRect source{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
            // A border of 0, or borders that use up the sprite or the rectangle, leave parts with
            // nothing to draw.
            if (piece.width <= 0 || piece.height <= 0 || source.width <= 0 || source.height <= 0)
                continue;
            painter.DrawSurface(_sprite->surface, source, context.QuadFor(piece), tint);
        }
    }
}

}  // namespace Platform
