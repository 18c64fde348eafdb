#pragma once
// A row of the character list: a portrait, a name and a button that opens the character's
// profile. The player's own row and the story characters' rows derive from it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ListCell.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"

namespace Corvane::UIExtension {

class CharacterInfoCellView : public Platform::ListCell {
public:
    explicit CharacterInfoCellView(std::string name = "CharacterInfoCellView")
        : ListCell(std::move(name)) {}
    CharacterInfoCellView(const CharacterInfoCellView&) = default;

    std::int32_t characterId = 0;
    Platform::Image* thumbnail = nullptr;
    Platform::Text* nameText = nullptr;
    Button* button = nullptr;

    // The texts take the default font (called on the templates, so every row has it).
    virtual void Initialize();
    // Fills the row for character `index`.
    virtual void SetData(int index);
    // Opens the profile of the row's character.
    void ShowCharacterInfo();

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
    // A copy of a row starts without the template's listeners: each row wires its own once.
    void WireButton();

private:
    int _buttonListener = 0;
};

}  // namespace Corvane::UIExtension
