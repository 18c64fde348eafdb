#pragma once
// A node of the UI tree: a rect transform, an active flag and ordered children that it owns.
// Widgets (images, texts, buttons, sliders, scroll views, ...) are nodes.
//
// Tree space is canvas units with the origin at the lower-left corner of the canvas and y
// growing up; anchors (0, 0) are a parent's lower-left corner, (1, 1) its upper-right, and a
// positive anchored y moves a node up (a toast at anchored y = its own height, anchored to
// the top, waits just above the screen). Painters and the input feed speak screen space
// (y down); DrawTree and InputSystem do the flip.
//
// Layout is lazy: setters mark the node and everything below it dirty and return early when
// nothing changed; a rectangle read resolves what it needs, and the scene resolves the whole
// tree once a frame (ResolveLayout) before drawing.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Painter.h"
#include "platform/ui/PointerEvent.h"

namespace Platform {

class Node;
class NodeValues;

// Maps each node of a cloned tree to its copy, so that a copy can point at its own children
// where the original pointed at the original's.
class CloneMap {
public:
    void Add(const Node* original, Node* copy) { _map[original] = copy; }
    // The copy of a node of the cloned tree; a node outside it maps to itself, as a template
    // that points at something shared keeps pointing there.
    template <class T>
    T* Remap(T* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Node*, Node*> _map;
};

// Where a node draws: its local space to tree space, the alpha of its fading parents and the
// canvas height that turns tree space into screen space.
struct DrawContext {
    Affine transform;
    float alpha = 1;
    float canvasHeight = 0;

    // The screen quad of a rectangle of the node's local space.
    Quad QuadFor(const Rect& localRect) const;
    // A tree-space point in screen space.
    Vec2 ToScreen(Vec2 treePoint) const { return {treePoint.x, canvasHeight - treePoint.y}; }
};

// A weak reference that reads null once its node is destroyed, for whoever must remember a
// node across frames without owning it (the input system's pressed widget, a popup handle).
class NodeHandle {
public:
    NodeHandle() = default;
    explicit NodeHandle(const Node* node);
    Node* Get() const;
    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(Get());
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::weak_ptr<Node*> _node;
};

class Node {
public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node& operator=(const Node&) = delete;

    // ---- names and hierarchy ----
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Node* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    Node* Child(std::size_t index) const;  // raises ArgumentOutOfRange
    std::size_t SiblingIndex() const;      // 0 for a root
    Node* Root();

    // Adds a child as the last sibling (drawn above the others) and returns it.
    template <class T>
    T* AddChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        InsertChild(_children.size(), std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    // Creates a node of type T as the last child.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        return AddChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    Node* InsertChild(std::size_t index, std::unique_ptr<Node> child);

    // Takes this node out of its parent and hands it to the caller.
    std::unique_ptr<Node> Detach();
    // Moves this node under another parent as its last child.
    void SetParent(Node& newParent);
    // Drawn above its siblings, and first to get taps among them.
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(std::size_t index);

    // Removes the node from the tree now and frees it at the next CollectDestroyed, so that a
    // button may destroy the popup it sits in from its own click listener.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }
    static void CollectDestroyed();
    void DestroyChildren();

    // A descendant by a path of names ("Popup/Buttons/Button0"), or null. An empty path is
    // this node.
    Node* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        return dynamic_cast<T*>(Find(path));
    }
    // The first descendant, depth first in tree order, with this name.
    Node* FindDeep(std::string_view name) const;
    // Names from the root down to this node, "/" between them.
    std::string Path() const;

    // A copy of this node and everything below it, detached. Listeners of events are not
    // copied: a listener may capture the original, so the owner of a copy wires its own.
    std::unique_ptr<Node> Clone() const;

    // The free values of the prefab node this node was built from, shared by every instance
    // and copy of it (read them with ValuesOf, Prefab.h); null for a node made in code.
    const std::shared_ptr<const NodeValues>& PrefabValues() const { return _prefabValues; }
    void SetPrefabValues(std::shared_ptr<const NodeValues> values) {
        _prefabValues = std::move(values);
    }

    // ---- active flags ----
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // ---- rect transform ----
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 LocalScale() const { return _scale; }
    float Rotation() const { return _rotation; }  // degrees, counter-clockwise

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredX(float x) { SetAnchoredPosition({x, _anchoredPosition.y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({_anchoredPosition.x, y}); }
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform}); }
    void SetRotation(float degrees);

