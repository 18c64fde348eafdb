#pragma once
// Small helpers shared by the UI tree tests: a painter that records what it is asked to draw
// and a canvas with an input system over it.
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/DrawTree.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/Painter.h"

namespace Platform::Testing {

struct PaintCall {
    std::string kind;  // "fill", "surface", "push", "pop"
    Platform::Rect rect;
    float angle = 0;
    Platform::Color color;
    Platform::SurfacePtr surface;
};

class RecordingPainter : public Platform::Painter {
public:
    std::vector<PaintCall> calls;

    void FillRect(const Platform::Quad& quad, Platform::Color color) override {
        calls.push_back({"fill", quad.rect, quad.angle, color});
    }
    void DrawSurface(const Platform::SurfacePtr& surface, const Platform::PixelRect&,
                     const Platform::Quad& quad, Platform::Color tint) override {
        calls.push_back({"surface", quad.rect, quad.angle, tint, surface});
    }
    void PushClip(const Platform::Rect& rect) override { calls.push_back({"push", rect, 0, {}}); }
    void PopClip() override { calls.push_back({"pop", {}, 0, {}}); }
};

// A canvas of the reference size and the input system the scene would put over it. Screen
// points are y-down canvas units, as the app feeds them.
struct Stage {
    Platform::Canvas canvas;
    Platform::InputSystem input{canvas};

    ~Stage() { Platform::Node::CollectDestroyed(); }

    // The screen point at the centre of a node.
    Platform::Vec2 ScreenCentre(const Platform::Node& node) const {
        Platform::Vec2 c = node.CanvasRect().Center();
        return {c.x, Platform::Canvas::ReferenceHeight - c.y};
    }
    void Tap(const Platform::Node& node) { input.Tap(ScreenCentre(node)); }
};

}  // namespace Platform::Testing
