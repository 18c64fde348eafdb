#pragma once
// The player's own row at the top of the character list: the protagonist's name, the title
// the player wears (an achievement's title) with its picture, and a button that leads to the
// achievement tab to choose one. It shows whatever the character's unlock state.
#include <cstdint>
#include <memory>
#include <string>

#include "collections/characters/CharacterInfoCellView.h"

namespace Corvane::UIExtension::CharacterListUIComponentExtension {

class MainCharacterInfoCellView : public CharacterInfoCellView {
public:
    static constexpr const char* TitlePictureFolder = "Images/Achievement_ExclusiveThumbnail/";
    static constexpr const char* NoTitlePicture = "achievement_0_exclusiveThumbnail";
    // "Title" on the set-title button, and the question with its two buttons.
    static constexpr std::int32_t SetTitleCode = 6;
    static constexpr std::int32_t TitleQuestionCode = 17;
    static constexpr std::int32_t YesCode = 24;
    static constexpr std::int32_t NoCode = 25;

    explicit MainCharacterInfoCellView(std::string name = "MainCharacterInfoCellView")
        : CharacterInfoCellView(std::move(name)) {}
    MainCharacterInfoCellView(const MainCharacterInfoCellView&) = default;

    Platform::Text* titleText = nullptr;
    Platform::Text* setTitleText = nullptr;
    // The button whose label is setTitleText.
    Button* setTitleButton = nullptr;

    void Initialize() override;
    void SetData(int index) override;
    // Asks whether to choose a title, and goes to the achievement tab when the player agrees.
    void SwitchToAchievementTab();

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    int _setTitleListener = 0;
};

}  // namespace Corvane::UIExtension::CharacterListUIComponentExtension
