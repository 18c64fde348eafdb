/*
 * Takes a tab through setup, disappearing and appearing and checks that its panel's active flag
 * follows. Once the panel node is destroyed, asking for the transform raises NullReference instead
 * of handing out a dead node.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "presentation/TabUIComponent.h"
#include "support/SceneDriver.h"

namespace {

TEST(TabUIComponent, ATabThatKeepsTheDefaultsIsShownAndHiddenWithItsPanel) {
    Platform::Testing::SceneDriver driver;
    Platform::Node* panel = driver.Scene().MainLayer().Add<Platform::Node>("Tab");
    Corvane::UI::TabUIComponent tab(*panel);
    tab.SetupComponent();
    EXPECT_TRUE(panel->ActiveSelf());
    tab.OnComponentDisappears();
    EXPECT_FALSE(panel->ActiveSelf());
    tab.OnComponentAppears();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(&tab.RectTransform(), panel);
    panel->Destroy();
    EXPECT_THROW(tab.RectTransform(), Platform::NullReference);
}

}  // namespace
