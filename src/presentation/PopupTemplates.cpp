/*
 * Assembles a detached popup tree for one kind and wires the pointers PopupMessage later works
 * through. Build reads the metrics first, then adds dimmer, background, main text and buttons,
 * because positions come from the metrics, and text and buttons hang on the background. Sizes set
 * here for text, buttons and background are starting values; SetupElement measures the real
 * strings and adjusts them. Anchors at the centre or an edge keep the parts in place while the
 * background grows.
 */
#include "presentation/PopupTemplates.h"

#include <string>

#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutValues.h"
#include "presentation/CommonData.h"

namespace Corvane::Utility::PopupTemplates {

namespace {

using Platform::Color;
using Platform::LayoutValues;
using Platform::Vec2;

std::string Key(Kind kind, std::string_view field) {
    return "Popup." + std::string(KeyOf(kind)) + "." + std::string(field);
}

// A kind's value, else the value shared by every popup, else the default in code.
float KindFloat(Kind kind, std::string_view field, float fallback) {
    // For a OneButton padding this tries Popup.OneButton.contentPadding, then
    // Popup.contentPadding, then the fallback. The inner call is an argument, so the shared value
    // is looked up even when the kind has its own.
    return LayoutValues::Float(Key(kind, field),
                               LayoutValues::Float("Popup." + std::string(field), fallback));
}

void ReadMetrics(Kind kind, PopupMessage& popup) {
    // Passing the current member as the fallback makes the initialisers in PopupMessage the last
    // resort, so these defaults live in one place.
    popup.defaultMessageHeight =
        KindFloat(kind, "defaultMessageHeight", popup.defaultMessageHeight);
    popup.contentPadding = KindFloat(kind, "contentPadding", popup.contentPadding);
    popup.contentSpacing = KindFloat(kind, "contentSpacing", popup.contentSpacing);
    popup.mainTextMaxWidth = KindFloat(kind, "mainTextMaxWidth", popup.mainTextMaxWidth);
    popup.buttonTextMaxWidth = KindFloat(kind, "buttonTextMaxWidth", popup.buttonTextMaxWidth);
    popup.buttonPadding =
        LayoutValues::Vector(Key(kind, "buttonPadding"),
                             LayoutValues::Vector("Popup.buttonPadding", popup.buttonPadding));
}

// A nine-sliced picture, or a plain rectangle of the fallback colour when it is missing.
void SetPicture(Platform::Image& image, const std::string& resource, int border, Color fallback) {
    image.SetSprite(resource.empty() ? nullptr : Platform::Resources::LoadSprite(resource));
    // An empty name and a sprite that did not load both end here, without the slicing set up
    // below.
    if (!image.Sprite()) {
        image.SetColor(fallback);
        return;
    }
    image.SetType(Platform::Image::Type::Sliced);
    image.SetBorder({border, border, border, border});
}

Platform::Text* AddText(Platform::Node& parent, std::string name, float size, Color color,
                        Platform::VerticalAlign vertical) {
    auto* text = parent.Add<Platform::Text>(std::move(name));
    text->SetFont(CommonData::defaultFont);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetWrap(true);
    text->SetAlignment(Platform::HorizontalAlign::Center, vertical);
    return text;
}

void AddMainText(Kind kind, PopupMessage& popup) {
    Platform::Text* text = AddText(*popup.backgroundImageRect, "MainText",
                                   LayoutValues::Float("Popup.mainTextSize", 46.0f),
                                   LayoutValues::Color("Popup.textColor", {0.16f, 0.15f, 0.2f, 1}),
                                   Platform::VerticalAlign::Top);
    // Anchored to the centre of the background, the text of a popup without buttons needs no later
    // move when the height changes.
    if (kind == Kind::NoButton) {
        text->AnchorAt({0.5f, 0.5f});
    } else {
        // Above the buttons the text hangs from the top padding; a message shorter than the
        // popup's least height is then moved down to the middle of the space it has.
        text->AnchorAt({0.5f, 1.0f});
        text->SetAnchoredPosition({0.0f, -popup.contentPadding * 0.5f});
        popup.centreMainTextAboveButtons = kind != Kind::Notice;
    }
    text->Node::SetSize({popup.mainTextMaxWidth, 0.0f});
    popup.mainText = text;
}

UIExtension::Button* AddButton(PopupMessage& popup, std::string name, float x,
                               std::string_view styleKey) {
    auto* button = popup.backgroundImageRect->Add<UIExtension::Button>(std::move(name));
    button->AnchorAt({0.5f, 0.0f});
    // Measured up from the bottom edge: half of a padding of 160 puts the button 80 above it, and
    // it stays there when the background grows.
    button->SetAnchoredPosition({x, popup.contentPadding * 0.5f});
    button->Node::SetSize(Vec2{popup.buttonTextMaxWidth, 0.0f} + popup.buttonPadding);
    SetPicture(*button,
               LayoutValues::String("Popup.buttonBackground", "Images/UI/ButtonBackground"),
               LayoutValues::Int("Popup.buttonBorder", 56), {0.95f, 0.72f, 0.29f, 1});
    button->ApplyLayoutValues("Button");
    // Applied second so that a value found in both sections ends as the style's.
    button->ApplyLayoutValues(std::string(styleKey));
    // Comes after both sections, which may change the normal colour; it also replaces the fallback
    // colour SetPicture may have set.
    button->SetColor(button->colorOnNormal);
    Platform::Text* label =
        AddText(*button, "Label", LayoutValues::Float("Popup.buttonTextSize", 42.0f),
                LayoutValues::Color("Popup.buttonTextColor", Color::White()),
                Platform::VerticalAlign::Middle);
    label->AnchorAt({0.5f, 0.5f});
    label->Node::SetSize({popup.buttonTextMaxWidth, 0.0f});
    button->text = label;
    // The order of these calls fixes the index SetupButton uses: Button0 is 0 and Button1 is 1.
    popup.buttons.push_back(button);
    return button;
}

void AddButtons(Kind kind, PopupMessage& popup) {
    if (kind == Kind::NoButton) return;
    if (kind != Kind::TwoButton) {
        AddButton(popup, "Button0", 0.0f, "Popup.primaryButton");
        return;
    }
    const float width = popup.buttonTextMaxWidth + popup.buttonPadding.x;
    // With a width of 360 and a gap of 40 the centres lie at -200 and 200, leaving 40 between the
    // inner edges.
    const float offset = (width + LayoutValues::Float("Popup.buttonGap", 40.0f)) * 0.5f;
    AddButton(popup, "Button0", -offset, "Popup.primaryButton");
    AddButton(popup, "Button1", offset, "Popup.secondaryButton");
}

// The notice window's free area, where the cross-promotion view puts its tiles.
void AddContent(PopupMessage& popup) {
    auto* content = popup.backgroundImageRect->Add<Platform::Node>("Content");
    const float top = LayoutValues::Float("Popup.Notice.contentTop", 220.0f);
    const float bottom = LayoutValues::Float("Popup.Notice.contentBottom", 240.0f);
    const float side = LayoutValues::Float("Popup.Notice.contentSide", 40.0f);
    content->SetAnchors({0, 0}, {1, 1});
    // The anchors span the background, so the negative delta shrinks the area from its size. With
    // the default margins a background of 860 by 1000 leaves 780 by 540, and the shift of 10
    // upwards makes the margins 220 at the top and 240 at the bottom.
    content->SetSizeDelta({-2.0f * side, -(top + bottom)});
    content->SetAnchoredPosition({0.0f, (bottom - top) * 0.5f});
}

}  // namespace

std::string_view KeyOf(Kind kind) {
    switch (kind) {
        case Kind::NoButton:
            return "NoButton";
        case Kind::OneButton:
            return "OneButton";
        case Kind::TwoButton:
            return "TwoButton";
        case Kind::Notice:
            return "Notice";
    }
    // A value outside Kind falls back to the NoButton key instead of throwing.
    return "NoButton";
}

std::unique_ptr<PopupMessage> Build(Kind kind) {
    auto popup = std::make_unique<PopupMessage>(std::string("Popup") + std::string(KeyOf(kind)));
    ReadMetrics(kind, *popup);
    popup->FillParent();
    // Nothing below a popup may be tapped while it is up.
    popup->SetBlocksInput(true);

    // Added before the background so that it lies beneath it.
    auto* dimmer = popup->Add<Platform::Image>("Dimmer");
    dimmer->FillParent();
    dimmer->SetColor(LayoutValues::Color("Popup.dimColor", {0, 0, 0, 0.55f}));
    dimmer->SetRaycastTarget(true);

    auto* background = popup->Add<Platform::Image>("Background");
    background->AnchorAt({0.5f, 0.5f});
    background->Node::SetSize({KindFloat(kind, "width", 860.0f), popup->defaultMessageHeight});
    SetPicture(*background, LayoutValues::String(Key(kind, "background"), ""),
               LayoutValues::Int("Popup.backgroundBorder", 56),
               LayoutValues::Color("Popup.backgroundColor", {0.97f, 0.95f, 0.89f, 1}));
    background->SetRaycastTarget(true);
    // The helpers below dereference this pointer, so it has to be set before they run.
    popup->backgroundImageRect = background;

    AddMainText(kind, *popup);
    AddButtons(kind, *popup);
    if (kind == Kind::Notice) AddContent(*popup);
    popup->SetActive(false);
    return popup;
}

}  // namespace Corvane::Utility::PopupTemplates
