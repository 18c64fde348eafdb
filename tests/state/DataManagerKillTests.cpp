// A process that saves its game state is killed with SIGKILL at random moments; after every
// kill the autosave must hold one game state whole: the chat id, the route and the characters
// of one save, never a new chat id beside the route and characters of the save before.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "StateFixture.h"

using Corvane::Utility::DataManager;
using Platform::SaveStore;
using Platform::Testing::StateTest;

namespace {

class DataManagerKill : public StateTest {
protected:
    // Save g: every field of the game state says g, and the characters' list grows with g, so
    // that a file of one save cannot pass for another.
    static void SaveGeneration(std::int32_t g) {
        DataManager::Id = g;
        DataManager::Route = g;
        for (int c = 0; c < CharacterCount; ++c) DataManager::SetCharacterStat(c, g + c);
        DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    }

    [[noreturn]] static void RunWriter(std::atomic<std::int32_t>* started) {
        SaveStore::ForgetCacheForTests();
        DataManager::LoadGameData(DataManager::SaveType::AutoSave);
        for (std::int32_t g = DataManager::Id + 1;; ++g) {
            started->store(g);
            SaveGeneration(g);
        }
    }
};

}  // namespace

TEST_F(DataManagerKill, EveryKillLeavesTheAutosaveOfOneSave) {
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    SaveGeneration(1);
    void* shared = mmap(nullptr, sizeof(std::atomic<std::int32_t>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* started = new (shared) std::atomic<std::int32_t>(1);

    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    constexpr int Kills = 300;
    int savesInFlight = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) RunWriter(started);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status));

        SCOPED_TRACE("after kill " + std::to_string(kill));
        Restart();
        DataManager::LoadGameData(DataManager::SaveType::AutoSave);
        const std::int32_t g = DataManager::Id;
        if (g != started->load()) ++savesInFlight;
        ASSERT_GE(g, started->load() - 1);
        ASSERT_EQ(DataManager::Route, g);
        for (int c = 0; c < CharacterCount; ++c) ASSERT_EQ(DataManager::GetCharacterStat(c), g + c);
    }
    EXPECT_GT(savesInFlight, 0) << "no kill landed inside a save";
    munmap(shared, sizeof(std::atomic<std::int32_t>));
}
