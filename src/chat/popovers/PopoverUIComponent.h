#pragma once
// A panel shown over the chat view instead of inside its list: a monologue, a picture that
// must be looked at, a full-screen animation. The chat view opens the pop-over a node needs
// and closes the others; closing relays out the chat list, because the node's entries were
// appended underneath while the pop-over covered it.
//
// The pop-over is its own panel node: open while active, hidden while not.
#include <memory>
#include <string>

#include "platform/ui/Node.h"

namespace Corvane::UI {

class ChatUIComponent;

class PopoverUIComponent : public Platform::Node {
public:
    explicit PopoverUIComponent(std::string name);
    ~PopoverUIComponent() override = default;

    // Whether the chat list scrolls to its end when the pop-over closes.
    bool snapToBottomOnInactive = false;

    // Called by the chat view's set-up, each time, with the chat view. The base moves the
    // pop-over in front of its siblings.
    virtual void Initialize(ChatUIComponent& sender);
    // Shows node `index`. The base versions do nothing: each pop-over takes the form it needs.
    virtual void Activate(int index);
    virtual void Activate(int index, bool snapOnInactive);
    // Closes the pop-over if it is open (and relays out the chat list); nothing when closed.
    virtual void Inactivate() = 0;

    bool IsOpen() const { return ActiveSelf(); }

protected:
    PopoverUIComponent(const PopoverUIComponent&) = default;
};

}  // namespace Corvane::UI
