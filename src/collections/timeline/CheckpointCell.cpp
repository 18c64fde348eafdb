/*
 * Shows a checkpoint's picture with its frame and covers, and restarts the story from it once the
 * player confirms. Initialize picks the sprites by cell type and wires the button; SetData sets
 * covers, frame colour and the button's state from the routes. A tap goes from TransitToCheckpoint
 * to a two-button popup, and its confirm button leads to RestartAt, which runs the steps of
 * RestartWrites in order and then moves to the game screen.
 */
#include "collections/timeline/CheckpointCell.h"

#include "chat/ChatScreens.h"
#include "chat/ChatUIComponent.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "collections/CollectionTexts.h"
#include "collections/ICollectionHost.h"
#include "collections/timeline/TimelineUIComponent.h"
#include "presentation/PopupMessageUtility.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UIExtension::TimelineUIComponentExtension {

namespace {

using CellType = UI::TimelineUIComponent::CellType;
using UI::CollectionTexts;
using Utility::DataManager;

// A plain cast with no range check; a number that matches no checkpoint kind ends in the default
// branch of the switches below.
CellType TypeOf(const Timeline& record) {
    return static_cast<CellType>(record.cellType);
}

}  // namespace

void CheckpointCell::Initialize(int index) {
    TimelineCell::Initialize(index);
    // Skips parts the cell does not have, so a kind with a single cover can leave blockB null.
    auto set = [](Platform::Image* image, const char* sprite) {
        if (image) image->SetSprite(TimelineSprite(sprite));
    };
    switch (TypeOf(Record())) {
        case CellType::CheckpointA:
            set(frame, "frameA");
            set(blockA, "historyBlockA");
            break;
        case CellType::CheckpointB:
            set(frame, "frameB");
            set(blockA, "historyBlockB1");
            set(blockB, "historyBlockB2");
            break;
        case CellType::CheckpointC:
            set(frame, "frameC");
            set(blockA, "historyBlockA");
            break;
        default:
            break;
    }
    // The stored id keeps a repeated Initialize from adding a second listener, with which one tap
    // would run TransitToCheckpoint twice.
    if (button && _buttonListener == 0)
        _buttonListener = button->onClick.AddListener([this] { TransitToCheckpoint(); });
}

void CheckpointCell::SetData() {
    TimelineCell::SetData();
    const Timeline& record = Record();
    const bool cleared = IsRouteCleared(id);
    if (button) {
        button->SetSprite(TimelineSprite(record.sprite));
        button->Interactable(cleared);
    }
    if (frame) frame->SetColor(IsRouteUpdated() ? frameColorHighlighted : frameColorNormal);
    auto show = [](Platform::Image* block, bool shown) {
        if (block) block->SetActive(shown);
    };
    switch (TypeOf(record)) {
        case CellType::CheckpointA:
        case CellType::CheckpointC:
            show(blockA, !cleared);
            break;
        case CellType::CheckpointB:
            if (record.separatedCell) {
                // Each half opens with its own route; either one opens the button.
                const auto reached = [&record](std::size_t half) {
                    // The size test comes first so that a record with a single route is not read
                    // past its end: reached(1) is then false and blockB stays covered.
                    return half < record.routeId.size() &&
                           DataManager::GetRouteState(record.routeId[half]);
                };
                show(blockA, !reached(0));
                show(blockB, !reached(1));
            } else {
                // Halves that are not separate share one state, so both covers go together as soon
                // as the cell counts as cleared.
                show(blockA, !cleared);
                show(blockB, !cleared);
            }
            break;
        default:
            break;
    }
}

bool CheckpointCell::IsRouteUpdated() {
    for (std::int32_t route : Record().routeId) {
        if (DataManager::GetRouteUpdateState(route)) return true;
    }
    return false;
}

void CheckpointCell::TransitToCheckpoint() {
    if (!UI::IGameScreen::Get().Interactable()) return;
    if (frame) frame->SetActive(false);
    Utility::PopupMessage* popup = Utility::PopupMessageUtility::Get().CreateMessage(
        Utility::PopupMessageUtility::MessageType::TwoButton);
    if (!popup) return;
    // The popup's callbacks run later, when the popup may already be gone, so they hold a handle
    // and look it up again instead of keeping the raw pointer.
    const Platform::NodeHandle handle(popup);
    _question = handle;
    // Copied out now, so that the callbacks capture the id by value and do not depend on this
    // cell.
    const std::int32_t chatId = Record().id;
    auto open = [handle]() -> Utility::PopupMessage* {
        auto* shown = handle.Get<Utility::PopupMessage>();
        return shown && !shown->IsDestroyed() ? shown : nullptr;
    };
    popup->SetupElement(
        CollectionTexts::UiString(RestartQuestionCode), CollectionTexts::UiString(ConfirmCode),
        [open, chatId] {
            Utility::PopupMessage* shown = open();
            // A confirmation that no longer finds its popup restarts nothing.
            if (!shown) return;
            shown->Dispose();
            RestartAt(chatId);
        },
        CollectionTexts::UiString(CancelCode),
        [open] {
            if (Utility::PopupMessage* shown = open()) shown->Dispose();
        });
}

Utility::PopupMessage* CheckpointCell::RestartQuestion() const {
    auto* shown = _question.Get<Utility::PopupMessage>();
    return shown && !shown->IsDestroyed() ? shown : nullptr;
}

// Returns the steps without running them; nothing is saved until the caller invokes each one,
// front to back. The third step only sets the state in memory, and has to precede the autosave
// step so that the save holds the new start and not the old progress.
std::vector<std::function<void()>> CheckpointCell::RestartWrites(std::int32_t chatId) {
    return {
        // The music fades and is no longer the one to resume with.
        [] { Utility::GlobalSoundComponent::Get().StopBackgroundMusic(true, false); },
        [] { DataManager::SaveChatData(std::nullopt, -1); },
        [chatId] {
            DataManager::Id = chatId;
            DataManager::ResetCharactersStat();
            DataManager::ResetEventLog();
        },
        [] { DataManager::SaveGameData(DataManager::SaveType::AutoSave); },
    };
}

void CheckpointCell::RestartAt(std::int32_t chatId) {
    UI::IGameScreen& game = UI::IGameScreen::Get();
    // Taps are refused before anything changes; TransitToCheckpoint makes the same check, so no
    // second restart question can open during the change.
    game.SetInteractable(false);
    // Stopped ahead of the writes, so that no running story routine changes the state between two
    // of them.
    UI::ChatUIComponent::Get().Runner().StopAll();
    for (const auto& write : RestartWrites(chatId)) write();
    // Losing focus or quitting during the change must not write the old game over the new one.
    game.SetAutoSaveEnabled(false);
    UI::ICollectionHost::Get().MoveToGameUI(false);
}

std::unique_ptr<Platform::Node> CheckpointCell::CloneSelf() const {
    return std::make_unique<CheckpointCell>(*this);
}

// The copy starts with the template's pointers, and each is turned to the matching part of the
// copy. With the listener id back at 0, the next Initialize wires the copy's own button to the
// copy.
void CheckpointCell::OnCloned(const Platform::CloneMap& map) {
    TimelineCell::OnCloned(map);
    button = map.Remap(button);
    blockA = map.Remap(blockA);
    blockB = map.Remap(blockB);
    frame = map.Remap(frame);
    _buttonListener = 0;
}

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension
