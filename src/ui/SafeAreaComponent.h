#pragma once
// A panel that keeps inside the device's safe area: what a notch or rounded corners leave
// free. Its anchors follow the safe area, so its children lay out inside it. In a prefab it is
// the node type "SafeArea"; give it no anchors of its own.
#include <memory>
#include <string>

#include "platform/ui/Node.h"

namespace Corvane::UI {

class SafeAreaComponent : public Platform::Node {
public:
    // Fits itself to the safe area at once.
    explicit SafeAreaComponent(std::string name = "SafeArea");
    SafeAreaComponent(const SafeAreaComponent&) = default;

    // Anchors from the safe area (pixels, origin bottom-left) and the screen size; the bottom
    // edge is raised by bottomPadding pixels (a bar the layout keeps clear below the panel).
    void UpdateLayout(float bottomPadding);

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
};

}  // namespace Corvane::UI
