#pragma once
// The keyboard as the UI tree hears it: the few keys that edit a line of text or open a tool,
// and typed text as UTF-8 (the system's text input, which has already applied the layout,
// dead keys and input methods). A widget that takes typing is a KeyboardTarget: a press on
// it gives it the keyboard, a press anywhere else takes it away again.
#include <string_view>

namespace Platform {

enum class Key {
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Enter,
    F12,
};

class KeyboardTarget {
public:
    enum class KeyResult {
        Ignored,    // not for this widget: the scene's key listeners hear it
        Taken,      // used
        EndsFocus,  // used, and the widget lets the keyboard go (Enter ends an edit)
    };

    virtual ~KeyboardTarget() = default;

    // Whether a press on it makes it the keyboard's target now (an interactable field).
    virtual bool AcceptsKeyboardFocus() const = 0;
    virtual void OnKeyboardFocusGained() = 0;
    // The keyboard went elsewhere: Enter, a press outside it, the widget hidden.
    virtual void OnKeyboardFocusLost() = 0;
    virtual KeyResult OnKeyDown(Key key) = 0;
    virtual void OnTextInput(std::string_view utf8) = 0;

protected:
    KeyboardTarget() = default;
    KeyboardTarget(const KeyboardTarget&) = default;
    KeyboardTarget& operator=(const KeyboardTarget&) = default;
};

}  // namespace Platform
