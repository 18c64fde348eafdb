/*
 * Draws one route's picture on the map and opens that route's play history when it is tapped. It
 * reuses the base class's button wiring: the listener added in ChapterTitleCell::Initialize calls
 * the virtual ShowHistory, which arrives at the override here. SetData goes past ChapterTitleCell
 * to TitleCell and sets frame, picture and cover itself.
 */
#include "collections/timeline/HistoryCell.h"

#include "chat/ChatScreens.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UIExtension::TimelineUIComponentExtension {

void HistoryCell::Initialize(int index) {
    ChapterTitleCell::Initialize(index);
    if (frame) frame->SetSprite(TimelineSprite("frameA"));
    if (block) block->SetSprite(TimelineSprite("historyBlockA"));
}

void HistoryCell::SetData() {
    // The chapter title's lines and button rules are not this cell's: it keeps the title text
    // and opens its history from its picture.
    TitleCell::SetData();
    const Timeline& record = Record();
    if (frame) {
        // Only the first route counts, the same one whose history ShowHistory opens; the empty
        // test guards the index.
        const bool updated =
            !record.routeId.empty() && Utility::DataManager::GetRouteUpdateState(record.routeId[0]);
        frame->SetColor(updated ? frameColorHighlighted : frameColorNormal);
    }
    const bool cleared = IsRouteCleared(id);
    if (showHistoryButton) {
        showHistoryButton->Interactable(cleared);
        // The record's picture is put on only once the route is cleared; before that the button
        // keeps the sprite it has.
        if (cleared) showHistoryButton->SetSprite(TimelineSprite(record.sprite));
    }
    if (block) block->SetActive(!cleared);
}

void HistoryCell::ShowHistory() {
    if (!UI::IGameScreen::Get().Interactable()) return;
    if (frame) frame->SetActive(false);
    ChapterTitleCell::ShowHistory();
}

std::unique_ptr<Platform::Node> HistoryCell::CloneSelf() const {
    return std::make_unique<HistoryCell>(*this);
}

// The base call remaps the button and resets its listener id, which leaves only the two images
// added by this class.
void HistoryCell::OnCloned(const Platform::CloneMap& map) {
    ChapterTitleCell::OnCloned(map);
    frame = map.Remap(frame);
    block = map.Remap(block);
}

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension
