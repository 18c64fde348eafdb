#pragma once
// A character's monologue over the chat: the speaker's thumbnail and the words on a speech
// panel that, when the layout asks for it, sizes itself to the words and breathes slowly.
// Monologues in a row refill the open panel; the chat list is relaid out, to its end, once
// the panel closes.
#include <memory>
#include <string>

#include "chat/popovers/PopoverUIComponent.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Corvane::UI {

class MonologPopoverUIComponent : public PopoverUIComponent {
public:
    static constexpr const char* ThumbnailAtlas = "Images/Thumbnails";

    explicit MonologPopoverUIComponent(std::string name = "MonologPopover")
        : PopoverUIComponent(std::move(name)) {}
    MonologPopoverUIComponent(const MonologPopoverUIComponent&);
    ~MonologPopoverUIComponent() override;

    bool animateOnActive = false;
    bool resizeElementsOnActive = false;
    float animationScaleFactor = 1.05f;
    Platform::Vec2 defaultTextRectSize{700, 400};
    float contentSpace = 100;
    Platform::Vec2 contentPadding{100, 100};
    Platform::Node* backgroundImageRectTransform = nullptr;  // the speech panel
    Platform::Image* thumbnailImage = nullptr;
    Platform::Text* text = nullptr;

    void Initialize(ChatUIComponent& sender) override;
    void Activate(int index) override;
    void Inactivate() override;

    // The pulse is running.
    bool IsPulsing() const { return _animationSequence.IsRunning(); }

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void ResizeElements();
    void StartPulse();

    ChatUIComponent* _chatUIComponent = nullptr;
    Platform::Sequence _animationSequence;
};

}  // namespace Corvane::UI
