#pragma once
// A full-screen canvas of the main scene: the loading screen or the game screen. It knows its
// layout rectangle (the root of its prefab) and puts itself into its start state when set up.
#include "platform/app/Component.h"
#include "platform/ui/Node.h"

namespace Corvane::UI {

class SubCanvasComponent : public Platform::Component {
public:
    // `rectTransform` is the canvas' node in the tree; the component does not own it.
    explicit SubCanvasComponent(Platform::Node& rectTransform);
    ~SubCanvasComponent() override;

    // The canvas' node; NullReference once it has been destroyed.
    Platform::Node& RectTransform() const;
    Platform::Node* RectTransformOrNull() const { return _rectTransform.Get(); }
    bool IsActive() const;

    // Nothing by default.
    virtual void SetupComponent();

private:
    Platform::NodeHandle _rectTransform;
};

}  // namespace Corvane::UI
