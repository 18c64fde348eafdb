#pragma once
// One shown popup: a message, zero to two buttons, and a background that grows with them.
// It is a copy of one of PopupMessageUtility's templates; the caller fills it with the
// SetupElement form of its template and closes it with Dispose(). Its buttons only run the
// caller's actions: nothing but Dispose() closes a popup.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"

namespace Corvane::Utility {

class PopupMessage : public Platform::Node {
public:
    using Action = std::function<void()>;

    explicit PopupMessage(std::string name = "PopupMessage");
    PopupMessage(const PopupMessage&) = default;

    float defaultMessageHeight = 420.0f;  // least height of the background
    float contentPadding = 160.0f;        // added once to the content height
    float contentSpacing = 60.0f;         // between the main text and the buttons
    float mainTextMaxWidth = 720.0f;
    float buttonTextMaxWidth = 300.0f;
    Platform::Vec2 buttonPadding{60.0f, 50.0f};  // a button's size = its label's + this
    Platform::Node* backgroundImageRect = nullptr;
    Platform::Text* mainText = nullptr;
    // A short message sits in the middle of the space above the buttons rather than under the
    // top edge with a gap below it; off where the text is a title over content of its own.
    bool centreMainTextAboveButtons = false;
    std::vector<UIExtension::Button*> buttons;

    // The texts take the current default font.
    void Initialize();

    void SetupElement(const std::string& mainString);
    void SetupElement(const std::string& mainString, const std::string& buttonString,
                      Action buttonOnClick);
    void SetupElement(const std::string& mainString, const std::string& button1String,
                      Action button1OnClick, const std::string& button2String,
                      Action button2OnClick);

    void SetSize(float width, float height);
    // Takes the popup off the screen and frees it (at the end of the frame, so a button may
    // dispose the popup it sits in).
    void Dispose();

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // Sets the main text and gives its box the text's height; returns that height.
    float LayoutMainText(const std::string& mainString);
    void SetupButton(std::size_t index, const std::string& label, Action onClick);
    UIExtension::Button& ButtonAt(std::size_t index) const;
    void SetBackgroundHeight(float contentHeight);
};

}  // namespace Corvane::Utility
