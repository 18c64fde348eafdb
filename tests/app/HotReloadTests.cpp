// A development run's hot reload: the game runs headless on a copy of the starter content, a
// line is changed in the copy while it runs, and the chat shows the new text without a
// restart; a broken edit keeps the last good tables and shows the compiler's error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/HotReload.h"
#include "app/Transcript.h"
#include "platform/app/Screen.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/Log.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/Device.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "presentation/CommonData.h"
#include "state/DataManager.h"
#include "support/SceneDriver.h"
#include "support/StarterStory.h"
#include "support/TempDirectory.h"
#include "tables/Table.h"
#include "tables/TableLoad.h"
#include "ui/GameScene.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Utility::DataManager;
using Platform::Testing::TempDirectory;

// The starter story's content, as the build lays it out for the tests (its chapters and
// catalogues with the game's interface strings), of which a test edits a copy; its pictures
// and sounds are the game's.
const fs::path StarterContent = fs::path(LF_BINARY_DIR) / "starter-fixture/content";
const fs::path GameMedia = fs::path(LF_SOURCE_DIR) / "content";
const fs::path Chapter1 = "chapters/chapter1.chat";
const std::string Line300 =
    "Are you awake? The lanterns on the harbour went out. All of them, at once.";

void ForgetMemory() {
    ::Table::ResetForTests();
    DataManager::ResetForTests();
    Platform::SaveStore::ForgetCacheForTests();
    Platform::Preferences::ForgetForTests();
    Platform::Device::ForgetIdentifierForTests();
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the file as an editor saves it: a new file renamed over the old one.
void SaveAs(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".swp");
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << text;
    fs::rename(temporary, file);
}

void ReplaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadAll(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    SaveAs(file, text);
}

class HotReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::LayoutValues::ResetForTests();
        Platform::Prefab::ClearCache();
        Platform::Screen::ResetForTests();
        Corvane::Utility::CommonData::defaultFont = "Fonts/NotoSans-Bold";
        Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
        Platform::Resources::SetCompleteOnNextPoll(true);
        ForgetMemory();
        Platform::Log::SetSink([this](Platform::Log::Level level, std::string_view message) {
            if (level == Platform::Log::Level::Error) errors.emplace_back(message);
        });
        Platform::DataDirectory::Set(_data.Path());
        Platform::SaveStore::SetDirectory(_data.Path());
        DataManager::SetLanguageSetting(Corvane::Data::Languages::ENG);
        fs::copy(StarterContent, content(), fs::copy_options::recursive);
    }

    void TearDown() override {
        if (reload) reload->Detach();
        _game.reset();
        _driver.reset();
        reload.reset();
        ForgetMemory();
        Platform::Resources::SetCompleteOnNextPoll(false);
        Platform::AssetDirectory::SetReadsCompleteAtOnce(false);
        Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
        TableLoad::ResetDataPathForTests();
        Platform::Prefab::ClearCache();
        Platform::LayoutValues::ResetForTests();
        Platform::Screen::ResetForTests();
        Platform::Log::SetSink(nullptr);
    }

    fs::path content() const { return _content.Path() / "content"; }

    // The line of the chapter 1 script that holds `text`, counted from 1.
    int LineOf(const std::string& text) const {
        const std::string script = ReadAll(content() / Chapter1);
        const std::size_t at = script.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return 1 + static_cast<int>(std::count(script.begin(), script.begin() + at, '\n'));
    }

    // The game on the content copy, played up to the first choice's question.
    void StartGameOnTheCopy() {
        std::string error;
        reload = App::HotReload::Prepare(content(), Platform::Testing::StarterAssets, error,
                                         {GameMedia});
        ASSERT_TRUE(reload) << error;
        Platform::AssetDirectory::SetRoot(reload->AssetFolder());
        TableLoad::ResetDataPathForTests();
        _driver = std::make_unique<Platform::Testing::SceneDriver>();
        _game = std::make_unique<Corvane::UI::GameScene>(_driver->Scene());
        reload->Attach(_driver->Scene());
        App::Autoplay autoplay(*_game, _transcript, {});
        ASSERT_TRUE(autoplay.StartUp());
        ASSERT_TRUE(driver().RunUntil([&] { return driver().FindVisibleText(Line300); }, 60));
    }

    Platform::Testing::SceneDriver& driver() { return *_driver; }

    bool RunUntilReloaded(int reloads) {
        return driver().RunUntil([&] { return reload->Reloads() >= reloads; }, 30);
    }

    std::unique_ptr<App::HotReload> reload;
    std::vector<std::string> errors;

