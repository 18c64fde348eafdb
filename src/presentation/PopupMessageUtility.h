#pragma once
// The popup factory of the scene: four templates (no button, one button, two buttons, the
// notice window that carries the cross-promotion content) and the layer popups go to.
// Popups are drawn above the transition effect and each new one above the ones before it.
#include <memory>

#include "platform/app/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/Node.h"
#include "presentation/PopupMessage.h"

namespace Corvane::Utility {

class PopupMessageUtility : public Platform::Component {
public:
    enum class MessageType : int { NoButton = 0, OneButton = 1, TwoButton = 2, Notice = 3 };

    // Builds the four templates from the layout data. Popups are created in a node of their
    // own under the layer (the scene's popup layer), so that a toast can show above them.
    explicit PopupMessageUtility(Platform::Node& layer);
    ~PopupMessageUtility() override;

    // The scene's popup factory; NullReference (without a message of its own) when the
    // scene has none, rather than a dangling reference.
    static PopupMessageUtility& Get();

    Platform::Node* spawnTransform = nullptr;
    std::unique_ptr<PopupMessage> popupMessageTemplate;
    std::unique_ptr<PopupMessage> oneButtonMessageTemplate;
    std::unique_ptr<PopupMessage> twoButtonMessageTemplate;
    std::unique_ptr<PopupMessage> gameLinkWindowTemplate;

    // Every template that is present takes the current default font.
    void SetupComponent();
    // A new popup of the type as the last child of the spawn parent; null when that
    // template is absent. A value outside MessageType raises ArgumentOutOfRange.
    PopupMessage* CreateMessage(MessageType messageType);
    // The front-most popup still open (the one a tap would reach), or null.
    PopupMessage* FrontMostOpen() const;
    // The notice window: UI string 72 and a close button with an empty label.
    void ShowGameLinkWindow();

    // Runs with every notice window ShowGameLinkWindow opened, after it was filled, so the
    // cross-promotion view can put its content into it (below the node "Content").
    Platform::Event<PopupMessage&> onGameLinkWindowShown;

private:
    Platform::NodeHandle _spawnNode;
    const PopupMessage* TemplateOf(MessageType messageType) const;

    static inline Platform::CachedComponent<PopupMessageUtility> _instance;
};

}  // namespace Corvane::Utility
