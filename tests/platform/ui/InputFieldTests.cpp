/*
 * Drives input fields through the stage's input system as a user would: a tap gives a field the
 * keyboard, typed text and keys then go to that field, and Enter, a press elsewhere or hiding the
 * field ends the edit. The fixture collects the text that its main field reports through
 * onEndEdit, so a test can check both what an edit ended with and how often it ended. A key press
 * returns whether the key was used, which tells the field's keys from those left to the scene.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/AssetDirectory.h"
#include "platform/text/TextSystem.h"
#include "platform/ui/Text.h"

namespace {

using Platform::InputField;
using Platform::Key;

class InputFieldTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
        field = AddField("Field", {0, 300});
        // Only this first field reports into the list; fields that a test adds later do not.
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
    }
    // The text system and font size are set before a test types, since the caret's place depends
    // on the width of the text.
    InputField* AddField(const char* name, Platform::Vec2 position) {
        auto* made = stage.canvas.MainLayer().Add<InputField>(name);
        made->TextComponent()->SetTextSystem(&system);
        made->TextComponent()->SetFontSize(44);
        made->SetAnchoredPosition(position);
        return made;
    }
    void Type(std::string_view text) { stage.input.TextInput(text); }
    bool Press(Key key) { return stage.input.KeyDown(key); }

    // Declared before the stage and so destroyed after it: the fields on the stage's canvas are
    // handed this object's address.
    Platform::TextSystem system;
    Platform::Testing::Stage stage;
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ATapStartsAnEditWithTheCaretAtTheEnd) {
    field->SetText("120");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->Caret()->ActiveSelf());
    Type("9");  // nobody has the keyboard yet
    EXPECT_EQ(field->String(), "120");

    stage.Tap(*field);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(stage.input.KeyboardFocus(), field);
    EXPECT_TRUE(field->Caret()->ActiveSelf());
    // The caret stands behind the three characters set before the tap, so typing 45 appends to 120
    // instead of going in front.
    EXPECT_EQ(field->CaretPosition(), 3u);
    Type("45");
    EXPECT_EQ(field->String(), "12045");
    EXPECT_EQ(field->TextComponent()->String(), "12045");
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, EditingKeysMoveAndDeleteWholeCharacters) {
    stage.Tap(*field);
    // Latin with an accent (2 bytes), Hangul (3 bytes), a lantern emoji (4 bytes).
    Type("aé한🏮");
    // Removes all four bytes of the emoji at once; dropping a single byte would leave broken
    // UTF-8.
    EXPECT_TRUE(Press(Key::Backspace));
    EXPECT_EQ(field->String(), "aé한");
    EXPECT_TRUE(Press(Key::Left));
    EXPECT_TRUE(Press(Key::Left));
    // The two steps left passed over 한 and é, so the caret stands right behind the a.
    EXPECT_EQ(field->CaretPosition(), 1u);
    Type("b");
    EXPECT_EQ(field->String(), "abé한");
    // Takes the character after the caret, which is é, because b was inserted in front of it.
    EXPECT_TRUE(Press(Key::Delete));
    EXPECT_EQ(field->String(), "ab한");
    EXPECT_TRUE(Press(Key::Home));
    // An editing key with nothing to do still counts as used, so it does not fall through to the
    // scene while an edit is on.
    EXPECT_TRUE(Press(Key::Backspace));  // nothing before the caret
    EXPECT_TRUE(Press(Key::Left));
    EXPECT_EQ(field->String(), "ab한");
    EXPECT_EQ(field->CaretPosition(), 0u);
    Type("<");
    EXPECT_TRUE(Press(Key::End));
    EXPECT_TRUE(Press(Key::Delete));  // nothing after it
    EXPECT_TRUE(Press(Key::Right));
    Type(">");
    EXPECT_EQ(field->String(), "<ab한>");
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, EnterEndsTheEditOnceAndLetsTheKeyboardGo) {
    stage.Tap(*field);
    Type("20000100");
    EXPECT_TRUE(Press(Key::Enter));
    EXPECT_EQ(ended, (std::vector<std::string>{"20000100"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->Caret()->ActiveSelf());
    EXPECT_EQ(stage.input.KeyboardFocus(), nullptr);
    // Keys now go to nobody: the scene's listeners hear them, the text stays.
    EXPECT_FALSE(Press(Key::Backspace));
    EXPECT_FALSE(Press(Key::Enter));
    Type("7");
    EXPECT_EQ(field->String(), "20000100");
    // The second Enter found no focused field, so it must not report the same edit again.
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, KeysAFieldDoesNotUseAreLeftToTheScene) {
    stage.Tap(*field);
    EXPECT_FALSE(Press(Key::F12));
    EXPECT_TRUE(field->IsFocused());
}

TEST_F(InputFieldTest, APressBesideTheFieldOrOnAnotherEndsTheEdit) {
    InputField* other = AddField("Other", {0, -300});
    stage.Tap(*field);
    Type("3");
    stage.input.Tap({540, 1900});  // the bottom of the screen, where nothing is
    EXPECT_EQ(ended, (std::vector<std::string>{"3"}));
    EXPECT_FALSE(field->IsFocused());

    stage.Tap(*field);
    // The new tap puts the caret behind the 3 that was kept, so this edit ends as 34.
    Type("4");
    stage.Tap(*other);
    EXPECT_EQ(ended, (std::vector<std::string>{"3", "34"}));
    EXPECT_TRUE(other->IsFocused());
    Type("x");
    EXPECT_EQ(other->String(), "x");
    EXPECT_EQ(field->String(), "34");
    // A second tap on the field being edited keeps the edit going.
    stage.Tap(*other);
    EXPECT_TRUE(other->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, ALineHoldsOnlyPrintableCharacters) {
    stage.Tap(*field);
    // Each pair is what is typed and what the field keeps. Only the control character or malformed
    // bytes are dropped; the valid characters beside them stay.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\nb\tc\rd", "abcd"},  // line breaks and tabs
        {"x\x7f"
         "y",
         "xy"},              // DEL
        {"\xc2\x85z", "z"},  // a C1 control (next line)
        {"\xff\xfe"
         "ok",
         "ok"},        // bytes that are never UTF-8
        {"\xc3", ""},  // a sequence cut short
        {"\xc0\xaf"
         "q",
         "q"},  // an overlong '/'
        {"\xed\xa0\x80"
         "s",
         "s"},  // a UTF-16 surrogate
        {"\xf4\x90\x80\x80"
         "t",
         "t"},  // past U+10FFFF
        {"日本", "日本"},
    };
    for (const auto& [typed, kept] : cases) {
        // Empties what the case before left, so that the comparison sees this case's text alone.
        field->SetText("");
        stage.Tap(*field);
        Type(typed);
        EXPECT_EQ(field->String(), kept) << typed;
    }
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(3);
    stage.Tap(*field);
    Type("éé");
    // Only one more character fits, so half of this input is kept. The result is three characters
    // but six bytes.
    Type("éé");
    EXPECT_EQ(field->String(), "ééé");
    EXPECT_TRUE(Press(Key::Backspace));
    // Backspace left two characters, so there is room for the a and the rest is dropped.
    Type("abc");
    EXPECT_EQ(field->String(), "ééa");
    // The limit holds for text set by code as well as for typed text.
    field->SetText("123456");
    EXPECT_EQ(field->String(), "123");
    // Lowering the limit cuts the text already there, without waiting for the next edit.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->String(), "12");
}

TEST_F(InputFieldTest, AFieldThatIsNotInteractableTakesNoKeyboard) {
    field->SetInteractable(false);
    stage.Tap(*field);
    EXPECT_FALSE(field->IsFocused());
    Type("1");
    EXPECT_EQ(field->String(), "");
}

TEST_F(InputFieldTest, AFieldHiddenDuringItsEditEndsItAtTheNextKey) {
    stage.Tap(*field);
    Type("5");
    field->SetActive(false);
    // The key is refused and deletes nothing: the edit of the hidden field is ended first, with
    // its text as it stood.
    EXPECT_FALSE(Press(Key::Backspace));
    EXPECT_EQ(field->String(), "5");
    EXPECT_EQ(ended, (std::vector<std::string>{"5"}));
    EXPECT_EQ(stage.input.KeyboardFocus(), nullptr);
}

TEST_F(InputFieldTest, ADestroyedFieldLeavesNoKeyboardTarget) {
    stage.Tap(*field);
    field->Destroy();
    // From here on the field pointer must not be used, so the checks ask only the input system.
    Platform::Node::CollectDestroyed();
    EXPECT_FALSE(Press(Key::Backspace));
    Type("1");
    EXPECT_EQ(stage.input.KeyboardFocus(), nullptr);
}

TEST_F(InputFieldTest, TheCaretFollowsTheTextAndALongLineSlidesToKeepItInView) {
    stage.Tap(*field);
    // Positions are compared with that of the empty field instead of fixed numbers, as they depend
    // on the font's glyph widths.
    const float empty = field->Caret()->AnchoredPosition().x;
    Type("1");
    const float one = field->Caret()->AnchoredPosition().x;
    Type("111");
    const float four = field->Caret()->AnchoredPosition().x;
    EXPECT_GT(one, empty);
    EXPECT_GT(four, one);
    EXPECT_TRUE(Press(Key::Home));
    // With no text before the caret it is back exactly where the empty field had it.
    EXPECT_FLOAT_EQ(field->Caret()->AnchoredPosition().x, empty);
    EXPECT_TRUE(Press(Key::End));
    Type(std::string(60, 'W'));
    // The caret stays inside the field; the text slid left under it.
    EXPECT_LE(field->Caret()->AnchoredPosition().x, field->Width());
    EXPECT_LT(field->TextComponent()->AnchoredPosition().x, 0);
}

TEST_F(InputFieldTest, ACopyOfAFieldBeingEditedIsAtRest) {
    stage.Tap(*field);
    Type("8");
    auto copy = field->Clone();
    // The clone comes back as an owning pointer to a more general type; this plain pointer is
    // valid only while copy lives.
    auto* copied = dynamic_cast<InputField*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsFocused());
    EXPECT_EQ(copied->String(), "8");
    ASSERT_NE(copied->TextComponent(), nullptr);
    // The copy needs a text component of its own, or typing into one field would show in the
    // other.
    EXPECT_NE(copied->TextComponent(), field->TextComponent());
    EXPECT_FALSE(copied->Caret()->ActiveSelf());
}

}  // namespace
