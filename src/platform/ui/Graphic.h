#pragma once
// A node that draws something coloured: the base of images, raw images and texts.
#include <memory>
#include <string>

#include "platform/ui/Node.h"

namespace Platform {

class Graphic : public Node {
public:
    explicit Graphic(std::string name) : Node(std::move(name)) {}

    Platform::Color Color() const { return _color; }
    void SetColor(Platform::Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    // Decorations let taps through by default; a graphic that should catch them (a picture
    // that must not let a tap reach the list below it) turns this on.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    bool IsHitTarget() const override { return _raycastTarget || Node::IsHitTarget(); }

protected:
    Graphic(const Graphic&) = default;
    // The colour as drawn: its alpha faded by the parents' group alpha.
    Platform::Color FadedColor(const DrawContext& context) const {
        return _color.WithAlpha(_color.a * context.alpha);
    }
    std::unique_ptr<Node> CloneSelf() const override;

private:
    Platform::Color _color = Platform::Color::White();
    bool _raycastTarget = false;
};

}  // namespace Platform
