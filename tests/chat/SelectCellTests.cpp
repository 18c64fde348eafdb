/*
 * Tests the cell that offers answers as a stack of buttons. SetData splits the node's words at
 * each slash, gives one answer to each button, sizes the button around its label and stacks them
 * with equal gaps, which add up to the reported height. OnClick then takes an answer, and
 * OnVisibilityChanged starts or stops a colour pulse according to whether the cell is active. The
 * number of buttons and the indices they send come from the prefab, not from the words.
 */
#include <gtest/gtest.h>

#include <string>

#include "CellTestScene.h"
#include "chat/cells/SelectCell.h"
#include "platform/core/Errors.h"

using namespace ChatCellTests;
using Corvane::UIExtension::Button;
using Corvane::UIExtension::ChatUIComponentExtension::SelectCell;
using Platform::Color;

namespace {

class SelectCellTest : public ::testing::Test {
protected:
    CellTestScene scene;

    float Fill(SelectCell& cell, std::int32_t num, std::int32_t type, const std::string& words) {
        CellTestScene::AddNode(num, type, words);
        float height = -1;
        cell.SetData(num, height);
        return height;
    }
    // Distance from the cell's top down to the button's upper edge. The anchored y is that of the
    // button's centre and is negative below the top: a button 80 high at y = -60 gives -(-60 + 40)
    // = 20.
    static float TopOf(const Button& button) {
        return -(button.AnchoredPosition().y + button.Height() * 0.5f);
    }
};

}  // namespace

TEST_F(SelectCellTest, TwoAnswersSplitAtTheSlashFillTwoStackedButtons) {
    auto& cell = scene.Cell<SelectCell>("SelectCell2");
    ASSERT_EQ(cell.buttons.size(), 2u);
    const float height =
        Fill(cell, 10000800, Select, "Go down to the harbour/Stay inside and wait");
    EXPECT_EQ(cell.buttons[0]->text->String(), "Go down to the harbour");
    EXPECT_EQ(cell.buttons[1]->text->String(), "Stay inside and wait");

    // Half the content padding is the gap above, between and below the buttons, so two buttons
    // have three gaps. With a padding of 40 and buttons 80 high, the tops lie at 20 and 120 and
    // the cell is 3 * 20 + 160 = 220 high.
    const float gap = cell.contentPaddingHeight * 0.5f;
    const Button& first = *cell.buttons[0];
    const Button& second = *cell.buttons[1];
    EXPECT_FLOAT_EQ(TopOf(first), gap);
    EXPECT_FLOAT_EQ(TopOf(second), gap + first.Height() + gap);
    EXPECT_FLOAT_EQ(height, gap * 3 + first.Height() + second.Height());
    EXPECT_FLOAT_EQ(first.Width(), first.text->Width() + cell.textPadding.x);
    EXPECT_FLOAT_EQ(first.Height(), first.text->Height() + cell.textPadding.y);
    EXPECT_TRUE(first.Interactable());
    EXPECT_TRUE(second.Interactable());
}

TEST_F(SelectCellTest, ASemicolonInsideAnAnswerGivesItTwoLines) {
    auto& cell = scene.Cell<SelectCell>("SelectCell2");
    Fill(cell, 10000800, Select, "Tell her;the truth/Say nothing");
    const Platform::Text& label = *cell.buttons[0]->text;
    EXPECT_EQ(label.String(), "Tell her\nthe truth");
    // The other answer has a single line in the same cell and so serves as the measure for two.
    const float oneLine = cell.buttons[1]->text->Height();
    EXPECT_NEAR(label.Height(), 2 * oneLine, 1.0f);
    EXPECT_GT(cell.buttons[0]->Height(), cell.buttons[1]->Height());
}

