/*
 * Edits one line of UTF-8 text and keeps its text and caret nodes in step with it. Typed or
 * assigned text passes through Insert, which filters it, cuts it to the limit and puts it at the
 * caret; keys change the text or the caret directly. Both routes end in ShowText, which restarts
 * the blink and has PlaceCaret lay out the nodes. The focus callbacks set _focused, which decides
 * whether the caret shows and whether OnTick blinks it. _caret has to stay on a character boundary
 * within _text, since the slicing and erasing rely on it.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace Platform {

namespace {

constexpr float Padding = 24;
constexpr float CaretWidth = 4;
// Between the last glyph and the caret, so that the caret never touches the text.
constexpr float CaretGap = 3;
constexpr float BlinkSeconds = 0.5f;

bool IsContinuation(unsigned char c) {
    // Bytes of the form 10xxxxxx follow a lead byte and never start a character.
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 when it is not one.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // Leads from 0x80 to 0xC1 and above 0xF4 match no branch and keep length 0, as no well-formed
    // sequence starts with them.
    if (lead < 0x80)
        length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
    // For a single byte at the end of the text this reads the lead itself, which stays in bounds;
    // the checks below concern only longer sequences, whose second byte is known to exist.
    const auto second = static_cast<unsigned char>(text[at + 1 < text.size() ? at + 1 : at]);
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not characters.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// What of the typed text a one-line field can hold: whole characters, no control
// characters (a pasted line break, a tab, DEL); malformed bytes are left out.
std::string Printable(std::string_view text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        // Dropping one byte rather than a guessed length lets the scan pick up again at the very
        // next valid lead.
        if (length == 0) {
            ++at;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[at]);
        // The two-byte case covers the control characters U+0080 to U+009F, encoded as C2 80 to C2
        // 9F.
        const bool control =
            (length == 1 && (lead < 0x20 || lead == 0x7F)) ||
            (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0);
        if (!control) kept.append(text.substr(at, length));
        at += length;
    }
    return kept;
}

std::size_t Characters(std::string_view text) {
    // Each character has exactly one byte that is not a continuation, so the two bytes of "é", C3
    // A9, count as one.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return !IsContinuation(static_cast<unsigned char>(c));
    }));
}

std::size_t PreviousBoundary(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    // In "a€", four bytes long, stepping back from 4 passes the continuation bytes at 3 and 2 and
    // stops at 1, where the euro sign starts.
    do --at;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at])));
    return at;
}

std::size_t NextBoundary(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    do ++at;
    while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at])));
    return at;
}

}  // namespace

InputField::InputField(std::string name) : Image(std::move(name)) {
    SetSizeDelta({600, 110});
    SetClipsChildren(true);
    _textComponent = Add<Text>("Text");
    _textComponent->FillParent();
    // PlaceCaret adds the same Padding to the caret's position, so the two must change together.
    _textComponent->SetSizeDelta({-2 * Padding, 0});
    _textComponent->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    _textComponent->SetWrap(false);
    _textComponent->SetRaycastTarget(false);
    _caretImage = Add<Image>("Caret");
    _caretImage->SetAnchors({0, 0.5f}, {0, 0.5f});
    _caretImage->SetPivot({0, 0.5f});
    _caretImage->SetSizeDelta({CaretWidth, 64});
    _caretImage->SetRaycastTarget(false);
    _caretImage->SetActive(false);
}

std::unique_ptr<Node> InputField::CloneSelf() const {
    return std::make_unique<InputField>(*this);
}

void InputField::OnCloned(const CloneMap& map) {
    Image::OnCloned(map);
    // The copied pointers still refer to the original field's children until they are remapped to
    // the copy's own.
    _textComponent = map.Remap(_textComponent);
    _caretImage = map.Remap(_caretImage);
    // A copy of a field being edited is a field at rest: the keyboard stays with the original.
    _focused = false;
    if (_caretImage) _caretImage->SetActive(false);
}

std::size_t InputField::CharacterCount() const {
    return Characters(_text);
}

void InputField::SetText(std::string_view text) {
    _text.clear();
    _caret = 0;
    Insert(text);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(0, limit);
    // SetText clears _text before it reads its argument, so it is handed a copy. Setting the text
    // anew cuts it to the new limit and moves the caret to the end.
    SetText(std::string(_text));
}

void InputField::Insert(std::string_view utf8) {
    std::string kept = Printable(utf8);
    if (_characterLimit > 0) {
        // The min keeps the unsigned subtraction from wrapping. With a limit of 5 and 3 characters
        // present, room is 2, so inserting "wxyz" keeps "wx".
        const std::size_t room = static_cast<std::size_t>(_characterLimit) -
                                 std::min<std::size_t>(CharacterCount(), _characterLimit);
        std::size_t end = 0;
        for (std::size_t taken = 0; end < kept.size() && taken < room; ++taken)
            end = NextBoundary(kept, end);
        kept.resize(end);
    }
    _text.insert(_caret, kept);
    _caret += kept.size();
    ShowText();
}

void InputField::ShowText() {
    if (_textComponent) _textComponent->SetText(_text);
    // Starting the blink over keeps the caret visible right after each edit or caret move.
    _blinkTime = 0;
    PlaceCaret();
}

void InputField::PlaceCaret() {
    if (!_textComponent || !_caretImage) return;
    _caretImage->SetActive(_focused);
    // The caret sits after the text before it; a line longer than the field slides left
    // so that the caret stays in view.
    const float before =
        _textComponent->PreferredWidthOf(std::string_view(_text).substr(0, _caret));
    // A field 600 wide has room for 600 - 48 - 4 - 3 = 545. With 700 of text before the caret the
    // slide is 155, which puts the caret at 24 + 700 - 155 + 3 = 572 and its right edge at 576,
    // one Padding from the field's end.
    const float room = std::max(0.0f, Width() - 2 * Padding - CaretWidth - CaretGap);
    const float slide = std::max(0.0f, before - room);
    _textComponent->SetAnchoredPosition({-slide, 0});
    _caretImage->SetAnchoredPosition({Padding + before - slide + CaretGap, 0});
    _caretImage->SetSizeDelta({CaretWidth, _textComponent->Style().size * 1.2f});
}

void InputField::OnKeyboardFocusGained() {
    // This must come before ShowText, because PlaceCaret shows the caret according to _focused.
    _focused = true;
    _caret = _text.size();
    ShowText();
    RequestFrame();
}

void InputField::OnKeyboardFocusLost() {
    // A repeated loss must not raise onEndEdit a second time.
    if (!_focused) return;
    // The field is put at rest before the listeners run, so they see it unfocused and with the
    // caret hidden.
    _focused = false;
    PlaceCaret();
    onEndEdit.Invoke(_text);
}

KeyboardTarget::KeyResult InputField::OnKeyDown(Key key) {
    switch (key) {
        case Key::Backspace:
            if (_caret > 0) {
                const std::size_t from = PreviousBoundary(_text, _caret);
                _text.erase(from, _caret - from);
                _caret = from;
            }
            break;
        case Key::Delete:
            // At the end of the text NextBoundary returns the caret itself, so nothing is erased.
            _text.erase(_caret, NextBoundary(_text, _caret) - _caret);
            break;
        case Key::Left:
            _caret = PreviousBoundary(_text, _caret);
            break;
        case Key::Right:
            _caret = NextBoundary(_text, _caret);
            break;
        case Key::Home:
            _caret = 0;
            break;
        case Key::End:
            _caret = _text.size();
            break;
        case Key::Enter:
            // The field keeps its focus here; InputSystem::KeyDown answers this result by clearing
            // the focus, which leads to OnKeyboardFocusLost and so to onEndEdit.
            return KeyResult::EndsFocus;
        default:
            // Returning early leaves the blink undisturbed by keys the field does not use.
            return KeyResult::Ignored;
    }
    ShowText();
    return KeyResult::Taken;
}

void InputField::OnTextInput(std::string_view utf8) {
    Insert(utf8);
}

void InputField::OnTick(float deltaSeconds) {
    Image::OnTick(deltaSeconds);
    if (!_focused || !_caretImage) return;
    _blinkTime += deltaSeconds;
    // Even half-seconds show the caret and odd ones hide it: at 1.2 s, 1.2 / 0.5 truncates to 2,
    // so it is shown.
    const bool shown = static_cast<int>(_blinkTime / BlinkSeconds) % 2 == 0;
    if (_caretImage->ActiveSelf() != shown) _caretImage->SetActive(shown);
    // Each tick asks for the next frame, so the blink goes on until the focus is lost.
    RequestFrame();
}

}  // namespace Platform
