// Analytics in the whole game: the plug-in manager the game makes starts it, the event file
// appears only when the setting turns it on, and a file that cannot be written never stops
// the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameHarness.h"
#include "services/AnalyticsSink.h"
#include "services/PluginManager.h"
#include "state/DataManager.h"

namespace {

using Corvane::Utility::AnalyticsSink;
using Corvane::Utility::PluginManager;
using UiTesting::GameHarness;

std::size_t Count(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(start, 0) == 0; }));
}

TEST(Analytics, TheEventFileAppearsOnlyWhenTheSettingTurnsItOn) {
    for (const char* setting : {"", "analytics = off\n", "analytics = on\n"}) {
        SCOPED_TRACE(setting);
        GameHarness game;
        std::ofstream(game.DataDirectory() / "lanternfall.conf") << setting;
        ASSERT_TRUE(game.StartIntoGame());
        const bool on = std::string(setting) == "analytics = on\n";
        EXPECT_EQ(PluginManager::Get().analyticsSDKAdapter->IsStarted(), on);
        EXPECT_EQ(std::filesystem::exists(game.DataDirectory() / AnalyticsSink::FileName), on);
        EXPECT_EQ(game.Scene().Find<PluginManager>(), &PluginManager::Get());
    }
}

TEST(Analytics, AnEventFileThatCannotBeWrittenNeverDisturbsPlay) {
    GameHarness game;
    std::ofstream(game.DataDirectory() / "lanternfall.conf") << "analytics = on\n";
    std::filesystem::create_directory(game.DataDirectory() / AnalyticsSink::FileName);
    ASSERT_TRUE(game.StartIntoGame());
    ASSERT_TRUE(game.RunUntilChatIdle());
    EXPECT_FALSE(game.Chat().data.empty());
    EXPECT_FALSE(PluginManager::Get().analyticsSDKAdapter->IsStarted());
    EXPECT_EQ(Count(game.logLines, "error"), 0u);
    EXPECT_EQ(Count(game.logLines, "warning: analytics:"), 1u);
}

}  // namespace
