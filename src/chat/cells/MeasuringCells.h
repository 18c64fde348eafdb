#pragma once
// Hidden copies of a list's cell templates that measure entries the list does not show: one
// copy per template, made on first use, in a hidden node beside the list's content and as wide
// as it, so that a copy measures an entry exactly as a shown cell would. The chat measures the
// entries that came in off screen with them, the play history every entry of a replay.
#include <map>

#include "platform/ui/Node.h"
#include "platform/ui/RecyclingList.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

class ChatCellView;

class MeasuringCells {
public:
    // The copy of `cellTemplate`, made under `list` the first time it is asked for.
    ChatCellView& CopyOf(ChatCellView& cellTemplate, Platform::RecyclingList& list);
    // Drops the copies: made before the templates were set up again, they would measure with
    // the old fonts.
    void Clear();
    // Removes the hidden node and its copies from the list.
    void Destroy();

private:
    Platform::NodeHandle _measuring;
    std::map<const ChatCellView*, ChatCellView*> _copies;
};

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
