#pragma once
// The canvas drawn without a window: SDL's software renderer into a surface of canvas size
// (one pixel per canvas unit), so a frame can be saved as PNG or its pixels read.
#include <SDL.h>

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/Surface.h"
#include "platform/render/SdlPainter.h"
#include "platform/ui/Node.h"

namespace Platform {

class OffscreenCanvas {
public:
    // Raises std::runtime_error when SDL cannot make the surface or renderer.
    explicit OffscreenCanvas(int width = 1080, int height = 1920);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Clears to the background, then draws the tree (its layout resolved first).
    void Draw(const Node& root, Color background = {0, 0, 0, 1});

    // What the painter drew goes to the pixels before either of these reads them.
    // Writes the last drawn frame; false (and the reason in the log) when it cannot.
    bool SavePng(const std::string& path) const;
    // A pixel of the last drawn frame, (0, 0) at the top-left; transparent black outside.
    Pixel ReadPixel(int x, int y) const;

    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    const SDL_Surface& Pixels() const { return *_surface; }
    SdlPainter& Painter() { return *_painter; }

private:
    SurfacePtr _surface;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlPainter> _painter;
};

// Draws a canvas tree into a renderer's target through a painter already set to its scale
// and bounds: clears the bounds to the background, resolves layout, walks the tree, flushes.
void DrawCanvasTree(SdlPainter& painter, const Node& root, Color background);

}  // namespace Platform
