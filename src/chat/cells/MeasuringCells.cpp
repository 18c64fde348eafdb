/*
 * Keeps one hidden copy of each cell template for measuring. The map finds a template's copy
 * again, while the copies themselves belong to the hidden node, so both must be emptied together.
 */
#include "chat/cells/MeasuringCells.h"

#include <memory>

#include "chat/cells/ChatCellView.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

ChatCellView& MeasuringCells::CopyOf(ChatCellView& cellTemplate, Platform::RecyclingList& list) {
    if (const auto it = _copies.find(&cellTemplate); it != _copies.end()) return *it->second;
    Platform::Node* measuring = _measuring.Get();
    if (!measuring) {
        measuring = list.Add<Platform::Node>("Measuring");
        measuring->SetActive(false);
        // Stretched across the full width with no extra size, here and on the copy below, so the
        // copy wraps text at the list's width.
        measuring->SetAnchors({0, 1}, {1, 1});
        measuring->SetPivot({0.5f, 1});
        measuring->SetSizeDelta({0, 0});
        _measuring = Platform::NodeHandle(measuring);
    }
    std::unique_ptr<Platform::Node> copy = cellTemplate.Clone();
    auto* cell = static_cast<ChatCellView*>(measuring->AddChild(std::move(copy)));
    cell->SetAnchors({0, 1}, {1, 1});
    cell->SetPivot({0.5f, 1});
    _copies[&cellTemplate] = cell;
    return *cell;
}

void MeasuringCells::Clear() {
    // The map holds plain pointers, which would dangle once the children are destroyed.
    _copies.clear();
    if (Platform::Node* measuring = _measuring.Get()) measuring->DestroyChildren();
}

void MeasuringCells::Destroy() {
    _copies.clear();
    if (Platform::Node* measuring = _measuring.Get()) measuring->Destroy();
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
