#pragma once
// The speaker's name cell before the first message of a run: the round thumbnail and the
// name. Always 100 high; the thumbnail may reach down beside the bubble below it.
#include <memory>
#include <string>

#include "chat/cells/ChatCellView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

class ThumbnailCell : public ChatCellView {
public:
    static constexpr float Height = 100;
    static constexpr const char* ThumbnailAtlas = "Images/Thumbnails";

    explicit ThumbnailCell(std::string name = "ThumbnailCell") : ChatCellView(std::move(name)) {}
    ThumbnailCell(const ThumbnailCell&) = default;

    Platform::Image* thumbnailImage = nullptr;
    Platform::Text* text = nullptr;

    void Initialize() override;
    void SetData(int index, float& height) override;

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
