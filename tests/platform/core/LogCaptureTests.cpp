/*
 * Checks that a LogCapture takes over the log while it lives and then returns it to the sink
 * before it, also when captures are nested.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

TEST(LogCapture, CollectsByLevelAndHandsTheLogBackWhenItGoes) {
    std::vector<std::string> outer;
    Log::Sink before = Log::SetSink([&](Log::Level, std::string_view m) { outer.emplace_back(m); });
    {
        LogCapture log;
        Log::Info("starting");
        Log::Warning("a wrong form");
        Log::Error("it broke");
        {
            LogCapture inner;
            Log::Warning("only the inner one hears this");
            EXPECT_EQ(inner.Warnings(),
                      (std::vector<std::string>{"only the inner one hears this"}));
        }
        Log::Error("heard again");
        EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"a wrong form"}));
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"it broke", "heard again"}));
        // One warning and two errors; the Info entry and the inner capture's warning do not count.
        EXPECT_EQ(log.ProblemCount(), 3u);
        log.Clear();
        EXPECT_TRUE(log.Entries().empty());
    }
    Log::Warning("after");
    // The sink refers to the local list, so it must be replaced before the test returns.
    Log::SetSink(before);
    EXPECT_EQ(outer, (std::vector<std::string>{"after"}));
}

}  // namespace
}  // namespace Platform::Testing