private:
    TempDirectory _content{"hot-reload"};
    TempDirectory _data{"hot-reload"};
    App::Transcript _transcript{nullptr};
    std::unique_ptr<Platform::Testing::SceneDriver> _driver;
    std::unique_ptr<Corvane::UI::GameScene> _game;
};

TEST_F(HotReloadTest, AChangedLineOfTheCurrentChapterShowsInTheRunningChat) {
    StartGameOnTheCopy();
    const std::string changed = "Are you still up? Every lantern on the harbour just went dark.";
    ReplaceIn(content() / Chapter1, Line300, changed);
    ASSERT_TRUE(RunUntilReloaded(1)) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(reload->LastReloadedTables(), (std::vector<std::string>{"Chat1ENG"}));
    // The message already in the chat is laid out again with its new words.
    driver().RunFrames(2);
    EXPECT_TRUE(driver().FindVisibleText(changed));
    EXPECT_FALSE(driver().FindText(Line300));
    EXPECT_EQ(::Table::ChatLanguage[10000300].content, changed);
    // The run's own asset folder has it too, for the next load of the chapter.
    EXPECT_NE(ReadAll(reload->AssetFolder() / "Data/Chat1ENG.bytes").find(changed),
              std::string::npos);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HotReloadTest, ABrokenEditKeepsTheLastGoodTablesAndShowsTheErrorWithItsLine) {
    StartGameOnTheCopy();
    // The node's line becomes a node of a kind the chat does not know.
    const std::string where = "chapter1.chat:" + std::to_string(LineOf(Line300)) + ":";
    ReplaceIn(content() / Chapter1, "10000300 NormalDialog Mira: " + Line300,
              "10000300 NormalDialogue Mira: Broken.");
    ASSERT_TRUE(driver().RunUntil([&] { return reload->FailedCompiles() > 0; }, 30));
    EXPECT_EQ(reload->Reloads(), 0);
    EXPECT_NE(reload->LastError().find(where), std::string::npos) << reload->LastError();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(where), std::string::npos) << errors.front();
    driver().RunFrames(2);
    // On screen the file is named inside the content folder.
    EXPECT_TRUE(driver().FindVisibleText("chapters/" + where));
    EXPECT_FALSE(driver().FindText(content().string()));
    // The chat under the popup still shows the old line.
    EXPECT_TRUE(driver().FindText(Line300));
    EXPECT_EQ(::Table::ChatLanguage[10000300].content, Line300);

    // Mended, the edit goes in and the error leaves the screen.
    ReplaceIn(content() / Chapter1, "10000300 NormalDialogue Mira: Broken.",
              "10000300 NormalDialog Mira: Mended.");
    ASSERT_TRUE(RunUntilReloaded(1));
    driver().RunFrames(2);
    EXPECT_TRUE(reload->LastError().empty());
    EXPECT_FALSE(driver().FindText(where));
    EXPECT_TRUE(driver().FindVisibleText("Mended."));
}

TEST(HotReloadCommandLine, TakesAContentFolderOnlyInADevelopmentRunInAWindow) {
    std::string error;
    const auto line = App::ParseCommandLine({"--dev", "--content", "content"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->dev);
    EXPECT_EQ(line->contentDir, "content");
    const std::vector<std::vector<std::string>> bad = {
        {"--content", "content"},
        {"--dev", "--content"},
        {"--dev", "--headless", "--content", "content"},
        {"--dev", "--demo-ui", "--content", "content"}};
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(App::ParseCommandLine(args, error)) << args.back();
        EXPECT_FALSE(error.empty()) << args.back();
    }
}

TEST_F(HotReloadTest, AContentFolderThatDoesNotCompileIsRefusedAtTheStart) {
    const std::string where = "chapter1.chat:" + std::to_string(LineOf(Line300)) + ":";
    ReplaceIn(content() / Chapter1, "10000300 NormalDialog", "10000300 NormalDialogue");
    std::string error;
    EXPECT_FALSE(
        App::HotReload::Prepare(content(), Platform::Testing::StarterAssets, error, {GameMedia}));
    EXPECT_NE(error.find(where), std::string::npos) << error;
    EXPECT_FALSE(App::HotReload::Prepare(content() / "missing", Platform::Testing::StarterAssets,
                                         error, {GameMedia}));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
}

}  // namespace
