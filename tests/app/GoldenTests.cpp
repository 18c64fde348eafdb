// Golden transcripts: the fixture story, and whole playthroughs of the story the game ships,
// played with given answers must read as the transcripts kept in tests/app/golden. After an
// intended change, refresh them with `make golden` (LF_UPDATE_GOLDEN=1
// build/dev/tests/app_golden_tests) and review the diff before committing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FixtureStory.h"
#include "support/CommandRun.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Platform::Testing::RunCommand;
using Platform::Testing::TempDirectory;

using AppTesting::Program;
const fs::path Golden = fs::path(LF_SOURCE_DIR) / "tests/app/golden";

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unified diff (three lines of context) that turns `before` into `after`.
std::string UnifiedDiff(const std::vector<std::string>& before,
                        const std::vector<std::string>& after) {
    const std::size_t n = before.size(), m = after.size();
    // common[i][j]: the longest common run of lines of before[i..] and after[j..].
    std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = before[i] == after[j] ? common[i + 1][j + 1] + 1
                                                 : std::max(common[i + 1][j], common[i][j + 1]);
    struct Line {
        char mark;
        std::string text;
        std::size_t a, b;  // the line numbers of before and after it stands at
    };
    std::vector<Line> script;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && before[i] == after[j]) {
            script.push_back({' ', before[i], i++, j++});
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            script.push_back({'-', before[i], i++, j});
        } else {
            script.push_back({'+', after[j], i, j++});
        }
    }
    constexpr std::size_t Context = 3;
    std::string out = "--- golden\n+++ now\n";
    std::size_t shown = 0;  // the script's lines up to here are in a hunk
    for (std::size_t k = 0; k < script.size();) {
        if (script[k].mark == ' ') {
            ++k;
            continue;
        }
        // A hunk: the changes from here, joined while at most twice the context apart.
        const std::size_t start = std::max(k >= Context ? k - Context : 0, shown);
        std::size_t end = k;
        while (true) {
            while (end < script.size() && script[end].mark != ' ') ++end;
            std::size_t equal = 0;
            while (end + equal < script.size() && script[end + equal].mark == ' ') ++equal;
            if (end + equal < script.size() && equal <= 2 * Context) {
                end += equal;
                continue;
            }
            end += std::min(equal, Context);
            break;
        }
        std::size_t aCount = 0, bCount = 0;
        for (std::size_t t = start; t < end; ++t) {
            aCount += script[t].mark != '+';
            bCount += script[t].mark != '-';
        }
        out += "@@ -" + std::to_string(script[start].a + 1) + "," + std::to_string(aCount) + " +" +
               std::to_string(script[start].b + 1) + "," + std::to_string(bCount) + " @@\n";
        for (std::size_t t = start; t < end; ++t)
            out += std::string(1, script[t].mark) + script[t].text + "\n";
        k = shown = end;
    }
    return out;
}

// The transcript made against the one kept as `name`.tsv (written instead with LF_UPDATE_GOLDEN).
void ExpectGolden(const std::string& name, const std::string& made) {
    const fs::path kept = Golden / (name + ".tsv");
    if (std::getenv("LF_UPDATE_GOLDEN")) std::ofstream(kept, std::ios::trunc) << made;
    ASSERT_TRUE(fs::exists(kept)) << kept << " is missing: run `make golden`";
    const std::string expected = ReadAll(kept);
    EXPECT_EQ(expected, made) << UnifiedDiff(LinesOf(expected), LinesOf(made))
                              << "(after an intended change: `make golden`, then review the "
                                 "diff of tests/app/golden)";
}

struct GoldenCase {
    const char* name;  // tests/app/golden/<name>.tsv
    const char* answers;
};

