/*
 * A button that shows its options in a list and keeps the index of the chosen one. Show puts a
 * full-size blocker and a scroll view on the canvas's overlay layer and fills the list with copies
 * of the template's item. Clicking an item sets the value and closes the list; clicking the
 * blocker only closes it. Both nodes live outside this one's subtree, so they are held by handles
 * and Hide has to destroy them explicitly.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace Platform {

namespace {

// Dark labels on the white default graphics, until a screen styles them.
constexpr Color LabelColor{0.2f, 0.2f, 0.2f, 1};

}  // namespace

Dropdown::Dropdown(std::string name) : PushButton(std::move(name)) {
    SetSizeDelta({600, 100});
    _caption = Add<Text>("Label");
    _caption->FillParent();
    _caption->SetColor(LabelColor);
    // Kept inactive, as it serves only as a pattern for Show to clone. BuildItems finds its parts
    // by the names given here, so renaming them breaks the lookup.
    _template = Add<Image>("Template");
    _template->SetActive(false);
    auto* item = _template->Add<PushButton>("Item");
    item->AnchorTopRow(0, _itemHeight);
    auto* itemLabel = item->Add<Text>("Item Label");
    itemLabel->FillParent();
    itemLabel->SetColor(LabelColor);
}

// Leaves out the handles of an open list, so a copy starts closed and cannot close the original's.
// The caption and template still point into the source until OnCloned remaps them.
Dropdown::Dropdown(const Dropdown& other)
    : PushButton(other),
      _options(other._options),
      _value(other._value),
      _itemHeight(other._itemHeight),
      _maxListHeight(other._maxListHeight),
      _caption(other._caption),
      _template(other._template) {}

// The blocker's and items' listeners capture this, so an open list must not outlive the drop-down.
Dropdown::~Dropdown() {
    Hide();
}

std::unique_ptr<Node> Dropdown::CloneSelf() const {
    return std::make_unique<Dropdown>(*this);
}

void Dropdown::OnCloned(const CloneMap& map) {
    PushButton::OnCloned(map);
    _caption = map.Remap(_caption);
    _template = map.Remap(_template);
}

// Closes first, because the rows of an open list stand for the old options. A value of 4 becomes 2
// with three options and 0 with none; onValueChanged is not invoked for that.
void Dropdown::SetOptions(std::vector<std::string> options) {
    Hide();
    _options = std::move(options);
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    std::vector<std::string> all = _options;
    all.insert(all.end(), options.begin(), options.end());
    SetOptions(std::move(all));
}

void Dropdown::ClearOptions() {
    SetOptions({});
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::Set(int value, bool notify) {
    value = std::clamp(value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    // Compared after clamping: asking for 9 when the last of three options is already chosen
    // changes nothing and notifies nobody. The value and caption are updated before the callback,
    // so a listener sees the new state.
    const bool changed = value != _value;
    _value = value;
    RefreshCaption();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Dropdown::RefreshCaption() {
    if (!_caption) return;
    // With no options the value is still 0, which would index an empty vector.
    _caption->SetText(_options.empty() ? std::string{}
                                       : _options[static_cast<std::size_t>(_value)]);
}

ScrollView* Dropdown::List() const {
    return _list.Get<ScrollView>();
}

void Dropdown::OnClicked() {
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !ActiveInHierarchy() || !Interactable()) return;
    Canvas* canvas = Canvas::Of(*this);
    Node& layer = canvas ? canvas->OverlayLayer() : *Root();

    // Added before the list, so it lies beneath it and takes the clicks that land beside it.
    auto* blocker = layer.Add<PushButton>("Dropdown Blocker");
    blocker->SetColor(Color::Clear());
    blocker->FillParent();
    blocker->onClick.AddListener([this] { Hide(); });
    _blocker = NodeHandle(blocker);

    auto* list = layer.Add<ScrollView>("Dropdown List");
    if (_template) {
        std::unique_ptr<Node> background = _template->Clone();
        // The background needs no row of its own; BuildItems clones the rows from the template.
        if (Node* item = background->Find("Item")) item->Detach();
        background->SetName("Background");
        background->FillParent();
        background->SetActive(true);
        // First among the children, so the background is drawn behind the rows.
        list->InsertChild(0, std::move(background));
    }
    _list = NodeHandle(list);
    BuildItems(*list);
    PlaceList(*list, layer);
}

void Dropdown::BuildItems(ScrollView& list) {
    const Node* itemTemplate = _template ? _template->Find("Item") : nullptr;
    float height = _itemHeight * static_cast<float>(_options.size());
    list.Content()->SetHeight(height);
    for (std::size_t i = 0; i < _options.size(); ++i) {
        std::unique_ptr<Node> copy =
            itemTemplate ? itemTemplate->Clone() : std::make_unique<PushButton>("Item");
        Node* item = list.Content()->AddChild(std::move(copy));
        item->SetName("Item " + std::to_string(i));
        item->AnchorTopRow(_itemHeight * static_cast<float>(i), _itemHeight);
        item->SetActive(true);
        if (auto* label = item->Find<Text>("Item Label")) label->SetText(_options[i]);
        if (Node* check = item->Find("Item Checkmark"))
            check->SetActive(static_cast<int>(i) == _value);
        if (auto* button = dynamic_cast<PushButton*>(item)) {
            int index = static_cast<int>(i);
            // The index is captured by value, as the loop is long over when the click comes.
            button->onClick.AddListener([this, index] {
                Set(index, true);
                Hide();
            });
        }
    }
}

// Canvas y grows upwards, so below means towards smaller y. With the button from y 300 to 400, a
// list 500 high and a layer from 0 to 1920, the list would reach -200 below but only 900 above, so
// it opens upwards. When neither side has room it stays below.
void Dropdown::PlaceList(ScrollView& list, Node& layer) {
    Rect own = CanvasRect();
    float height = std::min(_maxListHeight, _itemHeight * static_cast<float>(_options.size()));
    Rect area = layer.CanvasRect();
    // Below the drop-down when it fits there, otherwise above it.
    bool below = own.y - height >= area.y || own.YMax() + height > area.YMax();
    Vec2 corner = below ? Vec2{own.x, own.y} : Vec2{own.x, own.YMax()};
    Vec2 local = corner;
    layer.CanvasToLocal(corner, local);
    list.SetAnchors({0, 0}, {0, 0});
    // The pivot is the edge that meets the button: the list's top when it opens below, its bottom
    // when above.
    list.SetPivot({0, below ? 1.0f : 0.0f});
    // The anchors sit at the layer's lower left corner, so the position is measured from there.
    list.SetAnchoredPosition(local - layer.LocalRect().Min());
    list.SetSizeDelta({own.width, height});
    // The chosen option in view.
    float scrollable = std::max(0.0f, list.Content()->Height() - height);
    // With rows of 100, ten options and a height of 400, option 8 would ask for 800 but is held at
    // 600, the end of the content.
    list.SetContentPosition({0, std::min(scrollable, _itemHeight * static_cast<float>(_value))});
}

// Safe to repeat: the handles are emptied, so a second call, as when a value listener replaces the
// options during an item's click, finds nothing to destroy.
void Dropdown::Hide() {
    if (Node* list = _list.Get()) list->Destroy();
    if (Node* blocker = _blocker.Get()) blocker->Destroy();
    _list = NodeHandle();
    _blocker = NodeHandle();
}

void Dropdown::OnActiveInHierarchyChanged(bool active) {
    PushButton::OnActiveInHierarchyChanged(active);
    // The list hangs on another layer and would stay on screen when the drop-down or a parent of
    // it is hidden.
    if (!active) Hide();
}

}  // namespace Platform