    // Sets the width or height of the rectangle whatever the anchors, by changing the size
    // delta, so a screen can size a part in canvas units without knowing how its layout
    // data anchored it.
    void SetWidth(float width);
    void SetHeight(float height);
    void SetSize(Vec2 size);
    // Anchors at the parent's corners, no offsets: the node covers its parent.
    void FillParent();
    // Anchors and pivot at one point of the parent (0..1 each), keeping the current size.
    void AnchorAt(Vec2 point);
    // A row of a list: as wide as the parent, `height` high, its top edge `top` below the
    // parent's top (pivot at the top edge, so later height changes grow it downwards).
    void AnchorTopRow(float top, float height);

    // The rectangle in the node's own space, relative to its pivot (x = -pivot.x * width).
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    float Width() const { return LocalRect().width; }
    float Height() const { return LocalRect().height; }
    // Local space to tree space, scale and rotation of every parent included.
    Affine CanvasTransform() const;
    // The tree-space bounds of the rectangle (exact while nothing is rotated).
    Rect CanvasRect() const;
    // Tree-space point to local space; false when the node is scaled flat.
    bool CanvasToLocal(Vec2 canvasPoint, Vec2& local) const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

    // Resolves the rectangles of this node and everything below it.
    void ResolveLayout() const;
    bool LayoutDirty() const { return _layoutDirty; }

    // ---- drawing and input ----
    // Multiplies the alpha of everything drawn by this node and below it.
    float GroupAlpha() const { return _groupAlpha; }
    void SetGroupAlpha(float alpha) { _groupAlpha = alpha; }
    // Children are drawn and hit only inside this node's rectangle.
    bool ClipsChildren() const { return _clipsChildren; }
    void SetClipsChildren(bool clips) { _clipsChildren = clips; }
    // Catches taps on its rectangle even without handling them: what lies below gets none
    // (a popup's full-screen background).
    bool BlocksInput() const { return _blocksInput; }
    void SetBlocksInput(bool blocks) { _blocksInput = blocks; }
    // The input switch of a panel: while off, taps pass through this node and everything
    // below it as if they were not there.
    bool InputEnabled() const { return _inputEnabled; }
    void SetInputEnabled(bool enabled) { _inputEnabled = enabled; }

    // Whether a tap on this node's rectangle stops here (the front-most such node under the
    // pointer is hit; its handlers are then sought from it up through its parents).
    virtual bool IsHitTarget() const;
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    // A drag handler that wants every movement from the press on, not only past the
    // threshold that tells a tap from a drag (a slider's handle).
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    // A pointer went down on something inside this drag handler: a drag may follow (a
    // gliding list stops under the finger).
    virtual void OnInitializeDrag(const PointerEvent&) {}
    // The pointer that went down on this node is up, wherever it is now.
    virtual void OnPointerUp(const PointerEvent&) {}
    // Up over the node it went down on, without a drag in between.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}

    // Draws this node alone (its children are drawn by DrawTree after it).
    virtual void Draw(Painter&, const DrawContext&) const {}

    // Per-frame work of every active node (scroll inertia, ...), in tree order.
    void TickTree(float deltaSeconds);

protected:
    // Copies the node's own state for Clone: not its parent or children (and an Event member
    // copies no listeners).
    Node(const Node& other);
    // Every node class overrides this with `return std::make_unique<T>(*this);`; Clone
    // raises a logic error for a class that does not, rather than slice it.
    virtual std::unique_ptr<Node> CloneSelf() const;
    // Called on each copy once the whole tree is copied, to point at the copy's own nodes.
    virtual void OnCloned(const CloneMap&) {}

    virtual void OnTick(float) {}
    // The node's per-frame work goes on: a window that sleeps while nothing moves runs the
    // next frame. Asked again in each tick that still moves.
    void RequestFrame() const;
    // Active in hierarchy changed, for this node or because of a parent.
    virtual void OnActiveInHierarchyChanged(bool) {}

    void MarkLayoutDirty();

private:
    static std::unique_ptr<Node> CloneTree(const Node& node, CloneMap& map);
    static void RemapTree(Node& copy, const CloneMap& map);
    void ResolveSelf() const;
    Vec2 ParentSize() const;
    void MarkDestroyed();
    void ResolveWithParents() const;
    void NotifyActiveChanged(bool active);

    std::string _name;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::shared_ptr<Node*> _self;
    std::shared_ptr<const NodeValues> _prefabValues;

    bool _activeSelf = true;
    bool _destroyed = false;
    bool _clipsChildren = false;
    bool _blocksInput = false;
    bool _inputEnabled = true;
    float _groupAlpha = 1;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};
    Vec2 _scale{1, 1};
    float _rotation = 0;

    // Resolved layout, valid while !_layoutDirty.
    mutable bool _layoutDirty = true;
    mutable Rect _localRect;
    mutable Affine _canvasTransform;

    friend class NodeHandle;
};

}  // namespace Platform
