#include "tables/TableLoad.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "tables/Table.h"

using Corvane::Data::Languages;

namespace {

constexpr double PollSeconds = 0.1;
constexpr double DrainPauseSeconds = 1.0;

// The first node of a chapter; its presence in both chat dictionaries means the chapter
// is loaded. A chapter number too large for a chat id has no first node at all.
constexpr std::optional<std::int32_t> FirstNodeOf(int chapterId) {
    const std::int64_t id = static_cast<std::int64_t>(chapterId) * 10'000'000 + 100;
    if (id < std::numeric_limits<std::int32_t>::min() ||
        id > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(id);
}

}  // namespace

TableLoad::TableLoad(Platform::FrameLoop& loop) : _runner(loop) {}

const std::string& TableLoad::DATA_PATH() {
    // Table files live in the Data folder of the asset directory, apart from the resources.
    if (_data_path.empty()) _data_path = Platform::AssetDirectory::RootWithSlash() + "Data/";
    return _data_path;
}

void TableLoad::ResetDataPathForTests() {
    _data_path.clear();
}

void TableLoad::Read(std::string_view tableName, Tables::RecordKind kind) {
    ReadJobData job;
    job.tableDBPath = DATA_PATH() + std::string(tableName) + ".bytes";
    job.action = Tables::ParseStepOf(kind);
    jobs.push_back(std::move(job));
    if (!_enqueueingTogether) StartReading();
}

void TableLoad::EnqueueTogether(const std::function<void()>& enqueue) {
    _enqueueingTogether = true;
    enqueue();
    _enqueueingTogether = false;
    StartReading();
}

void TableLoad::StartReading() {
    // A handle whose routine has ended counts as none: a load stopped by a data error must
    // not leave the queue without a reader for good.
    if (working.IsRunning() || jobs.empty()) return;
    const Platform::RoutineHandle task = _runner.Start(DoRead());
    // A task that ended inside Start has cleared `working` itself, and its callback may have
    // started the next load's task, which stays.
    if (task.IsRunning()) working = task;
}

bool TableLoad::ReadTable(std::string_view tableName) {
    const auto kind = Tables::KindOfTable(tableName);
    if (!kind) return false;
    Read(tableName, *kind);
    return true;
}

void TableLoad::DoTableLoad(std::string_view languageCode, Callback completeCallback) {
    readComplete = std::move(completeCallback);
    EnqueueTogether([&] {
        for (const Tables::TableFile& file : Tables::StartUpTableFiles(languageCode)) {
            Read(file.name, file.kind);
        }
    });
}

void TableLoad::DoLanguageTableLoad(std::string_view languageCode, Callback completeCallback) {
    // A code outside the list names no table at all: taking it would leave nothing to read
    // and the language restart waiting for a callback that never comes.
    const auto language = Corvane::Data::LanguageFromCode(languageCode);
    if (!language) {
        throw Platform::ArgumentOutOfRange("languageCode: '" + std::string(languageCode) +
                                           "' is not a language code");
    }
    Table::Language.Clear();
    readComplete = std::move(completeCallback);
    // A language without a table file (CNS, GER) reads as a missing file does: no strings,
    // and completion once the queue drains, so a language restart does not wait for ever.
    Read(Tables::LanguageTableName(*language), Tables::RecordKind::Language);
}

void TableLoad::DoChatDataTableLoad(int chapterId, Languages languageCode, bool clearDataContainer,
                                    Callback completeCallback) {
    // Clearing takes the chapter's first node away, so only a load that adds to what is there
    // can find its chapter already read.
    const auto first = FirstNodeOf(chapterId);
    if (!clearDataContainer && first && Table::ChatData.ContainsKey(*first) &&
        Table::ChatLanguage.ContainsKey(*first)) {
        readComplete = std::move(completeCallback);
        CallReadComplete();
        return;
    }
    // A chapter or language without tables is refused before anything changes: a load in
    // progress keeps its callback and the records it has read so far. Each name is built
    // once and serves the check, the message ("Chat2CNS is not found") and the read.
    const std::string script = Tables::ChatDataTableName(chapterId);
    if (!Tables::KindOfTable(script)) throw Platform::LookupError(script + " is not found");
    const std::string texts = Tables::ChatTableName(chapterId, languageCode);
    if (!Tables::KindOfTable(texts)) throw Platform::LookupError(texts + " is not found");
    if (clearDataContainer) {
        Table::ChatData.Clear();
        Table::ChatLanguage.Clear();
    }
    readComplete = std::move(completeCallback);
    EnqueueTogether([&] {
        Read(script, Tables::RecordKind::ChatData);
        Read(texts, Tables::RecordKind::ChatLanguage);
    });
}

void TableLoad::ParseJob(const ReadJobData& job, const std::vector<std::uint8_t>& bytes) {
    Tables::BinaryReader reader(bytes);
    job.action(reader);
    if (_parsedListener) _parsedListener(job.tableDBPath);
}

Platform::Routine TableLoad::DoRead() {
    _lastError.clear();
    while (true) {
        while (!jobs.empty()) {
            ReadJobData job = std::move(jobs.front());
            jobs.pop_front();
            auto read = Platform::AssetDirectory::ReadAsync(job.tableDBPath);
            // A read on a worker is first looked at after a poll, even when it has already
            // finished: a load then takes the same frames whether the storage answered fast
            // or slow, so what the game does between two files (another entry point, a
            // language restart) never depends on how quickly a phone reads. Reads that
            // complete at once, in headless runs, go straight on.
            if (!Platform::AssetDirectory::ReadsCompleteAtOnce()) {
                co_await Platform::Seconds{PollSeconds};
            }
            while (!read->IsDone()) co_await Platform::Seconds{PollSeconds};
            // A file that cannot be read parses as no records; only bad bytes stop a load.
            try {
                ParseJob(job, read->Bytes());
            } catch (const Platform::DataError& error) {
                const std::string file = std::filesystem::path(job.tableDBPath).filename();
                _lastError = file + ": " + error.what();
                Platform::Log::Error("table load stopped: " + _lastError);
                // The rest of this load is dropped with it, so that a later entry point
                // starts from an empty queue and a reader of its own.
                jobs.clear();
                working = {};
                co_return;
            }
        }
        co_await Platform::Seconds{DrainPauseSeconds};
        if (jobs.empty()) break;
    }
    working = {};
    CallReadComplete();
}

void TableLoad::CallReadComplete() {
    // The callback may start another load, which replaces the slot while the callback is
    // still running; a copy keeps its captures alive until it returns.
    if (!readComplete) return;
    const Callback callback = readComplete;
    callback();
}
