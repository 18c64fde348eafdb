// What the lint knows of the story state along every way through a chapter: conditions that
// always or never hold, and places where the chat stops with nothing shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lint/Lint.h"
#include "tools/ContentFixture.h"

namespace {

// One script and what a single rule should say about it. An empty expected list means that the
// rule must stay silent.
struct Case {
    const char* name;
    const char* script;  // chapter 1 after its 'chapter 1' line, which is line 1
    const char* rule;
    // The lines the rule reports at, each with a word its message holds.
    std::vector<std::pair<int, const char*>> expected;
};

// `ended`: the script's last node gets a death, so that the chat never stops before a silent
// screen (for the cases about something else).
std::vector<std::pair<int, std::string>> Found(const Case& c, bool ended) {
    // Writes the script as chapter 1 of a fresh content folder, lints it, and returns the line and
    // message of each finding of the case's rule, in report order. An error of another rule in
    // that chapter fails the test, as it means the script is broken in a way the case did not
    // intend. Warnings of other rules and findings in other files are ignored.
    Platform::Testing::ContentFixture content("lint-flow");
    // The death is appended as it is, so a script must end with a line break and its last node
    // must be one that can take another command.
    content.Write("chapters/chapter1.chat",
                  std::string("chapter 1\n") + c.script + (ended ? "  Show Death 5001\n" : ""));
    StoryLint::Options options;
    options.content = content.dir;
    options.layoutAssets = LF_ASSETS_DIR;
    std::vector<std::pair<int, std::string>> found;
    for (const auto& f : StoryLint::Lint(options).Findings()) {
        // Only the end of the path is compared, because the folder before it is temporary.
        const bool chapter1 = f.file.ends_with("chapters/chapter1.chat");
        if (chapter1 && f.rule == c.rule) found.emplace_back(f.line, f.message);
        // Every script below is sound but for what its case shows.
        if (chapter1 && f.severity == StoryLint::Severity::Error && f.rule != c.rule)
            ADD_FAILURE() << c.name << ": " << f.line << ": [" << f.rule << "] " << f.message;
    }
    return found;
}

}  // namespace

