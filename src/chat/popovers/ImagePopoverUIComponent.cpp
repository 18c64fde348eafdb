/*
 * Fits one picture from a chapter's atlas into the pop-over and shows it. Initialize must run
 * first, since closing needs the chat view it stores. Activate picks and sizes the picture and
 * records the snap choice, which Inactivate hands to the chat list's relayout.
 */
#include "chat/popovers/ImagePopoverUIComponent.h"

#include "chat/ChatUIComponent.h"
#include "chat/cells/ChatCellParts.h"
#include "chat/cells/ChatText.h"
#include "platform/resources/Resources.h"

namespace Corvane::UI {

namespace {

using UIExtension::ChatUIComponentExtension::RequirePart;

}  // namespace

void ImagePopoverUIComponent::Initialize(ChatUIComponent& sender) {
    // Unlike the other pop-overs it keeps its place among its siblings.
    _chatUIComponent = &sender;
    RequirePart(*this, contentImage, "contentImage").SetPreserveAspect(true);
    SetActive(false);
}

void ImagePopoverUIComponent::Activate(int index, bool snapOnInactive) {
    snapToBottomOnInactive = snapOnInactive;
    Platform::Image& image = RequirePart(*this, contentImage, "contentImage");
    // Integer division drops the last seven digits, so node 30000012 reads from "Images/Chapter3".
    const std::string atlasName = "Images/Chapter" + std::to_string(index / 10000000);
    auto atlas = Platform::Resources::LoadAtlas(atlasName);
    Platform::SpritePtr picture =
        atlas ? atlas->Sprite(UIExtension::ChatUIComponentExtension::ChatTextOf(index)) : nullptr;
    image.SetSprite(picture);
    // Guards the divisions below; without a usable picture the image keeps its earlier size and
    // the pop-over still opens. In an 800x600 area, a 400x600 picture first becomes 800x1200,
    // which is too tall, and then 400x600.
    if (picture && picture->Width() > 0 && picture->Height() > 0) {
        const auto tw = static_cast<float>(picture->Width());
        const auto th = static_cast<float>(picture->Height());
        const Platform::Vec2 area = Size();
        Platform::Vec2 size{area.x, area.x * th / tw};
        if (size.y > area.y) size = {area.y * tw / th, area.y};
        image.SetSize(size);
    }
    SetActive(true);
}

void ImagePopoverUIComponent::Inactivate() {
    if (!IsOpen()) return;
    RequirePart(*this, _chatUIComponent, "chat view").ResizeScrollRect(snapToBottomOnInactive);
    SetActive(false);
}

std::unique_ptr<Platform::Node> ImagePopoverUIComponent::CloneSelf() const {
    return std::make_unique<ImagePopoverUIComponent>(*this);
}

void ImagePopoverUIComponent::OnCloned(const Platform::CloneMap& map) {
    PopoverUIComponent::OnCloned(map);
    contentImage = map.Remap(contentImage);
}

}  // namespace Corvane::UI
