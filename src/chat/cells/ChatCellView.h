#pragma once
// A cell of the chat list. The list hands a cell one entry of the chat log at a time; the
// cell fills itself for that node and measures its own height, which lands in the log entry,
// so the list lays entries out without knowing what they show. This base cell shows nothing
// and is 0 high: the entries of nodes without visible content use it.
//
// Cells are recycled copies of templates: everything a cell shows comes from the node and the
// tables each time SetData fills it. Subclasses find their parts by name in Initialize and
// point a copy at its own parts in OnCloned.
#include <memory>
#include <string>

#include "platform/ui/ListCell.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

class ChatCellView : public Platform::ListCell {
public:
    explicit ChatCellView(std::string name = "ChatCellView");
    ChatCellView(const ChatCellView&) = default;
    ~ChatCellView() override = default;

    // The node number last shown; 0 before the first fill.
    int id = 0;

    // Called on every template each time the chat view is set up: finds the parts and sets
    // the texts' font to the default font of the current language.
    virtual void Initialize();
    // Fills the cell for node `index` and writes its height in list units.
    virtual void SetData(int index, float& height);
    // The list showed or hid this cell; ActiveSelf() tells which.
    virtual void OnVisibilityChanged();

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
};

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
