/*
 * Checks the analytics switch, the adapter's delayed start and the file it writes one JSON line
 * per event to. The switch comes from lanternfall.conf or an environment variable. Initialize
 * leaves the start to a later frame of the manual loop, which opens the sink; NotifyEvent appends
 * lines from then on and drops events while the adapter is not started. Two of the failure tests
 * have system calls refused in a child process and bring the verdict back as a string, empty when
 * all went well.
 */
#include <sys/syscall.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/routine/ManualFrames.h"
#include "platform/storage/DeploymentSettings.h"
#include "services/AnalyticsSDKAdapter.h"
#include "services/AnalyticsSink.h"
#include "support/FileSystemFaults.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

namespace {

using Corvane::Utility::AnalyticsSDKAdapter;
using Corvane::Utility::AnalyticsSink;
using EventType = AnalyticsSDKAdapter::EventType;

class AnalyticsTest : public ::testing::Test {
protected:
    // The variable overrides the file, so one inherited from the shell or left by another test
    // would hide what a test writes with WriteConf.
    void SetUp() override { ::unsetenv("LANTERNFALL_ANALYTICS"); }
    void TearDown() override { ::unsetenv("LANTERNFALL_ANALYTICS"); }

    void WriteConf(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before anyone reads it. Opening truncates, so each call replaces the earlier settings.
        std::ofstream(dir.Path() / "lanternfall.conf") << text;
    }
    // The adapter as the plug-in manager starts it, after the frame its start completes on.
    void Start(AnalyticsSDKAdapter& adapter) {
        adapter.Initialize();
        frames.RunFrames(2);
    }
    std::vector<std::string> Lines() const {
        // A file that does not exist gives a failed stream and so an empty list. Tests that expect
        // an empty file therefore check separately that it exists.
        std::ifstream in(AnalyticsSink::Path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    Platform::Testing::ScratchDirectory dir;
    Platform::ManualFrames frames;
};

TEST_F(AnalyticsTest, TheSwitchReadsAsTheSettingSays) {
    struct Case {
        const char* conf;
        bool enabled;
        bool warns;
    };
    // An unknown word counts as off and warns, while an empty file is off without a warning.
    const Case cases[] = {
        {"", false, false},
        {"analytics = on\n", true, false},
        {"analytics = TRUE\n", true, false},
        {"analytics = yes\n", true, false},
        {"analytics = 1\n", true, false},
        {"analytics = off\n", false, false},
        {"analytics = 0\n", false, false},
        {"analytics = sometimes\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conf);
        WriteConf(c.conf);
        // A new capture for each case, so the count of warnings belongs to this setting alone.
        Platform::Testing::LogCapture log;
        EXPECT_EQ(Platform::DeploymentSettings::AnalyticsEnabled(), c.enabled);
        EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u);
    }
    // The environment wins over the file.
    WriteConf("analytics = on\n");
    ::setenv("LANTERNFALL_ANALYTICS", "off", 1);
    EXPECT_FALSE(Platform::DeploymentSettings::AnalyticsEnabled());
}

TEST_F(AnalyticsTest, OffByDefaultItWritesNothing) {
    AnalyticsSDKAdapter adapter(frames.loop);
    Start(adapter);
    adapter.NotifyEvent(EventType::ChapterEnd, 1);
    EXPECT_FALSE(adapter.IsStarted());
    EXPECT_FALSE(std::filesystem::exists(AnalyticsSink::Path()));
}

TEST_F(AnalyticsTest, TheStartNeverRunsInsideInitialize) {
    WriteConf("analytics = on\n");
    AnalyticsSDKAdapter adapter(frames.loop);
    adapter.Initialize();
    EXPECT_FALSE(adapter.IsStarted());
    EXPECT_FALSE(std::filesystem::exists(AnalyticsSink::Path()));
    // Before the service has started, an event is dropped, as with analytics off.
    adapter.NotifyEvent(EventType::GameEnd, 5);
    frames.RunFrames(2);
    EXPECT_TRUE(adapter.IsStarted());
    EXPECT_EQ(adapter.PlatformText(), "undefined");
    EXPECT_TRUE(std::filesystem::exists(AnalyticsSink::Path()));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AnalyticsTest, EnabledEveryEventIsOneJsonLineWithItsIdAndPlatform) {
    WriteConf("analytics = on\n");
    AnalyticsSDKAdapter adapter(frames.loop);
    Start(adapter);
    adapter.Initialize();  // a second start changes nothing
    frames.RunFrames(2);
    // INT_MAX and INT_MIN show that the whole range of int is written unchanged, 0 and -1 that
    // neither is taken for "no value".
    const std::vector<std::pair<EventType, int>> sent = {
        {EventType::ChapterEnd, 3},
        {EventType::GameEnd, 0},
        {EventType::CheckpointLoaded, -1},
        {EventType::AchievementUnlocked, INT_MAX},
        {EventType::AlbumUnlocked, INT_MIN},
        {EventType::RouteUnlocked, 2},
        {EventType::TitleSet, 7},
        {EventType::ChatHistoryViewed, 10000100},
    };
    for (const auto& [type, index] : sent) adapter.NotifyEvent(type, index);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), sent.size());
    // Runs parallel to the list of sent events: entry i is the text expected for event i, so an
    // added event needs its name at the same position here.
    const char* const names[] = {
        "ChapterEnd",    "GameEnd",       "CheckpointLoaded", "AchievementUnlocked",
        "AlbumUnlocked", "RouteUnlocked", "TitleSet",         "ChatHistoryViewed"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // accept reports bad syntax without throwing, so a broken line ends the test with its text
        // in the trace instead of a parse exception.
        ASSERT_TRUE(nlohmann::json::accept(lines[i]));
        const nlohmann::json event = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(event.at("event"), names[i]);
        EXPECT_EQ(event.at("parameters").at("ID"), sent[i].second);
        EXPECT_EQ(event.at("parameters").at("Platform"), "undefined");
        // Exactly ID and Platform, so an extra parameter fails here.
        EXPECT_EQ(event.at("parameters").size(), 2u);
        // Ten characters of date, the T, eight of time and the Z make 20.
        EXPECT_EQ(event.at("time").get<std::string>().size(), 20u);  // 2026-12-24T16:05:09Z
    }
}

TEST_F(AnalyticsTest, EventsOfALaterRunAreAppended) {
    WriteConf("analytics = on\n");
    {
        // The block destroys the first adapter before the second one starts, as between two runs
        // of the game.
        AnalyticsSDKAdapter first(frames.loop);
        Start(first);
        first.NotifyEvent(EventType::ChapterEnd, 1);
    }
    AnalyticsSDKAdapter second(frames.loop);
    Start(second);
    second.NotifyEvent(EventType::ChapterEnd, 2);
    const std::vector<std::string> lines = Lines();
    // Two lines mean that the second start did not truncate the file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["parameters"]["ID"], 1);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"]["ID"], 2);
}

// A file that cannot be opened at all (here a folder stands where the file goes, which
// refuses root too): the start fails with one warning and analytics is off for the run.
TEST_F(AnalyticsTest, ASinkThatCannotBeOpenedLeavesAnalyticsOff) {
    WriteConf("analytics = on\n");
    std::filesystem::create_directory(AnalyticsSink::Path());
    Platform::Testing::LogCapture log;
    AnalyticsSDKAdapter adapter(frames.loop);
    Start(adapter);
    EXPECT_FALSE(adapter.IsStarted());
    EXPECT_NO_THROW(adapter.NotifyEvent(EventType::ChapterEnd, 1));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("analytics is off"), std::string::npos);
    EXPECT_TRUE(log.Errors().empty());
}

