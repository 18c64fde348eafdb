#pragma once
// A whole texture (a downloaded picture, a rendered surface) drawn into the rectangle,
// tinted by the colour; with no texture, a plain rectangle of the colour.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Surface.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class RawImage : public Graphic {
public:
    explicit RawImage(std::string name = "RawImage") : Graphic(std::move(name)) {}
    RawImage(const RawImage&) = default;

    const SurfacePtr& Texture() const { return _texture; }
    void SetTexture(SurfacePtr texture) { _texture = std::move(texture); }
    // Draws only this part of the texture (pixels); the whole texture when unset.
    void SetSourceArea(std::optional<PixelRect> area) { _sourceArea = area; }

    void Draw(Painter& painter, const DrawContext& context) const override;

protected:
    std::unique_ptr<Node> CloneSelf() const override;

private:
    SurfacePtr _texture;
    std::optional<PixelRect> _sourceArea;
};

}  // namespace Platform
