/*
 * Implements the tree that UI widgets are built on. A parent owns its children and each child
 * points back at it, so moving a node to another parent means taking ownership out with Detach and
 * handing it to InsertChild; both compare the effective active state before and after and notify
 * the subtree on a change. Layout is lazy: setters mark a node and its descendants dirty, and the
 * geometry getters resolve dirty ancestors from the top down. Destroy unhooks and marks a node,
 * and CollectDestroyed frees it later, so code still running on that node can finish.
 */
#include "platform/ui/Node.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <typeinfo>

#include "platform/core/Errors.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"

namespace Platform {

namespace {

// Nodes destroyed but not yet freed (see Node::Destroy). Freeing one may destroy others (a
// drop-down closes its open list), so they are freed until none is left, at exit too.
struct DestroyedNodes {
    std::vector<std::unique_ptr<Node>> nodes;
    void FreeAll() {
        while (!nodes.empty()) {
            // Destructors may push more nodes while these are freed, so the batch is moved out
            // first and the vector being cleared is never the one that grows.
            std::vector<std::unique_ptr<Node>> freeing;
            freeing.swap(nodes);
            freeing.clear();
        }
    }
    ~DestroyedNodes() { FreeAll(); }
};

DestroyedNodes& Destroyed() {
    static DestroyedNodes destroyed;
    return destroyed;
}

Rect BoundsOf(const Affine& transform, const Rect& r) {
    Vec2 corners[4] = {transform.Apply({r.x, r.y}), transform.Apply({r.XMax(), r.y}),
                       transform.Apply({r.x, r.YMax()}), transform.Apply({r.XMax(), r.YMax()})};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

// ---- DrawContext, NodeHandle ----

Quad DrawContext::QuadFor(const Rect& localRect) const {
    Vec2 centre = ToScreen(transform.Apply(localRect.Center()));
    Vec2 axis = transform.AxisScale();
    float w = localRect.width * axis.x;
    float h = localRect.height * axis.y;
    // The y axis flips between tree and screen, which reverses the sense of rotation, hence the
    // minus.
    return {{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, -transform.RotationDegrees()};
}

NodeHandle::NodeHandle(const Node* node) {
    if (node) _node = node->_self;
}

// Null in three cases: the node's shared slot is gone, its destructor has cleared the slot, or the
// node is marked destroyed and only awaits freeing.
Node* NodeHandle::Get() const {
    auto self = _node.lock();
    if (!self || !*self || (*self)->IsDestroyed()) return nullptr;
    return *self;
}

// ---- construction, cloning ----

Node::Node(std::string name) : _name(std::move(name)), _self(std::make_shared<Node*>(this)) {}

// Copies a node's own settings but neither its parent nor its children; CloneTree adds those. The
// copy gets a fresh _self, since sharing it would make handles to the original and the copy point
// at one node.
Node::Node(const Node& other)
    : _name(other._name),
      _self(std::make_shared<Node*>(this)),
      _prefabValues(other._prefabValues),
      _activeSelf(other._activeSelf),
      _clipsChildren(other._clipsChildren),
      _blocksInput(other._blocksInput),
      _inputEnabled(other._inputEnabled),
      _groupAlpha(other._groupAlpha),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition),
      _sizeDelta(other._sizeDelta),
      _scale(other._scale),
      _rotation(other._rotation) {}

// The slot is cleared first because _self lives until the destructor body has ended; without this
// a NodeHandle could still return this node while its children are torn down.
Node::~Node() {
    *_self = nullptr;
    TweenManager::KillTargetEverywhere(this);
    // Children go first, while this node is still whole, and last child first.
    while (!_children.empty()) _children.pop_back();
}

std::unique_ptr<Node> Node::CloneSelf() const {
    return std::unique_ptr<Node>(new Node(*this));
}

std::unique_ptr<Node> Node::CloneTree(const Node& node, CloneMap& map) {
    std::unique_ptr<Node> copy = node.CloneSelf();
    // A subclass that lacks its own CloneSelf would inherit its base's and be copied as that base,
    // losing its fields; the type comparison catches this.
    if (!copy || typeid(*copy) != typeid(node))
        throw std::logic_error(std::string("node class does not override CloneSelf: ") +
                               typeid(node).name());
    map.Add(&node, copy.get());
    for (const auto& child : node._children) {
        std::unique_ptr<Node> childCopy = CloneTree(*child, map);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

void Node::RemapTree(Node& copy, const CloneMap& map) {
    copy.OnCloned(map);
    for (const auto& child : copy._children) RemapTree(*child, map);
}

std::unique_ptr<Node> Node::Clone() const {
    CloneMap map;
    std::unique_ptr<Node> copy = CloneTree(*this, map);
    // Runs only after the whole tree is copied, so that OnCloned can find the copy of any node in
    // the map, including later siblings.
    RemapTree(*copy, map);
    return copy;
}

// ---- hierarchy ----

Node* Node::Child(std::size_t index) const {
    if (index >= _children.size()) throw ArgumentOutOfRange("index");
    return _children[index].get();
}

std::size_t Node::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

Node* Node::Root() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return n;
}

// Puts the child at index, or at the end if index is larger. The active state is compared across
// the move, so an enabled root put under a hidden parent hears one change to inactive.
Node* Node::InsertChild(std::size_t index, std::unique_ptr<Node> child) {
    if (!child) throw NullReference();
    for (const Node* n = this; n; n = n->_parent)
        if (n == child.get()) throw std::logic_error("a node cannot be its own descendant");
    bool wasActive = child->ActiveInHierarchy();
    Node* raw = child.get();
    raw->_parent = this;
    _children.insert(
        _children.begin() + static_cast<std::ptrdiff_t>(std::min(index, _children.size())),
        std::move(child));
    // Descendants of a destroyed node are marked too; ActiveInHierarchy relies on it when it tests
    // only its own flag.
    if (_destroyed) raw->MarkDestroyed();
    raw->MarkLayoutDirty();
    bool nowActive = raw->ActiveInHierarchy();
    if (nowActive != wasActive) raw->NotifyActiveChanged(nowActive);
    return raw;
}

std::unique_ptr<Node> Node::Detach() {
    if (!_parent) return nullptr;
    bool wasActive = ActiveInHierarchy();
    auto& siblings = _parent->_children;
    // From the back: lists move their newest children, and a long pool stays cheap.
    auto rit = std::find_if(siblings.rbegin(), siblings.rend(),
                            [this](const auto& c) { return c.get() == this; });
    auto it = std::prev(rit.base());
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    MarkLayoutDirty();
    bool nowActive = ActiveInHierarchy();
    if (nowActive != wasActive) NotifyActiveChanged(nowActive);
    return self;
}

void Node::SetParent(Node& newParent) {
    if (_parent == &newParent) {
        SetAsLastSibling();
        return;
    }
    if (!_parent) throw std::logic_error("a root node is owned elsewhere and cannot move");
    std::unique_ptr<Node> self = Detach();
    newParent.AddChild(std::move(self));
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::size_t from = SiblingIndex();
    // The index is the final one: in A B C D, moving A to 2 gives B C A D, since A is taken out
    // before it is put back.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->_children.size() - 1);
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Node::MarkDestroyed() {
    _destroyed = true;
    for (const auto& child : _children) child->MarkDestroyed();
}

void Node::Destroy() {
    if (_destroyed) return;
    // Must come before the marking, after which ActiveInHierarchy is false; for the same reason
    // the Detach below sends no second notification.
    if (ActiveInHierarchy()) NotifyActiveChanged(false);
    MarkDestroyed();
    // A root belongs to whoever made it; it is only marked.
    if (_parent) Destroyed().nodes.push_back(Detach());
}

void Node::CollectDestroyed() {
    Destroyed().FreeAll();
}

void Node::DestroyChildren() {
    while (!_children.empty()) _children.back()->Destroy();
}

// Follows child names separated by '/', taking the first match at each level. Empty parts are
// skipped, so "a//b" equals "a/b", and an empty path returns this node.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& child : n->_children)
            if (child->_name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        n = next;
    }
    return const_cast<Node*>(n);
}

// Depth first: a match inside an earlier child's subtree wins over a later direct child.
Node* Node::FindDeep(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
        if (Node* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    if (!_parent) return _name;
    return _parent->Path() + "/" + _name;
}

// ---- active flags ----

bool Node::ActiveInHierarchy() const {
    if (_destroyed) return false;
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_activeSelf) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under a hidden ancestor the switch can change without any effect on what is shown, so only a
    // change of the combined state is announced.
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    bool now = ActiveInHierarchy();
    if (was != now) NotifyActiveChanged(now);
}

void Node::NotifyActiveChanged(bool active) {
    OnActiveInHierarchyChanged(active);
    // Children switched off themselves stay inactive either way and are skipped with their
    // subtrees. Indexing survives a callback that adds children, where an iterator might not.
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_activeSelf) _children[i]->NotifyActiveChanged(active);
}

// ---- rect transform ----

void Node::MarkLayoutDirty() {
    if (_layoutDirty) return;  // everything below is dirty already
    _layoutDirty = true;
    for (const auto& child : _children) child->MarkLayoutDirty();
}

namespace {
// Reports whether the value differs, so writing the same layout again, as LayoutGroup does each
// tick, leaves the node clean.
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

void Node::SetAnchorMin(Vec2 v) {
    if (Assign(_anchorMin, v)) MarkLayoutDirty();
}
void Node::SetAnchorMax(Vec2 v) {
    if (Assign(_anchorMax, v)) MarkLayoutDirty();
}
void Node::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void Node::SetPivot(Vec2 v) {
    if (Assign(_pivot, v)) MarkLayoutDirty();
}
void Node::SetAnchoredPosition(Vec2 v) {
    if (Assign(_anchoredPosition, v)) MarkLayoutDirty();
}
void Node::SetSizeDelta(Vec2 v) {
    if (Assign(_sizeDelta, v)) MarkLayoutDirty();
}
void Node::SetLocalScale(Vec2 v) {
    if (Assign(_scale, v)) MarkLayoutDirty();
}
void Node::SetRotation(float degrees) {
    if (Assign(_rotation, degrees)) MarkLayoutDirty();
}

Vec2 Node::ParentSize() const {
    return _parent ? _parent->LocalRect().Size() : Vec2{};
}

// The size is the anchor span plus the size delta, so the span is taken off: with a parent 400
// wide, anchors 0.25 to 0.75 and width 260, the delta is 60.
void Node::SetWidth(float width) {
    float stretch = ParentSize().x * (_anchorMax.x - _anchorMin.x);
    SetSizeDelta({width - stretch, _sizeDelta.y});
}

void Node::SetHeight(float height) {
    float stretch = ParentSize().y * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta({_sizeDelta.x, height - stretch});
}

void Node::SetSize(Vec2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

void Node::FillParent() {
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
}

void Node::AnchorAt(Vec2 point) {
    // Read before the anchors move, because a stretched node's size depends on them.
    Vec2 size = Size();
    SetAnchors(point, point);
    SetPivot(point);
    SetAnchoredPosition({0, 0});
    SetSizeDelta(size);
}

void Node::AnchorTopRow(float top, float height) {
    SetAnchors({0, 1}, {1, 1});
    SetPivot({0.5f, 1});
    SetAnchoredPosition({0, -top});
    SetSizeDelta({0, height});
}

// Reads the parent's cached rect and transform directly, so the parent must be clean. The local
// rect has the pivot at its origin. Under a 200 by 100 parent with a centred pivot, anchors and
// pivot at (1, 1), delta (40, 20) and position (-10, -10) put the pivot at (90, 40) in parent
// space.
void Node::ResolveSelf() const {
    Rect parentRect = _parent ? _parent->_localRect : Rect{};
    Vec2 lo = parentRect.Min() + parentRect.Size().Scale(_anchorMin);
    Vec2 hi = parentRect.Min() + parentRect.Size().Scale(_anchorMax);
    Vec2 size = (hi - lo) + _sizeDelta;
    Vec2 pivotAt = lo + (hi - lo).Scale(_pivot) + _anchoredPosition;
    _localRect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    Affine local = Affine::TranslateRotateScale(pivotAt, _rotation, _scale);
    _canvasTransform = _parent ? _parent->_canvasTransform * local : local;
    _layoutDirty = false;
}

void Node::ResolveWithParents() const {
    // A clean node has clean parents: marking dirty always reaches every descendant.
    if (!_layoutDirty) return;
    if (_parent) _parent->ResolveWithParents();
    ResolveSelf();
}

void Node::ResolveLayout() const {
    ResolveWithParents();
    // Each child resolves itself first if it is dirty: this node is clean by now.
    for (const auto& child : _children) child->ResolveLayout();
}

Rect Node::LocalRect() const {
    ResolveWithParents();
    return _localRect;
}

Affine Node::CanvasTransform() const {
    ResolveWithParents();
    return _canvasTransform;
}

Rect Node::CanvasRect() const {
    return BoundsOf(CanvasTransform(), LocalRect());
}

bool Node::CanvasToLocal(Vec2 canvasPoint, Vec2& local) const {
    bool ok = false;
    // A transform without an inverse, such as one with zero scale, leaves local untouched, and
    // ContainsCanvasPoint then reports a miss.
    Affine inverse = CanvasTransform().Inverse(ok);
    if (ok) local = inverse.Apply(canvasPoint);
    return ok;
}

bool Node::ContainsCanvasPoint(Vec2 canvasPoint) const {
    Vec2 local;
    return CanvasToLocal(canvasPoint, local) && LocalRect().Contains(local);
}

// ---- input, ticking ----

void Node::RequestFrame() const {
    if (Canvas* canvas = Canvas::Of(*this)) canvas->RequestFrame();
}

bool Node::IsHitTarget() const {
    return _blocksInput || HandlesPress() || HandlesDrag() || HandlesScroll();
}

void Node::TickTree(float deltaSeconds) {
    // Looking at this node's own switch is enough, because the walk does not go below an inactive
    // one.
    if (!_activeSelf || _destroyed) return;
    OnTick(deltaSeconds);
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->TickTree(deltaSeconds);
}

}  // namespace Platform
