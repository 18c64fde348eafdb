#pragma once
// A picture message: a button whose image shows the picture, in a box that keeps the
// picture's proportions within imageMaxWidth (wide pictures) or imageMaxHeight (the others).
#include <memory>
#include <string>

#include "chat/cells/ChatCellView.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/Surface.h"
#include "presentation/Button.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

class ImageCell : public ChatCellView {
public:
    // The box of a missing picture.
    static constexpr Platform::Vec2 MissingPictureBox{100, 100};

    explicit ImageCell(std::string name = "ImageCell") : ChatCellView(std::move(name)) {}
    ImageCell(const ImageCell&) = default;

    float imageMaxHeight = 500;
    float imageMaxWidth = 600;
    float contentPaddingHeight = 16;
    Button* button = nullptr;

    void SetData(int index, float& height) override;
    // The picture of node `index`, or null when there is none.
    virtual Platform::SpritePtr GetSprite(int index);

    // The box a picture of that size is shown in.
    Platform::Vec2 PictureBox(const Platform::Sprite* picture) const;

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
