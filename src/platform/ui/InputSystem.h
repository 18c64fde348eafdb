#pragma once
// Turns pointer events into widget events. The feed takes screen space: canvas units, origin
// at the top-left corner, y down (the app scales window pixels to the canvas first).
//
// A press goes to the front-most hit target under the pointer (the last drawn), then up its
// parents to the first that handles presses; a node that blocks input hides everything below
// it; a panel whose input switch is off is passed through. The pressed widget keeps the
// pointer until it is lifted (release wherever it is, click only over the same widget). A
// pointer that moves further than the drag threshold starts a drag on the nearest parent
// that handles drags (a scroll view): the pressed button then gets its release and no click.
//
// The keyboard goes to one widget at a time, the keyboard target a press last went down on
// (a text field); a press anywhere else, or the widget leaving the screen, takes it away.
#include <map>
#include <string_view>

#include "platform/ui/KeyboardTarget.h"
#include "platform/ui/Node.h"
#include "platform/ui/PointerEvent.h"

namespace Platform {

class InputSystem {
public:
    // The root's tree space top gives the flip from screen space.
    explicit InputSystem(Node& root);

    void PointerDown(Vec2 screenPosition, int pointerId = 0);
    void PointerMove(Vec2 screenPosition, int pointerId = 0);
    void PointerUp(Vec2 screenPosition, int pointerId = 0);
    // Wheel notches (SDL's sense: y > 0 away from the user) at a pointer position.
    void Wheel(Vec2 screenPosition, Vec2 notches);
    // Lifts every pointer without clicks (focus lost, a scene change).
    void CancelAll();
    // Down and up at one place.
    void Tap(Vec2 screenPosition, int pointerId = 0);

    // Movement (canvas units) that tells a drag from a tap.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float units) { _dragThreshold = units; }
    // Canvas units one wheel notch scrolls.
    float WheelStep() const { return _wheelStep; }
    void SetWheelStep(float units) { _wheelStep = units; }

    bool IsPointerDown(int pointerId = 0) const { return _pointers.contains(pointerId); }
    // The widget a pointer pressed, or null.
    Node* PressedNode(int pointerId = 0) const;
    Node* DraggedNode(int pointerId = 0) const;

    // The keyboard: a key goes to the keyboard target, if there is one; false when nothing
    // took it (the scene's listeners then hear it). Typed text without a target is dropped.
    bool KeyDown(Key key);
    void TextInput(std::string_view utf8);
    // The widget the keyboard goes to, or null.
    Node* KeyboardFocus() const;
    // Gives the keyboard to a target (null: to nobody); the one that had it hears it go.
    void SetKeyboardFocus(Node* node);

    Vec2 ScreenToTree(Vec2 screenPosition) const;
    // The front-most hit target at a tree-space point, or null.
    Node* HitTest(Vec2 treePoint) const;
    Node* HitTestScreen(Vec2 screenPosition) const { return HitTest(ScreenToTree(screenPosition)); }

    // The first node from start up through its parents for which want(node) holds.
    template <class Want>
    static Node* FindHandler(Node* start, Want want) {
        for (Node* n = start; n; n = n->Parent())
            if (want(*n)) return n;
        return nullptr;
    }

private:
    struct Pointer {
        NodeHandle pressed;
        NodeHandle dragHandler;
        bool dragging = false;
        PointerEvent event;
    };
    void StartDrag(Pointer& pointer);
    void Release(Pointer& pointer, bool allowClick);
    KeyboardTarget* FocusedTarget();

    Node& _root;
    float _dragThreshold = 20;
    float _wheelStep = 60;
    std::map<int, Pointer> _pointers;
    NodeHandle _keyboardFocus;
};

}  // namespace Platform
