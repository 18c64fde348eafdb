/*
 * Checks how the scene's single plugin manager comes about and when it starts analytics. Get
 * returns a manager already registered with the scene, or makes one and adds it there, so a scene
 * must exist first. Later calls return the same object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/app/Scene.h"
#include "platform/core/ServiceSlot.h"
#include "platform/net/HttpClient.h"
#include "services/AnalyticsSink.h"
#include "services/PluginManager.h"
#include "support/ScratchDirectory.h"

namespace {

using Corvane::Utility::AnalyticsSink;
using Corvane::Utility::PluginManager;

class PluginManagerTest : public ::testing::Test {
protected:
    // A value from the surrounding environment must not decide whether analytics is on.
    void SetUp() override { ::unsetenv("LANTERNFALL_ANALYTICS"); }
    // Services outlast a single test, so they are reset to keep one test's state out of the next.
    void TearDown() override { Platform::ResetServicesForTests(); }

    Platform::Testing::ScratchDirectory dir;
};

TEST_F(PluginManagerTest, AManagerMadeByTheGameIsTheOneEveryoneGets) {
    Platform::Scene scene(Platform::SceneClock::Manual);
    Platform::HttpClient http;
    PluginManager manager(scene, http);
    // Registering comes before Get; the count of 1 below shows that Get added no second manager.
    scene.Register(manager);
    EXPECT_EQ(&PluginManager::Get(), &manager);
    EXPECT_EQ(scene.ComponentCount(), 1u);
    ASSERT_NE(manager.analyticsSDKAdapter, nullptr);
    ASSERT_NE(manager.gameServiceSDKAdapter, nullptr);
}

TEST_F(PluginManagerTest, ASceneWithoutOneGetsOneOnFirstUseAndKeepsIt) {
    Platform::Scene scene(Platform::SceneClock::Manual);
    // Find only looks, so the scene stays empty until Get is called.
    EXPECT_EQ(scene.Find<PluginManager>(), nullptr);
    PluginManager& made = PluginManager::Get();
    EXPECT_EQ(scene.Find<PluginManager>(), &made);
    EXPECT_EQ(&PluginManager::Get(), &made);
    EXPECT_EQ(scene.ComponentCount(), 1u);
    ASSERT_NE(made.gameServiceSDKAdapter, nullptr);
}

// The manager starts analytics when it is made; the start completes on a frame of the scene.
TEST_F(PluginManagerTest, ItStartsAnalyticsWhenItIsMade) {
    // The setting must be on disk before the manager is made. The temporary stream closes at the
    // end of this statement, which writes the file out.
    std::ofstream(dir.Path() / "lanternfall.conf") << "analytics = on\n";
    Platform::Scene scene(Platform::SceneClock::Manual);
    PluginManager& manager = PluginManager::Get();
    EXPECT_FALSE(manager.analyticsSDKAdapter->IsStarted());
    // With a manual clock the test runs the frames itself, so the start is still pending on the
    // line above.
    scene.RunFrames(2);
    EXPECT_TRUE(manager.analyticsSDKAdapter->IsStarted());
    EXPECT_TRUE(std::filesystem::exists(AnalyticsSink::Path()));
}

}  // namespace
