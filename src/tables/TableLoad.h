#pragma once
// The table loader: reads table files one after another through a queue of read jobs and
// enters their records into Table. Each entry point takes a completion callback; there is
// one callback slot, so a later entry point replaces the callback of a load in progress.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/routine/FrameLoop.h"
#include "platform/routine/RoutineRunner.h"
#include "tables/Languages.h"
#include "tables/ReadJobData.h"
#include "tables/TableFiles.h"

class TableLoad {
public:
    using Callback = std::function<void()>;

    explicit TableLoad(Platform::FrameLoop& loop);
    TableLoad(const TableLoad&) = delete;
    TableLoad& operator=(const TableLoad&) = delete;

    std::deque<ReadJobData> jobs;
    Platform::RoutineHandle working;
    Callback readComplete;

    // The directory of the table files with a trailing "/" (the Data folder of the asset
    // directory), computed on first use.
    static const std::string& DATA_PATH();
    // Test-only: forgets the cached path so that a test's asset directory takes effect.
    static void ResetDataPathForTests();

    // Jobs waiting in the queue; the job being read is no longer counted.
    std::size_t JobCount() const { return jobs.size(); }

    void DoTableLoad(std::string_view languageCode, Callback completeCallback);
    // Raises Platform::ArgumentOutOfRange for a code that is not a member of Languages,
    // before it clears the strings or takes the callback slot.
    void DoLanguageTableLoad(std::string_view languageCode, Callback completeCallback);
    // Raises Platform::LookupError "ChatData{0} is not found" / "Chat{0}{1} is not found"
    // before it clears anything or takes the callback slot.
    void DoChatDataTableLoad(int chapterId, Corvane::Data::Languages languageCode,
                             bool clearDataContainer, Callback completeCallback);

    // Enqueues the read of a table file by its name (Achievement, Chat5ENG, LanguageKOR, any
    // of the 114) and returns at once; false when no such table exists.
    bool ReadTable(std::string_view tableName);

    // The data error that stopped the last load ("<file>: <what>"), empty when none did.
    const std::string& LastError() const { return _lastError; }
    // Called with the path of every file just after it has been parsed (tests, tools).
    void SetParsedListener(std::function<void(const std::string&)> listener) {
        _parsedListener = std::move(listener);
    }

private:
    void Read(std::string_view tableName, Tables::RecordKind kind);
    // Enqueues an entry point's jobs, then starts reading: a file read and found broken at
    // once must not stop the load before its other jobs are queued, or those would run as a
    // load of their own and call the callback after all.
    void EnqueueTogether(const std::function<void()>& enqueue);
    void StartReading();
    Platform::Routine DoRead();
    void CallReadComplete();
    void ParseJob(const ReadJobData& job, const std::vector<std::uint8_t>& bytes);

    static inline std::string _data_path;
    bool _enqueueingTogether = false;

    Platform::RoutineRunner _runner;
    std::string _lastError;
    std::function<void(const std::string&)> _parsedListener;
};
