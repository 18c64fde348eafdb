#pragma once
// A choice: one button per answer, stacked from the top. A tap disables every button and
// starts the chat view's answer routine with the button's answer index; until then the
// answers pulse gently, inviting the tap.
#include <memory>
#include <string>
#include <vector>

#include "chat/cells/ChatCellView.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "presentation/Button.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

class SelectCell : public ChatCellView {
public:
    // The colour the answers pulse from, and how long one swing takes.
    static constexpr Platform::Color PulseColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr double PulseSeconds = 1.0;

    explicit SelectCell(std::string name = "SelectCell") : ChatCellView(std::move(name)) {}
    SelectCell(const SelectCell&) = default;
    ~SelectCell() override;

    float defaultAnchorPositionX = 0;
    float maxTextWidth = 800;
    float contentPaddingHeight = 32;
    std::vector<Button*> buttons;
    Platform::Vec2 textPadding{96, 56};
    // The answer index each button sends (the layout's binding): 0 and 1 on a two-answer
    // choice, 2 + i for button i of a three- or four-answer choice.
    std::vector<int> selectIndices;

    void Initialize() override;
    void SetData(int index, float& height) override;
    void OnVisibilityChanged() override;

    // Fills button `index` with one answer placed `currentPositionY` below the cell's top;
    // returns the button's height.
    float SetContent(const std::string& content, int index, float currentPositionY);
    // The tap on an answer.
    void OnClick(int selectIndex);

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void WireButtons();
    void StartPulse();
    void StopPulse();
    Button& ButtonAt(int index) const;

    std::vector<int> _clickListeners;
};

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
