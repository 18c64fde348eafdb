/*
 * Fills the player's own row with name, chosen title and a picture that depends on the title, and
 * offers the way to the achievement tab where a title is picked. SetData reads the current title
 * each time, so a refilled row shows a changed one. The title button doesn't switch tabs at once:
 * it opens a two-button question, and only the yes answer moves the game screen.
 */
#include "collections/characters/MainCharacterInfoCellView.h"

#include "collections/CollectionTexts.h"
#include "collections/ICollectionHost.h"
#include "platform/resources/Resources.h"
#include "presentation/PopupMessageUtility.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UIExtension::CharacterListUIComponentExtension {

namespace {

using UI::CollectionTexts;
using Utility::PopupMessage;
using Utility::PopupMessageUtility;

}  // namespace

void MainCharacterInfoCellView::Initialize() {
    CharacterInfoCellView::Initialize();
    CollectionTexts::UseDefaultFont(titleText);
    CollectionTexts::UseDefaultFont(setTitleText);
}

void MainCharacterInfoCellView::SetData(int index) {
    CharacterInfoCellView::SetData(index);
    // As with the profile button, 0 means not wired, so refilling the row doesn't stack a second
    // question on the same tap.
    if (setTitleButton && _setTitleListener == 0)
        _setTitleListener =
            setTitleButton->onClick.AddListener([this] { SwitchToAchievementTab(); });
    // A title whose achievement the tables no longer have (an older save) reads as none,
    // rather than leaving the whole list unshown.
    const std::int32_t title = Utility::DataManager::PlayerTitleId();
    // Id 0 stands for no title and skips the lookup. Both cases without an achievement end in a
    // null pointer, which the title text and the picture below treat alike.
    const Achievement* achievement = title != 0 ? ::Table::Achievement.Find(title) : nullptr;
    if (titleText)
        titleText->SetText(achievement ? CollectionTexts::UiString(title) : std::string());
    if (nameText) {
        const Character* character = ::Table::Character.Find(index);
        nameText->SetText(character ? CollectionTexts::UiString(character->nameCode)
                                    : std::string());
    }
    if (setTitleText) setTitleText->SetText(CollectionTexts::UiString(SetTitleCode));
    if (thumbnail) {
        // The picture belongs to the title's achievement, and NoTitlePicture takes its place when
        // there is none. Either name is appended to the same folder path.
        const std::string picture = achievement ? achievement->exclusiveThumbnail : NoTitlePicture;
        thumbnail->SetSprite(Platform::Resources::LoadSprite(TitlePictureFolder + picture));
    }
}

void MainCharacterInfoCellView::SwitchToAchievementTab() {
    PopupMessage* question =
        PopupMessageUtility::Get().CreateMessage(PopupMessageUtility::MessageType::TwoButton);
    if (!question) return;
    // The answers arrive after this method has returned, when the popup may already be gone. The
    // callbacks therefore hold a handle and look the popup up again at the tap.
    const Platform::NodeHandle handle(question);
    // Gives null for a popup that is gone or marked destroyed, which makes a late or repeated
    // answer do nothing.
    auto open = [handle]() -> PopupMessage* {
        auto* popup = handle.Get<PopupMessage>();
        return popup && !popup->IsDestroyed() ? popup : nullptr;
    };
    question->SetupElement(
        CollectionTexts::UiString(TitleQuestionCode), CollectionTexts::UiString(YesCode),
        [open] {
            PopupMessage* shown = open();
            if (!shown) return;
            // The tab switch is asked for while the question is still open, and the question is
            // then closed whether or not the game screen took the request.
            UI::ICollectionHost::Get().SwitchTabView(UI::ICollectionHost::AchievementTab);
            shown->Dispose();
        },
        CollectionTexts::UiString(NoCode),
        [open] {
            if (PopupMessage* shown = open()) shown->Dispose();
        });
}

std::unique_ptr<Platform::Node> MainCharacterInfoCellView::CloneSelf() const {
    return std::make_unique<MainCharacterInfoCellView>(*this);
}

void MainCharacterInfoCellView::OnCloned(const Platform::CloneMap& map) {
    // The base class remaps the parts it declares, so only the three added here are left to do.
    CharacterInfoCellView::OnCloned(map);
    titleText = map.Remap(titleText);
    setTitleText = map.Remap(setTitleText);
    setTitleButton = map.Remap(setTitleButton);
    // The copied id belongs to the template's listener. Reset to 0, it lets the new row's first
    // SetData attach a listener that captures the new row.
    _setTitleListener = 0;
}

}  // namespace Corvane::UIExtension::CharacterListUIComponentExtension
