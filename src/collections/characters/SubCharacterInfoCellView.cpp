/*
 * Fills a character's row from the tables and the player's progress. SetData lets the base class
 * fill the row first, then takes either the locked path or the unlocked one, and both call
 * ShowStat to hide or set the bar. A row can be refilled for another character, so each path sets
 * name, portrait, button and bar afresh and leaves nothing of the previous one.
 */
#include "collections/characters/SubCharacterInfoCellView.h"

#include "collections/CollectionTexts.h"
#include "platform/resources/Resources.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UIExtension::CharacterListUIComponentExtension {

namespace {

using UI::CollectionTexts;
using Utility::DataManager;

Platform::SpritePtr ThumbnailOf(const std::string& name) {
    auto atlas = Platform::Resources::LoadAtlas(SubCharacterInfoCellView::ThumbnailAtlas);
    return atlas ? atlas->Sprite(name) : nullptr;
}

}  // namespace

void SubCharacterInfoCellView::Initialize() {
    CharacterInfoCellView::Initialize();
    CollectionTexts::UseDefaultFont(statText);
    CollectionTexts::UseDefaultFont(maxText);
}

// An index without a CharacterList row gives false, and so does a marked character while the clear
// count is still 0.
bool SubCharacterInfoCellView::ShowsStat(std::int32_t index) {
    const ::CharacterList* row = ::Table::CharacterList.Find(index);
    return row && row->showStat && DataManager::ClearCount() > 0;
}

void SubCharacterInfoCellView::ShowStat(Platform::Slider* slider, Platform::Text* label,
                                        Platform::Text* maximum, std::int32_t index, bool shown) {
    if (!slider) return;
    slider->SetActive(shown);
    // A hidden bar keeps its old value and texts; they are written again the next time it is
    // shown.
    if (!shown) return;
    slider->SetRange(0, 100);
    slider->SetValueWithoutNotify(static_cast<float>(DataManager::GetCharacterStat(index)));
    if (label) label->SetText(CollectionTexts::UiString(StatLabelCode));
    if (maximum) maximum->SetText(CollectionTexts::UiString(StatMaximumCode));
}

void SubCharacterInfoCellView::SetData(int index) {
    CharacterInfoCellView::SetData(index);
    if (!DataManager::GetCharacterState(index)) {
        if (nameText) nameText->SetText("???");
        ShowStat(statSlider, statText, maxText, index, false);
        if (thumbnail) thumbnail->SetSprite(ThumbnailOf(LockedThumbnail));
        if (button) button->Interactable(false);
        return;
    }
    if (button) button->Interactable(true);
    const Character& character = ::Table::Character[index];
    if (nameText) nameText->SetText(CollectionTexts::UiString(character.nameCode));
    if (thumbnail) {
        // Without a SourceList entry the sprite becomes null, so the portrait of the row's
        // previous character does not stay.
        const ::SourceList* source = ::Table::SourceList.Find(character.profileImageCode);
        thumbnail->SetSprite(source ? ThumbnailOf(source->Image) : nullptr);
    }
    ShowStat(statSlider, statText, maxText, index, ShowsStat(index));
}

std::unique_ptr<Platform::Node> SubCharacterInfoCellView::CloneSelf() const {
    return std::make_unique<SubCharacterInfoCellView>(*this);
}

// The copy constructor copies pointers to the template's own parts; Remap turns them into the
// copy's counterparts, so that filling a copy leaves the template alone.
void SubCharacterInfoCellView::OnCloned(const Platform::CloneMap& map) {
    CharacterInfoCellView::OnCloned(map);
    statSlider = map.Remap(statSlider);
    statText = map.Remap(statText);
    maxText = map.Remap(maxText);
}

}  // namespace Corvane::UIExtension::CharacterListUIComponentExtension
