#pragma once
// A picture the player must look at, over the chat: as large as the pop-over allows with its
// proportions kept. Closing it relays out the chat list, to its end when the list was
// following the newest entry as the picture arrived.
#include <memory>
#include <string>

#include "chat/popovers/PopoverUIComponent.h"
#include "platform/ui/Image.h"

namespace Corvane::UI {

class ImagePopoverUIComponent : public PopoverUIComponent {
public:
    explicit ImagePopoverUIComponent(std::string name = "ImagePopover")
        : PopoverUIComponent(std::move(name)) {}
    ImagePopoverUIComponent(const ImagePopoverUIComponent&) = default;

    Platform::Image* contentImage = nullptr;

    void Initialize(ChatUIComponent& sender) override;
    void Activate(int index, bool snapOnInactive) override;
    void Inactivate() override;

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    ChatUIComponent* _chatUIComponent = nullptr;
};

}  // namespace Corvane::UI
