/*
 * Checks how named layout values are looked up, overridden and refused. A lookup passes a dotted
 * key and a default, and gets the loaded value when one of the right form exists, otherwise the
 * default. The loaded values are static state shared by the whole process, so the fixture resets
 * them on both sides of a test. The log capture counts reported problems, which is how the tests
 * tell a silent fallback from a reported one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/AssetDirectory.h"
#include "platform/ui/LayoutValues.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

using Platform::Color;
using Platform::LayoutValues;
using Platform::Vec2;

class LayoutValuesTest : public testing::Test {
protected:
    Platform::Testing::LogCapture log;

    void SetUp() override { LayoutValues::ResetForTests(); }
    void TearDown() override { LayoutValues::ResetForTests(); }
};

TEST_F(LayoutValuesTest, WithoutAFileEveryValueIsItsDefault) {
    EXPECT_FLOAT_EQ(LayoutValues::Float("Chat.list.spacing", 12.5f), 12.5f);
    EXPECT_EQ(LayoutValues::Int("Chat.list.topPadding", 150), 150);
    EXPECT_EQ(LayoutValues::Color("Popup.dim", {0, 0, 0, .5f}), (Color{0, 0, 0, .5f}));
    EXPECT_EQ(LayoutValues::Vector("Popup.buttonPadding", {40, 20}), (Vec2{40, 20}));
    EXPECT_EQ(LayoutValues::String("Root.font", "Fonts/NotoSans-Bold"), "Fonts/NotoSans-Bold");
    EXPECT_EQ(log.ProblemCount(), 0u);
}

TEST_F(LayoutValuesTest, TheFileOverridesByNestedKeyInEveryForm) {
    ASSERT_TRUE(LayoutValues::LoadText(R"({
        "Chat": {"list": {"spacing": 16, "topPadding": 140}},
        "Popup": {"dim": [0.1, 0.2, 0.3], "accent": "#FF000080", "buttonPadding": [60, 30]},
        "Root": {"font": "Fonts/RobotoCondensed-Regular"}
    })"));
    EXPECT_FLOAT_EQ(LayoutValues::Float("Chat.list.spacing", 0), 16);
    EXPECT_EQ(LayoutValues::Int("Chat.list.topPadding", 150), 140);
    // Three numbers make an opaque colour: alpha is filled in as 1. A hex string may carry alpha
    // in its last byte, so 80 gives 128 / 255, about 0.502.
    EXPECT_EQ(LayoutValues::Color("Popup.dim", {}), (Color{.1f, .2f, .3f, 1}));
    Color accent = LayoutValues::Color("Popup.accent", {});
    EXPECT_FLOAT_EQ(accent.r, 1);
    EXPECT_NEAR(accent.a, 128.0f / 255, 1e-6);
    EXPECT_EQ(LayoutValues::Vector("Popup.buttonPadding", {}), (Vec2{60, 30}));
    EXPECT_EQ(LayoutValues::String("Root.font", ""), "Fonts/RobotoCondensed-Regular");
    EXPECT_EQ(LayoutValues::Int("Chat.list.bottomPadding", 100), 100);  // not in the file
    EXPECT_EQ(log.ProblemCount(), 0u);
}

TEST_F(LayoutValuesTest, AValueOfTheWrongFormFallsBackAndIsReportedOnce) {
    // Five reports come out of seven reads: a, b, c, d and e give one each, the second read of a
    // adds none, and e.f.g counts as absent, like a key that was not written.
    ASSERT_TRUE(LayoutValues::LoadText(
        R"({"a": "wide", "b": 2.5, "c": [1, 2, 3], "d": "#12345", "e": {"f": 1}})"));
    EXPECT_FLOAT_EQ(LayoutValues::Float("a", 7), 7);
    EXPECT_FLOAT_EQ(LayoutValues::Float("a", 7), 7);
    EXPECT_EQ(LayoutValues::Int("b", 3), 3);  // not a whole number
    EXPECT_EQ(LayoutValues::Vector("c", {1, 1}), (Vec2{1, 1}));
    EXPECT_EQ(LayoutValues::Color("d", Color::White()), Color::White());
    EXPECT_EQ(LayoutValues::String("e", "x"), "x");
    EXPECT_EQ(LayoutValues::Float("e.f.g", 4), 4);  // a path through a number is no value
    EXPECT_EQ(log.ProblemCount(), 5u);
}

TEST_F(LayoutValuesTest, AFileThatIsNotJsonIsReportedAndChangesNothing) {
    // The first text stops before its closing braces; the second is valid JSON but not an object.
    // Both are refused whole, so the 16 does not show up below.
    EXPECT_FALSE(LayoutValues::LoadText(R"({"Chat": {"spacing": 16)"));
    EXPECT_FALSE(LayoutValues::LoadText("[1, 2]"));
    EXPECT_EQ(log.ProblemCount(), 2u);
    EXPECT_FLOAT_EQ(LayoutValues::Float("Chat.spacing", 10), 10);
}

TEST_F(LayoutValuesTest, LoadReadsTheFileBelowTheAssetDirectory) {
    // Declared outside the block because the missing file is named below it later. The old asset
    // root is put back inside the block, since that root is static as well.
    std::filesystem::path root;
    {
        Platform::Testing::TempDirectory assets("layout");
        root = assets.Path();
        std::filesystem::create_directories(root / "Layout");
        std::ofstream(root / "Layout" / "values.json") << R"({"Toast": {"delay": 2.5}})";
        auto previousRoot = Platform::AssetDirectory::Root();
        Platform::AssetDirectory::SetRoot(root);
        EXPECT_TRUE(LayoutValues::Load());
        Platform::AssetDirectory::SetRoot(previousRoot);
    }
    EXPECT_FLOAT_EQ(LayoutValues::Float("Toast.delay", 1), 2.5f);

    // A failed file load also drops what was loaded before: delay goes from 2.5 back to the
    // caller's 1.
    EXPECT_FALSE(LayoutValues::LoadFile(root / "missing.json"));
    EXPECT_FLOAT_EQ(LayoutValues::Float("Toast.delay", 1), 1);
    EXPECT_EQ(log.ProblemCount(), 0u);  // a missing file is normal, not a fault
}

TEST_F(LayoutValuesTest, ATestMaySetOneValue) {
    LayoutValues::SetForTests("Chat.list.spacing", 24);
    LayoutValues::SetForTests("Chat.list.colour", {1, 0, 0, 1});
    EXPECT_FLOAT_EQ(LayoutValues::Float("Chat.list.spacing", 0), 24);
    EXPECT_EQ(LayoutValues::Color("Chat.list.colour", {}), (Color{1, 0, 0, 1}));
    LayoutValues::ResetForTests();
    EXPECT_FLOAT_EQ(LayoutValues::Float("Chat.list.spacing", 0), 0);
}

}  // namespace
