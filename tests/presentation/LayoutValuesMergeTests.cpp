/*
 * Runs the layout merge program as a separate process and checks its exit status, its messages and
 * the file it writes. Inputs come from the test data or are written into a temporary directory.
 * The program takes the output path first and the inputs after it; a good run writes one object
 * holding all their sections, and a refused run leaves the output as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/CommandRun.h"
#include "support/TempDirectory.h"

namespace {

const std::string Program = LF_BINARY_DIR "/bin/lanternfall-layoutmerge";
const std::filesystem::path Data = LF_SOURCE_DIR "/tests/presentation/data";

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the program is started.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Platform::Testing::CommandRun Merge(const std::filesystem::path& output,
                                    const std::vector<std::filesystem::path>& inputs) {
    // The quotes keep a path with spaces in one argument. They would not hold for a path that
    // contains a single quote itself.
    std::string command = Program + " '" + output.string() + "'";
    for (const auto& input : inputs) command += " '" + input.string() + "'";
    return Platform::Testing::RunCommand(command);
}

}  // namespace

// Two layout files that give the same section must stop the build rather than have one
// silently win; the message names both files whatever the length of their paths.
TEST(LayoutValuesMerge, ASectionGivenTwiceIsRefused) {
    Platform::Testing::TempDirectory out("layout");
    const auto run = Merge(out / "values.json", {Data / "SectionA.json", Data / "SectionB.json"});
    EXPECT_EQ(run.status, 1) << run.output;
    // The order of the inputs matters: the later file is reported as the offender and the earlier
    // one as the owner of the section.
    const std::string expected = (Data / "SectionB.json").string() +
                                 ": the layout section \"Toast\" is already given by " +
                                 (Data / "SectionA.json").string() + "\n";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out / "values.json"));
}

TEST(LayoutValuesMerge, KeepsEverySectionOfEveryFileWithItsValues) {
    Platform::Testing::TempDirectory dir("layout");
    // Holds what a careless copy would spoil: escaped quotes, a backslash, text beyond ASCII, a
    // nested array and a null.
    const nlohmann::json first = {
        {"Toast", {{"delay", 2.5}, {"text", "say \"hi\" \\ 안녕"}, {"shown", true}}},
        {"Popup", {{"size", {1000, 200}}, {"sprite", nullptr}, {"colour", "#FFC66B"}}}};
    const nlohmann::json second = {{"Button", {{"scale", 0.94}, {"enabled", false}}}, {"Count", 3}};
    WriteFile(dir / "a.json", first.dump());
    // An object without sections is valid input and adds nothing.
    WriteFile(dir / "empty.json", " {} ");
    WriteFile(dir / "b.json", second.dump(4));

    const auto run =
        Merge(dir / "values.json", {dir / "a.json", dir / "empty.json", dir / "b.json"});
    ASSERT_EQ(run.status, 0) << run.output;
    // The two inputs share no section name, so update gives their plain union.
    nlohmann::json expected = first;
    expected.update(second);
    // Compared after parsing, so spacing and the order of keys do not matter.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "values.json")), expected);
}

TEST(LayoutValuesMerge, AFileThatIsNotOneObjectIsRefusedAndTheOldValuesStay) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: the file does not exist
    };
    const std::vector<Case> cases = {{"array", "[{\"Toast\": {}}]"},
                                     {"number", "3"},
                                     {"cut", "{\"Toast\": {\"delay\":"},
                                     {"emptyfile", ""},
                                     {"missing", nullptr}};
    for (const Case& c : cases) {
        Platform::Testing::TempDirectory dir("layout");
        WriteFile(dir / "values.json", "{\"old\": 1}\n");
        // The good file comes first, so the program has a valid section in hand when it meets the
        // bad one and must still write nothing.
        WriteFile(dir / "good.json", "{\"Toast\": {\"delay\": 2}}");
        const auto bad = dir / (std::string(c.name) + ".json");
        if (c.text != nullptr) WriteFile(bad, c.text);

        const auto run = Merge(dir / "values.json", {dir / "good.json", bad});
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(bad.string() + ": "), std::string::npos) << run.output;
        // Compared byte for byte: the old file must not be emptied or rewritten by a failed run.
        EXPECT_EQ(ReadFile(dir / "values.json"), "{\"old\": 1}\n") << c.name;
    }
}