// A read-only directory: every open for writing fails with EROFS (for real, through a system
// call filter, since the tests run as root).
TEST_F(AnalyticsTest, AReadOnlyDirectoryLeavesAnalyticsOffWithoutAnError) {
    ::setenv("LANTERNFALL_ANALYTICS", "on", 1);
    // Both calls are refused because a library may open files through either. A failed expectation
    // in a child process does not reach this one's test result, so the checks there return a text.
    const std::string report = Platform::Testing::InChildWhere(
        {{SYS_openat, EROFS, std::nullopt}, {SYS_open, EROFS, std::nullopt}}, [this] {
            Platform::Testing::LogCapture log;
            AnalyticsSDKAdapter adapter(frames.loop);
            Start(adapter);
            adapter.NotifyEvent(EventType::RouteUnlocked, 2);
            if (adapter.IsStarted()) return std::string("started on a read-only directory");
            if (log.Warnings().size() != 1 || !log.Errors().empty())
                return std::string("not exactly one warning");
            return std::string();
        });
    EXPECT_EQ(report, "");
    EXPECT_FALSE(std::filesystem::exists(AnalyticsSink::Path()));
}

// Writes that fail (a full disk) lose their events and nothing else: no exception, one
// warning for the run, and the adapter goes on.
TEST_F(AnalyticsTest, WritesThatFailLoseOnlyTheirEvents) {
    WriteConf("analytics = on\n");
    // The refusal covers a single descriptor, the one the next open is expected to get, so writes
    // to other descriptors still work.
    const std::string report = Platform::Testing::InChildWhere(
        {{SYS_write, ENOSPC, Platform::Testing::NextDescriptor()}}, [this] {
            Platform::Testing::LogCapture log;
            AnalyticsSDKAdapter adapter(frames.loop);
            Start(adapter);
            if (!adapter.IsStarted()) return std::string("not started");
            for (int i = 0; i < 3; ++i) adapter.NotifyEvent(EventType::TitleSet, i);
            // Three events are lost but only one warning is logged, so a full disk does not flood
            // the log.
            if (log.Warnings().size() != 1) return std::string("not exactly one warning");
            if (log.Warnings()[0].find("No space left") == std::string::npos)
                return "the warning does not say why: " + log.Warnings()[0];
            return std::string();
        });
    EXPECT_EQ(report, "");
    // Only writing was refused, not opening, so the file was created and stayed empty.
    ASSERT_TRUE(std::filesystem::exists(AnalyticsSink::Path()));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AnalyticsTest, TheSupportAddressIsTheSetting) {
    WriteConf("support_mail = help@example.org\n");
    // Start is not called: the address can be read while analytics is off and the adapter is not
    // running.
    AnalyticsSDKAdapter adapter(frames.loop);
    EXPECT_EQ(adapter.GetFeedbackMailAddress(), "help@example.org");
}

}  // namespace
