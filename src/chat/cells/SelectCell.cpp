/*
 * Lays out a choice's answers on buttons, lets them pulse while the cell is active, and passes the
 * tapped one to the chat view. SetData splits the text and stacks the buttons through SetContent;
 * the listeners set up by WireButtons lead to OnClick. Buttons, answer indices and listener ids
 * are matched by position, so the lists must keep the same order.
 */
#include "chat/cells/SelectCell.h"

#include <algorithm>
#include <memory>

#include "chat/ChatUIComponent.h"
#include "chat/cells/ChatCellParts.h"
#include "chat/cells/ChatText.h"
#include "platform/core/Errors.h"
#include "presentation/CommonData.h"
#include "presentation/TweenAccess.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

// The pulse has no end of its own and its setter holds a plain pointer to the image, so it must be
// stopped before the buttons go.
SelectCell::~SelectCell() {
    StopPulse();
}

void SelectCell::Initialize() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button& button = ButtonAt(static_cast<int>(i));
        RequirePart(button, button.text, "text").SetFont(Utility::CommonData::defaultFont);
    }
    WireButtons();
}

void SelectCell::SetData(int index, float& height) {
    ChatCellView::SetData(index, height);
    const std::vector<std::string> answers = SplitAnswers(ChatTextOf(index));
    float y = contentPaddingHeight * 0.5f;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // SetContent gets y as it was before this sum. With padding 32 and two buttons 100 high,
        // the tops lie at 16 and 132 and the cell is 248 high. An answer without a button makes
        // ButtonAt throw.
        y = y + contentPaddingHeight * 0.5f + SetContent(answers[i], static_cast<int>(i), y);
    }
    height = y;
}

float SelectCell::SetContent(const std::string& content, int index, float currentPositionY) {
    Button& button = ButtonAt(index);
    Platform::Text& label = RequirePart(button, button.text, "text");
    label.SetText(content);
    label.SetSize({maxTextWidth, 0});
    const float width = std::min(label.PreferredWidth(), maxTextWidth);
    const float textHeight = label.PreferredHeightAt(width);
    label.SetSize({width, textHeight});

    const Platform::Vec2 background{width + textPadding.x, textHeight + textPadding.y};
    Platform::Graphic* target = button.TargetGraphic();
    target->SetSize(background);
    // Taps land on the button's own rectangle: it covers the background it colours.
    if (target != &button) button.SetSize(background);
    const float buttonHeight = button.Height();
    // Up is positive, so the offset is negative, and half the height is added to place the button
    // by its centre: height 100 at 16 gives -66.
    button.SetAnchoredPosition({defaultAnchorPositionX, -(buttonHeight * 0.5f + currentPositionY)});
    // OnClick disabled the buttons, and a cell that is filled again must accept taps.
    button.Interactable(true);
    return buttonHeight;
}

void SelectCell::OnClick(int selectIndex) {
    // All buttons are disabled before the routine starts, so a second tap cannot answer the same
    // choice again.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        ButtonAt(static_cast<int>(i)).Interactable(false);
    // The answer is taken: the invitation ends with it.
    StopPulse();
    UI::ChatUIComponent& chat = UI::ChatUIComponent::Get();
    chat.Runner().Start(chat.ContinueToNextId(selectIndex));
}

void SelectCell::OnVisibilityChanged() {
    if (ActiveSelf()) {
        StartPulse();
    } else {
        StopPulse();
    }
}

void SelectCell::StartPulse() {
    Platform::TweenManager* tweens = CurrentTweensOrNull();
    if (!tweens) return;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button& button = ButtonAt(static_cast<int>(i));
        Platform::Graphic* image = button.TargetGraphic();
        // Ends what is still running on this image, so a repeated start does not leave two swings
        // setting one colour.
        tweens->Kill(image, true);
        image->SetColor(PulseColor);
        // The swing is tweened as a fraction from the pulse colour, not as the colour itself:
        // the button's own press feedback may still be moving the colour when the pulse starts,
        // and the pulse must swing from its own colour, not from wherever that left it.
        auto fraction = std::make_shared<float>(0.0f);
        const Platform::Color from = PulseColor;
        const Platform::Color to = button.colorOnNormal;
        tweens
            ->To(
                image, [fraction] { return *fraction; },
                [fraction, image, from, to](const float& t) {
                    *fraction = t;
                    // Each channel is mixed separately: from 0.5 towards 1.0, a fraction of 0.5
                    // gives 0.75.
                    image->SetColor({from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                     from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
                },
                1.0f, PulseSeconds)
            .SetLoops(-1, Platform::LoopType::Yoyo);
    }
}

void SelectCell::StopPulse() {
    Platform::TweenManager* tweens = CurrentTweensOrNull();
    if (!tweens) return;
    // Empty entries are skipped here instead of going through ButtonAt, which throws: this also
    // runs from the destructor, where an exception would end the program.
    for (Button* button : buttons) {
        if (button) tweens->Kill(button->TargetGraphic(), true);
    }
}

Button& SelectCell::ButtonAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) {
        throw Platform::ArgumentOutOfRange(Path() + ": answer " + std::to_string(index) +
                                           " has no button; the choice has " +
                                           std::to_string(buttons.size()));
    }
    return RequirePart(*this, buttons[static_cast<std::size_t>(index)], "button");
}

// Old listeners are removed by their stored ids before new ones are added; otherwise a second
// Initialize would make one tap call OnClick twice.
void SelectCell::WireButtons() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button& button = ButtonAt(static_cast<int>(i));
        if (i < _clickListeners.size()) button.onClick.RemoveListener(_clickListeners[i]);
    }
    _clickListeners.clear();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // With indices {2, 3, 4}, button 0 sends 2; with an empty list it sends 0.
        const int selectIndex = i < selectIndices.size() ? selectIndices[i] : static_cast<int>(i);
        _clickListeners.push_back(
            ButtonAt(static_cast<int>(i)).onClick.AddListener([this, selectIndex] {
                OnClick(selectIndex);
            }));
    }
}

std::unique_ptr<Platform::Node> SelectCell::CloneSelf() const {
    return std::make_unique<SelectCell>(*this);
}

void SelectCell::OnCloned(const Platform::CloneMap& map) {
    ChatCellView::OnCloned(map);
    for (Button*& button : buttons) button = map.Remap(button);
    // The copied ids belong to listeners of the source cell. They are dropped so that WireButtons
    // does not use them on this cell's buttons, and the new listeners capture this cell instead of
    // the source.
    _clickListeners.clear();
    WireButtons();
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
