/*
 * Fits a canvas into a window with one scale for both axes and a centred viewport. The two
 * conversions then use that scale and the viewport's corner.
 */
#include "platform/app/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace Platform {

CanvasFit FitCanvas(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight) {
    CanvasFit fit;
    fit.canvasWidth = canvasWidth;
    fit.canvasHeight = canvasHeight;
    // At least one pixel keeps the scale above zero, which WindowToCanvas divides by.
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    fit.scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(canvasWidth),
                         static_cast<float>(windowHeight) / static_cast<float>(canvasHeight));
    // Rounded so the canvas covers whole pixels; the side that fits exactly stays exact.
    const int width =
        std::clamp(static_cast<int>(std::lround(canvasWidth * fit.scale)), 1, windowWidth);
    const int height =
        std::clamp(static_cast<int>(std::lround(canvasHeight * fit.scale)), 1, windowHeight);
    // A 1920 x 1080 window with the default canvas gives scale 0.5625, size 608 x 1080 and corner
    // (656, 0).
    fit.viewport = {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
    return fit;
}

Vec2 CanvasFit::WindowToCanvas(float windowX, float windowY) const {
    const float x = (windowX - static_cast<float>(viewport.x)) / scale;
    const float y = (windowY - static_cast<float>(viewport.y)) / scale;
    return {x, y};
}

Vec2 CanvasFit::CanvasToWindow(Vec2 canvas) const {
    return {static_cast<float>(viewport.x) + canvas.x * scale,
            static_cast<float>(viewport.y) + canvas.y * scale};
}

}  // namespace Platform
