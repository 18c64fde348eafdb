/*
 * Shows who is speaking: the node's thumbnail number leads to a sprite in the shared atlas, and
 * its name code to the name. The cell's height is fixed, so nothing is measured.
 */
#include "chat/cells/ThumbnailCell.h"

#include "chat/cells/ChatCellParts.h"
#include "chat/cells/ChatText.h"
#include "platform/resources/Resources.h"
#include "presentation/CommonData.h"
#include "tables/Table.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

void ThumbnailCell::Initialize() {
    RequirePart(*this, text, "text").SetFont(Utility::CommonData::defaultFont);
    RequirePart(*this, thumbnailImage, "thumbnailImage");
}

void ThumbnailCell::SetData(int index, float& height) {
    ChatCellView::SetData(index, height);
    const ::ChatData& node = ::Table::ChatData[index];
    // Stays null when the atlas does not load; setting it anyway removes the picture of the
    // speaker shown before.
    Platform::SpritePtr sprite;
    if (auto atlas = Platform::Resources::LoadAtlas(ThumbnailAtlas)) {
        sprite = atlas->Sprite(ThumbnailName(node.thumbnail));
    }
    RequirePart(*this, thumbnailImage, "thumbnailImage").SetSprite(std::move(sprite));
    RequirePart(*this, text, "text").SetText(SpeakerName(node.nameCode));
    height = Height;
}

std::unique_ptr<Platform::Node> ThumbnailCell::CloneSelf() const {
    return std::make_unique<ThumbnailCell>(*this);
}

void ThumbnailCell::OnCloned(const Platform::CloneMap& map) {
    ChatCellView::OnCloned(map);
    // Until this runs, the copied pointers still lead to the source cell's parts.
    thumbnailImage = map.Remap(thumbnailImage);
    text = map.Remap(text);
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
