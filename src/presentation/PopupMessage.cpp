/*
 * Fills a cloned popup and fits its boxes to the strings it is given. The SetupElement forms work
 * from the inside out: the main text is laid out at a fixed width, then the buttons the form
 * needs, and the background last, because its height is the sum of what came before. The pointers
 * to text, buttons and background lead to child nodes, so a clone has to swap them for its own
 * children before it is filled.
 */
#include "presentation/PopupMessage.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "presentation/CommonData.h"

namespace Corvane::Utility {

PopupMessage::PopupMessage(std::string name) : Node(std::move(name)) {}

void PopupMessage::Initialize() {
    if (mainText) mainText->SetFont(CommonData::defaultFont);
    for (UIExtension::Button* button : buttons) {
        if (button && button->text) button->text->SetFont(CommonData::defaultFont);
    }
}

void PopupMessage::SetupElement(const std::string& mainString) {
    SetBackgroundHeight(LayoutMainText(mainString));
}

void PopupMessage::SetupElement(const std::string& mainString, const std::string& buttonString,
                                Action buttonOnClick) {
    const float textHeight = LayoutMainText(mainString);
    SetupButton(0, buttonString, std::move(buttonOnClick));
    SetBackgroundHeight(textHeight + ButtonAt(0).Height() + contentSpacing);
}

void PopupMessage::SetupElement(const std::string& mainString, const std::string& button1String,
                                Action button1OnClick, const std::string& button2String,
                                Action button2OnClick) {
    const float textHeight = LayoutMainText(mainString);
    SetupButton(0, button1String, std::move(button1OnClick));
    SetupButton(1, button2String, std::move(button2OnClick));
    // Two buttons side by side read as a pair only when they match: the taller sets both.
    UIExtension::Button& first = ButtonAt(0);
    UIExtension::Button& second = ButtonAt(1);
    // Heights are compared after both labels were measured: with 100 and 150 the first button
    // takes the size of the second, and 150 goes into the background height.
    if (first.Height() < second.Height()) {
        first.SetSize(second.Size());
    } else {
        second.SetSize(first.Size());
    }
    SetBackgroundHeight(textHeight + first.Height() + contentSpacing);
}

void PopupMessage::SetSize(float width, float height) {
    if (backgroundImageRect) backgroundImageRect->Node::SetSize({width, height});
}

void PopupMessage::Dispose() {
    Destroy();
}

float PopupMessage::LayoutMainText(const std::string& mainString) {
    if (!mainText) throw Platform::NullReference("The popup has no main text");
    mainText->SetText(mainString);
    // The preferred height depends on the string just set, so measuring has to follow SetText.
    const float height = mainText->PreferredHeightAt(mainTextMaxWidth);
    mainText->Node::SetSize({mainTextMaxWidth, height});
    return height;
}

void PopupMessage::SetupButton(std::size_t index, const std::string& label, Action onClick) {
    UIExtension::Button& button = ButtonAt(index);
    // The height stays 0 for a button without a label, which then measures 360 by 50 with the
    // default padding.
    Platform::Vec2 labelSize{buttonTextMaxWidth, 0.0f};
    if (button.text) {
        button.text->SetText(label);
        labelSize.y = button.text->PreferredHeightAt(buttonTextMaxWidth);
        button.text->Node::SetSize(labelSize);
    }
    button.Node::SetSize(labelSize + buttonPadding);
    // Filling a popup again replaces the old action instead of adding to it. An empty action is
    // not added, since calling an empty std::function throws.
    button.onClick.RemoveAllListeners();
    if (onClick) button.onClick.AddListener(std::move(onClick));
}

UIExtension::Button& PopupMessage::ButtonAt(std::size_t index) const {
    // A form with more buttons than the template has is the caller's mistake; say so rather
    // than reach past the list.
    if (index >= buttons.size() || !buttons[index]) {
        throw Platform::ArgumentOutOfRange("This popup has " + std::to_string(buttons.size()) +
                                           " buttons; there is no button " + std::to_string(index));
    }
    return *buttons[index];
}

void PopupMessage::SetBackgroundHeight(float contentHeight) {
    if (!backgroundImageRect) throw Platform::NullReference("The popup has no background");
    const float height = std::max(defaultMessageHeight, contentHeight + contentPadding);
    backgroundImageRect->SetHeight(height);
    if (centreMainTextAboveButtons && mainText) {
        // Slack is what the least height adds beyond the content. Content of 210 plus padding of
        // 160 needs 370, so the height is 420, the slack 50, and the text sits 105 below the top
        // instead of 80.
        const float slack = height - (contentHeight + contentPadding);
        mainText->SetAnchoredPosition({0.0f, -(contentPadding + slack) * 0.5f});
    }
}

std::unique_ptr<Platform::Node> PopupMessage::CloneSelf() const {
    return std::make_unique<PopupMessage>(*this);
}

void PopupMessage::OnCloned(const Platform::CloneMap& map) {
    Node::OnCloned(map);
    // The copied pointers still lead to the template's children; without the remap, filling the
    // clone would write into the template.
    backgroundImageRect = map.Remap(backgroundImageRect);
    mainText = map.Remap(mainText);
    for (auto*& button : buttons) button = map.Remap(button);
}

}  // namespace Corvane::Utility
