// Cost of the story state's durable writes beside a bare write of the same bytes, and of saving
// and loading a long chat log beside a short one. The data directory is a fresh directory under
// $LF_BENCH_DIR (default: the system's temporary directory); the filesystem is named in the
// output, since fsync costs depend on it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/SaveStore.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Data::SavedChatData;
using Corvane::Utility::DataManager;
using Clock = std::chrono::steady_clock;

class BenchDirectory {
public:
    BenchDirectory() {
        const char* base = std::getenv("LF_BENCH_DIR");
        std::string pattern =
            (fs::path(base ? base : fs::temp_directory_path().c_str()) / "lf-bench-XXXXXX")
                .string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        _path = pattern;
        Platform::SaveStore::SetDirectory(_path);
        DataManager::ResetForTests();
    }
    ~BenchDirectory() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

void MakeCharacters(int count) {
    Table::ResetForTests();
    for (int i = 0; i < count; ++i) {
        Character character;
        character.num = i;
        Table::Character.Add(i, character);
    }
}

std::vector<SavedChatData> MakeLog(int entries) {
    std::vector<SavedChatData> log;
    log.reserve(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        SavedChatData line(10000100 + i / 2 * 10, i % 2 == 0);
        line.height = 96.0f + static_cast<float>(i % 7) * 31.5f;
        log.push_back(line);
    }
    return log;
}

// A mid-game autosave: the game state, a chat log of 300 lines and 40 events.
void MakeAutosave() {
    MakeCharacters(12);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    DataManager::SaveChatData(MakeLog(300), -1);
    for (int e = 1; e <= 40; ++e) DataManager::SetEventContains(e);
}

// The reference: the same bytes written the plain way, write + fsync + rename, no directory
// flush.
void BareReplace(const fs::path& target, const Platform::Bytes& bytes) {
    const fs::path temporary = target.string() + ".bare";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        std::abort();
    }
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::string FilesystemOf(const fs::path& path) {
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0) return "unknown";
    switch (info.f_type) {
        case 0xEF53:
            return "ext4";
        case 0x01021994:
            return "tmpfs";
        case 0x9123683E:
            return "btrfs";
        case 0x58465342:
            return "xfs";
        case 0x794c7630:
            return "overlayfs";
        default:
            return "type " + std::to_string(info.f_type);
    }
}

// One durable write of the autosave (SetEventContains of a new event) against a bare
// write + fsync + rename of the bytes that write produced, alternated in the same loop.
void BM_SetEventContainsVsBareWrite(benchmark::State& state) {
    BenchDirectory dir;
    MakeAutosave();
    const fs::path bareTarget = dir.Path() / "Bare.bytes";
    Clock::duration durable{}, bare{};
    int event = 1000;
    for (auto _ : state) {
        const auto start = Clock::now();
        DataManager::SetEventContains(event);
        const auto middle = Clock::now();
        const Platform::Bytes bytes =
            Platform::SaveStore::LoadRawBytes(DataManager::AutoSavedGameDataFile);
        const auto bareStart = Clock::now();
        BareReplace(bareTarget, bytes);
        const auto end = Clock::now();
        durable += middle - start;
        bare += end - bareStart;
        state.SetIterationTime(Seconds(middle - start));
        state.PauseTiming();
        DataManager::UnsetEventContains(event++);  // keep the file the same size
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["durable_ms"] = Seconds(durable) / n * 1e3;
    state.counters["bare_ms"] = Seconds(bare) / n * 1e3;
    state.counters["ratio"] = Seconds(durable) / Seconds(bare);
    state.counters["file_kB"] =
        static_cast<double>(fs::file_size(dir.Path() / DataManager::AutoSavedGameDataFile)) / 1e3;
    state.SetLabel(FilesystemOf(dir.Path()));
}
BENCHMARK(BM_SetEventContainsVsBareWrite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Saving the autosaved chat log; 100 lines is the reference for 10,000.
void BM_SaveChatData(benchmark::State& state) {
    BenchDirectory dir;
    MakeAutosave();
    const auto log = MakeLog(static_cast<int>(state.range(0)));
    for (auto _ : state) DataManager::SaveChatData(log, -1);
    state.counters["file_kB"] =
        static_cast<double>(fs::file_size(dir.Path() / DataManager::AutoSavedGameDataFile)) / 1e3;
    state.SetLabel(FilesystemOf(dir.Path()));
}
BENCHMARK(BM_SaveChatData)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// Loading it as the game does on entering the game screen: from the disk (a new run, so the
// file is read and parsed), then from the in-memory copy.
void BM_LoadChatData(benchmark::State& state) {
    BenchDirectory dir;
    MakeAutosave();
    DataManager::SaveChatData(MakeLog(static_cast<int>(state.range(0))), -1);
    const bool fromDisk = state.range(1) != 0;
    std::vector<SavedChatData> log;
    for (auto _ : state) {
        if (fromDisk) Platform::SaveStore::ForgetCacheForTests();
        DataManager::LoadChatData(log, -1);
        benchmark::DoNotOptimize(log.data());
    }
    state.SetLabel(fromDisk ? "from disk" : "from memory");
}
BENCHMARK(BM_LoadChatData)
    ->Args({100, 1})
    ->Args({10000, 1})
    ->Args({100, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
