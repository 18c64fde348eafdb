#pragma once
// A story character's row: name and portrait once the story has unlocked the character
// ("???" and the placeholder before, and no tap). Characters the table marks show their
// statistic as a bar once the player has reached an ending.
#include <cstdint>
#include <memory>
#include <string>

#include "collections/characters/CharacterInfoCellView.h"
#include "platform/ui/Slider.h"

namespace Corvane::UIExtension::CharacterListUIComponentExtension {

class SubCharacterInfoCellView : public CharacterInfoCellView {
public:
    static constexpr const char* ThumbnailAtlas = "Images/Thumbnails";
    static constexpr const char* LockedThumbnail = "default";
    // The bar's label and the number at its end.
    static constexpr std::int32_t StatLabelCode = 7;
    static constexpr std::int32_t StatMaximumCode = 8;

    explicit SubCharacterInfoCellView(std::string name = "SubCharacterInfoCellView")
        : CharacterInfoCellView(std::move(name)) {}
    SubCharacterInfoCellView(const SubCharacterInfoCellView&) = default;

    Platform::Slider* statSlider = nullptr;
    Platform::Text* statText = nullptr;
    Platform::Text* maxText = nullptr;

    void Initialize() override;
    void SetData(int index) override;

    // Whether character `index` shows its statistic now: marked in the table and at least
    // one ending reached.
    static bool ShowsStat(std::int32_t index);
    // The bar at the character's statistic (0 to 100) with its labels, or hidden.
    static void ShowStat(Platform::Slider* slider, Platform::Text* label, Platform::Text* maximum,
                         std::int32_t index, bool shown);

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Corvane::UIExtension::CharacterListUIComponentExtension
