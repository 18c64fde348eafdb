/*
 * Gives a list row its character number and a button that opens that character's profile. Rows are
 * cloned from a template and then refilled through SetData, so the wiring has to survive both.
 */
#include "collections/characters/CharacterInfoCellView.h"

#include "collections/CollectionTexts.h"
#include "collections/characters/CharacterInfoUIComponent.h"

namespace Corvane::UIExtension {

void CharacterInfoCellView::Initialize() {
    UI::CollectionTexts::UseDefaultFont(nameText);
}

void CharacterInfoCellView::SetData(int index) {
    characterId = index;
    WireButton();
}

void CharacterInfoCellView::WireButton() {
    // A listener id of 0 means not wired yet, which keeps a refilled row from opening the profile
    // twice. The listener reads characterId at the click, so it follows the latest SetData.
    if (button && _buttonListener == 0)
        _buttonListener = button->onClick.AddListener([this] { ShowCharacterInfo(); });
}

void CharacterInfoCellView::ShowCharacterInfo() {
    UI::CharacterInfoUIComponent::Get().Show(characterId);
}

std::unique_ptr<Platform::Node> CharacterInfoCellView::CloneSelf() const {
    return std::make_unique<CharacterInfoCellView>(*this);
}

void CharacterInfoCellView::OnCloned(const Platform::CloneMap& map) {
    ListCell::OnCloned(map);
    // The copy still points at the template's parts until they are remapped to its own.
    thumbnail = map.Remap(thumbnail);
    nameText = map.Remap(nameText);
    button = map.Remap(button);
    _buttonListener = 0;
}

}  // namespace Corvane::UIExtension
