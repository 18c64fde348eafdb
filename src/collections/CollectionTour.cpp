/*
 * Reads the collection tabs out as plain entries and restarts play from a checkpoint without a
 * player's tap. The timeline is read from its spawned cells, so that tab must have built them
 * first, while the history, achievement and character entries are put together from the tables and
 * the saved state in DataManager. The restart goes through the same cell, button and popup as a
 * tap would, and it stops with a reason at the first step that can't be taken.
 */
#include "collections/CollectionTour.h"

#include "chat/ChatScreens.h"
#include "collections/CollectionTexts.h"
#include "collections/ICollectionHost.h"
#include "collections/characters/SubCharacterInfoCellView.h"
#include "collections/timeline/CheckpointCell.h"
#include "collections/timeline/HistoryCell.h"
#include "collections/timeline/TimelineUIComponent.h"
#include "presentation/PopupMessage.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UI {

namespace {

using UIExtension::CharacterListUIComponentExtension::SubCharacterInfoCellView;
using UIExtension::TimelineUIComponentExtension::CheckpointCell;
using UIExtension::TimelineUIComponentExtension::HistoryCell;
using UIExtension::TimelineUIComponentExtension::TitleCell;
using Utility::DataManager;

// Being locked outranks the highlight: a cell that is closed and highlighted reads "locked", and
// only an open one can read "new".
std::string StateOf(bool open, bool highlighted) {
    if (!open) return "locked";
    return highlighted ? "new" : "open";
}

// The state is taken from what the cell displays, its button and frame colour, and not from the
// saved data. A cell of any other kind than the three below keeps the initial "open" and an empty
// text.
std::vector<CollectionTour::Entry> TimelineEntries() {
    std::vector<CollectionTour::Entry> entries;
    for (TimelineUIComponent::TimelineCell* cell : TimelineUIComponent::Get().spawnedCells) {
        CollectionTour::Entry entry{std::to_string(cell->id), "open", {}};
        if (auto* checkpoint = dynamic_cast<CheckpointCell*>(cell)) {
            entry.state = StateOf(checkpoint->button->Interactable(),
                                  checkpoint->frame->Color() == checkpoint->frameColorHighlighted);
            entry.text = cell->Record().sprite;
            // A separated checkpoint has two halves, each covered by its own block, and an active
            // block means that half is locked. With blockA hidden and blockB active, the sprite
            // name is followed by " (halves: open, locked)".
            if (checkpoint->blockB && cell->Record().separatedCell) {
                entry.text += std::string(" (halves: ") +
                              (checkpoint->blockA->ActiveSelf() ? "locked" : "open") + ", " +
                              (checkpoint->blockB->ActiveSelf() ? "locked" : "open") + ")";
            }
        } else if (auto* history = dynamic_cast<HistoryCell*>(cell)) {
            entry.state = StateOf(history->showHistoryButton->Interactable(),
                                  history->frame->Color() == history->frameColorHighlighted);
            entry.text = history->text ? history->text->String() : std::string();
        } else if (auto* title = dynamic_cast<TitleCell*>(cell)) {
            // A title has no button or highlight to read, so its state comes from whether the
            // route with the cell's id is cleared, and it can never be "new".
            entry.state = cell->IsRouteCleared(cell->id) ? "open" : "locked";
            entry.text = title->text ? title->text->String() : std::string();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

std::optional<std::int32_t> CollectionTour::TabOf(std::string_view name) {
    if (name == "timeline") return ICollectionHost::TimelineTab;
    if (name == "history") return ICollectionHost::HistoryTab;
    if (name == "achievements") return ICollectionHost::AchievementTab;
    if (name == "characters") return ICollectionHost::CharacterListTab;
    return std::nullopt;
}

// Entries outside the timeline are either "open" or "locked", never "new". A number without a case
// here, such as the chat tab's, gives an empty list and not an error.
std::vector<CollectionTour::Entry> CollectionTour::ShownEntries(std::int32_t tabUIType) {
    std::vector<Entry> entries;
    switch (tabUIType) {
        case ICollectionHost::TimelineTab:
            return TimelineEntries();
        case ICollectionHost::HistoryTab:
            for (const History& record : ::Table::History) {
                const bool open = DataManager::GetHistoryState(record.num);
                // The record number doubles as the code of its UI string. The string is looked up
                // only for an open record, so a locked one gives away nothing but its number.
                entries.push_back({std::to_string(record.num), open ? "open" : "locked",
                                   open ? CollectionTexts::UiString(record.num) : "???"});
            }
            break;
        case ICollectionHost::AchievementTab:
            for (const Achievement& record : ::Table::Achievement) {
                const bool open = DataManager::GetAchievementState(record.num);
                // Same scheme as the history, but the placeholder for a locked achievement has two
                // question marks, not three.
                entries.push_back({std::to_string(record.num), open ? "open" : "locked",
                                   open ? CollectionTexts::UiString(record.num) : "??"});
            }
            break;
        case ICollectionHost::CharacterListTab:
            for (const ::CharacterList& row : ::Table::CharacterList) {
                const Character* character = ::Table::Character.Find(row.num);
                const std::string name =
                    character ? CollectionTexts::UiString(character->nameCode) : "";
                // The player's own row is open without a look at the unlock state. Title id 0
                // means no title is chosen, and the entry is then the name alone, without a second
                // line.
                if (row.isMainCharacter) {
                    const std::int32_t title = DataManager::PlayerTitleId();
                    entries.push_back(
                        {std::to_string(row.num), "open",
                         title != 0 ? name + "\n" + CollectionTexts::UiString(title) : name});
                    continue;
                }
                if (!DataManager::GetCharacterState(row.num)) {
                    entries.push_back({std::to_string(row.num), "locked", "???"});
                    continue;
                }
                std::string text = name;
                // The statistic line is added under the same ShowsStat rule that the profile panel
                // uses, so the transcript has no number for a character whose bar is hidden there.
                if (SubCharacterInfoCellView::ShowsStat(row.num))
                    text += "\n" +
                            CollectionTexts::UiString(SubCharacterInfoCellView::StatLabelCode) +
                            " " + std::to_string(DataManager::GetCharacterStat(row.num));
                entries.push_back({std::to_string(row.num), "open", text});
            }
            break;
        default:
            break;
    }
    return entries;
}

// The checks run from the record to the screen. The cast gives null both for a null cell and for a
// cell of another kind, so the two share the first answer. The cell's button and the game screen
// are tested before TransitToCheckpoint because this call doesn't pass through the button's own
// click.
std::string CollectionTour::RestartFromCheckpoint(std::int32_t record) {
    auto* cell = dynamic_cast<CheckpointCell*>(TimelineUIComponent::Get().CellOf(record));
    if (!cell) return "timeline record " + std::to_string(record) + " is not a checkpoint";
    if (!cell->button->Interactable())
        return "the checkpoint of timeline record " + std::to_string(record) + " is locked";
    if (!IGameScreen::Get().Interactable()) return "the game screen takes no taps now";
    cell->TransitToCheckpoint();
    Utility::PopupMessage* question = cell->RestartQuestion();
    if (!question || question->buttons.empty()) return "the restart question did not open";
    // The first button is taken as the one that confirms, so the order of buttons in the restart
    // question matters here.
    question->buttons[0]->onClick.Invoke();
    return {};
}

}  // namespace Corvane::UI
