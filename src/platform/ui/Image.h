#pragma once
// A sprite drawn into the node's rectangle, tinted by the colour; with no sprite, a plain
// rectangle of the colour.
#include <memory>
#include <string>

#include "platform/core/Surface.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class Image : public Graphic {
public:
    enum class Type {
        Simple,  // the sprite stretched over the rectangle
        Sliced,  // nine parts: corners keep their size, edges and centre stretch
    };
    // Sprite pixels kept at their size on each side by a sliced image.
    struct Insets {
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
    };

    explicit Image(std::string name = "Image") : Graphic(std::move(name)) {}
    Image(const Image&) = default;

    const SpritePtr& Sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }

    // Fits the sprite inside the rectangle, centred, keeping its width to height ratio.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

    void SetType(Type type) { _type = type; }
    Type ImageType() const { return _type; }
    const Insets& Border() const { return _border; }
    void SetBorder(Insets border) { _border = border; }

    // Sizes the rectangle to the sprite's pixels (one pixel per canvas unit).
    void SetNativeSize();

    void Draw(Painter& painter, const DrawContext& context) const override;

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    // The part of the local rectangle the sprite covers.
    Rect DrawnRect() const;

private:
    void DrawSliced(Painter& painter, const DrawContext& context, Platform::Color tint) const;

    SpritePtr _sprite;
    bool _preserveAspect = false;
    Type _type = Type::Simple;
    Insets _border;
};

}  // namespace Platform