// A condition is reported only when every way to it gives the same result. Many scripts use the
// same node for both links, so that the result is what is tested and not where the chat goes. The
// first link is taken when the condition holds and the second when it fails: in the case of the
// event that was not set, the second link leads to 10000300, where the same test can only fail
// again.
TEST(StoryFlow, ConditionsDecidedByWhatComesBeforeThem) {
    // Three cases show the arithmetic. A statistic set to 20 and raised by 5 is 25, so Less 25
    // never holds. One that starts at 0 and gains 5 each round passes Less 50 at 5 and fails it at
    // 50, so the loop's condition is not decided, although it holds on the first round. A
    // statistic lies between 0 and 100, so Bigger 100 never holds, even where nothing is known of
    // its value.
    const Case cases[] = {
        {"an event set before",
         "10000100 Blank\n  Set Event 5\n10000200 SystemMessage: A.\n"
         "  Contains Event 5\n  next 10000300 10000300\n10000300 SystemMessage: B.\n",
         "condition",
         {{5, "always holds"}}},
        {"an event cleared before",
         "10000100 Blank\n  Sub Event 5\n10000200 SystemMessage: A.\n"
         "  Contains Event 5\n  next 10000300 10000300\n10000300 SystemMessage: B.\n",
         "condition",
         {{5, "never holds"}}},
        {"an event set on one way only",
         "10000100 Blank\n  random 10000200 10000300\n10000200 Blank\n  Set Event 5\n"
         "  next 10000300\n10000300 SystemMessage: A.\n  Contains Event 5\n"
         "  next 10000400 10000400\n10000400 SystemMessage: B.\n",
         "condition",
         {}},
        {"an event not known at the chapter's start",
         "10000100 SystemMessage: A.\n  Contains Event 5\n  next 10000200 10000200\n"
         "10000200 SystemMessage: B.\n",
         "condition",
         {}},
        {"the way where the event was not set",
         "10000100 SystemMessage: A.\n  Contains Event 5\n  next 10000200 10000300\n"
         "10000200 SystemMessage: B.\n  next 10000400\n10000300 SystemMessage: C.\n"
         "  Contains Event 5\n  next 10000400 10000400\n10000400 SystemMessage: D.\n",
         "condition",
         {{8, "never holds"}}},
        {"a statistic above its maximum",
         "10000100 SystemMessage: A.\n  Bigger Character 0,100\n"
         "  next 10000200 10000200\n10000200 SystemMessage: B.\n",
         "condition",
         {{3, "never holds"}}},
        {"a statistic at least its minimum",
         "10000100 SystemMessage: A.\n  BiggerOrEqual Character 0,0\n"
         "  next 10000200 10000200\n10000200 SystemMessage: B.\n",
         "condition",
         {{3, "always holds"}}},
        {"a statistic below its minimum",
         "10000100 SystemMessage: A.\n  Less Character 0,0\n"
         "  next 10000200 10000200\n10000200 SystemMessage: B.\n",
         "condition",
         {{3, "never holds"}}},
        {"a statistic set, then compared",
         "10000100 Blank\n  Set Character 0,20\n"
         "10000200 SystemMessage: A.\n  Is Character 0,20\n  next 10000300 10000300\n"
         "10000300 SystemMessage: B.\n",
         "condition",
         {{5, "always holds"}}},
        {"a statistic set, raised, then compared",
         "10000100 Blank\n  Set Character 0,20\n  Add Character 0,5\n"
         "10000200 SystemMessage: A.\n  Less Character 0,25\n  next 10000300 10000300\n"
         "10000300 SystemMessage: B.\n",
         "condition",
         {{6, "never holds"}}},
        {"a character compared with itself",
         "10000100 SystemMessage: A.\n  Bigger CharToChar 0,0\n  next 10000200 10000200\n"
         "10000200 SystemMessage: B.\n",
         "condition",
         {{3, "with itself"}}},
        {"a parameter the chat does not test",
         "10000100 SystemMessage: A.\n  Contains End 5001\n"
         "  next 10000200 10000200\n10000200 SystemMessage: B.\n",
         "condition",
         {{3, "tests only Event"}}},
        {"a route set before",
         "10000100 Blank\n  Set Route 4001\n10000200 SystemMessage: A.\n"
         "  Contains Route 4001\n  next 10000300 10000300\n10000300 SystemMessage: B.\n",
         "condition",
         {{5, "always holds"}}},
        {"a route that an earlier play may have set",
         "10000100 SystemMessage: A.\n  Contains Route 4001\n  next 10000200 10000200\n"
         "10000200 SystemMessage: B.\n",
         "condition",
         {}},
        {"the second of two equal conditions",
         "10000100 SystemMessage: A.\n  Contains Event 5\n  Contains Event 5\n"
         "  next 10000200 10000200\n10000200 SystemMessage: B.\n",
         "condition",
         {{4, "always holds"}}},
        {"an answer's condition",
         "10000100 Blank\n  Set Event 5\n10000200 Select\n"
         "  answer Yes\n    Contains Event 5\n    next 10000300 10000300\n"
         "  answer No\n    next 10000300\n10000300 SystemMessage: B.\n",
         "condition",
         {{6, "always holds"}}},
        {"a loop that raises a statistic up to a bound",
         "10000100 Blank\n  Set Character 0,0\n10000200 SystemMessage: Again.\n"
         "  Add Character 0,5\n  Less Character 0,50\n  next 10000200 10000300\n"
         "10000300 SystemMessage: Out.\n",
         "condition",
         {}},
        {"an ending clears the events",
         "10000100 Blank\n  Set Event 5\n  Show End 5001\n"
         "  next 10000200\n10000200 SystemMessage: A.\n  Contains Event 5\n"
         "  next 10000300 10000300\n10000300 SystemMessage: B.\n",
         "condition",
         {{7, "never holds"}}},
    };
    for (const Case& c : cases) {
        // The rule is wrapped in a string so that the text is compared and not the pointers. It is
        // "condition" in every case here, so each script gets a death at its end.
        const auto found = Found(c, std::string(c.rule) == "condition");
        // The sizes must match before the loop indexes both lists. A failure here leaves the test,
        // so the cases after it do not run.
        ASSERT_EQ(found.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].first, c.expected[i].first) << c.name;
            EXPECT_NE(found[i].second.find(c.expected[i].second), std::string::npos)
                << c.name << ": " << found[i].second;
        }
    }
}

