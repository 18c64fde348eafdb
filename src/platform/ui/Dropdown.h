#pragma once
// A drop-down list: a button showing the chosen option in its caption; a tap opens the list
// of options in the canvas's overlay layer, above everything, behind it a full-screen catcher
// that closes the list when tapped outside it. Picking an option closes the list and, when
// the value changes, raises onValueChanged.
//
// The list is built from the Template child (inactive): its "Item" child is copied once per
// option, and the copy's "Item Label" text shows the option. A screen styles the template's
// nodes as it likes.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/PushButton.h"

namespace Platform {

class ScrollView;
class Text;

class Dropdown : public PushButton {
public:
    explicit Dropdown(std::string name = "Dropdown");
    Dropdown(const Dropdown&);
    ~Dropdown() override;

    const std::vector<std::string>& Options() const { return _options; }
    // Replaces the options; the value is kept inside the new list (without notifying).
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int Value() const { return _value; }
    // Clamps to the options and raises onValueChanged when the value changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    Event<int> onValueChanged;

    Text* CaptionText() const { return _caption; }
    Node* Template() const { return _template; }
    // Height of one option in the list, canvas units.
    float ItemHeight() const { return _itemHeight; }
    void SetItemHeight(float height) { _itemHeight = height; }
    // The list grows to this height at most, then scrolls.
    float MaxListHeight() const { return _maxListHeight; }
    void SetMaxListHeight(float height) { _maxListHeight = height; }

    bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();
    // The open list, or null.
    ScrollView* List() const;

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const CloneMap& map) override;
    void OnClicked() override;
    void OnActiveInHierarchyChanged(bool active) override;

private:
    void Set(int value, bool notify);
    void RefreshCaption();
    void BuildItems(ScrollView& list);
    void PlaceList(ScrollView& list, Node& layer);

    std::vector<std::string> _options;
    int _value = 0;
    float _itemHeight = 100;
    float _maxListHeight = 1000;
    Text* _caption = nullptr;
    Node* _template = nullptr;
    NodeHandle _list;
    NodeHandle _blocker;
};

}  // namespace Platform
