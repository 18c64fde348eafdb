/*
 * Drives TableLoad from queued file names to filled dictionaries in the static Table registry.
 * Files are written to a temporary Data folder, a load is started, and simulated frames run until
 * the callback fires or the read task ends. The tests then compare which files were parsed, in
 * what order and at what loop time with the records, the callback count, the job queue and the
 * last error. The registry, the asset root and the cached data path are shared by the whole
 * process, so they have to be set or reset around each test. The last test loads the built assets
 * instead of files of its own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TableFileWriter.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/routine/ManualFrames.h"
#include "support/LogCapture.h"
#include "tables/Table.h"
#include "tables/TableLoad.h"
#include "tables/TagManager.h"

using namespace Platform::Testing;

using Corvane::Data::Languages;
namespace fs = std::filesystem;

// Gives each test an empty asset directory, an empty registry and a loader on a hand-driven loop,
// and records what the loader reports as parsed.
class TableLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests running in parallel processes out of each
        // other's folders.
        _dir = fs::temp_directory_path() /
               ("lf-tableload-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // An earlier run that ended early may have left a folder of this name, and its files would
        // be read as this test's tables.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "Data");
        Platform::AssetDirectory::SetRoot(_dir);
        // The data path is cached on first use, so without this reset the loader would go on
        // reading from the previous test's folder.
        TableLoad::ResetDataPathForTests();
        Table::ResetForTests();
        // Keeps the bare table name, ChatData1 for a path ending in ChatData1.bytes, with the loop
        // time of the parse. A missing file is reported here as well, as an empty table, while a
        // file that fails to parse is not.
        loader.SetParsedListener([this](const std::string& path) {
            parsed.push_back(fs::path(path).stem().string());
            parsedAt.push_back(frames.loop.Time());
        });
    }
    void TearDown() override {
        Table::ResetForTests();
        TableLoad::ResetDataPathForTests();
        fs::remove_all(_dir);
    }

    template <class R>
    void Write(const std::string& table, const std::vector<R>& records) {
        WriteFile(_dir / "Data" / (table + ".bytes"), TableBytes(records));
    }
    // Writes a script and its texts under the same ids. Chapter 1 with three nodes gets 10000100,
    // 10000200 and 10000300, each linking to the next id, so the last link points at 10000400,
    // which is not in the file.
    void WriteChapter(int chapter, const std::string& code, std::int32_t nodes = 3) {
        std::vector<ChatData> script;
        std::vector<ChatLanguage> texts;
        for (std::int32_t i = 0; i < nodes; ++i) {
            const std::int32_t id = chapter * 10'000'000 + 100 + i * 100;
            script.push_back(ChatNode(id, {static_cast<std::uint32_t>(id + 100)}));
            texts.push_back(ChatText(id, code + " line " + std::to_string(i)));
        }
        Write("ChatData" + std::to_string(chapter), script);
        Write("Chat" + std::to_string(chapter) + code, texts);
    }

    // Runs frames until `done`, giving the file-read threads real time to finish.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60) {
        // The result is false if the condition did not come true within the limit, so callers
        // assert it before looking at the tables.
        return frames.RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                return done();
            },
            maxSeconds);
    }

    // Must stay above the loader, which is built on this loop; members are destroyed in reverse
    // order, so the loader goes first.
    Platform::ManualFrames frames;
    TableLoad loader{frames.loop};
    std::vector<std::string> parsed;
    std::vector<Platform::Micros> parsedAt;
    Platform::Testing::LogCapture log;
    fs::path _dir;
};

TEST_F(TableLoadTest, StartUpLoadReadsTwelveFilesInOrderAndCompletesOnceAfterAPause) {
    Language hello;
    hello.num = 0;
    hello.content = "터치하여 계속";
    // Only LanguageKOR and Character matter on disk here; the other ten start-up tables have no
    // file and load as empty.
    Write("LanguageKOR", std::vector{hello});
    Write("LanguageENG", std::vector{hello});  // must not be read
    Character c;
    Write("Character", std::vector{c});

    int completions = 0;
    Platform::Micros completedAt = 0;
    loader.DoTableLoad("KOR", [&] {
        ++completions;
        completedAt = frames.loop.Time();
    });
    EXPECT_EQ(loader.JobCount(), 11u);  // the first job is already being read
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    // Runs well past the completion so that a second call of the callback would be counted.
    frames.RunFor(3.0);

    const std::vector<std::string> expected = {
        "Achievement", "Character", "CharacterList", "Credit", "End",        "History",
        "LanguageKOR", "PR",        "Prologue",      "Route",  "SourceList", "Timeline"};
    EXPECT_EQ(parsed, expected);
    EXPECT_EQ(completions, 1);
    // Both times come from the loop's clock, so the one-second pause is measured in simulated time
    // and does not depend on how fast the disk is.
    EXPECT_GE(completedAt - parsedAt.back(), Platform::MicrosPerSecond);
    EXPECT_EQ(Table::Language[0].content, "터치하여 계속");
    EXPECT_EQ(Table::Character.Count(), 1u);
    EXPECT_FALSE(loader.working.IsValid());
    EXPECT_TRUE(log.Entries().empty());  // missing files are no error
}

TEST_F(TableLoadTest, StartUpLoadWithoutLanguageTablesReadsElevenFiles) {
    int completions = 0;
    // GER is a known language without a table of its own. Since a missing file would still be
    // reported as parsed, its absence from the list shows that it was never queued.
    loader.DoTableLoad("GER", [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    EXPECT_EQ(parsed.size(), 11u);
    EXPECT_EQ(std::count(parsed.begin(), parsed.end(), "LanguageGER"), 0);
}

TEST_F(TableLoadTest, LoadedChapterIsTakenFromTheRegistryWithoutReading) {
    WriteChapter(1, "ENG");
    int completions = 0;
    loader.DoChatDataTableLoad(1, Languages::ENG, true, [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(parsed, (std::vector<std::string>{"ChatData1", "Chat1ENG"}));

    // Not clearing: both dictionaries have the first node, so the callback runs before
    // the call returns and nothing is read.
    bool calledBeforeReturn = false;
    loader.DoChatDataTableLoad(1, Languages::ENG, false, [&] { ++completions; });
    calledBeforeReturn = completions == 2;
    EXPECT_TRUE(calledBeforeReturn);
    EXPECT_EQ(loader.JobCount(), 0u);
    EXPECT_FALSE(loader.working.IsRunning());
    frames.RunFor(2.0);
    EXPECT_EQ(parsed.size(), 2u);
    EXPECT_EQ(completions, 2);

    // Clearing removes the shortcut's key: both files are read again.
    WriteChapter(1, "ENG", 5);
    loader.DoChatDataTableLoad(1, Languages::ENG, true, [&] { ++completions; });
    // The clearing happens inside the call, before any file is read, so the tables are empty from
    // here until the load is through.
    EXPECT_EQ(Table::ChatData.Count(), 0u);
    ASSERT_TRUE(RunUntil([&] { return completions == 3; }));
    EXPECT_EQ(parsed.size(), 4u);
    EXPECT_EQ(Table::ChatData.Count(), 5u);
    // The fifth node has id 10000100 + 4 * 100 and its text counts from 0.
    EXPECT_EQ(Table::ChatLanguage[10000500].content, "ENG line 4");
}

TEST_F(TableLoadTest, ChaptersAddUpWithoutClearing) {
    WriteChapter(1, "KOR");
    WriteChapter(2, "KOR");
    int completions = 0;
    loader.DoChatDataTableLoad(1, Languages::KOR, true, [&] { ++completions; });
    // Called while chapter 1 is still loading. Adding 10 instead of 1 tells the outcomes apart: 10
    // means only this callback ran, 1 only the first, 11 both.
    loader.DoChatDataTableLoad(2, Languages::KOR, false, [&] { completions += 10; });
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    frames.RunFor(2.0);
    // One slot: only the latest callback runs, once, when the queue drains.
    EXPECT_EQ(completions, 10);
    EXPECT_EQ(parsed, (std::vector<std::string>{"ChatData1", "Chat1KOR", "ChatData2", "Chat2KOR"}));
    EXPECT_TRUE(Table::ChatData.ContainsKey(10000100));
    EXPECT_TRUE(Table::ChatLanguage.ContainsKey(20000100));
}

TEST_F(TableLoadTest, MissingChapterOrLanguageFailsWithItsMessage) {
    struct Case {
        int chapter;
        Languages language;
        const char* message;
    };
    // No file is written in this test, yet {3, GER} is refused for its texts and not for its
    // script. The check therefore goes by the list of known table names and not by the disk, where
    // a missing file just means an empty table. Chapter 1000 would start near 10,000,000,000,
    // beyond the 2,147,483,647 an id can hold.
    const Case cases[] = {{8, Languages::ENG, "ChatData8 is not found"},
                          {0, Languages::ENG, "ChatData0 is not found"},
                          // Chapters whose first node would not fit in a chat id.
                          {1000, Languages::ENG, "ChatData1000 is not found"},
                          {-1000, Languages::ENG, "ChatData-1000 is not found"},
                          {2, Languages::CNS, "Chat2CNS is not found"},
                          {3, Languages::GER, "Chat3GER is not found"}};
    for (const Case& c : cases) {
        bool called = false;
        try {
            loader.DoChatDataTableLoad(c.chapter, c.language, false, [&] { called = true; });
            ADD_FAILURE() << c.message << " was not raised";
        } catch (const Platform::LookupError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refusal must leave nothing behind: no queued half of the chapter, no task, and no
        // callback once the usual pause has passed.
        EXPECT_EQ(loader.JobCount(), 0u);
        EXPECT_FALSE(loader.working.IsValid());
        frames.RunFor(1.5);
        EXPECT_FALSE(called);
    }
}

TEST_F(TableLoadTest, ARefusedChapterLoadLeavesTheOtherLoadAndItsCallbackAlone) {
    struct Case {
        int chapter;
        Languages language;
    };
    // The first has no script, the second has a script but no texts in that language. Both names
    // must be checked before anything is cleared or queued.
    const Case refusals[] = {{8, Languages::ENG}, {2, Languages::CNS}};
    for (const Case& refusal : refusals) {
        // Refused between chapter 1's two files, and refused before its load starts.
        for (const bool refusedFirst : {false, true}) {
            const std::string what = std::to_string(refusal.chapter) + " " +
                                     std::string(Corvane::Data::LanguageCode(refusal.language)) +
                                     (refusedFirst ? ", refused first" : ", refused during");
            Table::ResetForTests();
            parsed.clear();
            WriteChapter(1, "ENG");
            WriteChapter(2, "ENG");
            int loaded = 0;
            int refused = 0;
            auto refuse = [&] {
                EXPECT_THROW(loader.DoChatDataTableLoad(refusal.chapter, refusal.language, true,
                                                        [&] { ++refused; }),
                             Platform::LookupError)
                    << what;
            };
            if (refusedFirst) refuse();
            loader.DoChatDataTableLoad(1, Languages::ENG, true, [&] { ++loaded; });
            if (!refusedFirst) {
                // Stops with the script parsed and the texts still to come, the moment at which
                // clearing or a replaced callback would do harm.
                ASSERT_TRUE(RunUntil([&] { return parsed.size() == 1; })) << what;
                refuse();
            }
            // Counting both callbacks ends the wait whichever one runs, so a wrong callback fails
            // the checks below instead of running into the time limit.
            ASSERT_TRUE(RunUntil([&] { return loaded + refused > 0; })) << what;
            frames.RunFor(2.0);
            EXPECT_EQ(loaded, 1) << what;
            EXPECT_EQ(refused, 0) << what;
            EXPECT_EQ(parsed, (std::vector<std::string>{"ChatData1", "Chat1ENG"})) << what;
            // The refused call asked for clearing too; the chapter being read stays whole.
            EXPECT_EQ(Table::ChatData.Count(), 3u) << what;
            // Three is the number of nodes WriteChapter makes by default, so both files of chapter
            // 1 are still there in full.
            EXPECT_EQ(Table::ChatLanguage.Count(), 3u) << what;
        }
    }
}

TEST_F(TableLoadTest, JobEnqueuedDuringThePauseIsReadBeforeCompletion) {
    WriteChapter(3, "FRE");
    int completions = 0;
    loader.ReadTable("Route");
    // ReadTable takes no callback, so the slot is filled directly. That is early enough, because
    // completion comes only after the read and the pause.
    loader.readComplete = [&] { ++completions; };
    ASSERT_TRUE(RunUntil([&] { return parsed.size() == 1; }));
    frames.RunFor(0.5);  // inside the 1 s pause after the last file
    EXPECT_EQ(completions, 0);
    loader.ReadTable("Chat3FRE");
    // The task that was waiting out its pause takes the new job and then completes once for both
    // files.
    EXPECT_TRUE(loader.working.IsRunning());
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    frames.RunFor(2.0);
    EXPECT_EQ(parsed, (std::vector<std::string>{"Route", "Chat3FRE"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Table::ChatLanguage.Count(), 3u);
}

TEST_F(TableLoadTest, EmptyAndMissingFilesGiveEmptyTablesAndStillComplete) {
    // A file of zero bytes is a valid table without records, as the format has no header.
    WriteFile(_dir / "Data" / "Credit.bytes", {});
    int completions = 0;
    loader.ReadTable("Credit");
    loader.ReadTable("End");  // no file at all
    loader.readComplete = [&] { ++completions; };
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    EXPECT_EQ(parsed, (std::vector<std::string>{"Credit", "End"}));
    EXPECT_EQ(Table::Credit.Count(), 0u);
    EXPECT_EQ(Table::End.Count(), 0u);
}

TEST_F(TableLoadTest, DataErrorStopsTheLoadWithoutCompletionAndNamesTheFile) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* expect;
    };
    auto truncated = TableBytes(std::vector{ChatNode(10000100), ChatNode(10000200)});
    // Two records without links take 130 bytes. Without the last 3, the second record's 4-byte
    // delay has only one byte left.
    truncated.resize(truncated.size() - 3);
    auto negative = TableBytes(std::vector{ChatNode(10000100)});
    // Offset 21 comes after five 4-byte numbers and one flag; four ff bytes there read as -1.
    for (int i = 0; i < 4; ++i) negative[21 + i] = 0xff;  // the nextIndices count
    const Case cases[] = {
        {"truncated", truncated, "truncated"},
        {"negative count", negative, "negative array count"},
        {"duplicate", TableBytes(std::vector{ChatNode(10000100), ChatNode(10000100)}), "duplicate"},
    };
    for (const Case& c : cases) {
        Table::ResetForTests();
        parsed.clear();
        log.Clear();
        WriteChapter(1, "ENG");
        WriteChapter(2, "ENG");
        // Replaces only the script and leaves the chapter's texts intact, so a load that carried
        // on past the error would be noticed by the texts it registered.
        WriteFile(_dir / "Data" / "ChatData1.bytes", c.bytes);
        int completions = 0;
        loader.DoChatDataTableLoad(1, Languages::ENG, true, [&] { ++completions; });
        // The callback never comes after an error, so the wait is for the task to end.
        ASSERT_TRUE(RunUntil([&] { return !loader.working.IsRunning(); })) << c.what;
        frames.RunFor(2.0);
        EXPECT_EQ(completions, 0) << c.what;
        EXPECT_TRUE(parsed.empty()) << c.what;
        EXPECT_FALSE(Table::ChatLanguage.ContainsKey(10000100)) << c.what << ": the load went on";
        EXPECT_NE(loader.LastError().find("ChatData1.bytes"), std::string::npos)
            << loader.LastError();
        EXPECT_NE(loader.LastError().find(c.expect), std::string::npos) << loader.LastError();
        // One failure gives one log entry; the log was cleared at the top of this round.
        ASSERT_EQ(log.Entries().size(), 1u) << c.what;
        EXPECT_NE(log.Entries()[0].message.find("ChatData1.bytes"), std::string::npos)
            << log.Entries()[0].message;
        EXPECT_EQ(loader.JobCount(), 0u);
        EXPECT_FALSE(loader.working.IsValid()) << c.what << ": the ended task is still held";
    }

    // After a failed load the loader reads again.
    int completions = 0;
    loader.ReadTable("ChatData2");
    loader.readComplete = [&] { ++completions; };
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    // The message of the failed load must not outlive a load that succeeds.
    EXPECT_TRUE(loader.LastError().empty());
}

TEST_F(TableLoadTest, AFileFoundBrokenAtOnceStillStopsTheWholeEntryPoint) {
    // Reads that complete at once (headless runs) parse the first file inside the call.
    WriteChapter(1, "ENG");
    // Three bytes are too short even for the record number, so the parse fails on the first field.
    WriteFile(_dir / "Data" / "ChatData1.bytes", {1, 2, 3});
    Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    int completions = 0;
    // The script fails inside this call, before the call has dealt with the texts. The loader must
    // remember the failure, or the texts would start a new run on the idle loader.
    loader.DoChatDataTableLoad(1, Languages::ENG, true, [&] { ++completions; });
    frames.RunFor(3.0);
    // Switched back before the checks because the setting is shared by the whole process and would
    // change how later tests read.
    Platform::AssetDirectory::SetReadsCompleteAtOnce(false);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(parsed.empty());
    EXPECT_FALSE(Table::ChatLanguage.ContainsKey(10000100)) << "the texts were read on their own";
    EXPECT_NE(loader.LastError().find("ChatData1.bytes"), std::string::npos);
    EXPECT_FALSE(loader.working.IsValid());
}

TEST_F(TableLoadTest, CallbackMayStartAnotherLoadFromInsideItself) {
    WriteChapter(1, "ENG");
    int completions = 0;
    loader.DoChatDataTableLoad(1, Languages::ENG, true, [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));

    // Each callback replaces the slot it was called from, then still uses what it captured
    // (a string long enough to live on the heap).
    const std::string mark(100, 'm');
    std::string seenInShortcut, seenAfterDrain;
    // The chapter is already loaded, so this callback runs inside the call. It holds its own copy
    // of the string; if the loader ran it straight from the slot, the nested load would destroy
    // that copy before it is read again below.
    loader.DoChatDataTableLoad(1, Languages::ENG, false, [&, mark] {
        loader.DoLanguageTableLoad("ENG", [&, mark] {
            // Started from the callback of a drained queue, so the loader must be ready to accept
            // jobs at that moment.
            loader.DoLanguageTableLoad("KOR", [&] { ++completions; });
            seenAfterDrain = mark;
        });
        seenInShortcut = mark;
    });
    EXPECT_EQ(seenInShortcut, mark);
    ASSERT_TRUE(RunUntil([&] { return completions == 2; }));
    EXPECT_EQ(seenAfterDrain, mark);
    EXPECT_EQ(parsed,
              (std::vector<std::string>{"ChatData1", "Chat1ENG", "LanguageENG", "LanguageKOR"}));
}

TEST_F(TableLoadTest, DataPathIsTheAssetDirectoryCachedOnFirstUse) {
    EXPECT_EQ(TableLoad::DATA_PATH(), _dir.string() + "/Data/");
    // A later change of the root does not reach the path that was cached by the call above.
    Platform::AssetDirectory::SetRoot("/elsewhere");
    EXPECT_EQ(TableLoad::DATA_PATH(), _dir.string() + "/Data/");
    loader.ReadTable("Achievement");
    EXPECT_EQ(loader.JobCount(), 0u);  // taken by the read task at once
    Platform::AssetDirectory::SetRoot(_dir);
}

TEST_F(TableLoadTest, LanguageReloadReplacesTheStrings) {
    Language a;
    a.num = 1;
    a.content = "Loading";
    // Present only in the English file: finding 99 after the reload would mean the tables were
    // merged and not replaced.
    Language onlyOld;
    onlyOld.num = 99;
    onlyOld.content = "old";
    Write("LanguageENG", std::vector{a, onlyOld});
    a.content = "Загрузка";
    Write("LanguageRUS", std::vector{a});
    int completions = 0;
    loader.DoLanguageTableLoad("ENG", [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(Table::Language[1].content, "Loading");
    loader.DoLanguageTableLoad("RUS", [&] { ++completions; });
    // The old strings go at once. Without that, number 1 in the second file would be refused as a
    // duplicate.
    EXPECT_EQ(Table::Language.Count(), 0u);
    ASSERT_TRUE(RunUntil([&] { return completions == 2; }));
    EXPECT_EQ(Table::Language[1].content, "Загрузка");
    EXPECT_FALSE(Table::Language.ContainsKey(99));
}

TEST_F(TableLoadTest, LanguageWithoutTablesReloadsAsEmptyAndStillCompletes) {
    Language a;
    a.num = 1;
    a.content = "Loading";
    Write("LanguageENG", std::vector{a});
    int completions = 0;
    loader.DoLanguageTableLoad("ENG", [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    for (const char* code : {"CNS", "GER"}) {
        loader.DoLanguageTableLoad(code, [&] { ++completions; });
        EXPECT_EQ(Table::Language.Count(), 0u) << code;
        // The count starts at 1 from the English load, so CNS must bring it to 2 and GER to 3.
        ASSERT_TRUE(RunUntil([&] { return completions == (code[0] == 'C' ? 2 : 3); })) << code;
        EXPECT_EQ(Table::Language.Count(), 0u) << code;
    }
}

TEST_F(TableLoadTest, LanguageReloadWithACodeOutsideTheListIsRefusedAndChangesNothing) {
    Language a;
    a.num = 1;
    a.content = "Loading";
    Write("LanguageENG", std::vector{a});
    int completions = 0;
    loader.DoLanguageTableLoad("ENG", [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    // The match is exact: other case, a trailing space or the table prefix are not accepted. CNS
    // and GER in the test above are known codes that merely lack a table, which is why they load
    // as empty instead.
    for (const char* code : {"XYZ", "", "eng", "ENG ", "Language"}) {
        bool called = false;
        try {
            loader.DoLanguageTableLoad(code, [&] { called = true; });
            ADD_FAILURE() << "'" << code << "' was taken";
        } catch (const Platform::ArgumentOutOfRange& e) {
            EXPECT_EQ(std::string(e.what()),
                      "languageCode: '" + std::string(code) + "' is not a language code");
        }
        EXPECT_EQ(loader.JobCount(), 0u) << code;
        EXPECT_FALSE(loader.working.IsValid()) << code;
        frames.RunFor(1.5);
        EXPECT_FALSE(called) << code;
        // The old string is still there, so the code is checked before the dictionary is cleared.
        EXPECT_EQ(Table::Language[1].content, "Loading") << code;
    }
    // The slot still holds the last accepted load's callback.
    loader.ReadTable("Route");
    ASSERT_TRUE(RunUntil([&] { return completions == 2; }));
}

// The tables the build compiles from content/, loaded as the game loads them at start-up.
TEST(BuiltTables, StartUpAndFirstChapterLoadInKorean) {
    // This test stands outside the fixture and has to reset the shared registry and data path
    // itself, here and at the end.
    Table::ResetForTests();
    Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
    TableLoad::ResetDataPathForTests();
    Platform::ManualFrames frames;
    TableLoad loader(frames.loop);
    int completions = 0;
    auto runUntil = [&](int wanted) {
        return frames.RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                // An error ends the wait too, so a broken table is reported by its message below
                // and not by a timeout.
                return completions == wanted || !loader.LastError().empty();
            },
            60);
    };
    loader.DoTableLoad("KOR", [&] { ++completions; });
    ASSERT_TRUE(runUntil(1));
    ASSERT_EQ(loader.LastError(), "");
    EXPECT_EQ(Table::Language[0].content, "터치하여 계속");
    ASSERT_GT(Table::Character.Count(), 0u);
    for (std::size_t k = 0; k < Table::Character.Count(); ++k) {
        // Character numbers must run 0, 1, 2 and so on in file order, so that number and position
        // can stand for each other.
        EXPECT_EQ(Table::Character.ElementAt(k).num, static_cast<std::int32_t>(k));
    }
    // A result of 0 means the placeholder stands at the very start of the string; finding it later
    // would give another position.
    EXPECT_EQ(Table::Language[58].content.find("{0}"), 0u);

    loader.DoChatDataTableLoad(1, Languages::KOR, true, [&] { ++completions; });
    ASSERT_TRUE(runUntil(2));
    // The lookup throws if the default start node is not part of chapter 1, so the test fails here
    // before any link is followed.
    const ChatData& first = Table::ChatData[TagManager::Table::PR::DefaultChatDataID];
    EXPECT_EQ(first.num / 10'000'000, 1);
    EXPECT_TRUE(Table::ChatLanguage.ContainsKey(first.num));
    // Every link of the chapter leads to a loaded node, or ends the chat.
    for (const ChatData& node : Table::ChatData) {
        for (std::uint32_t next : node.nextIndices) {
            EXPECT_TRUE(next == 0 || Table::ChatData.ContainsKey(static_cast<std::int32_t>(next)))
                << node.num << " -> " << next;
        }
    }
    Table::ResetForTests();
    TableLoad::ResetDataPathForTests();
}