class GoldenTranscript : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTranscript, TheFixtureStoryPlaysAsItsGoldenTranscript) {
    const GoldenCase& golden = GetParam();
    TempDirectory assets("golden"), data("golden");
    AppTesting::MakeFixtureAssets(assets.Path());
    const fs::path file = data.Path() / "transcript.tsv";
    const auto run = RunCommand(Program + " --headless --autoplay --answers " + golden.answers +
                                " --assets " + assets.Path().string() + " --data-dir " +
                                (data.Path() / "save").string() + " --transcript " + file.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string made = ReadAll(file);
    ASSERT_FALSE(made.empty());
    ExpectGolden(golden.name, made);
}

INSTANTIATE_TEST_SUITE_P(Fixture, GoldenTranscript,
                         testing::Values(GoldenCase{"fixture-stay-in", "1"},
                                         GoldenCase{"fixture-run", "0,0"},
                                         GoldenCase{"fixture-hide", "0,1"},
                                         GoldenCase{"fixture-call-out", "0,2"}),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST(UnifiedDiff, ShowsTheChangedLinesWithTheirContext) {
    const std::vector<std::string> before = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    std::vector<std::string> after = before;
    after[1] = "B";
    after.push_back("k");
    EXPECT_EQ(UnifiedDiff(before, after),
              "--- golden\n+++ now\n"
              "@@ -1,5 +1,5 @@\n a\n-b\n+B\n c\n d\n e\n"
              "@@ -8,3 +8,4 @@\n h\n i\n j\n+k\n");
    EXPECT_EQ(UnifiedDiff(before, before), "--- golden\n+++ now\n");
}

// A whole playthrough of the story the game ships: one autoplay run after another on the same
// saves, each playing on past the chapters' end pages, with the answers of its list. A run ends
// where a death sends the player back to a node already shown (the next run is the retry from
// there), or at the first choice its list has no answer for. `screens` are the screens the
// playthrough must show, in this order.
struct ShippedPlaythrough {
    const char* name;  // tests/app/golden/shipped-<name>.tsv
    std::vector<std::string> runs;
    std::vector<std::string> screens;
};

class ShippedGoldenTranscript : public testing::TestWithParam<ShippedPlaythrough> {};

TEST_P(ShippedGoldenTranscript, TheShippedStoryPlaysAsItsGoldenTranscript) {
    const ShippedPlaythrough& playthrough = GetParam();
    TempDirectory data("golden");
    const fs::path file = data.Path() / "transcript.tsv";
    std::string made;
    for (std::size_t k = 0; k < playthrough.runs.size(); ++k) {
        const auto run =
            RunCommand(Program + " --headless --autoplay --through-chapters --answers " +
                       playthrough.runs[k] + " --assets " LF_ASSETS_DIR + " --data-dir " +
                       (data.Path() / "save").string() + " --transcript " + file.string());
        ASSERT_EQ(run.status, 0) << "run " << k + 1 << "\n" << run.output;
        made += "run\t" + std::to_string(k + 1) + "\n" + ReadAll(file);
    }
    // What the playthrough is for, in the order it happens.
    std::size_t from = 0;
    for (const std::string& screen : playthrough.screens) {
        const std::size_t at = made.find("screen\t" + screen + "\n", from);
        ASSERT_NE(at, std::string::npos) << "no '" << screen << "' screen after the ones before";
        from = at + 1;
    }
    ExpectGolden("shipped-" + std::string(playthrough.name), made);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedGoldenTranscript,
                         testing::Values(
                             // Through the fog at the breakwater (death 5001) and the retry from
                             // the four-answer choice, on to dawn over the harbour (6001).
                             ShippedPlaythrough{"death-and-retry",
                                                {"0,0,2", "0,1,1,0,1,1,1,0,1,1,0,1,1,0,0,1"},
                                                {"death", "dream", "end", "credits"}},
                             // The first night indoors, Mira's ledger at low tide, the dream of the
                             // drowned lamp room in the bell tower, and the harbour sold (6004).
                             ShippedPlaythrough{
                                 "dream",
                                 {"1,0,2,1,1,1,1,2,1,1,2,0,0,1,2,1"},
                                 {"dream", "dream", "dream", "end", "credits", "endings"}},
                             // The hard ending (6003): the keeper's trust, Jun's causeway run back
                             // in time, the charter out of the fire, the glass that did not crack,
                             // the radio; then the credits and the board of endings.
                             ShippedPlaythrough{"ending",
                                                {"0,2,0,1,0,0,0,2,0,0,0,0,1,2,1,1,0,0,0"},
                                                {"dream", "end", "credits", "endings"}}),
                         [](const testing::TestParamInfo<ShippedPlaythrough>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
