/*
 * Fits a bubble around a message's text and derives the cell height from it. Initialize sets the
 * font, which has to be in place before SetData measures.
 */
#include "chat/cells/NormalDialogCell.h"

#include <algorithm>

#include "chat/cells/ChatCellParts.h"
#include "chat/cells/ChatText.h"
#include "presentation/CommonData.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

void NormalDialogCell::Initialize() {
    RequirePart(*this, text, "text").SetFont(Utility::CommonData::defaultFont);
    RequirePart(*this, imageTransform, "imageTransform");
}

void NormalDialogCell::SetData(int index, float& height) {
    ChatCellView::SetData(index, height);
    Platform::Text& label = RequirePart(*this, text, "text");
    Platform::Node& bubble = RequirePart(*this, imageTransform, "imageTransform");
    label.SetText(PrepareChatText(ChatTextOf(index)));

    // The label gets the full width before it is measured, which also clears the size left by an
    // earlier message. The height is then taken at the final width, since wrapping depends on it.
    label.SetSize({maxWidth, 0});
    const float width = std::min(label.PreferredWidth(), maxWidth);
    const float textHeight = label.PreferredHeightAt(width);
    label.SetSize({width, textHeight});

    const float bubbleHeight = textHeight + textPadding.y;
    if (adjustImageRectWidth) {
        bubble.SetSize({width + textPadding.x, bubbleHeight});
    } else {
        bubble.SetHeight(bubbleHeight);
    }
    // With the initial paddings, text 300 wide and 40 high gives a bubble of 372 x 96 and a cell
    // height of 112.
    height = bubbleHeight + contentPaddingHeight;
}

std::unique_ptr<Platform::Node> NormalDialogCell::CloneSelf() const {
    return std::make_unique<NormalDialogCell>(*this);
}

void NormalDialogCell::OnCloned(const Platform::CloneMap& map) {
    ChatCellView::OnCloned(map);
    imageTransform = map.Remap(imageTransform);
    text = map.Remap(text);
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
