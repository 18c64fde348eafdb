/*
 * Fills a chapter's title cell from its timeline record and wires the button that leads to the
 * play history. Initialize sets what does not change with progress (label, font, listener), while
 * SetData applies what does: the title text and whether the button shows and reacts. The listener
 * calls the virtual ShowHistory, so a derived cell can change what a tap does.
 */
#include "collections/timeline/ChapterTitleCell.h"

#include "collections/CollectionTexts.h"
#include "collections/timeline/PlayHistoryUIComponent.h"
#include "tables/Table.h"

namespace Corvane::UIExtension::TimelineUIComponentExtension {

using UI::CollectionTexts;

void ChapterTitleCell::Initialize(int index) {
    TitleCell::Initialize(index);
    if (!showHistoryButton) return;
    if (Platform::Text* label = showHistoryButton->text) {
        CollectionTexts::UseDefaultFont(label);
        label->SetText(CollectionTexts::UiString(HistoryButtonCode));
    }
    // Wired once: the cell lives as long as the game screen and is initialised at every set-up.
    if (_historyListener == 0)
        _historyListener = showHistoryButton->onClick.AddListener([this] { ShowHistory(); });
}

void ChapterTitleCell::SetData() {
    TitleCell::SetData();
    const Timeline& record = Record();
    const std::string chapter = CollectionTexts::UiString(record.chapterCode);
    const bool cleared = IsRouteCleared(id);
    if (showHistoryButton) {
        showHistoryButton->Interactable(cleared);
        // Two conditions: a cleared chapter 7 still hides the button, and an uncleared chapter
        // hides it whatever its number.
        showHistoryButton->SetActive(cleared && record.chapterId != LastChapter);
    }
    if (text) {
        text->SetText(cleared ? chapter + "\n" + CollectionTexts::UiString(record.titleCode)
                              : chapter + "\n???");
    }
}

void ChapterTitleCell::ShowHistory() {
    const Timeline& record = Record();
    // A record without routes has no routeId[0] to read, so the tap does nothing.
    if (record.routeId.empty()) return;
    UI::PlayHistoryUIComponent::Get().Show(record.routeId[0], record.chapterId);
}

std::unique_ptr<Platform::Node> ChapterTitleCell::CloneSelf() const {
    return std::make_unique<ChapterTitleCell>(*this);
}

void ChapterTitleCell::OnCloned(const Platform::CloneMap& map) {
    TitleCell::OnCloned(map);
    // The defaulted copy constructor copied the template's pointer; without the remap the copy
    // would drive the template's button.
    showHistoryButton = map.Remap(showHistoryButton);
    // The copy's button carries no listener of the template's.
    _historyListener = 0;
}

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension
