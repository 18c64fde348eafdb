/*
 * Checks the table compiler from end to end: content folders go in, and the tables, translation
 * templates and diagnostics that come out are compared with literal expectations. A test usually
 * takes a ContentFixture folder that already compiles, overwrites the files it is about, calls
 * Compile, and then decodes tables with ReadBack or searches the joined error and warning text.
 * Expected line numbers are counted from the literals, so adding or removing a line in a script,
 * catalogue or PO text shifts them. Two further tests compile the starter content and the format
 * guide's example, which ties both to the compiler's current behaviour.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>
#include "ContentFixture.h"
#include "tablec/SourceReader.h"
#include "tablec/Translation.h"

#include "tables/TagManager.h"

using namespace Platform::Testing;

using Vocab = TagManager::Table::Tag;

namespace {

// The compiled records hold commands as plain integers, so the expectations are converted from the
// vocabulary's enumeration before they are compared. Par does the same for parameters.
constexpr int Cmd(Vocab::Command c) {
    return static_cast<int>(c);
}
constexpr int Par(Vocab::Parameter p) {
    return static_cast<int>(p);
}

const char* const Chapter1 = R"(# a comment
chapter 1
speaker Mira thumbnail=1 name=100 position=2
default delay 1.5

10000100 NormalDialog Mira: Hello,;stranger.
    Set Event 12
    Add Character 0,5
10000200 Select
    answer Go
        Contains Event 12
        Unlock Achievement 1000
        next 10000300 10000400
    answer Stay
        next 10000400
10000300 Select3
    answer A
        Set Route 4001
        next 10000500
    answer B
        next 10000400
    answer C
        next end
10000400 Blank
    delay 0
    random 10000300 10000500
10000500 SystemMessage: Bye.
    slot3 Show Death 5001
    next end
)";

}  // namespace

// Follows one script through the compiler and compares the decoded records field by field. Only
// the script is written here, so the timeline, route and UI string expectations at the end
// describe what the fixture itself puts in the folder.
TEST(TableCompiler, ScriptCompilesToTheRecordsItDescribes) {
    ContentFixture content("records");
    content.Write("chapters/chapter1.chat", Chapter1);
    const auto result = content.Compile();
    ASSERT_TRUE(result.ok) << AllErrors(result);
    // The number of tables is part of the expectation, so adding or dropping a table for a
    // chapter, language or catalogue means updating it. The reproducibility test expects the same
    // 114 as the count of files written.
    EXPECT_EQ(result.tables.size(), 114u);

    const auto nodes = ReadBack<ChatData>(result, "ChatData1");
    ASSERT_EQ(nodes.size(), 5u);
    const ChatData& hello = nodes[0];
    EXPECT_EQ(hello.num, 10000100);
    EXPECT_EQ(hello.type, static_cast<int>(Vocab::NodeType::NormalDialog));
    // The node's own line names only Mira. Thumbnail 1, name 100 and position 2 come from the
    // "speaker Mira" line at the top of the script.
    EXPECT_EQ(hello.thumbnail, 1);
    EXPECT_EQ(hello.nameCode, 100);
    EXPECT_EQ(hello.position, 2);
    // This node has no delay line, so it takes the script's "default delay 1.5". The fourth node
    // writes "delay 0" and is expected to keep that zero, which means an explicit 0 must stay
    // distinct from an absent value.
    EXPECT_EQ(hello.delay, 1.5f);
    EXPECT_EQ(hello.nextIndices,
              (std::vector<std::uint32_t>{10000200}));  // the next node of the file
    // A slot is a group of command, parameter and value. "Set Event 12" fills the first group, and
    // its value stays the text "12", because other commands need more than a number there, as
    // "0,5" in the next slot shows.
    EXPECT_EQ(
        std::tie(hello.command1, hello.param1, hello.value1),
        std::make_tuple(Cmd(Vocab::Command::Set), Par(Vocab::Parameter::Event), std::string("12")));
    EXPECT_EQ(std::tie(hello.command2, hello.param2, hello.value2),
              std::make_tuple(Cmd(Vocab::Command::Add), Par(Vocab::Parameter::Character),
                              std::string("0,5")));
    // The node has two commands, so the third slot stays at 0, the value of an empty slot.
    EXPECT_EQ(hello.command3, 0);

    // Two answers: answer 0 in slots 1-2 and links 0-1, answer 1 in slots 3-4 and links 2-3.
    const ChatData& choice = nodes[1];
    // Each of the two answers owns a pair of links. "Go" names two targets and fills links 0 and 1
    // with 10000300 and 10000400. "Stay" names one target, which is repeated, so links 2 and 3 are
    // both 10000400 and the pair is still complete.
    EXPECT_EQ(choice.nextIndices,
              (std::vector<std::uint32_t>{10000300, 10000400, 10000400, 10000400}));
    EXPECT_EQ(choice.command1, Cmd(Vocab::Command::Contains));
    EXPECT_EQ(choice.command2, Cmd(Vocab::Command::Unlock));
    EXPECT_EQ(choice.param2, Par(Vocab::Parameter::Achievement));
    // Slot 3 is the first one belonging to answer "Stay", which has no commands. The commands of
    // "Go" must not spill over into it.
    EXPECT_EQ(choice.command3, 0);
    // The choice has no speaker on its line, so nothing of Mira carries over from the node before
    // it.
    EXPECT_EQ(choice.thumbnail, 0);

    // Three answers: answer k in slot k+1 and link k.
    const ChatData& three = nodes[2];
    // With three answers there is one link each: A goes to 10000500, B to 10000400, and C says
    // "next end", which is stored as 0. A reader of the table must therefore treat 0 as the end
    // and not look it up as a node.
    EXPECT_EQ(three.nextIndices, (std::vector<std::uint32_t>{10000500, 10000400, 0}));
    EXPECT_EQ(three.command1, Cmd(Vocab::Command::Set));
    EXPECT_EQ(three.param1, Par(Vocab::Parameter::Route));
    EXPECT_EQ(three.value1, "4001");

    // "random 10000300 10000500" fills the same link list that "next" fills. Only this flag tells
    // the two apart.
    EXPECT_TRUE(nodes[3].selectIndexRandom);
    EXPECT_EQ(nodes[3].delay, 0.0f);
    EXPECT_EQ(nodes[3].nextIndices, (std::vector<std::uint32_t>{10000300, 10000500}));
    // "slot3" places the command in the third slot although the first two are free. The check that
    // command1 is still 0 shows that the compiler does not move it forward.
    EXPECT_EQ(nodes[4].command3, Cmd(Vocab::Command::Show));
    EXPECT_EQ(nodes[4].param3, Par(Vocab::Parameter::Death));
    EXPECT_EQ(nodes[4].command1, 0);
    EXPECT_EQ(nodes[4].nextIndices, (std::vector<std::uint32_t>{0}));

    // Every node has its words in every language, the base text in English.
    for (const char* table : {"Chat1ENG", "Chat1KOR", "Chat1IDN"}) {
        const auto texts = ReadBack<ChatLanguage>(result, table);
        ASSERT_EQ(texts.size(), 5u) << table;
        EXPECT_EQ(texts[0].content, "Hello,;stranger.");  // ";" is the chat's line break
        EXPECT_EQ(texts[1].content, "Go/Stay");
        EXPECT_EQ(texts[2].content, "A/B/C");
        EXPECT_EQ(texts[3].content, "");
    }

    const auto cells = ReadBack<Timeline>(result, "Timeline");
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].positionX, 1.5f);
    EXPECT_EQ(cells[0].positionY, -2.25f);
    EXPECT_EQ(cells[0].routeId, (std::vector<std::int32_t>{4000, 4001}));
    const auto routes = ReadBack<Route>(result, "Route");
    ASSERT_EQ(routes.size(), 2u);
    // An empty list cell must give an empty list and not a list holding one 0, which would look
    // like a real entry.
    EXPECT_TRUE(routes[1].checkpointCodes.empty());
    EXPECT_EQ(ReadBack<Language>(result, "LanguageTHA").at(0).content, "Mira");
}

// Each case breaks a single rule of the script format and names the place and the words the report
// must contain.
TEST(TableCompiler, MalformedSourceLinesAreReportedWithFileAndLine) {
    struct Case {
        const char* script;
        const char* where;
        const char* what;
    };
    const Case cases[] = {
        {"chapter 1\n10000100 NormalDialogue: Hi\n", "chapter1.chat:2", "unknown node kind"},
        {"chapter 1\n10000100 NormalDialog Anna: Hi\n", "chapter1.chat:2",
         "unknown speaker 'Anna'"},
        {"chapter 1\n10000100 Blank\n  Add Character 3\n", "chapter1.chat:3", "CHARACTER,AMOUNT"},
        {"chapter 1\n10000100 Blank\n  Contains Event twelve\n  next 10000100 10000100\n",
         "chapter1.chat:3", "expected a number"},
        {"chapter 1\n10000100 Blank\n  next 10000999\n", "chapter1.chat:3",
         "node 10000100: next 10000999 is not a chat node"},
        {"chapter 1\n10000100 Blank\n10000100 Blank\n", "chapter1.chat:3", "written twice"},
        {"chapter 1\n10000100 Select\n  answer Only one\n", "chapter1.chat:2", "needs 2 answers"},
        {"chapter 1\n10000100 Blank\n  Contains Event 1\n", "chapter1.chat:2", "needs two links"},
        {"chapter 1\n20000100 Blank\n", "chapter1.chat:2", "not an id of chapter 1"},
        {"chapter 1\n10000100 Blank\n  Frobnicate Event 1\n", "chapter1.chat:3",
         "unknown line 'Frobnicate'"},
        {"chapter 1\n10000100 Blank\n  Show End 6001\n", "chapter1.chat:3",
         "Show End 6001: 6001 is not in End.tsv"},
        {"chapter 1\n10000100 Image: ../../etc/passwd\n", "chapter1.chat:2",
         "not a usable resource name"},
        {"chapter 1\n10000200 Blank\n", "chapter1.chat", "no first node 10000100"},
        // The chat cells drop line feeds: a chat text breaks its lines with ";".
        {"chapter 1\n10000100 NormalDialog: One\\nTwo\n", "chapter1.chat:2",
         "write a line break as ';'"},
        {"chapter 1\n10000100 Select\n  answer A\\nB\n  answer C\n", "chapter1.chat:3",
         "write a line break as ';'"},
    };
    {
        ContentFixture content("wrong-chapter");
        content.Write("chapters/chapter2.chat", "# chapter two\nchapter 3\n30000100 Blank\n");
        const std::string errors = AllErrors(content.Compile());
        EXPECT_NE(errors.find("chapter2.chat:2: error: the file says chapter 3"), std::string::npos)
            << errors;
    }
    for (const Case& c : cases) {
        ContentFixture content("malformed");
        content.Write("chapters/chapter1.chat", c.script);
        const auto result = content.Compile();
        EXPECT_FALSE(result.ok) << c.script;
        // One error is enough to withhold the tables altogether, so a caller cannot pick up a
        // partial result by forgetting to look at ok.
        EXPECT_TRUE(result.tables.empty());
        const std::string errors = AllErrors(result);
        EXPECT_NE(errors.find(c.where), std::string::npos) << c.script << "\n" << errors;
        EXPECT_NE(errors.find(c.what), std::string::npos) << c.script << "\n" << errors;
    }
}

// Covers references: numbers into other catalogues, node ids, chapters, transition presets, and
// names of pictures, clips and sounds. The first part expects each dangling reference to be
// reported where it is written, and the last part expects valid ones to be found.
TEST(TableCompiler, EveryNumberAndNameThatSourcesUseMustExist) {
    struct Case {
        const char* file;  // below the content folder
        const char* text;
        const char* where;
        const char* what;
    };
    // These strings must be declared before the cases and live as long as they do, because the
    // cases keep the pointers returned by c_str(). Building the text inside the initializer would
    // leave those pointers dangling.
    const std::string timelineHeader =
        "num\tcellType\tseparatedCell\tpositionX\tpositionY\tchapterId\tid\trouteId\t"
        "chapterCode\ttitleCode\tsprite\n";
    // Just the second entry of the list "4000,4999" is unknown, so the check has to go through the
    // whole list and not stop at its first number.
    const std::string timeline4999 =
        timelineHeader + "0\t0\tfalse\t0\t0\t1\t10000100\t4000,4999\t100\t100\tx\n";
    const std::string timelineChapter9 =
        timelineHeader + "0\t0\tfalse\t0\t0\t9\t10000100\t4000\t100\t100\tx\n";
    // The cases using Contains add "next end end" because that command needs two links. Without it
    // the script would have a second error besides the missing reference. In the last case the
    // edited file is SourceList.tsv but the report belongs to Character.tsv:2: wallpaper code 1
    // now leads to "jun", and the character's record is what asks for that picture.
    const Case cases[] = {
        {"chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  Unlock Achievement 1999\n",
         "chapter1.chat:3", "Unlock Achievement 1999: 1999 is not in Achievement.tsv"},
        {"chapters/chapter1.chat",
         "chapter 1\n10000100 Blank\n  Contains Achievement 1999\n  next end end\n",
         "chapter1.chat:3", "1999 is not in Achievement.tsv"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  Unlock History 9999\n",
         "chapter1.chat:3", "9999 is not in History.tsv"},
        {"chapters/chapter1.chat",
         "chapter 1\n10000100 Blank\n  Contains Route 4999\n  next end end\n", "chapter1.chat:3",
         "4999 is not in Route.tsv"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  delay 1\n  Set Route 4999\n",
         "chapter1.chat:4", "Set Route 4999: 4999 is not in Route.tsv"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  Unlock Character 42\n",
         "chapter1.chat:3", "42 is not in Character.tsv"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  Add Character 42,5\n",
         "chapter1.chat:3", "Add Character 42,5: 42 is not in Character.tsv"},
        {"chapters/chapter1.chat",
         "chapter 1\n10000100 Blank\n  Bigger CharToChar 0,42\n  next end end\n", "chapter1.chat:3",
         "42 is not in Character.tsv"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  Transite FadeOut 77\n",
         "chapter1.chat:3", "77 is not a transition preset"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  Transite FadeIn 2\n",
         "chapter1.chat:3", "2 is not a transition preset"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Image: lighthouse\n", "chapter1.chat:2",
         "'lighthouse' is not a picture in Images/Chapter1"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Animation: sparks\n", "chapter1.chat:2",
         "'sparks' is not an animation clip"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  Play BGM silence\n",
         "chapter1.chat:3", "'silence' is not a sound"},
        {"chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  Set Background nowhere\n",
         "chapter1.chat:3", "'nowhere' is not a picture in Images/ChatViewBackgrounds"},
        {"catalogues/Timeline.tsv", timeline4999.c_str(), "Timeline.tsv:2",
         "timeline cell 0: routeId 4999 is not in Route.tsv"},
        {"catalogues/Timeline.tsv", timelineChapter9.c_str(), "Timeline.tsv:2",
         "chapterId 9 is not a chapter"},
        {"catalogues/Achievement.tsv",
         "num\timageCode\tinformationCode\texclusiveThumbnail\n1000\t../../etc/passwd\t0\tt\n",
         "Achievement.tsv:2", "imageCode '../../etc/passwd' is not a usable resource name"},
        {"catalogues/SourceList.tsv", "Num\tImage\n1\tmira\n2\t/etc/passwd\n", "SourceList.tsv:3",
         "'/etc/passwd' is not a usable resource name"},
        {"catalogues/End.tsv", "num\tsubtitleCode\timageCode\tresetID\n5001\t100\tfog\t90000100\n",
         "End.tsv:2", "resetID 90000100 is not a chat node"},
        {"catalogues/End.tsv", "num\tsubtitleCode\timageCode\tresetID\n5001\t100\tgone\t10000100\n",
         "End.tsv:2", "imageCode 'gone' is not a picture in Images/Ends"},
        {"catalogues/History.tsv",
         "num\timageCode\tspriteGroup\tinformationCode\n1000\tx\t2\t100\n", "History.tsv:2",
         "'x' is not a picture in Images/History2"},
        {"catalogues/SourceList.tsv", "Num\tImage\n1\tjun\n", "Character.tsv:2",
         "character 0: wallpaperImageCode 1 (SourceList 'jun') is not a picture in "
         "Images/CharacterWallpapers"},
    };
    for (const Case& c : cases) {
        ContentFixture content("references");
        content.Write(c.file, c.text);
        const auto result = content.Compile();
        const std::string errors = AllErrors(result);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_NE(errors.find(std::string(c.where) + ": error: "), std::string::npos)
            << c.text << "\n"
            << errors;
        EXPECT_NE(errors.find(c.what), std::string::npos) << c.text << "\n" << errors;
    }

    // What exists in the content folders, or is painted by the build, is found.
    ContentFixture found("references-found");
    // References of the same kinds as the failing cases above, this time with something to point
    // at. Preset 1 is accepted here while 2 was refused above, so the fixture's presets end at 1.
    found.Write("chapters/chapter1.chat",
                "chapter 1\n10000100 Image: lighthouse\n10000200 Animation: sparks\n"
                "  Play BGM waves\n  Play EFM bell\n  Transite FadeOut 1\n  Set Background sky\n");
    // An empty file is enough, since the compiler looks for the name and does not open the picture
    // or sound. The script writes names without folder or extension: "lighthouse" is matched by
    // lighthouse.jpg in the folder of chapter 1.
    found.Write("Images/Chapter1/lighthouse.jpg", "");
    found.Write("Animations/sparks.json", "{}");
    found.Write("Sounds/waves.ogg", "");
    // Neither path listed here exists in the folder. Being named in this list is enough for "bell"
    // and "sky" to count as present, and the line starting with "#" is skipped.
    found.Write("starter-assets.txt",
                "# painted\nSounds/bell.wav\nImages/ChatViewBackgrounds/sky.png\n");
    const auto ok = found.Compile();
    EXPECT_TRUE(ok.ok) << AllErrors(ok);
}

// Spreads ten independent errors over five files and expects one run to find them all, without
// follow-up errors caused by the first ones. This lets a writer mend everything in one pass.
TEST(TableCompiler, OneRunReportsEveryErrorOnceAtItsLine) {
    ContentFixture content("one-run");
    content.Write("chapters/chapter1.chat",
                  "chapter 1\n"                            // 1
                  "speaker Jun thumbnail=7 name=100\n"     // 2: no SourceList 7
                  "10000100 NormalDialog Jun: Hi.\n"       // 3
                  "  Frobnicate\n"                         // 4: not a statement
                  "  Unlock Achievement 1999\n"            // 5: no such achievement
                  "  next 10000200\n"                      // 6
                  "10000200 Select\n"                      // 7
                  "  answer Go\n"                          // 8
                  "    next 10009999\n"                    // 9: no such node
                  "  answer Stay\n"                        // 10
                  "    next 10000300\n"                    // 11
                  "10000300 NormalDialogue Jun: Bye.\n"    // 12: no such kind
                  "  Set Route 4999\n"                     // 13: checked all the same
                  "10000400 NormalDialog Jun: Again.\n");  // 14
    // "lots" cannot be read as a number. The compiler must remember that this field failed, or it
    // would go on with 0 and complain about a string that nobody asked for.
    content.Write("catalogues/Character.tsv",
                  "num\tnameCode\tprofileImageCode\twallpaperImageCode\tinformationCode\n"
                  "0\tlots\t1\t1\t100\n");
    content.Write("catalogues/End.tsv",
                  "num\tsubtitleCode\timageCode\tresetID\n5001\t100\tfog\t10009998\n");
    content.Write("translations/KOR/ui.po", "msgctxt \"100\"\nmsgid \"Mira\"\nmsgstr \"미라\n");
    content.Write("catalogues/History.tsv",
                  "num\timageCode\tspriteGroup\tinformationCode\n1000\tmap\tone\t100\n");
    const auto result = content.Compile();
    EXPECT_FALSE(result.ok);
    const std::string errors = AllErrors(result);
    // The order here does not matter, because each entry is searched for in the whole text. Their
    // number does matter: it is compared with the total number of errors at the end of this part.
    const char* const expected[] = {
        "chapter1.chat:2: error: speaker Jun: thumbnail 7 is not in SourceList.tsv",
        "chapter1.chat:4: error: unknown line 'Frobnicate'",
        "chapter1.chat:5: error: Unlock Achievement 1999: 1999 is not in Achievement.tsv",
        "chapter1.chat:9: error: node 10000200: next 10009999 is not a chat node",
        "chapter1.chat:12: error: unknown node kind 'NormalDialogue'",
        "chapter1.chat:13: error: Set Route 4999: 4999 is not in Route.tsv",
        "Character.tsv:2: error: field 'nameCode': not a 32-bit integer",
        "End.tsv:2: error: ending 5001: resetID 10009998 is not a chat node",
        "KOR/ui.po:3: error:",
        "History.tsv:2: error: field 'spriteGroup': not a 32-bit integer",
    };
    for (const char* error : expected)
        EXPECT_NE(errors.find(error), std::string::npos) << error << "\n" << errors;
    // Each once: the speaker's thumbnail not at its two nodes, the answer's link not also at
    // the choice, the unreadable name code not again as "UI string 0".
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (auto at = errors.find(text); at != std::string::npos; at = errors.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("thumbnail 7"), 1u) << errors;
    EXPECT_EQ(count("10009999"), 1u) << errors;
    EXPECT_EQ(count("nameCode"), 1u) << errors;
    EXPECT_EQ(count("10000300"), 0u) << errors;        // the node with the bad kind is still a node
    EXPECT_EQ(count("Images/History"), 0u) << errors;  // its atlas is not known
    // Closes the gap left by the searches above: they prove that the ten expected errors are
    // present, and this proves that there is no eleventh.
    EXPECT_EQ(result.diagnostics.Errors().size(), std::size(expected)) << errors;

    // A script that cannot be read leaves its ids unknown: what names them is not blamed.
    ContentFixture missing("one-run-missing");
    std::filesystem::remove(missing.dir / "chapters/chapter3.chat");
    // Ids carry their chapter in front: 30000200 belongs to chapter 3, whose script has just been
    // removed. Whether the node exists cannot be decided, so the single expected error is the
    // unreadable file.
    missing.Write("chapters/chapter1.chat", "chapter 1\n10000100 Blank\n  next 30000200\n");
    const auto unread = missing.Compile();
    ASSERT_EQ(unread.diagnostics.Errors().size(), 1u) << AllErrors(unread);
    EXPECT_NE(AllErrors(unread).find("chapter3.chat: error: cannot read"), std::string::npos);
}

// Pins the wording of messages and not just their place, since the wording is what tells a writer
// how to mend the line.
TEST(TableCompiler, MessagesSayWhatIsWrongWithNumbersEscapesAndPositions) {
    struct Case {
        const char* script;
        const char* where;
        const char* what;
    };
    // 99999999999 is far above 4294967295, the largest unsigned 32-bit value. It is made only of
    // digits, so calling it "not a number" would mislead, and letting it wrap round could turn it
    // into some other valid id.
    const Case cases[] = {
        // A chat text breaks its lines with ';': the hint must not suggest \n.
        {"chapter 1\n10000100 NormalDialog: One\\qTwo\n", "chapter1.chat:2",
         "bad escape in the text (write a line break as ';'"},
        {"chapter 1\n10000100 Select\n  answer A\\q\n  answer B\n", "chapter1.chat:3",
         "bad escape in the text (write a line break as ';'"},
        // Numbers that do not fit say so.
        {"chapter 1\n10000100 Blank\n99999999999 Blank\n", "chapter1.chat:3",
         "node id '99999999999' is too large for a 32-bit number"},
        {"chapter 1\n10000100 Blank\n  next 99999999999\n", "chapter1.chat:3",
         "a node id '99999999999' is too large for a 32-bit number"},
        {"chapter 1\n10000100 Blank\n  Unlock Character 99999999999\n", "chapter1.chat:3",
         "'99999999999' is too large for a 32-bit number"},
        {"chapter 1\n10000100 Blank\n  Add Character 0,99999999999\n", "chapter1.chat:3",
         "'99999999999' is too large for a 32-bit number"},
        {"chapter 1\nspeaker Mira thumbnail=99999999999\n10000100 Blank\n", "chapter1.chat:2",
         "'99999999999' is too large for a 32-bit number"},
        // A position is counted from 0 on a node and on a speaker alike.
        {"chapter 1\n10000100 Blank\n  position -1\n", "chapter1.chat:3",
         "a position is a number from 0 up, not '-1'"},
        {"chapter 1\nspeaker Mira thumbnail=1 name=100 position=-1\n10000100 Blank\n",
         "chapter1.chat:2", "a position is a number from 0 up, not '-1'"},
    };
    for (const Case& c : cases) {
        ContentFixture content("messages");
        content.Write("chapters/chapter1.chat", c.script);
        const auto result = content.Compile();
        EXPECT_FALSE(result.ok) << c.script;
        const std::string errors = AllErrors(result);
        // Place and wording are joined into one search string here, so the message has to begin
        // with these words at exactly that line.
        EXPECT_NE(errors.find(std::string(c.where) + ": error: " + c.what), std::string::npos)
            << c.script << "\n"
            << errors;
        // An escape list in the hint would show up as "\n,". A chat text has to use ";" instead,
        // so the hint must not offer it.
        EXPECT_EQ(errors.find("\\n,"), std::string::npos) << errors;
        // A line starting with an oversized number must still be recognised as a node header, and
        // a known statement with a bad number as that statement. Neither may fall through to the
        // report for unknown lines.
        EXPECT_EQ(errors.find("unknown line"), std::string::npos) << errors;
    }

    // The lines after a header whose id does not fit stay with it, not with the node before.
    ContentFixture content("too-large");
    // If the oversized Select were simply skipped, its two answers would attach to the Blank node
    // above and raise errors of their own. The single expected error shows that they do not.
    content.Write("chapters/chapter1.chat",
                  "chapter 1\n10000100 Blank\n10000000000 Select\n  answer A\n  answer B\n");
    const auto result = content.Compile();
    EXPECT_EQ(result.diagnostics.Errors().size(), 1u) << AllErrors(result);
}

TEST(TableCompiler, CatalogueErrorsNameFileLineAndField) {
    ContentFixture content("catalogue");
    content.Write("catalogues/Character.tsv",
                  "num\tnameCode\tprofileImageCode\twallpaperImageCode\tinformationCode\n"
                  "0\t100\t1\t1\t100\n1\tlots\t1\t1\t100\n");
    content.Write("catalogues/Credit.tsv", "num\tposition\n1\tStory\n");
    const auto result = content.Compile();
    EXPECT_FALSE(result.ok);
    const std::string errors = AllErrors(result);
    EXPECT_NE(errors.find("Character.tsv:3: error: field 'nameCode': not a 32-bit integer"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Credit.tsv:1: error: the header has no column 'name'"),
              std::string::npos)
        << errors;

    // Records that name something missing are reported on their own line.
    ContentFixture references("catalogue-references");
    // The comment line between the records counts towards the line number without being a record:
    // header 1, ending 5001 at 2, comment at 3, ending 5002 at 4.
    references.Write("catalogues/End.tsv",
                     "num\tsubtitleCode\timageCode\tresetID\n5001\t100\tfog\t10000100\n"
                     "# a comment line\n5002\t100\tfog\t10009999\n");
    references.Write("catalogues/Timeline.tsv",
                     "num\tcellType\tseparatedCell\tpositionX\tpositionY\tchapterId\tid\trouteId"
                     "\tchapterCode\ttitleCode\tsprite\n"
                     "0\t0\tfalse\t0\t0\t1\t10000100\t4000\t100\t100\tx\n"
                     "1\t0\tfalse\t0\t0\t1\t10000100\t4000\t100\t777\tx\n");
    const std::string referenceErrors = AllErrors(references.Compile());
    EXPECT_NE(referenceErrors.find("End.tsv:4: error: ending 5002: resetID 10009999"),
              std::string::npos)
        << referenceErrors;
    EXPECT_NE(referenceErrors.find("Timeline.tsv:3: error: timeline cell 1: titleCode 777"),
              std::string::npos)
        << referenceErrors;

    // A header without its content column is reported, comments or not.
    ContentFixture noContent("ui-no-content");
    noContent.Write("ui/strings.tsv", "num\tcomment\n100\tname\n");
    const std::string uiErrors = AllErrors(noContent.Compile());
    EXPECT_NE(uiErrors.find("strings.tsv:1: error: the header has no column 'content'"),
              std::string::npos)
        << uiErrors;

    // The only character has number 1, so the sequence does not start at 0. Character numbers have
    // to match the position of their record, and a gap is an error even though each cell can be
    // read.
    ContentFixture gaps("catalogue-gaps");
    gaps.Write("catalogues/Character.tsv",
               "num\tnameCode\tprofileImageCode\twallpaperImageCode\tinformationCode\n1\t100\t1\t1"
               "\t100\n");
    EXPECT_NE(AllErrors(gaps.Compile())
                  .find("Character.tsv:2: error: Character records must be "
                        "numbered 0, 1, 2"),
              std::string::npos)
        << AllErrors(gaps.Compile());
}

// Goes through the states a translation can be in and shows that a normal compile replaces
// unusable ones by the English text with a warning, while a strict compile refuses the same
// content.
TEST(TableCompiler, TranslationsFallBackToEnglishAndStrictFails) {
    ContentFixture content("po");
    content.Write("chapters/chapter1.chat",
                  "chapter 1\n10000100 SystemMessage: One.\n10000200 SystemMessage: Two.\n"
                  "10000300 SystemMessage: Three.\n10000400 Select\n  answer Yes\n  answer No\n");
    // The entries after the header are, in order: usable, translated from an older English text,
    // marked fuzzy, lacking the "/" between two answers, and naming a node that the script does
    // not have. Messages point at the msgctxt line of an entry, so these start at 4, 8, 13, 17 and
    // 21, and the "#, fuzzy" line at 12 is not the one named.
    content.Write("translations/KOR/chapter1.po",
                  "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                  "msgctxt \"10000100\"\nmsgid \"One.\"\nmsgstr \"하나.\"\n\n"
                  "msgctxt \"10000200\"\nmsgid \"Two, as it was.\"\nmsgstr \"둘.\"\n\n"
                  "#, fuzzy\nmsgctxt \"10000300\"\nmsgid \"Three.\"\nmsgstr \"셋?\"\n\n"
                  "msgctxt \"10000400\"\nmsgid \"Yes/No\"\nmsgstr \"예 아니요\"\n\n"
                  "msgctxt \"10009900\"\nmsgid \"Gone.\"\nmsgstr \"없음.\"\n");
    const auto result = content.Compile();
    ASSERT_TRUE(result.ok) << AllErrors(result);
    const auto korean = ReadBack<ChatLanguage>(result, "Chat1KOR");
    ASSERT_EQ(korean.size(), 4u);
    EXPECT_EQ(korean[0].content, "하나.");
    EXPECT_EQ(korean[1].content, "Two.");    // outdated: translated from another English text
    EXPECT_EQ(korean[2].content, "Three.");  // fuzzy counts as untranslated
    EXPECT_EQ(korean[3].content, "Yes/No");  // the answers must stay separated by "/"
    const std::string warnings = AllWarnings(result);
    EXPECT_NE(warnings.find("KOR/chapter1.po:8: warning: outdated: \"10000200\""),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("KOR/chapter1.po:17: warning: \"10000400\" needs 2 answers"),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("KOR/chapter1.po:21: warning: obsolete: \"10009900\""),
              std::string::npos)
        << warnings;
    // Just the fuzzy entry counts as untranslated. The outdated one and the one with the wrong
    // number of answers have warnings of their own, so counting them here would report them twice.
    EXPECT_NE(warnings.find("1 of 4 texts untranslated (10000300)"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("translations/JPN: warning: no translation files"), std::string::npos)
        << warnings;

    // The argument turns on strict mode. The folder is unchanged since the successful compile
    // above, so the warnings alone make the difference, and the tables are withheld as they are
    // for an error.
    const auto strict = content.Compile(true);
    EXPECT_FALSE(strict.ok);
    EXPECT_TRUE(strict.tables.empty());
}

// The later stages and the writer's tools report what they find about a slot, an answer or a
// translation at the line it was written on.
TEST(TableCompiler, SourceMapNamesTheLineOfEverySlotAnswerAndTranslation) {
    using namespace TableCompiler;
    ContentFixture content("source-map");
    content.Write("chapters/chapter1.chat", Chapter1);
    Diagnostics diagnostics;
    const Sources sources = ReadSources(content.dir, diagnostics);
    // One script was written here; the scripts of the other chapters come from the fixture.
    // Chapters are held in order, so index 0 is chapter 1.
    ASSERT_EQ(sources.chapters.size(), 7u);
    const auto& nodes = sources.chapters[0].nodes;
    ASSERT_EQ(nodes.size(), 5u);
    using Lines = std::array<int, 4>;
    EXPECT_EQ(nodes[0].slotLines, (Lines{7, 8, 0, 0}));
    EXPECT_EQ(nodes[1].slotLines, (Lines{11, 12, 0, 0}));  // answer 1's slots, answer 2 has none
    EXPECT_EQ(nodes[1].answerLines, (std::vector<int>{10, 14}));
    EXPECT_EQ(nodes[2].slotLines, (Lines{18, 0, 0, 0}));
    EXPECT_EQ(nodes[2].answerLines, (std::vector<int>{17, 20, 22}));
    // The command sits at index 2 because "slot3" chose the slot, not because two commands came
    // before it.
    EXPECT_EQ(nodes[4].slotLines, (Lines{0, 0, 28, 0}));  // written into slot 3
    EXPECT_TRUE(nodes[0].answerLines.empty());

    content.Write("chapters/chapter1.chat",
                  "chapter 1\n10000100 SystemMessage: One.\n10000200 SystemMessage: Two.\n"
                  "10000300 SystemMessage: Three.\n10000400 Select\n  answer Yes\n  answer No\n"
                  "10000500 SystemMessage: Five.\n");
    content.Write("translations/KOR/chapter1.po",
                  "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                  "msgctxt \"10000100\"\nmsgid \"One.\"\nmsgstr \"하나.\"\n\n"
                  "msgctxt \"10000200\"\nmsgid \"Two, as it was.\"\nmsgstr \"둘.\"\n\n"
                  "#, fuzzy\nmsgctxt \"10000300\"\nmsgid \"Three.\"\nmsgstr \"셋?\"\n\n"
                  "msgctxt \"10000400\"\nmsgid \"Yes/No\"\nmsgstr \"예 아니요\"\n\n"
                  "msgctxt \"10009900\"\nmsgid \"Gone.\"\nmsgstr \"없음.\"\n");
    // A separate collection for the second read keeps its messages apart from those of the first,
    // which matters below where the first entry is examined.
    Diagnostics translating;
    const Sources translated = ReadSources(content.dir, translating);
    // The translator works on sources that have already been read and adds its warnings to the
    // same collection, so reading has to come first. Both objects must stay alive while it is in
    // use.
    Translator translator(translated, translating);
    const auto texts = ChapterTexts(translated.chapters[0]);
    const Translation korean =
        translator.TranslateTexts(Corvane::Data::Languages::KOR, "chapter1", texts);
    using State = TranslatedText::State;
    EXPECT_TRUE(korean.hasFile);
    EXPECT_NE(korean.file.find("translations/KOR/chapter1.po"), std::string::npos);
    const std::tuple<const char*, State, int, const char*> expected[] = {
        {"10000100", State::Translated, 4, "하나."},
        {"10000200", State::Outdated, 8, "Two."},
        {"10000300", State::Fuzzy, 13, "Three."},
        {"10000400", State::WrongAnswers, 17, "Yes/No"},
        {"10000500", State::Missing, 0, "Five."},
    };
    for (const auto& [key, state, line, text] : expected) {
        const TranslatedText& t = korean.texts.at(key);
        EXPECT_EQ(t.state, state) << key;
        EXPECT_EQ(t.line, line) << key;
        EXPECT_EQ(t.text, text) << key;
    }
    EXPECT_EQ(korean.texts.at("10000400").translation, "예 아니요");  // kept, though not used
    // An entry whose node is gone is kept with its line, 21, and stays out of the texts, since no
    // node would ask for it.
    EXPECT_EQ(korean.obsoleteEntries, (std::vector<std::pair<std::string, int>>{{"10009900", 21}}));
    const Translation english =
        translator.TranslateTexts(Corvane::Data::Languages::ENG, "chapter1", texts);
    EXPECT_EQ(english.texts.at("10000100").state, State::English);
    // There is no Japanese file at all, so the text counts as English and not as Missing. Missing
    // is used where a file exists but lacks the entry, as with 10000500 in Korean.
    const Translation japanese =
        translator.TranslateTexts(Corvane::Data::Languages::JPN, "chapter1", texts);
    EXPECT_FALSE(japanese.hasFile);
    EXPECT_EQ(japanese.texts.at("10000100").state, State::English);

    // Every message also keeps its file, line and kind apart.
    ASSERT_FALSE(translating.Entries().empty());
    const Diagnostic& first = translating.Entries().front();
    EXPECT_FALSE(first.error);
    EXPECT_EQ(first.line, 8);
    EXPECT_NE(first.message.find("outdated"), std::string::npos);
    // Errors and warnings together make up all entries, so no message may be lost or listed as
    // both.
    EXPECT_EQ(translating.Entries().size(),
              translating.Errors().size() + translating.Warnings().size());
}

TEST(TableCompiler, LineFeedInAChatTranslationIsReported) {
    ContentFixture content("po-line-feed");
    // The doubled backslash puts the two characters \n into the PO file, where they are an escape
    // for a line feed. The break therefore appears only once the string has been decoded, and the
    // entry still takes up three source lines.
    content.Write("translations/KOR/chapter1.po",
                  "msgctxt \"10000100\"\nmsgid \"Hello.\"\nmsgstr \"안녕\\n하세요.\"\n");
    content.Write("translations/KOR/ui.po",
                  "msgctxt \"100\"\nmsgid \"Mira\"\nmsgstr \"미\\n라\"\n");
    const auto result = content.Compile();
    // The line feed is worth a warning, but it does not stop the compile.
    ASSERT_TRUE(result.ok) << AllErrors(result);
    const std::string warnings = AllWarnings(result);
    EXPECT_NE(warnings.find("KOR/chapter1.po:1: warning: \"10000100\": the chat drops line feeds"),
              std::string::npos)
        << warnings;
    // UI strings are shown as stored, line feeds included.
    EXPECT_EQ(warnings.find("ui.po:1: warning: \"100\""), std::string::npos) << warnings;
}

TEST(TableCompiler, MalformedPoFileIsAnErrorWithItsLine) {
    ContentFixture content("po-bad");
    content.Write("translations/KOR/ui.po", "msgctxt \"100\"\nmsgid \"Mira\"\nmsgstr \"미라\n");
    // A second broken file in the same run: an error in a catalogue must not keep the PO file from
    // being read and reported.
    content.Write("catalogues/History.tsv",
                  "num\timageCode\tspriteGroup\tinformationCode\n1000\tmap\tone\t100\n");
    const auto result = content.Compile();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(AllErrors(result).find("KOR/ui.po:3: error:"), std::string::npos)
        << AllErrors(result);
}

// Equal sources must give equal bytes, whether compiled twice in one folder or in two folders with
// different names. A path, a time or an unstable order leaking into the output would show up here.
TEST(TableCompiler, OutputIsReproducibleAndIndependentOfTheFolder) {
    ContentFixture first("repro-a");
    ContentFixture second("repro-b");
    first.Write("chapters/chapter1.chat", Chapter1);
    second.Write("chapters/chapter1.chat", Chapter1);
    const auto a = first.Compile();
    const auto b = first.Compile();
    const auto c = second.Compile();
    ASSERT_TRUE(a.ok) << AllErrors(a);
    EXPECT_EQ(a.tables, b.tables);
    EXPECT_EQ(a.templates, b.templates);
    EXPECT_EQ(a.tables, c.tables);
    EXPECT_EQ(a.templates, c.templates);

    // Writing twice leaves the files as they were.
    const auto out = first.dir / "out";
    std::string error;
    ASSERT_TRUE(TableCompiler::WriteOutputs(a, out, first.dir / "pot", error)) << error;
    // The second write has the same contents, so the file must not be touched at all. Rewriting
    // equal bytes would change the time stamp and make tools that go by it treat the table as new.
    const auto stamp = std::filesystem::last_write_time(out / "ChatData1.bytes");
    ASSERT_TRUE(TableCompiler::WriteOutputs(b, out, first.dir / "pot", error)) << error;
    EXPECT_EQ(std::filesystem::last_write_time(out / "ChatData1.bytes"), stamp);
    // One file for each of the 114 tables and nothing else: the templates go into their own
    // folder, "pot", and no temporary file may be left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 114);

    // A folder that cannot be made is a failure that names it, not a silent half output.
    const auto blocked = first.dir / "blocked";
    // With an ordinary file named "blocked" in the way, no folder can be created below it. This
    // fails whatever rights the test runs with, which a write-protected folder would not
    // guarantee.
    first.Write("blocked", "a file where the output folder should be");
    EXPECT_FALSE(TableCompiler::WriteOutputs(a, blocked / "Data", {}, error));
    EXPECT_NE(error.find((blocked / "Data").string()), std::string::npos) << error;
}

// Compiles the content of the source tree itself, so an edit to a script, catalogue or translation
// there can fail this test without any change to the compiler.
TEST(StarterContent, CompilesWithCurrentTemplatesAndCompleteKorean) {
    const std::filesystem::path dir = LF_SOURCE_DIR "/content";
    // Strict mode is off because it would reject warnings of any language. The loop below is
    // narrower and refuses only warnings that mention KOR.
    const auto result = TableCompiler::Compile(dir, false);
    ASSERT_TRUE(result.ok) << AllErrors(result);
    for (const auto& warning : result.diagnostics.Warnings()) {
        EXPECT_EQ(warning.find("KOR"), std::string::npos) << warning;
    }
    // The committed templates are what the compiler makes from the committed sources.
    for (const auto& [name, text] : result.templates) {
        // Binary mode keeps line endings as they are, so the comparison is byte for byte. A
        // template that does not exist reads as an empty text and is reported as out of date too.
        std::ifstream in(dir / "translations/templates" / name, std::ios::binary);
        std::stringstream committed;
        committed << in.rdbuf();
        EXPECT_EQ(committed.str(), text) << name << " is out of date";
    }
    const auto chapter1 = ReadBack<ChatData>(result, "ChatData1");
    EXPECT_GE(chapter1.size(), 20u);
    std::set<int> kinds, commands;
    // Sets keep each kind and command once, so their sizes tell how much of the vocabulary chapter
    // 1 uses. Removing the last use of a kind or command from that script fails the counts below,
    // even if the script still compiles.
    for (const ChatData& n : chapter1) {
        kinds.insert(n.type);
        for (int c : {n.command1, n.command2, n.command3, n.command4}) commands.insert(c);
    }
    EXPECT_EQ(kinds.size(), 15u);
    EXPECT_EQ(commands.size(), 16u);  // None included
    for (int c = 1; c <= 7; ++c) {
        // The first node's id follows from the chapter: chapter 3 gives 3 * 10000000 + 100 =
        // 30000100. Each language's table must start with that record.
        const std::int32_t first = c * 10000000 + 100;
        for (auto language : Corvane::Data::TableLanguages) {
            const auto texts = ReadBack<ChatLanguage>(result, Tables::ChatTableName(c, language));
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.front().num, first);
        }
    }
    const auto korean = ReadBack<Language>(result, "LanguageKOR");
    const auto english = ReadBack<Language>(result, "LanguageENG");
    // The loop compares records by position, so tables of different length must stop the test here
    // before an index runs past the end.
    ASSERT_EQ(korean.size(), english.size());
    for (std::size_t i = 0; i < korean.size(); ++i) {
        // A text that is just the number 100 reads the same in both languages, so being equal does
        // not mean that it was left untranslated.
        if (english[i].content == "100") continue;
        EXPECT_NE(korean[i].content, english[i].content) << english[i].num;
    }
}

// The format guide's example is what writers copy: it must compile as the guide shows it.
TEST(ContentReadme, ExampleScriptCompilesAsWritten) {
    std::ifstream readme(LF_SOURCE_DIR "/content/README.md");
    std::string line, script;
    bool inExample = false;
    // Takes the indented block out of the guide: lines are skipped until one is exactly "
    // chapter 1", and the block ends at the first line that is neither empty nor indented by four
    // spaces.
    while (std::getline(readme, line)) {
        if (!inExample && line != "    chapter 1") continue;
        if (!line.empty() && !line.starts_with("    ")) break;  // the indented block ends
        inExample = true;
        // Removes just the four spaces that mark the block, so a line indented by eight keeps four
        // of its own. Empty lines are kept, which leaves the script laid out as it is in the
        // guide.
        script += (line.empty() ? "" : line.substr(4)) + "\n";
    }
    ASSERT_TRUE(inExample) << "no example starting with 'chapter 1' in content/README.md";
    // Makes sure the example still shows a comment behind a statement. Without one, the check on
    // the picture name at the end would no longer prove that comments are cut off.
    ASSERT_NE(script.find("   # "), std::string::npos) << "the example shows no comment";

    ContentFixture content("readme");
    content.Write("chapters/chapter1.chat", script);
    // What the example names: the thumbnail, name and character of Mira, a picture, music.
    content.Write("ui/strings.tsv",
                  "num\tcontent\tcomment\n100\tMe\t\n101\tMira\t\n1000\tFirst\t\n"
                  "5001\tLost\t\n");
    content.Write("catalogues/Character.tsv",
                  "num\tnameCode\tprofileImageCode\twallpaperImageCode\tinformationCode\n"
                  "0\t100\t1\t1\t100\n1\t101\t1\t1\t101\n");
    content.Write("Images/Chapter1/harbour_dark.png", "");
    content.Write("Sounds/harbour_night.ogg", "");
    const auto result = content.Compile();
    ASSERT_TRUE(result.ok) << script << AllErrors(result);
    const auto nodes = ReadBack<ChatData>(result, "ChatData1");
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes[0].delay, 0.0f);
    EXPECT_EQ(nodes[1].delay, 1.2f);
    EXPECT_EQ(nodes[3].nextIndices, (std::vector<std::uint32_t>{10000500, 10000600}));
    EXPECT_EQ(nodes[5].nextIndices, (std::vector<std::uint32_t>{0}));
    const auto texts = ReadBack<ChatLanguage>(result, "Chat1ENG");
    EXPECT_EQ(texts[2].content, "harbour_dark");  // the comment is not part of the name
}

// In statements a "#" after a space starts a comment, while in words shown to the player it is
// part of the text. The kind of line decides: the name after "Image:" loses its comment, but
// dialogue and answers keep theirs.
TEST(TableCompiler, CommentsFollowStatementsButChatTextKeepsItsHash) {
    ContentFixture content("comments");
    // The comment on the Select line contains a colon. It has to be removed before the line is
    // split at ":", or its end would be taken for the node's text.
    content.Write("chapters/chapter1.chat",
                  "chapter 1   # the first\n"
                  "10000100 NormalDialog: Room #4, the one with the # on the door\n"
                  "    Set Event 12    # remembered\n"
                  "    Play BGM track#2\n"
                  "10000200 Image: pier    # the pier at night\n"
                  "10000300 Select   # a choice: two answers\n"
                  "    answer Knock # twice\n"
                  "    answer Leave\n");
    content.Write("Images/Chapter1/pier.png", "");
    // The sound must exist under its full name with the "#". If the name were cut to "track", the
    // compile would fail because there is no such sound.
    content.Write("Sounds/track#2.ogg", "");
    const auto result = content.Compile();
    ASSERT_TRUE(result.ok) << AllErrors(result);
    const auto nodes = ReadBack<ChatData>(result, "ChatData1");
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].value1, "12");
    EXPECT_EQ(nodes[0].value2, "track#2");  // no space before it: not a comment
    const auto texts = ReadBack<ChatLanguage>(result, "Chat1ENG");
    EXPECT_EQ(texts[0].content, "Room #4, the one with the # on the door");
    EXPECT_EQ(texts[1].content, "pier");
    EXPECT_EQ(texts[2].content, "Knock # twice/Leave");
}

// Spreadsheet programs and some editors start a UTF-8 file with a byte-order mark.
TEST(TableCompiler, ByteOrderMarkAtTheStartOfASourceIsDropped) {
    // Kept as a string of its own and joined at run time. Written in one literal with "chapter",
    // the last escape would run on into the "c", which is also a hexadecimal digit.
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* file;
        std::string text;
    };
    // One case for each kind of source the compiler reads. In Route.tsv and chapter2.chat the mark
    // stands before a "#", so it has to be dropped before the line is tested for being a comment.
    const Case cases[] = {
        {"catalogues/Credit.tsv", bom + "num\tposition\tname\n1\tStory\t\n"},
        {"catalogues/Route.tsv", bom + "# routes\nnum\tcheckpointCodes\n4000\t10000100\n4001\t\n"},
        {"ui/strings.tsv",
         bom + "num\tcontent\tcomment\n100\tMira\t\n1000\tFirst\t\n5001\tLost\t\n"},
        {"chapters/chapter1.chat", bom + "chapter 1\n10000100 SystemMessage: Hello.\n"},
        {"chapters/chapter2.chat", bom + "# two\nchapter 2\n20000100 SystemMessage: Chapter 2.\n"},
        {"translations/KOR/chapter1.po",
         bom + "msgctxt \"10000100\"\nmsgid \"Hello.\"\nmsgstr \"안녕.\"\n"},
        {"Layout/TransitionPresets.json", bom + "[{}, {}]\n"},
        {"starter-assets.txt", bom + "Images/Ends/fog.png\n"},
    };
    for (const Case& c : cases) {
        ContentFixture content("bom");
        content.Write(c.file, c.text);
        // The fixture has this picture as a real file, which would hide a failure. Once it is
        // removed, the first line of the list is all that vouches for it, and a mark left in front
        // of the path would make the name unknown.
        if (std::string(c.file) == "starter-assets.txt")
            std::filesystem::remove(content.dir / "Images/Ends/fog.png");
        const auto result = content.Compile();
        EXPECT_TRUE(result.ok) << c.file << "\n" << AllErrors(result);
    }
    // A PO file whose first entry was lost would cause no more than a warning, so the success
    // checked in the loop is not enough. Here the Korean text itself has to arrive in the table.
    ContentFixture korean("bom-po");
    korean.Write("translations/KOR/chapter1.po",
                 bom + "msgctxt \"10000100\"\nmsgid \"Hello.\"\nmsgstr \"안녕.\"\n");
    const auto result = korean.Compile();
    ASSERT_TRUE(result.ok) << AllErrors(result);
    EXPECT_EQ(ReadBack<ChatLanguage>(result, "Chat1KOR").at(0).content, "안녕.");
}