TEST_F(SelectCellTest, FourAnswersStackInOrderAndSendTheirLayoutIndices) {
    auto& cell = scene.Cell<SelectCell>("SelectCell4");
    const float height = Fill(cell, 10001700, Select4, "North/East/South/West");
    // Four buttons have five gaps; the loop adds their heights, which may differ from one another.
    float expected = cell.contentPaddingHeight * 0.5f * 5;
    float previousTop = -1;
    for (Button* button : cell.buttons) {
        expected += button->Height();
        EXPECT_GT(TopOf(*button), previousTop);
        previousTop = TopOf(*button);
    }
    EXPECT_FLOAT_EQ(height, expected);
    // The index sent is not the button's place in the stack: the first of four sends 2, whereas
    // the first of two sends 0.
    EXPECT_EQ(cell.selectIndices, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(scene.Cell<SelectCell>("SelectCell2").selectIndices, (std::vector<int>{0, 1}));
    EXPECT_EQ(scene.Cell<SelectCell>("SelectCell3").selectIndices, (std::vector<int>{2, 3, 4}));
}

TEST_F(SelectCellTest, MoreAnswersThanButtonsIsAnIndexError) {
    auto& cell = scene.Cell<SelectCell>("SelectCell2");
    // The third answer finds no button; it is reported instead of being dropped silently.
    EXPECT_THROW(Fill(cell, 10000800, Select, "One/Two/Three"), Platform::ArgumentOutOfRange);
}

TEST_F(SelectCellTest, ATapDisablesEveryButtonBeforeTheAnswerIsTaken) {
    auto& cell = scene.Cell<SelectCell>("SelectCell3");
    Fill(cell, 10001700, Select3, "Truth/Nothing/The keeper");
    // No chat view in this scene: taking the answer fails, but only after every button
    // stopped taking taps, so a second tap can never start a second answer.
    EXPECT_THROW(cell.OnClick(3), Platform::NullReference);
    for (Button* button : cell.buttons) EXPECT_FALSE(button->Interactable());
    // Cells are filled again for other nodes, so SetData has to undo the disabling, or the next
    // question could not be answered.
    Fill(cell, 10001800, Select3, "A/B/C");
    for (Button* button : cell.buttons) EXPECT_TRUE(button->Interactable()) << "refilled";
}

TEST_F(SelectCellTest, ShownAnswersPulseBackAndForthUntilHidden) {
    auto& cell = scene.Cell<SelectCell>("SelectCell2");
    Fill(cell, 10000800, Select, "Yes/No");
    Button& button = *cell.buttons[0];
    const Color normal = button.colorOnNormal;

    cell.OnVisibilityChanged();  // shown
    // The pulse begins at PulseColor at once and moves towards the normal colour, taking about a
    // second each way.
    EXPECT_EQ(button.Color(), SelectCell::PulseColor);
    scene.driver.RunFor(0.5);
    const float halfway = button.Color().r;
    EXPECT_GT(halfway, SelectCell::PulseColor.r);
    EXPECT_LT(halfway, normal.r);
    // 1.05 s in all, just past the turn at the normal colour; the tolerance of 0.05 takes up the
    // overshoot.
    scene.driver.RunFor(0.55);
    EXPECT_NEAR(button.Color().r, normal.r, 0.05f);
    scene.driver.RunFor(1.0);
    EXPECT_NEAR(button.Color().r, SelectCell::PulseColor.r, 0.05f) << "and back again";

    // The cell is made inactive first, because OnVisibilityChanged takes no argument and has to
    // read the new state from the cell.
    cell.SetActive(false);
    cell.OnVisibilityChanged();  // hidden: the pulse stops at the normal colour
    EXPECT_EQ(button.Color(), normal);
    // The right colour alone would not prove the stop, since the pulse passes through it; the
    // tween must be gone as well.
    EXPECT_FALSE(scene.Scene().Tweens().IsTweening(button.TargetGraphic()));
}

TEST_F(SelectCellTest, ACopyAnswersWithItsOwnButtons) {
    auto& cell = scene.Cell<SelectCell>("SelectCell2");
    auto copy = cell.Clone();
    auto& other = static_cast<SelectCell&>(*copy);
    ASSERT_EQ(other.buttons.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // A copy that kept the original's pointers would fill and disable the buttons of another
        // cell.
        EXPECT_NE(other.buttons[i], cell.buttons[i]);
        EXPECT_EQ(other.buttons[i]->Parent(), &other);
        // Exactly one listener: with none a tap would do nothing, with two it would answer twice.
        EXPECT_EQ(other.buttons[i]->onClick.ListenerCount(), 1u);
    }
}
