// A writer process is killed with SIGKILL at random moments while it rewrites save files; after
// every kill each file must parse and hold either the contents it had before the interrupted
// write or the contents that write was putting there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "SampleRecord.h"
#include "platform/device/AtomicFile.h"
#include "platform/storage/SaveStore.h"
#include "support/GameIdentity.h"
#include "support/ScratchDirectory.h"

using Platform::Testing::SampleRecord;

using namespace Platform;
namespace fs = std::filesystem;

namespace {

const char* const Files[] = {"AutoSavedGameData.bytes", "CollectableItemData.bytes",
                             "Setting.bytes"};
constexpr int FileCount = 3;

// What the writer has done, in memory shared with the test: for each file, the generation whose
// write has been started and the one that has been completed.
struct Progress {
    std::atomic<std::int64_t> started[FileCount];
    std::atomic<std::int64_t> completed[FileCount];
};

// The contents of generation g, of a size that varies so that a torn write would show.
std::vector<SampleRecord> PayloadOf(std::int64_t g) {
    std::vector<SampleRecord> records(static_cast<std::size_t>(g % 97 + 1));
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i] = {
            static_cast<std::int32_t>(g * 1000 + static_cast<std::int64_t>(i)),
            static_cast<float>(i) / 4, (g + static_cast<std::int64_t>(i)) % 2 == 0,
            std::string(static_cast<std::size_t>((g * 7 + static_cast<std::int64_t>(i)) % 40),
                        'x')};
    }
    return records;
}

void WriteGeneration(int file, std::int64_t g) {
    const char* name = Files[file];
    if (file == 2) {
        // Whole-file replacement through the raw-bytes path, as a cloud download does.
        SaveStore::SaveInt32("gen", static_cast<std::int32_t>(g), "Scratch.bytes");
        SaveStore::SaveList("payload", PayloadOf(g), "Scratch.bytes");
        SaveStore::SaveRawBytes(name, SaveStore::LoadRawBytes("Scratch.bytes"));
        return;
    }
    // Two keys written one after the other, as SaveGameData does: the list first, so that a
    // file whose "gen" says g always has the payload of g.
    SaveStore::SaveList("payload", PayloadOf(g), name);
    SaveStore::SaveInt32("gen", static_cast<std::int32_t>(g), name);
}

[[noreturn]] void RunWriter(Progress* progress) {
    SaveStore::ForgetCacheForTests();
    for (std::int64_t round = 0;; ++round) {
        for (int f = 0; f < FileCount; ++f) {
            const std::int64_t g = progress->completed[f].load() + 1;
            progress->started[f].store(g);
            WriteGeneration(f, g);
            progress->completed[f].store(g);
        }
    }
}

}  // namespace

TEST(SaveStoreCrash, EveryKillLeavesEachFileOldOrNew) {
    Platform::Testing::ScratchDirectory dir;
    SaveStore::SetDirectory(dir.Path());
    void* shared =
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};
    for (int f = 0; f < FileCount; ++f) {
        WriteGeneration(f, 0);
        progress->started[f] = 0;
        progress->completed[f] = 0;
    }

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    constexpr int Kills = 220;
    int interruptedWrites = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) RunWriter(progress);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status));

        SaveStore::ForgetCacheForTests();
        for (int f = 0; f < FileCount; ++f) {
            SCOPED_TRACE(std::string(Files[f]) + " after kill " + std::to_string(kill));
            const std::int64_t completed = progress->completed[f].load();
            const std::int64_t started = progress->started[f].load();
            if (started != completed) ++interruptedWrites;
            std::int32_t g = -1;
            ASSERT_NO_THROW(g = SaveStore::LoadInt32("gen", Files[f], -1));
            ASSERT_GE(g, completed);
            ASSERT_LE(g, started);
            const auto payload =
                SaveStore::LoadList<SampleRecord>("payload", Files[f], std::nullopt);
            ASSERT_TRUE(payload.has_value());
            // The list is written before "gen", so it may already be one generation ahead.
            if (*payload != PayloadOf(g)) {
                ASSERT_EQ(*payload, PayloadOf(g + 1));
            }
            // The next writer continues from what the file holds.
            progress->completed[f] = g;
            progress->started[f] = g;
        }
    }
    EXPECT_GT(interruptedWrites, 0) << "no kill landed inside a write";
    AtomicFile::RemoveAbandonedTemporaries(dir.Path());
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_FALSE(AtomicFile::IsTemporaryName(entry.path().filename().string())) << entry.path();
    }
    munmap(shared, sizeof(Progress));
}
