/*
 * Shows one achievement in a recycled list cell and lets the player wear it as a title. SetData
 * looks the record up by position and keeps its number in id, which is then the key for the unlock
 * state, the title text and the player's title. A tap runs OnClick, which opens a two-button
 * question; confirming stores the title and opens a one-button notice. The popups outlive the call
 * that made them, so their callbacks reach them through node handles.
 */
#include "collections/history/AchievementCellView.h"

#include "collections/CollectionTexts.h"
#include "platform/resources/Resources.h"
#include "presentation/PopupMessageUtility.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UIExtension {

namespace {

using UI::CollectionTexts;
using Utility::PopupMessage;
using Utility::PopupMessageUtility;

// Gives null once the popup is gone or marked destroyed, so a late callback does nothing.
PopupMessage* OpenPopup(const Platform::NodeHandle& handle) {
    auto* popup = handle.Get<PopupMessage>();
    return popup && !popup->IsDestroyed() ? popup : nullptr;
}

}  // namespace

void AchievementCellView::Initialize() {
    CollectionTexts::UseDefaultFont(title);
}

void AchievementCellView::SetData(int index) {
    const Achievement& record = ::Table::Achievement.ElementAt(static_cast<std::size_t>(index));
    id = record.num;
    // SetData runs again on each refill, and a second listener would open two questions for one
    // tap. The listener reads id when tapped, so it needs no rewiring.
    if (button && _clickListener == 0)
        _clickListener = button->onClick.AddListener([this] { OnClick(); });
    const bool unlocked = Utility::DataManager::GetAchievementState(id);
    if (image) {
        image->SetSprite(Platform::Resources::LoadSprite(unlocked ? PictureFolder + record.imageCode
                                                                  : std::string(LockedPicture)));
    }
    // Two question marks here, where a locked history entry shows three.
    if (title) title->SetText(unlocked ? CollectionTexts::UiString(id) : std::string("??"));
    if (button) button->Interactable(unlocked);
}

void AchievementCellView::OnClick() {
    PopupMessage* question =
        PopupMessageUtility::Get().CreateMessage(PopupMessageUtility::MessageType::TwoButton);
    if (!question) return;
    const Platform::NodeHandle handle(question);
    // Copied now, because the cell may be refilled with another achievement while the question is
    // open.
    const std::int32_t chosen = id;
    question->SetupElement(
        CollectionTexts::UiString(TitleQuestionCode), CollectionTexts::UiString(ConfirmCode),
        [handle, chosen] {
            PopupMessage* open = OpenPopup(handle);
            if (!open) return;
            Utility::DataManager::SetPlayerTitleId(chosen);
            // The title is already stored here; if no notice can be made, only the message is
            // skipped and the question still closes below.
            if (PopupMessage* done = PopupMessageUtility::Get().CreateMessage(
                    PopupMessageUtility::MessageType::OneButton)) {
                const Platform::NodeHandle doneHandle(done);
                done->SetupElement(CollectionTexts::UiString(TitleChangedCode),
                                   CollectionTexts::UiString(ConfirmCode), [doneHandle] {
                                       if (PopupMessage* shown = OpenPopup(doneHandle))
                                           shown->Dispose();
                                   });
            }
            open->Dispose();
        },
        CollectionTexts::UiString(CancelCode),
        [handle] {
            if (PopupMessage* open = OpenPopup(handle)) open->Dispose();
        });
}

std::unique_ptr<Platform::Node> AchievementCellView::CloneSelf() const {
    return std::make_unique<AchievementCellView>(*this);
}

void AchievementCellView::OnCloned(const Platform::CloneMap& map) {
    ListCell::OnCloned(map);
    image = map.Remap(image);
    title = map.Remap(title);
    button = map.Remap(button);
    // The copied number belongs to the template's listener. Zero makes the copy's first SetData
    // wire its own button.
    _clickListener = 0;
}

}  // namespace Corvane::UIExtension
