/*
 * Fills a row of history entries and opens the description of the one tapped. SetData turns the
 * row's first record index into a number, wires the buttons once and passes each entry that has a
 * record to SetContent, which shows it locked or unlocked. Pictures come from one atlas per sprite
 * group, kept in a map shared by the rows. A tap goes through ShowContent to the description
 * panel, using the row's id at that moment.
 */
#include "collections/history/HistoryCellView.h"

#include "collections/CollectionTexts.h"
#include "collections/history/HistoryDescriptionUIComponent.h"
#include "platform/resources/Resources.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UIExtension {

using UI::CollectionTexts;

void HistoryCellView::Initialize() {
    for (const ContentInfo& content : contents) {
        if (content.button) CollectionTexts::UseDefaultFont(content.button->text);
    }
}

void HistoryCellView::SetData(int index) {
    // The index counts records, not rows: index 4 gives id 3004, and a row of three entries then
    // covers 3004, 3005 and 3006.
    id = index + FirstHistoryNumber;
    // A copy of the row starts without the template's listeners; each entry is wired once.
    if (_listeners.size() != contents.size()) {
        _listeners.clear();
        for (std::size_t j = 0; j < contents.size(); ++j) {
            Button* button = contents[j].button;
            // The lambda keeps the entry's position, not its record number, so it stays right when
            // the row is refilled. An entry without a button still adds a 0; otherwise the two
            // sizes would never match and the other buttons would be wired again on each refill.
            _listeners.push_back(button ? button->onClick.AddListener(
                                              [this, j] { ShowContent(static_cast<int>(j)); })
                                        : 0);
        }
    }
    for (std::size_t j = 0; j < contents.size(); ++j) {
        const ContentInfo& content = contents[j];
        const std::int32_t number = id + static_cast<std::int32_t>(j);
        const bool exists = ::Table::History.ContainsKey(number);
        // Set both ways, since a recycled row may have hidden this button for its previous
        // records.
        if (content.button) content.button->SetActive(exists);
        if (exists) SetContent(content, number);
    }
}

Platform::AtlasPtr HistoryCellView::AtlasOf(std::int32_t spriteGroup) {
    auto it = _atlases.find(spriteGroup);
    if (it != _atlases.end()) return it->second;
    Platform::AtlasPtr atlas =
        Platform::Resources::LoadAtlas("Images/History" + std::to_string(spriteGroup));
    // Whatever the load returned is stored, a null too, so a group is loaded once and later calls
    // take the first branch.
    _atlases[spriteGroup] = atlas;
    return atlas;
}

void HistoryCellView::SetContent(ContentInfo target, int index) {
    const History& record = ::Table::History[index];
    Platform::AtlasPtr atlas = AtlasOf(record.spriteGroup);
    Platform::Text* label = target.button ? target.button->text : nullptr;
    if (!Utility::DataManager::GetHistoryState(index)) {
        if (target.image) target.image->SetSprite(Platform::Resources::LoadSprite(LockedPicture));
        if (label) label->SetText("???");
        if (target.button) target.button->Interactable(false);
        return;
    }
    if (target.image) {
        target.image->SetColor(Platform::Color::White());
        Platform::SpritePtr picture = atlas ? atlas->Sprite(record.imageCode) : nullptr;
        target.image->SetSprite(picture);
        // The size depends on the picture's proportions and the button's width, so without either
        // the image keeps its present size.
        if (picture && target.button) {
            target.image->SetSize(ResizeImage(
                {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())},
                target.button->Width()));
        }
    }
    if (label) label->SetText(CollectionTexts::UiString(index));
    if (target.button) target.button->Interactable(true);
}

// The shorter side becomes target and the longer one grows in proportion, so the square is
// covered. With target 100, 400x200 gives 200x100 and 200x400 gives 100x200. A zero or negative
// side gives the plain square and avoids dividing by zero.
Platform::Vec2 HistoryCellView::ResizeImage(Platform::Vec2 spriteSize, float target) {
    const float w = spriteSize.x;
    const float h = spriteSize.y;
    if (w <= 0 || h <= 0) return {target, target};
    if (w < h) return {target, h * target / w};
    return {w * target / h, target};
}

// The index is the position in the row: entry 1 of a row with id 3004 opens record 3005.
void HistoryCellView::ShowContent(int index) {
    HistoryDescriptionUIComponent::Get().Show(id + index);
}

std::unique_ptr<Platform::Node> HistoryCellView::CloneSelf() const {
    return std::make_unique<HistoryCellView>(*this);
}

void HistoryCellView::OnCloned(const Platform::CloneMap& map) {
    ListCell::OnCloned(map);
    for (ContentInfo& content : contents) {
        content.button = map.Remap(content.button);
        content.image = map.Remap(content.image);
    }
    // With the list empty, its size differs from that of contents, which makes the copy's next
    // SetData wire its own buttons.
    _listeners.clear();
}

}  // namespace Corvane::UIExtension