TEST(StoryFlow, CheckpointsAndEndingsAreWaysIntoTheChapterToo) {
    Platform::Testing::ContentFixture content("lint-roots");
    // A checkpoint restarts at 10000200 with an empty event log, so the event set on the way
    // from the chapter's start decides nothing there; and 10000300 is reached only as the
    // node where play resumes after the death.
    content.Write("catalogues/Timeline.tsv",
                  "num\tcellType\tseparatedCell\tpositionX\tpositionY\tchapterId\tid\trouteId\t"
                  "chapterCode\ttitleCode\tsprite\n0\t1\tfalse\t0\t0\t1\t10000200\t4000\t100\t100\t"
                  "x\n");
    // Ending 5001 is the death that 10000400 shows, and its resetID makes 10000300 a way into the
    // chapter.
    content.Write("catalogues/End.tsv",
                  "num\tsubtitleCode\timageCode\tresetID\n5001\t100\tfog\t10000300\n");
    // Both ways lead to 10000400, which shows the death before the chat ends, so the rule about
    // silent stops has nothing to report either.
    content.Write("chapters/chapter1.chat",
                  "chapter 1\n10000100 Blank\n  Set Event 5\n10000200 SystemMessage: A.\n"
                  "  Contains Event 5\n  next 10000400 10000400\n10000300 SystemMessage: Again.\n"
                  "  next 10000400\n10000400 SystemMessage: Gone.\n  Show Death 5001\n"
                  "  next end\n");
    StoryLint::Options options;
    options.content = content.dir;
    options.layoutAssets = LF_ASSETS_DIR;
    for (const auto& f : StoryLint::Lint(options).Findings())
        EXPECT_FALSE(f.file.ends_with("chapter1.chat")) << f.line << ": " << f.message;
}

TEST(StoryFlow, TheChatStopsOnlyAfterAnEndingADreamOrADeath) {
    const Case cases[] = {
        {"an answer that ends the chat",
         "10000100 Select\n  answer Stay\n    next end\n  answer Go\n    next 10000200\n"
         "10000200 SystemMessage: Gone.\n  Show Death 5001\n  next end\n",
         "no-ending",
         {{4, "can stop here"}}},
        {"a death on one way only",
         "10000100 SystemMessage: A.\n  random 10000200 10000300\n"
         "10000200 SystemMessage: Gone.\n  Show Death 5001\n  next 10000300\n"
         "10000300 SystemMessage: B.\n  next end\n",
         "no-ending",
         {{8, "can stop here"}}},
        {"a death on every way",
         "10000100 SystemMessage: A.\n  Show Death 5001\n  next end\n",
         "no-ending",
         {}},
        {"the last node of the file",
         "10000100 SystemMessage: A.\n",
         "no-ending",
         {{2, "can stop here"}}},
    };
    for (const Case& c : cases) {
        // The rule here is "no-ending", so this passes false and the scripts stay as written. An
        // added death would hide the very stops that these cases look for.
        const auto found = Found(c, std::string(c.rule) == "condition");
        ASSERT_EQ(found.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].first, c.expected[i].first) << c.name;
            EXPECT_NE(found[i].second.find(c.expected[i].second), std::string::npos)
                << c.name << ": " << found[i].second;
        }
    }
}
