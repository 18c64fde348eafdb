#pragma once
// An achievement in the list: its picture and title once unlocked ("??" and the placeholder
// before). Tapping an unlocked one offers to wear it as the player's title, which picks the
// player's picture in the character list.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ListCell.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"

namespace Corvane::UIExtension {

class AchievementCellView : public Platform::ListCell {
public:
    static constexpr const char* PictureFolder = "Images/Achievement/";
    static constexpr const char* LockedPicture = "Images/collectibleDefault";
    // The question, its buttons, and what is said once the title is changed.
    static constexpr std::int32_t TitleQuestionCode = 17;
    static constexpr std::int32_t ConfirmCode = 22;
    static constexpr std::int32_t CancelCode = 23;
    static constexpr std::int32_t TitleChangedCode = 26;

    explicit AchievementCellView(std::string name = "AchievementCellView")
        : ListCell(std::move(name)) {}
    AchievementCellView(const AchievementCellView&) = default;

    // The achievement's number.
    std::int32_t id = 0;
    Platform::Image* image = nullptr;
    Platform::Text* title = nullptr;
    Button* button = nullptr;

    void Initialize();
    // Fills the cell for the `index`-th Achievement record.
    void SetData(int index);
    // Asks whether to wear the achievement as the title, and does when confirmed.
    void OnClick();

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    int _clickListener = 0;
};

}  // namespace Corvane::UIExtension
