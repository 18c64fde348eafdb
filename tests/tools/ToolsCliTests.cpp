/*
 * Runs the built command-line tools as a user would and judges them by exit status, printed text
 * and the files they leave. The first two tests compile a small story into a temporary folder, and
 * the dump test then reads a table the compiler wrote there. The other two compare the tools with
 * the content in the source tree, writing only to temporary folders. Across these checks status 0
 * means success, 1 refused content or a bad record, and 2 a table name the dump tool does not
 * know.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/CommandRun.h"
#include "support/TempDirectory.h"

#include "ContentFixture.h"

using namespace Platform::Testing;

namespace {

// The build's macro must expand to a string literal, since it is joined to "/bin/" by placing the
// two side by side. The closing slash lets a program's name be appended directly.
const std::string Bin = LF_BINARY_DIR "/bin/";

}  // namespace

TEST(ToolsCli, CompilerWritesTablesOrReportsAndWritesNothing) {
    ContentFixture content("cli");
    const std::string out = (content.dir / "out").string();
    const std::string compile =
        Bin + "lanternfall-tablec --content " + content.dir.string() + " --out " + out;

    const Platform::Testing::CommandRun ok = Platform::Testing::RunCommand(compile);
    EXPECT_EQ(ok.status, 0) << ok.output;
    // The total is matched as text, so a change in the number of tables reported has to be carried
    // over here.
    EXPECT_NE(ok.output.find("114 tables"), std::string::npos) << ok.output;
    EXPECT_TRUE(std::filesystem::exists(out + "/Chat7VIE.bytes"));

    // The first run's tables still lie in the output folder, so only the status is checked here,
    // not whether anything was written.
    const Platform::Testing::CommandRun strict =
        Platform::Testing::RunCommand(compile + " --strict");
    EXPECT_EQ(strict.status, 1) << strict.output;  // no translations: every language warns

    // The third line gives one value where a name and an amount are wanted, so the error must
    // point at chapter3.chat:3.
    content.Write("chapters/chapter3.chat", "chapter 3\n30000100 Blank\n  Add Character 3\n");
    // Without this the tables of the first run would still be there, and the last check could not
    // tell that the failed run wrote nothing.
    std::filesystem::remove_all(out);
    const Platform::Testing::CommandRun bad = Platform::Testing::RunCommand(compile);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("chapter3.chat:3: error: expected 'CHARACTER,AMOUNT'"),
              std::string::npos)
        << bad.output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ToolsCli, DumpPrintsRowsAndNamesTheFileOfABadRecord) {
    ContentFixture content("dump");
    const std::string out = (content.dir / "out").string();
    // The dumps below read Route.bytes from this run, so a failed compile ends the test here.
    ASSERT_EQ(Platform::Testing::RunCommand(Bin + "lanternfall-tablec --quiet --content " +
                                            content.dir.string() + " --out " + out)
                  .status,
              0);
    const Platform::Testing::CommandRun routes =
        Platform::Testing::RunCommand(Bin + "lanternfall-tabledump " + out + "/Route.bytes");
    EXPECT_EQ(routes.status, 0) << routes.output;
    // A header line comes first and columns are parted by tabs; route 4001 has no checkpoints and
    // must still print an empty list.
    EXPECT_NE(routes.output.find("num\tcheckpointCodes\n4000\t[10000100]\n4001\t[]\n"),
              std::string::npos)
        << routes.output;

    // Route's bytes read with Credit's layout run out inside a record, and the message must name
    // both the file and the record.
    const Platform::Testing::CommandRun as = Platform::Testing::RunCommand(
        Bin + "lanternfall-tabledump " + out + "/Route.bytes --as Credit");
    EXPECT_EQ(as.status, 1);
    EXPECT_NE(as.output.find("Route.bytes: record 1: truncated record"), std::string::npos)
        << as.output;

    const Platform::Testing::CommandRun unknown = Platform::Testing::RunCommand(
        Bin + "lanternfall-tabledump " + out + "/Route.bytes --as Nothing");
    EXPECT_EQ(unknown.status, 2);
}

// The compiler counts what the build paints as existing through the committed list; a
// painter added or renamed without refreshing the list would let a story name a picture that
// never comes, or refuse one that does.
TEST(ToolsCli, StarterAssetListIsWhatTheGeneratorPaints) {
    // Both the pictures and the new list go to a temporary folder, so the committed list is only
    // read.
    Platform::Testing::TempDirectory out("starter-assets");
    const std::string list = (out.Path() / "list.txt").string();
    const Platform::Testing::CommandRun paint = Platform::Testing::RunCommand(
        Bin + "lanternfall-assetgen " + (out.Path() / "assets").string() + " --list " + list);
    ASSERT_EQ(paint.status, 0) << paint.output;
    std::ifstream made(list), committed(LF_SOURCE_DIR "/content/starter-assets.txt");
    std::stringstream madeText, committedText;
    madeText << made.rdbuf();
    committedText << committed.rdbuf();
    // Two files that failed to open would both read as empty and compare equal; looking for one
    // known picture first rules that out.
    EXPECT_NE(madeText.str().find("Images/Ends/death_fog.png\n"), std::string::npos);
    // The whole text is compared, so the order of the lines counts as well as the names.
    EXPECT_EQ(committedText.str(), madeText.str())
        << "refresh it: lanternfall-assetgen DIR --list content/starter-assets.txt";
}

// The shipped story is whole in every language, so --strict passes on it. Where a language
// falls back to English for a chapter, --strict counts that and --strict-lang counts it only
// for the languages named.
TEST(ToolsCli, StrictByLanguageCountsOnlyTheTranslationsItNames) {
    Platform::Testing::TempDirectory out("strict-lang");
    const std::string compileShipped =
        Bin + "lanternfall-tablec --content " LF_SOURCE_DIR "/content --quiet --out " +
        (out.Path() / "Data").string();
    const Platform::Testing::CommandRun shipped = RunCommand(compileShipped + " --strict");
    EXPECT_EQ(shipped.status, 0) << shipped.output;
    EXPECT_TRUE(std::filesystem::exists(out.Path() / "Data/Chat1KOR.bytes"));

    // The same story with Russian chapter 3 left untranslated.
    const std::filesystem::path content = out.Path() / "content";
    // The translation is removed from a copy, which leaves the source tree as it was.
    std::filesystem::copy(LF_SOURCE_DIR "/content", content,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "translations/RUS/chapter3.po");
    const std::string compile = Bin + "lanternfall-tablec --content " + content.string() +
                                " --quiet --out " + (out.Path() / "Fallback").string();
    const Platform::Testing::CommandRun korean = RunCommand(compile + " --strict-lang KOR");
    EXPECT_EQ(korean.status, 0) << korean.output;
    EXPECT_TRUE(std::filesystem::exists(out.Path() / "Fallback/Chat3RUS.bytes"));

    // The Korean run wrote this folder, so it must go before the next run can show that it writes
    // nothing.
    std::filesystem::remove_all(out.Path() / "Fallback");
    // The option may be repeated and the languages add up: KOR alone passed above, so RUS is what
    // makes this run fail.
    const Platform::Testing::CommandRun russian =
        RunCommand(compile + " --strict-lang KOR --strict-lang RUS");
    EXPECT_EQ(russian.status, 1) << russian.output;
    EXPECT_NE(russian.output.find("(--strict-lang); nothing written"), std::string::npos)
        << russian.output;
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "Fallback"));

    const Platform::Testing::CommandRun every = RunCommand(compile + " --strict");
    EXPECT_EQ(every.status, 1) << every.output;
}
