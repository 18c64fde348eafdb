#pragma once
// The canvas is laid out at a fixed reference size and shown in a window of any shape:
// scaled uniformly to fit and centred, with bars on the two sides that are left over.
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace Platform {

inline constexpr int CanvasWidth = 1080;
inline constexpr int CanvasHeight = 1920;

struct CanvasFit {
    float scale = 1.0f;  // window pixels per canvas unit
    PixelRect viewport;  // the canvas in window pixels (y down, from the top-left)
    int canvasWidth = CanvasWidth;
    int canvasHeight = CanvasHeight;

    // Window pixels to canvas units in screen space (origin at the canvas' top-left corner,
    // y down, as the input system takes them). Points on the bars land outside the canvas.
    Vec2 WindowToCanvas(float windowX, float windowY) const;
    // Canvas units to window pixels, the inverse of WindowToCanvas.
    Vec2 CanvasToWindow(Vec2 canvas) const;
};

// A window of zero or negative size (minimised on some systems) gets a 1 x 1 viewport so
// that nothing divides by zero.
CanvasFit FitCanvas(int windowWidth, int windowHeight, int canvasWidth = CanvasWidth,
                    int canvasHeight = CanvasHeight);

}  // namespace Platform
