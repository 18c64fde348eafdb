/*
 * Drives one full round of the demo screen without a window: a tap hides it, a popup and a toast
 * appear, and OK brings it back. The fixture first puts process-wide state into a known condition
 * and its destructor resets it. The test then steps simulated time through the scene driver,
 * checking node texts, button state and single pixels of drawn frames after each stage.
 */
#include <gtest/gtest.h>

#include <string>

#include "demo/DemoPresentation.h"
#include "demo/DemoUi.h"
#include "platform/core/AssetDirectory.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/LayoutValues.h"
#include "presentation/Button.h"
#include "presentation/PopupMessageUtility.h"
#include "support/SceneDriver.h"
#include "support/TempDirectory.h"
#include "tables/Table.h"

namespace {

struct DemoPresentationTest : ::testing::Test {
    // Members are built before the constructor body runs, so the directory already exists when the
    // save store is pointed at it.
    Platform::Testing::TempDirectory data{"demo"};
    DemoPresentationTest() {
        Platform::SaveStore::SetDirectory(
            data.Path());  // English on every machine: no saves, LC_ALL
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
        ::Table::ResetForTests();
        Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    }
    // These settings are static, so without the reset they would carry over into whichever test
    // runs next in the same process.
    ~DemoPresentationTest() override {
        Platform::AssetDirectory::SetReadsCompleteAtOnce(false);
        ::Table::ResetForTests();
        Platform::LayoutValues::ResetForTests();
    }
};

// Allows a little rounding in blending: (7, 7, 7) counts as black, (8, 0, 0) does not. Alpha is
// ignored.
bool IsBlack(Platform::Pixel c) {
    return c.r < 8 && c.g < 8 && c.b < 8;
}

}  // namespace

TEST_F(DemoPresentationTest, TheButtonFadesOutShowsThePopupAndAToastAndOkFadesBackIn) {
    Platform::Testing::SceneDriver driver;
    App::DemoUi demo(driver.Scene());
    App::DemoPresentation presentation(driver.Scene(), demo.Screen());
    ASSERT_TRUE(driver.RunUntil([&] { return presentation.Ready(); }, 5.0));
    EXPECT_TRUE(presentation.ShowButton().Interactable());

    driver.Tap(presentation.ShowButton());
    driver.RunFor(1.5);  // the fade (preset 0) and the toast's slide are over
    Platform::Text* question = driver.FindText("Restart from this checkpoint?");
    ASSERT_NE(question, nullptr);
    ASSERT_NE(driver.FindText("Achievement unlocked!"), nullptr);
    driver.DrawFrame();
    EXPECT_TRUE(IsBlack(driver.ReadPixel(10, 1000)));  // covered, and dimmed below the popup
    driver.SaveFrame(LF_BINARY_DIR "/tests/demo-presentation.png");
    EXPECT_FALSE(presentation.ShowButton().Interactable());

    Platform::Text* ok = driver.FindText("OK");
    ASSERT_NE(ok, nullptr);
    driver.Tap(*ok);
    driver.RunFor(1.0);
    EXPECT_EQ(driver.FindText("Restart from this checkpoint?"), nullptr);
    driver.DrawFrame();
    EXPECT_FALSE(IsBlack(driver.ReadPixel(10, 1000)));  // uncovered again
    EXPECT_TRUE(presentation.ShowButton().Interactable());
}
