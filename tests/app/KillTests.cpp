// The autoplay killed at random moments, again and again on the same saves: every restart
// must find a readable autosave (a torn save file would be set aside as "<file>.unreadable-
// <time>" at the next start), and the story must go on from it. LF_KILL_TEST_KILLS sets how
// many kills each of the four shards makes (50 by default, 200 in all).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameProgram.h"
#include "platform/device/DataDirectory.h"
#include "platform/storage/SaveStore.h"
#include "support/TempDirectory.h"
#include "tables/Prologue.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string& Program = AppTesting::ProgramFile;

int KillsPerShard() {
    const char* text = std::getenv("LF_KILL_TEST_KILLS");
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 50;
}

// Starts the autoplay on the saves; its output goes to a file beside them.
pid_t StartAutoplay(const fs::path& data, int seed) {
    const std::string dataDir = data.string();
    const std::string seedText = std::to_string(seed);
    const std::string log = (data / "output.txt").string();
    std::vector<std::string> args = {Program,
                                     "--headless",
                                     "--autoplay",
                                     "--assets",
                                     Platform::Testing::StarterAssets.string(),
                                     "--seed",
                                     seedText,
                                     "--data-dir",
                                     dataDir,
                                     "--transcript",
                                     (data / "transcript.tsv").string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int failed =
        ::posix_spawn(&pid, Program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// Waits for the run to end by itself; its exit status, or -1.
int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> SetAside(const fs::path& data) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".unreadable-") != std::string::npos) found.push_back(name);
    }
    return found;
}

// The chat id of the autosave, read as the game reads it (-1 when there is none).
std::int32_t SavedChatId(const fs::path& data) {
    Platform::SaveStore::SetDirectory(data);
    Platform::SaveStore::ForgetCacheForTests();
    return Platform::SaveStore::LoadInt32("ChatID", "AutoSavedGameData.bytes", -1);
}

class KillTest : public ::testing::TestWithParam<int> {};

TEST_P(KillTest, EveryRestartResumesFromAReadableAutosave) {
    Platform::Testing::TempDirectory data("kill");
    Platform::DataDirectory::Set(data.Path());
    std::mt19937 random(static_cast<unsigned>(GetParam()) * 7919u + 17u);

    // How long a whole run takes here: the kills fall anywhere inside one.
    const auto start = Clock::now();
    const pid_t first = StartAutoplay(data.Path(), GetParam());
    ASSERT_GT(first, 0);
    ASSERT_EQ(Wait(first), 0);
    const auto runMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    std::uniform_int_distribution<long> moment(0, runMicros + runMicros / 5);

    std::int32_t saved = SavedChatId(data.Path());
    ASSERT_GT(saved, 0);
    int progressed = 0;
    const int kills = KillsPerShard();
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t pid = StartAutoplay(data.Path(), GetParam() * 1000 + kill);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        Wait(pid);
        // Whatever the moment, the saves read whole: nothing was set aside, and the autosave
        // names a node.
        const std::vector<std::string> setAside = SetAside(data.Path());
        ASSERT_TRUE(setAside.empty()) << "kill " << kill << ": " << setAside.front();
        const std::int32_t now = SavedChatId(data.Path());
        ASSERT_GT(now, 0) << "kill " << kill;
        progressed += now != saved;
        saved = now;
    }
    // The story went on across the kills, and a last run from where they left it goes to its
    // end from the saved node.
    EXPECT_GT(progressed, 0);
    const pid_t last = StartAutoplay(data.Path(), GetParam() + 5);
    ASSERT_GT(last, 0);
    ASSERT_EQ(Wait(last), 0);
    std::ifstream transcript(data.Path() / "transcript.tsv");
    std::string line;
    std::getline(transcript, line);
    if (line == "screen\tprologue") std::getline(transcript, line);
    // The first line that names a node names the saved one (a message, or a command of a
    // node that shows nothing).
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    EXPECT_EQ(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1), std::to_string(saved))
        << line;
    EXPECT_TRUE(SetAside(data.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(FourShards, KillTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
