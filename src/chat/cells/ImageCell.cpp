/*
 * Shows a node's picture on a button and reports the height the cell needs. SetData gets the
 * sprite through the virtual GetSprite, so a derived cell can supply another picture and keep the
 * sizing.
 */
#include "chat/cells/ImageCell.h"

#include "chat/cells/ChatCellParts.h"
#include "chat/cells/ChatText.h"
#include "platform/resources/Resources.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

void ImageCell::SetData(int index, float& height) {
    ChatCellView::SetData(index, height);
    Button& picture = RequirePart(*this, button, "button");
    picture.SetSprite(GetSprite(index));
    const Platform::Vec2 box = PictureBox(picture.Sprite().get());
    picture.SetSize(box);
    height = box.y + contentPaddingHeight;
}

Platform::Vec2 ImageCell::PictureBox(const Platform::Sprite* picture) const {
    // Also keeps the divisions below from meeting a zero size.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) return MissingPictureBox;
    const auto pw = static_cast<float>(picture->Width());
    const auto ph = static_cast<float>(picture->Height());
    // With the initial limits, 1200 x 800 becomes 600 x 400 and 400 x 800 becomes 250 x 500; a
    // square takes the height limit.
    if (pw > ph) return {imageMaxWidth, imageMaxWidth * ph / pw};
    return {imageMaxHeight * pw / ph, imageMaxHeight};
}

Platform::SpritePtr ImageCell::GetSprite(int index) {
    // The digits above the last seven are the chapter: 20000013 gives "Images/Chapter2".
    const std::string atlasName = "Images/Chapter" + std::to_string(index / 10000000);
    auto atlas = Platform::Resources::LoadAtlas(atlasName);
    return atlas ? atlas->Sprite(ChatTextOf(index)) : nullptr;
}

std::unique_ptr<Platform::Node> ImageCell::CloneSelf() const {
    return std::make_unique<ImageCell>(*this);
}

void ImageCell::OnCloned(const Platform::CloneMap& map) {
    ChatCellView::OnCloned(map);
    button = map.Remap(button);
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
