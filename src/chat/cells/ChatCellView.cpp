/*
 * Default behaviour of a list cell: remember the node number and take up no height.
 */
#include "chat/cells/ChatCellView.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

ChatCellView::ChatCellView(std::string name) : ListCell(std::move(name)) {}

void ChatCellView::Initialize() {}

void ChatCellView::SetData(int index, float& height) {
    id = index;
    // Written through the reference, so the caller's stored height becomes 0.
    height = 0;
}

void ChatCellView::OnVisibilityChanged() {}

std::unique_ptr<Platform::Node> ChatCellView::CloneSelf() const {
    return std::make_unique<ChatCellView>(*this);
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
