/*
 * Runs the game binary as a child process and judges it by its exit status and what it prints;
 * only the option parser is also called directly. Where a test needs stored settings, it points
 * SaveStore at a temporary directory, writes them in its own process, and then starts the program
 * with --data-dir on that same directory. An exit status of 0 means a good start, 1 a start-up
 * error and 2 a bad option. The text "tables loaded" shows that a start got as far as the tables,
 * so failing starts are also checked for its absence.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "app/CommandLine.h"
#include "platform/storage/SaveStore.h"
#include "state/DataManager.h"
#include "support/CommandRun.h"
#include "support/GameIdentity.h"
#include "support/TempDirectory.h"

namespace {

using AppTesting::Program;

}  // namespace

// The result is checked before it is dereferenced, so a refusal ends the test with the parser's
// message instead of reading an empty result.
TEST(CommandLine, ParsesEveryOptionAndRefusesBadOnes) {
    std::string error;
    auto line = App::ParseCommandLine({"--headless", "--assets", "a", "--data-dir", "d", "--window",
                                       "720x1280", "--frames", "30", "--screenshot", "s.png"},
                                      error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->assetsDir, "a");
    EXPECT_EQ(line->dataDir, "d");
    EXPECT_EQ(line->windowWidth, 720);
    EXPECT_EQ(line->windowHeight, 1280);
    EXPECT_EQ(line->frames, 30);
    EXPECT_EQ(line->screenshot, "s.png");
    EXPECT_FALSE(line->dev);
    line = App::ParseCommandLine({"--dev"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->dev);

    // Each entry breaks one rule: a size without its second number, a zero width, a size cut off
    // after the x, a negative count, a digit followed by a letter, an option without its value,
    // and an unknown name.
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "720"}, {"--window", "0x10"}, {"--window", "12x"}, {"--frames", "-1"},
        {"--frames", "3x"},  {"--assets"},         {"--what"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(App::ParseCommandLine(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// Both runs get a Korean locale and share one data directory. The first finds no stored choice and
// takes KOR from the locale; the second must find the choice written in between.
TEST(HeadlessProgram, LoadsTheStartUpTablesInTheDeviceLanguageUntilOneIsChosen) {
    Platform::Testing::TempDirectory data("program");
    const std::string run = Program + " --headless --data-dir " + data.Path().string();

    const Platform::Testing::CommandRun korean =
        Platform::Testing::RunCommand("LC_ALL=ko_KR.UTF-8 " + run);
    EXPECT_EQ(korean.status, 0) << korean.output;
    EXPECT_NE(korean.output.find("tables loaded (KOR): 12 files"), std::string::npos)
        << korean.output;

    // The player's choice, stored in the saves, wins over the device language.
    Platform::SaveStore::SetDirectory(data.Path());
    // The locale stays Korean for the second run, so JPN in its output can come only from the
    // stored setting.
    Corvane::Utility::DataManager::SetLanguageSetting(Corvane::Data::Languages::JPN);
    const Platform::Testing::CommandRun chosen =
        Platform::Testing::RunCommand("LC_ALL=ko_KR.UTF-8 " + run);
    EXPECT_EQ(chosen.status, 0) << chosen.output;
    EXPECT_NE(chosen.output.find("tables loaded (JPN): 12 files"), std::string::npos)
        << chosen.output;
}

// Works on a copy of the starter tables, so the damage does not reach the assets that other tests
// use.
TEST(HeadlessProgram, ABrokenTableFileFailsNamingTheFile) {
    Platform::Testing::TempDirectory assets("program");
    std::filesystem::create_directories(assets.Path() / "Data");
    std::filesystem::copy(Platform::Testing::StarterAssets / "Data", assets.Path() / "Data",
                          std::filesystem::copy_options::recursive);
    // Cutting Route.bytes to three bytes leaves it in place but broken, which is a different
    // failure from the missing file in StartUpErrorsNameThePathAndFail.
    std::filesystem::resize_file(assets.Path() / "Data/Route.bytes", 3);
    Platform::Testing::TempDirectory data("program");
    const Platform::Testing::CommandRun run =
        Platform::Testing::RunCommand(Program + " --headless --assets " + assets.Path().string() +
                                      " --data-dir " + data.Path().string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Route.bytes"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("tables loaded"), std::string::npos) << run.output;
}

// Asking for help is a success with status 0. An unknown option exits with 2, which keeps it apart
// from the 1 of a failed start-up.
TEST(Program, HelpAndBadOptions) {
    const Platform::Testing::CommandRun help = Platform::Testing::RunCommand(Program + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--data-dir DIR"), std::string::npos);
    const Platform::Testing::CommandRun bad =
        Platform::Testing::RunCommand(Program + " --no-such-option");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("unknown option --no-such-option"), std::string::npos);
}

// One stored value of the wrong kind must not stop the game at every start.
TEST(HeadlessProgram, StartsWhenASettingHoldsTheWrongKindOfValue) {
    Platform::Testing::TempDirectory data("program");
    Platform::SaveStore::SetDirectory(data.Path());
    // The text names a real language, yet KOR from the locale is expected below: a value of the
    // wrong kind is reported and passed over, not converted.
    Platform::SaveStore::SaveString("Language", "JPN", Corvane::Utility::DataManager::SettingFile);
    const Platform::Testing::CommandRun run = Platform::Testing::RunCommand(
        "LC_ALL=ko_KR.UTF-8 " + Program + " --headless --data-dir " + data.Path().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("tables loaded (KOR): 12 files"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("lanternfall: warning: Setting.bytes: Language holds a String"),
              std::string::npos)
        << run.output;
}

// 99 is of the right kind, an Int32, but names no language. The start then falls back to the
// locale, here a Japanese one, so the result differs from the KOR of the wrong-kind test.
TEST(HeadlessProgram, AStoredLanguageOutsideTheListStartsInTheDeviceLanguage) {
    Platform::Testing::TempDirectory data("program");
    Platform::SaveStore::SetDirectory(data.Path());
    Platform::SaveStore::SaveInt32("Language", 99, Corvane::Utility::DataManager::SettingFile);
    const Platform::Testing::CommandRun run = Platform::Testing::RunCommand(
        "LC_ALL=ja_JP.UTF-8 " + Program + " --headless --data-dir " + data.Path().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("tables loaded (JPN): 12 files"), std::string::npos) << run.output;
}

// Each copy writes whole files from its own memory, so a second one would undo the first's
// saves; it refuses to start instead.
TEST(Program, ASecondCopyOnTheSameDataDirectoryRefusesToRun) {
    Platform::Testing::TempDirectory data("program");
    // This test plays the copy that runs, holding the lock as it would.
    const int running = ::open(data.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A flock lock belongs to the open file description, so a lock the child takes through its own
    // open of the directory conflicts with this one. LOCK_NB makes the call return at once if the
    // lock is already held, rather than hang the test.
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
    const std::string command = Program + " --headless --data-dir " + data.Path().string();
    const Platform::Testing::CommandRun second = Platform::Testing::RunCommand(command);
    EXPECT_NE(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find(data.Path().string()), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("tables loaded"), std::string::npos) << second.output;
    ::close(running);
    // Closing the only descriptor released the lock. The same command now starts, which shows that
    // the held lock caused the refusal.
    const Platform::Testing::CommandRun alone = Platform::Testing::RunCommand(command);
    EXPECT_EQ(alone.status, 0) << alone.output;
}

// What is wrong at start-up is said in one line naming the path, with a failing status; never
// an abort, never "tables loaded" over tables that are not there.
TEST(HeadlessProgram, StartUpErrorsNameThePathAndFail) {
    Platform::Testing::TempDirectory scratch("program");
    const std::filesystem::path file = scratch.Path() / "a-file";
    std::ofstream(file) << "not a directory";
    const std::filesystem::path noAssets = scratch.Path() / "no-such-assets";
    const std::filesystem::path assets = scratch.Path() / "assets";
    std::filesystem::create_directories(assets / "Data");
    std::filesystem::copy(Platform::Testing::StarterAssets / "Data", assets / "Data",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets / "Data/Route.bytes");
    // The test never creates this directory, so the asset cases also show that a data directory
    // not yet there is not what stops the start.
    const std::string data = " --data-dir " + (scratch.Path() / "data").string();
    struct Case {
        std::string arguments;
        std::string said;  // in the one line of the message
    };
    // The first case breaks the data directory, the other three the assets: a folder that is
    // absent, a plain file in its place, and a folder whose Data lacks one table.
    const Case cases[] = {
        {" --data-dir " + file.string(), file.string() + " is not a directory"},
        {" --assets " + noAssets.string() + data,
         "the asset folder " + noAssets.string() + " does not exist"},
        {" --assets " + file.string() + data,
         "the asset folder " + file.string() + " is not a folder"},
        {" --assets " + assets.string() + data,
         "the table file " + (assets / "Data/Route.bytes").string() + " is missing"},
    };
    for (const Case& c : cases) {
        const Platform::Testing::CommandRun run =
            Platform::Testing::RunCommand(Program + " --headless" + c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        // The program's prefix and the closing newline are part of the searched text, so nothing
        // may follow the message on its line.
        EXPECT_NE(run.output.find("lanternfall: " + c.said + "\n"), std::string::npos)
            << c.arguments << "\n"
            << run.output;
        EXPECT_EQ(run.output.find("tables loaded"), std::string::npos) << run.output;
    }
}
