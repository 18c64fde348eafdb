/*
 * Covers how a dialogue cell turns stored words into lines and how it arrives at the height it
 * reports. The words follow the line rules of PrepareChatText; the text is then measured, the
 * bubble is sized around it, and SetData hands back the bubble's height plus a fixed padding. Fill
 * is the usual way in: it adds a node and passes its number to the cell. The remaining cases look
 * at hidden copies, a missing node and the default font.
 */
#include <gtest/gtest.h>

#include <string>

#include "CellTestScene.h"
#include "chat/cells/ChatText.h"
#include "chat/cells/NormalDialogCell.h"
#include "platform/core/Errors.h"

using namespace ChatCellTests;
using Corvane::UIExtension::ChatUIComponentExtension::NormalDialogCell;
using Corvane::UIExtension::ChatUIComponentExtension::PrepareChatText;

namespace {

class NormalDialogCellTest : public ::testing::Test {
protected:
    CellTestScene scene;

    NormalDialogCell& Other() { return scene.Cell<NormalDialogCell>("NormalDialogCellOther"); }

    // The height starts at -1, so a SetData that left its output untouched could not pass for a
    // measured cell.
    float Fill(NormalDialogCell& cell, std::int32_t num, const std::string& words) {
        CellTestScene::AddNode(num, NormalDialog, words);
        float height = -1;
        cell.SetData(num, height);
        return height;
    }
    // One line of message text as the cell's text draws it.
    static float LineHeight(NormalDialogCell& cell) {
        return Platform::TextSystem::Shared().LineHeight(cell.text->Style());
    }
};

}  // namespace

TEST(PrepareChatText, LineFeedsGoAndSemicolonsBreakLines) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The order of the two steps shows in "a\n;b": line feeds go first and only then do semicolons
    // become breaks. The other way round, the new break would be removed too and leave "ab".
    for (const Case& c : {Case{"Look.;Not one left.", "Look.\nNot one left."},
                          Case{"Look.\nNot one", "Look.Not one"}, Case{"a\n;b", "a\nb"},
                          Case{";;", "\n\n"}, Case{"no breaks", "no breaks"}, Case{"", ""}}) {
        EXPECT_EQ(PrepareChatText(c.stored), c.shown) << c.stored;
    }
}

TEST_F(NormalDialogCellTest, ASemicolonBetweenTwoWordsShowsTwoLines) {
    NormalDialogCell& cell = Other();
    Fill(cell, 10000100, "Hello;World");
    EXPECT_EQ(cell.text->String(), "Hello\nWorld");
    EXPECT_NEAR(cell.text->Height(), 2 * LineHeight(cell), 1.0f);
}

TEST_F(NormalDialogCellTest, AStoredLineFeedIsRemoved) {
    NormalDialogCell& cell = Other();
    Fill(cell, 10000100, "Hel\nlo");
    EXPECT_EQ(cell.text->String(), "Hello");
    // A line feed that was only hidden from the string but still laid out would make this two
    // lines high.
    EXPECT_NEAR(cell.text->Height(), LineHeight(cell), 0.5f);
}

TEST_F(NormalDialogCellTest, AShortTextGetsABubbleJustWideEnoughPlusThePadding) {
    NormalDialogCell& cell = Other();
    ASSERT_TRUE(cell.adjustImageRectWidth);
    const float height = Fill(cell, 10000100, "I'm here.");
    const float textWidth = cell.text->PreferredWidth();
    // Makes sure that the words stay below maxWidth; otherwise wrapping would set the width and
    // the sums below would prove nothing about short texts.
    ASSERT_LT(textWidth, cell.maxWidth);
    EXPECT_FLOAT_EQ(cell.text->Width(), textWidth);
    EXPECT_FLOAT_EQ(cell.imageTransform->Width(), textWidth + cell.textPadding.x);
    EXPECT_FLOAT_EQ(cell.imageTransform->Height(), cell.text->Height() + cell.textPadding.y);
    // The reported height is built from the inside out: text height, plus textPadding.y for the
    // bubble, plus contentPaddingHeight for the cell. A text 40 high with paddings of 30 and 20
    // would report 90.
    EXPECT_FLOAT_EQ(height, cell.imageTransform->Height() + cell.contentPaddingHeight);
}

TEST_F(NormalDialogCellTest, ALongTextWrapsAtMaxWidth) {
    NormalDialogCell& cell = Other();
    Fill(cell, 10000100,
         "Are you awake? The lanterns on the harbour went out. All of them, at once, and the "
         "keeper has not answered since dusk.");
    EXPECT_FLOAT_EQ(cell.text->Width(), cell.maxWidth);
    EXPECT_FLOAT_EQ(cell.imageTransform->Width(), cell.maxWidth + cell.textPadding.x);
    // More than two and a half lines means at least three, so the text was really wrapped and not
    // just cut off at maxWidth.
    EXPECT_GT(cell.text->Height(), 2.5f * LineHeight(cell));
}

TEST_F(NormalDialogCellTest, WithoutWidthAdjustmentTheBubbleKeepsItsLayoutWidth) {
    auto& cell = scene.Cell<NormalDialogCell>("SystemMessage2Cell");
    ASSERT_FALSE(cell.adjustImageRectWidth);
    // The layout has to be resolved before the width is read, or the comparison after Fill could
    // start from a width the layout had not yet given.
    scene.root->ResolveLayout();
    const float layoutWidth = cell.imageTransform->Width();
    const float height = Fill(cell, 10000100, "The signal wavers.");
    EXPECT_FLOAT_EQ(cell.imageTransform->Width(), layoutWidth);
    EXPECT_FLOAT_EQ(cell.imageTransform->Height(), cell.text->Height() + cell.textPadding.y);
    EXPECT_FLOAT_EQ(height, cell.imageTransform->Height() + cell.contentPaddingHeight);
}

TEST_F(NormalDialogCellTest, TheSameHeightOnAHiddenCopy) {
    NormalDialogCell& cell = Other();
    const float shown = Fill(cell, 10000100, "Look.;Not one left burning.");
    auto copy = cell.Clone();
    auto& hidden = static_cast<NormalDialogCell&>(*copy);
    // Hidden before SetData, because the height must not depend on the cell being shown.
    hidden.SetActive(false);
    float height = -1;
    hidden.SetData(10000100, height);
    EXPECT_FLOAT_EQ(height, shown);
    // If the copy still pointed at the original's text, the heights would agree while the visible
    // cell was being overwritten.
    EXPECT_NE(hidden.text, cell.text) << "a copy measures its own text";
}

TEST_F(NormalDialogCellTest, ANodeWithoutChatTextIsALookupError) {
    NormalDialogCell& cell = Other();
    // This case adds no node, so the number has no chat text to find.
    float height = 0;
    EXPECT_THROW(cell.SetData(10009900, height), Platform::LookupError);
}

TEST_F(NormalDialogCellTest, InitializeSetsTheDefaultFontOfTheLanguage) {
    NormalDialogCell& cell = scene.Template<NormalDialogCell>("NormalDialogCellPlayer");
    // Changed before Initialize, which reads the shared default at that moment.
    Corvane::Utility::CommonData::defaultFont = "Fonts/RobotoCondensed-Regular";
    cell.Initialize();
    EXPECT_EQ(cell.text->Style().font, "Fonts/RobotoCondensed-Regular");
}
