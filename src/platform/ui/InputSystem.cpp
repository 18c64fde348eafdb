/*
 * Turns pointer, wheel and keyboard input into calls on the nodes of one tree. A press hit-tests
 * the tree, moves the keyboard focus and records in _pointers which nodes handle the press and the
 * drag; later moves and the release go to those nodes, wherever the pointer is by then. Keys and
 * text go to the focused node, after FocusedTarget has checked that it still accepts them.
 * Handlers may change the tree, the focus or the pointer table while they run, so nodes are kept
 * as handles and table entries are looked up again after calls.
 */
#include "platform/ui/InputSystem.h"

namespace Platform {

namespace {

Node* HitRecursive(Node& node, Vec2 point) {
    // This rules out the whole subtree, not just the node.
    if (!node.ActiveSelf() || node.IsDestroyed() || !node.InputEnabled()) return nullptr;
    int inside = -1;  // worked out only when needed
    auto isInside = [&] {
        if (inside < 0) inside = node.ContainsCanvasPoint(point) ? 1 : 0;
        return inside == 1;
    };
    // Only a clipping node limits its children to its own area; elsewhere a child that sticks out
    // of its parent can still be hit.
    if (node.ClipsChildren() && !isInside()) return nullptr;
    // Children go before their parent and the last child goes first, so among overlapping siblings
    // the later one wins.
    for (std::size_t i = node.ChildCount(); i-- > 0;)
        if (Node* hit = HitRecursive(*node.Child(i), point)) return hit;
    if (node.IsHitTarget() && isInside()) return &node;
    return nullptr;
}

bool WantsPress(const Node& n) {
    return n.HandlesPress();
}
bool WantsDrag(const Node& n) {
    return n.HandlesDrag();
}
bool WantsScroll(const Node& n) {
    return n.HandlesScroll();
}
bool WantsKeyboard(const Node& n) {
    // KeyboardTarget is an interface apart from Node, so only a run-time cast tells whether a node
    // has it.
    const auto* target = dynamic_cast<const KeyboardTarget*>(&n);
    return target && target->AcceptsKeyboardFocus();
}

}  // namespace

InputSystem::InputSystem(Node& root) : _root(root) {}

Vec2 InputSystem::ScreenToTree(Vec2 screenPosition) const {
    // Screen y runs down and tree y runs up: with the root's top at 1920, screen y 100 becomes
    // 1820.
    return {screenPosition.x, _root.CanvasRect().YMax() - screenPosition.y};
}

Node* InputSystem::HitTest(Vec2 treePoint) const {
    return HitRecursive(_root, treePoint);
}

Node* InputSystem::PressedNode(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.pressed.Get();
}

Node* InputSystem::DraggedNode(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() || !it->second.dragging ? nullptr : it->second.dragHandler.Get();
}

void InputSystem::PointerDown(Vec2 screenPosition, int pointerId) {
    // A pointer already down keeps its first press; a second one would overwrite the handlers
    // still waiting for their release.
    if (_pointers.contains(pointerId)) return;
    Vec2 p = ScreenToTree(screenPosition);
    Node* hit = HitTest(p);
    // The keyboard follows the press: to the field pressed, away from one pressed beside.
    if (Node* typing = FindHandler(hit, WantsKeyboard); typing != KeyboardFocus())
        SetKeyboardFocus(typing);
    Node* pressed = FindHandler(hit, WantsPress);
    Node* dragHandler = FindHandler(hit, WantsDrag);
    Pointer& pointer = _pointers[pointerId];
    pointer.pressed = NodeHandle(pressed);
    pointer.dragHandler = NodeHandle(dragHandler);
    pointer.event = {pointerId, p, p, {0, 0}, {0, 0}};
    PointerEvent event = pointer.event;
    if (dragHandler) dragHandler->OnInitializeDrag(event);
    if (Node* n = pointer.pressed.Get()) n->OnPointerDown(event);
    // The handlers above may have cancelled the pointers, which removes the entry, so the earlier
    // reference cannot be relied on.
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    // A node that does without the threshold starts its drag at the press itself, before any
    // movement.
    if (Node* d = it->second.dragHandler.Get(); d && !d->UsesDragThreshold()) StartDrag(it->second);
}

void InputSystem::StartDrag(Pointer& pointer) {
    pointer.dragging = true;
    // The event and nodes are read out before any handler runs, as a handler may remove the
    // pointer's entry.
    PointerEvent event = pointer.event;
    Node* dragHandler = pointer.dragHandler.Get();
    Node* pressed = pointer.pressed.Get();
    // The press turns into a drag: the button lets go without a click.
    if (pressed && pressed != dragHandler) {
        // Cleared before the call, so that the later release does not send OnPointerUp again. A
        // node that handles both press and drag stays pressed until the release.
        pointer.pressed = NodeHandle();
        pressed->OnPointerUp(event);
    }
    if (dragHandler) dragHandler->OnBeginDrag(event);
}

void InputSystem::PointerMove(Vec2 screenPosition, int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    Pointer& pointer = it->second;
    Vec2 p = ScreenToTree(screenPosition);
    // The delta counts from the last reported position, so the first OnDrag carries only the
    // latest step, not the whole way from the press.
    pointer.event.delta = p - pointer.event.position;
    pointer.event.position = p;
    if (!pointer.dragging) {
        // With nothing to drag, the press survives any movement, and the place of the release
        // decides about the click.
        if (!pointer.dragHandler.Get()) return;
        // The straight distance from the press counts, not the path. With a threshold of 10, an
        // offset of (6, 8) has length 10 and starts the drag.
        if ((p - pointer.event.pressPosition).Length() < _dragThreshold) return;
        StartDrag(pointer);
        // StartDrag calls handlers, which may have removed this pointer.
        it = _pointers.find(pointerId);
        if (it == _pointers.end()) return;
    }
    PointerEvent event = it->second.event;
    if (Node* d = it->second.dragHandler.Get()) d->OnDrag(event);
}

// Ends a pointer's press in a fixed order: end of drag, pointer up, then the click if allowed. A
// press that became a drag never clicks.
void InputSystem::Release(Pointer& pointer, bool allowClick) {
    PointerEvent event = pointer.event;
    if (pointer.dragging)
        if (Node* d = pointer.dragHandler.Get()) d->OnEndDrag(event);
    Node* pressed = pointer.pressed.Get();
    if (!pressed) return;
    NodeHandle pressedHandle = pointer.pressed;
    pressed->OnPointerUp(event);
    if (!allowClick || pointer.dragging) return;
    // OnPointerUp may have destroyed the node, so it is fetched again through the handle.
    pressed = pressedHandle.Get();
    // The release point is hit-tested afresh: sliding off a button before letting go gives no
    // click, while sliding off and back still does.
    if (pressed && FindHandler(HitTest(event.position), WantsPress) == pressed)
        pressed->OnPointerClick(event);
}

void InputSystem::PointerUp(Vec2 screenPosition, int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    // Out of the table first: a handler may press again or cancel everything.
    Pointer pointer = it->second;
    _pointers.erase(it);
    Vec2 p = ScreenToTree(screenPosition);
    pointer.event.delta = p - pointer.event.position;
    pointer.event.position = p;
    Release(pointer, true);
}

void InputSystem::Tap(Vec2 screenPosition, int pointerId) {
    // If this pointer is already down, the press is ignored and the next call releases the one
    // being held.
    PointerDown(screenPosition, pointerId);
    PointerUp(screenPosition, pointerId);
}

void InputSystem::CancelAll() {
    std::map<int, Pointer> pointers;
    // Swapping empties the table before any handler runs, so a handler that presses or cancels
    // cannot disturb the loop.
    pointers.swap(_pointers);
    for (auto& [id, pointer] : pointers) Release(pointer, false);
}

Node* InputSystem::KeyboardFocus() const {
    return _keyboardFocus.Get();
}

void InputSystem::SetKeyboardFocus(Node* node) {
    Node* old = _keyboardFocus.Get();
    if (node == old) return;
    auto* target = dynamic_cast<KeyboardTarget*>(node);
    // The new focus is stored before the old node is told, so a handler that asks for the focus
    // gets the new one. A node that is no KeyboardTarget clears the focus.
    _keyboardFocus = NodeHandle(target ? node : nullptr);
    if (auto* lost = dynamic_cast<KeyboardTarget*>(old)) lost->OnKeyboardFocusLost();
    // The old node's handler may have moved the focus on, in which case this node must not be told
    // it gained it.
    if (target && _keyboardFocus.Get() == node) target->OnKeyboardFocusGained();
}

KeyboardTarget* InputSystem::FocusedTarget() {
    Node* node = _keyboardFocus.Get();
    if (!node) return nullptr;
    // A field that was hidden or turned off since it took the keyboard has let it go.
    if (!node->ActiveInHierarchy() || !WantsKeyboard(*node)) {
        // Going through SetKeyboardFocus lets the field hear of the loss and finish its edit.
        SetKeyboardFocus(nullptr);
        return nullptr;
    }
    return dynamic_cast<KeyboardTarget*>(node);
}

bool InputSystem::KeyDown(Key key) {
    KeyboardTarget* target = FocusedTarget();
    if (!target) return false;
    switch (target->OnKeyDown(key)) {
        case KeyboardTarget::KeyResult::Ignored:
            return false;
        case KeyboardTarget::KeyResult::Taken:
            return true;
        case KeyboardTarget::KeyResult::EndsFocus:
            // Ending the focus uses up the key, so the caller is told it was handled.
            SetKeyboardFocus(nullptr);
            return true;
    }
    return true;
}

void InputSystem::TextInput(std::string_view utf8) {
    if (KeyboardTarget* target = FocusedTarget()) target->OnTextInput(utf8);
}

void InputSystem::Wheel(Vec2 screenPosition, Vec2 notches) {
    Vec2 p = ScreenToTree(screenPosition);
    Node* handler = FindHandler(HitTest(p), WantsScroll);
    if (!handler) return;
    // A wheel turn has no press behind it: it makes no table entry, and both positions are the
    // current point.
    PointerEvent event{-1, p, p, {0, 0}, notches * _wheelStep};
    handler->OnScroll(event);
}

}  // namespace Platform
