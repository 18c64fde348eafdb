#pragma once
// A text bubble: dialogue on either side, and the centred system messages. The bubble is as
// wide as its text (up to maxWidth) plus the padding, and the cell as high as the bubble plus
// the space around it.
#include <memory>
#include <string>

#include "chat/cells/ChatCellView.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Text.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

class NormalDialogCell : public ChatCellView {
public:
    explicit NormalDialogCell(std::string name = "NormalDialogCell")
        : ChatCellView(std::move(name)) {}
    NormalDialogCell(const NormalDialogCell&) = default;

    float maxWidth = 720;
    Platform::Vec2 textPadding{72, 56};
    float contentPaddingHeight = 16;
    // Off: the bubble keeps the width its layout gives it (a system message's band).
    bool adjustImageRectWidth = true;
    Platform::Node* imageTransform = nullptr;  // the bubble
    Platform::Text* text = nullptr;

    void Initialize() override;
    void SetData(int index, float& height) override;

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
