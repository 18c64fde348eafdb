#pragma once
// A single-line text field: a press on it starts an edit with the caret at the end; typed
// text goes in at the caret, Backspace and Delete take out the character before or after it,
// Left, Right, Home and End move it; Enter, or a press anywhere else, ends the edit and
// raises onEndEdit with the text. The field makes its own parts: "Text", the text shown, and
// "Caret", a thin bar that blinks while the field has the keyboard.
//
// Positions in the text are byte offsets on character boundaries: the caret never stands
// inside a UTF-8 sequence, and a character is a code point.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyboardTarget.h"

namespace Platform {

class Text;

class InputField : public Image, public KeyboardTarget {
public:
    explicit InputField(std::string name = "InputField");
    InputField(const InputField&) = default;

    const std::string& String() const { return _text; }
    // Replaces the text (cut to the character limit, line breaks and other control
    // characters left out) without raising onEndEdit; the caret goes to the end.
    void SetText(std::string_view text);

    // The most characters the field takes; 0 for no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    bool IsFocused() const { return _focused; }
    std::size_t CaretPosition() const { return _caret; }

    Event<const std::string&> onEndEdit;

    Text* TextComponent() const { return _textComponent; }
    Image* Caret() const { return _caretImage; }

    bool IsHitTarget() const override { return true; }
    bool HandlesPress() const override { return true; }

    bool AcceptsKeyboardFocus() const override { return _interactable && ActiveInHierarchy(); }
    void OnKeyboardFocusGained() override;
    void OnKeyboardFocusLost() override;
    KeyResult OnKeyDown(Key key) override;
    void OnTextInput(std::string_view utf8) override;

    void OnTick(float deltaSeconds) override;

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const CloneMap& map) override;

private:
    void Insert(std::string_view utf8);
    void ShowText();
    void PlaceCaret();
    std::size_t CharacterCount() const;

    std::string _text;
    std::size_t _caret = 0;
    int _characterLimit = 0;
    bool _interactable = true;
    bool _focused = false;
    float _blinkTime = 0;
    Text* _textComponent = nullptr;
    Image* _caretImage = nullptr;
};

}  // namespace Platform
