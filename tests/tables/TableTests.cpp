/*
 * Checks the registry that records end up in and the lists that tie record kinds, classes,
 * dictionaries and file names together. Registry tests enter records through Regist or through a
 * parse step over encoded bytes, then look at order, lookup, duplicates and index growth. File
 * list tests pin the exact names and their order, and the type list tests walk each record class
 * at compile time to compare it with its runtime kind. The dictionaries are static, so tests that
 * fill them reset them around their work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "TableFileWriter.h"
#include "platform/core/Errors.h"
#include "tables/BinaryReader.h"
#include "tables/Table.h"
#include "tables/TableFiles.h"

using namespace Platform::Testing;

// Starts and leaves the static registry empty, so counts in one test do not include records of
// another.
class TableRegistry : public ::testing::Test {
protected:
    void SetUp() override { Table::ResetForTests(); }
    void TearDown() override { Table::ResetForTests(); }
};

TEST_F(TableRegistry, EnumeratesInRegistrationOrderAndLooksUpByNumber) {
    // Neither ascending nor descending, so registration order cannot be mistaken for sorted order.
    for (std::int32_t num : {30, 10, 20}) {
        Credit credit;
        credit.num = num;
        credit.name = "n" + std::to_string(num);
        ASSERT_TRUE(credit.Regist());
    }
    EXPECT_EQ(Table::Credit.Count(), 3u);
    EXPECT_EQ(Table::Credit.Keys(), (std::vector<std::int32_t>{30, 10, 20}));
    EXPECT_EQ(Table::Credit.ElementAt(1).num, 10);
    EXPECT_EQ(Table::Credit[20].name, "n20");
    std::vector<std::int32_t> seen;
    for (const Credit& c : Table::Credit) seen.push_back(c.num);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{30, 10, 20}));

    // A missing number and a position past the end are different errors: with three records the
    // valid positions are 0 to 2.
    EXPECT_THROW(Table::Credit[40], Platform::LookupError);
    EXPECT_THROW(Table::Credit.ElementAt(3), Platform::ArgumentOutOfRange);
}

TEST_F(TableRegistry, DuplicateNumberIsADataErrorAndKeepsTheFirst) {
    Language first;
    first.num = 27;
    first.content = "first";
    first.Regist();
    Language second;
    second.num = 27;
    second.content = "second";
    EXPECT_THROW(second.Regist(), Platform::DataError);
    EXPECT_EQ(Table::Language.Count(), 1u);
    EXPECT_EQ(Table::Language[27].content, "first");
}

TEST_F(TableRegistry, ReferencesStayValidWhileMoreRecordsArrive) {
    ChatNode(10000100).Regist();
    const ChatData& first = Table::ChatData[10000100];
    // Adds 4999 records, enough to make the storage grow repeatedly. The ids start at 20000101 and
    // so never meet the first one.
    for (std::int32_t i = 1; i < 5000; ++i) ChatNode(20000100 + i).Regist();
    // Compares addresses and not contents: code may hold on to a record while others load, which
    // storage that moves its elements would break.
    EXPECT_EQ(&first, &Table::ChatData[10000100]);
}

TEST_F(TableRegistry, TagRecordsEnterNothingAndResetEmptiesEverything) {
    Tag tag;
    tag.Num = 1;
    // Regist reports success although a tag has no dictionary to go into.
    EXPECT_TRUE(tag.Regist());
    EXPECT_EQ(Table::TotalCount(), 0u);

    ChatNode(10000100).Regist();
    ChatText(10000100, "hi").Regist();
    Character c;
    c.Regist();
    EXPECT_EQ(Table::TotalCount(), 3u);
    Table::ResetForTests();
    EXPECT_EQ(Table::TotalCount(), 0u);
    // One fewer than the 15 record kinds, because Tag has no dictionary.
    EXPECT_EQ(Table::Counts().size(), 14u);
    EXPECT_EQ(Table::Counts().front().first, "Achievement");
    EXPECT_EQ(Table::Counts().back().first, "Timeline");
}

TEST_F(TableRegistry, ParseStepRegistersEveryRecordAndNamesTheBadOne) {
    auto bytes =
        TableBytes(std::vector{ChatNode(10000100), ChatNode(10000200), ChatNode(10000100)});
    Tables::BinaryReader reader(bytes);
    try {
        Tables::ParseStepOf(Tables::RecordKind::ChatData)(reader);
        FAIL() << "a duplicate must stop the parse";
    } catch (const Platform::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("record 2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("10000100"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Table::ChatData.Count(), 2u);
}

TEST_F(TableRegistry, GarbageFailingAtItsFirstRecordReservesNoIndexInProportionToItsSize) {
    // A chat text whose string length runs past the end of the data, then zeros.
    auto garbage = [](std::size_t size) {
        std::vector<std::uint8_t> bytes(size, 0);
        // The first four bytes are the number 1. The next five hold a string length in seven-bit
        // groups, ff ff ff ff 0f, which comes to 0xffffffff, far more than either buffer holds.
        const std::uint8_t head[] = {1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x0f};
        std::copy(std::begin(head), std::end(head), bytes.begin());
        return bytes;
    };
    std::vector<std::size_t> capacities;
    // One buffer is eight times the other; equal index capacities afterwards show that the
    // reservation does not follow the size of the data.
    for (const std::size_t size : {std::size_t{1} << 20, std::size_t{8} << 20}) {
        Table::ResetForTests();
        const auto bytes = garbage(size);
        Tables::BinaryReader reader(bytes);
        EXPECT_THROW(Tables::ParseStepOf(Tables::RecordKind::ChatLanguage)(reader),
                     Platform::DataError);
        EXPECT_EQ(Table::ChatLanguage.Count(), 0u);
        capacities.push_back(Table::ChatLanguage.IndexCapacity());
    }
    EXPECT_EQ(capacities[0], capacities[1]);
    EXPECT_LE(capacities[1], 2 * Tables::MaxReservedRecords);
}

TEST_F(TableRegistry, IndexHoldsEveryRecordOfATableLargerThanTheReservation) {
    std::vector<ChatLanguage> texts;
    // Ten records more than is ever reserved up front, so the index has to grow while the parse is
    // under way.
    const auto count = static_cast<std::int32_t>(Tables::MaxReservedRecords + 10);
    for (std::int32_t i = 0; i < count; ++i) texts.push_back(ChatText(10000100 + i, ""));
    const auto bytes = TableBytes(texts);
    Tables::BinaryReader reader(bytes);
    Tables::ParseStepOf(Tables::RecordKind::ChatLanguage)(reader);
    ASSERT_EQ(Table::ChatLanguage.Count(), static_cast<std::size_t>(count));
    EXPECT_TRUE(Table::ChatLanguage.ContainsKey(10000100 + count - 1));
    EXPECT_GE(Table::ChatLanguage.IndexCapacity(), static_cast<std::size_t>(count));
}

TEST(TableFilesList, Has114FilesNamedAfterTheirRecordKinds) {
    const auto& files = Tables::AllTableFiles();
    // Made up of 11 catalogues, 12 language tables, 7 chapter scripts and 7 * 12 = 84 chapter
    // texts.
    ASSERT_EQ(files.size(), 114u);
    EXPECT_EQ(Tables::KindOfTable("Chat5ENG"), Tables::RecordKind::ChatLanguage);
    EXPECT_EQ(Tables::KindOfTable("ChatData7"), Tables::RecordKind::ChatData);
    EXPECT_EQ(Tables::KindOfTable("LanguageIDN"), Tables::RecordKind::Language);
    EXPECT_EQ(Tables::KindOfTable("Timeline"), Tables::RecordKind::Timeline);
    // Near misses: chapters outside 1 to 7, languages without tables, a kind without a file,
    // prefixes without their chapter or language, and the record name ChatLanguage where file
    // names say Chat.
    for (const char* absent : {"ChatData8", "Chat2CNS", "LanguageGER", "Tag", "Chat0KOR",
                               "ChatData", "Language", "Chat1", "ChatLanguage1KOR"}) {
        EXPECT_FALSE(Tables::KindOfTable(absent).has_value()) << absent;
    }
}

TEST(TableFilesList, ListsCataloguesThenLanguagesThenChapterScriptsThenTheirTexts) {
    const auto& files = Tables::AllTableFiles();
    ASSERT_EQ(files.size(), 114u);
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.name);
    const std::vector<std::string> catalogues = {
        "Achievement", "Character", "CharacterList", "Credit",     "End",     "History",
        "PR",          "Prologue",  "Route",         "SourceList", "Timeline"};
    EXPECT_EQ(std::vector(names.begin(), names.begin() + 11), catalogues);
    const std::vector<std::string> languages = {
        "LanguageKOR", "LanguageENG", "LanguageJPN", "LanguageRUS", "LanguageESP", "LanguagePRT",
        "LanguageCNT", "LanguageFRE", "LanguageTHA", "LanguageTUR", "LanguageVIE", "LanguageIDN"};
    EXPECT_EQ(std::vector(names.begin() + 11, names.begin() + 23), languages);
    const std::vector<std::string> scripts = {"ChatData1", "ChatData2", "ChatData3", "ChatData4",
                                              "ChatData5", "ChatData6", "ChatData7"};
    EXPECT_EQ(std::vector(names.begin() + 23, names.begin() + 30), scripts);
    // The texts go chapter by chapter, each in the language order above.
    EXPECT_EQ(names[30], "Chat1KOR");
    // Texts start at position 30 with twelve per chapter, so Chat6IDN sits at 30 + 5 * 12 + 11 =
    // 101.
    EXPECT_EQ(names[31], "Chat1ENG");
    EXPECT_EQ(names[41], "Chat1IDN");
    EXPECT_EQ(names[42], "Chat2KOR");
    EXPECT_EQ(names[101], "Chat6IDN");
    EXPECT_EQ(names.back(), "Chat7IDN");
    for (std::size_t i = 30; i < names.size(); ++i) {
        EXPECT_EQ(files[i].kind, Tables::RecordKind::ChatLanguage) << names[i];
    }
    std::vector<std::string> sorted = names;
    // Sorting a copy brings equal names next to each other, which adjacent_find needs in order to
    // see them.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a name twice";
    for (const auto& file : files) EXPECT_EQ(Tables::KindOfTable(file.name), file.kind);
}

TEST(TableFilesList, StartUpReadsTheCataloguesWithTheLanguageInItsPlace) {
    auto names = [](std::string_view code) {
        std::vector<std::string> out;
        for (const auto& file : Tables::StartUpTableFiles(code)) out.push_back(file.name);
        return out;
    };
    const std::vector<std::string> korean = {
        "Achievement", "Character", "CharacterList", "Credit", "End",        "History",
        "LanguageKOR", "PR",        "Prologue",      "Route",  "SourceList", "Timeline"};
    EXPECT_EQ(names("KOR"), korean);
    // No language table: the eleven catalogues alone.
    for (const char* code : {"CNS", "GER", "XYZ", ""}) {
        auto expected = korean;
        // Position 6 in the Korean list is LanguageKOR; the others keep their order around the
        // gap.
        expected.erase(expected.begin() + 6);
        EXPECT_EQ(names(code), expected) << code;
    }
}

TEST(RecordKinds, EachKindNamesItsClassAndItsDictionary) {
    std::vector<std::string_view> visited;
    Tables::ForEachRecordType([&]<class R>(std::type_identity<R>) {
        const Tables::RecordKind kind = Tables::KindOf<R>();
        visited.push_back(Tables::RecordName(kind));
        EXPECT_EQ(Tables::KindByRecordName(Tables::RecordName(kind)), kind);
        // Goes back from the runtime kind to a type, which must be the class the loop started
        // from.
        Tables::WithRecordType(kind, [&]<class Same>(std::type_identity<Same>) {
            // The inner parentheses keep the comma between the template arguments from splitting
            // the macro's argument.
            EXPECT_TRUE((std::is_same_v<Same, R>)) << Tables::RecordName(kind);
        });
        // Decided at compile time, so DictionaryOf is not instantiated for Tag, the kind without a
        // dictionary.
        if constexpr (Tables::HasDictionary<R>) {
            EXPECT_EQ(std::string_view(Tables::DictionaryOf<R>().Name()), Tables::RecordName(kind));
        }
    });
    const std::vector<std::string_view> expected = {
        "Achievement", "Character", "CharacterList", "ChatData", "ChatLanguage",
        "Credit",      "End",       "History",       "Language", "PR",
        "Prologue",    "Route",     "SourceList",    "Timeline", "Tag"};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(Tables::RecordKindCount, expected.size());
    EXPECT_FALSE(Tables::HasDictionary<Tag>);
    EXPECT_FALSE(Tables::KindByRecordName("Chat").has_value());
    // The registry's dictionaries are the kinds with files, in the same order.
    std::vector<std::string_view> dictionaries;
    for (const auto& [name, count] : Table::Counts()) dictionaries.push_back(name);
    // Leaves out the last expected name, Tag.
    EXPECT_EQ(dictionaries, std::vector(expected.begin(), expected.end() - 1));
}

template <class... R>
using VectorsOf = std::tuple<std::vector<R>...>;

TEST(RecordKinds, TypeListHoldsOneContainerPerKind) {
    // Apply hands the record types to VectorsOf, giving a tuple with one vector per kind in list
    // order.
    Tables::RecordTypes::Apply<VectorsOf> records;
    EXPECT_EQ(std::tuple_size_v<decltype(records)>, Tables::RecordKindCount);
    std::get<std::vector<Credit>>(records).emplace_back();
    std::get<std::vector<Tag>>(records).resize(2);
    std::size_t total = 0;
    Tables::ForEachRecordType(
        [&]<class R>(std::type_identity<R>) { total += std::get<std::vector<R>>(records).size(); });
    // One Credit and two Tags; the loop must reach both vectors to arrive at 3.
    EXPECT_EQ(total, 3u);
    EXPECT_TRUE(
        (std::is_same_v<std::tuple_element_t<0, decltype(records)>, std::vector<Achievement>>));
    EXPECT_TRUE((std::is_same_v<std::tuple_element_t<14, decltype(records)>, std::vector<Tag>>));
}

TEST(RecordKinds, RegistEntersEachRecordUnderItsNumberInItsOwnDictionary) {
    Table::ResetForTests();
    PR parameter;
    // The number member is called Num in PR and SourceList but num in Timeline, and Regist has to
    // use the right one for each.
    parameter.Num = 5;
    ASSERT_TRUE(parameter.Regist());
    SourceList source;
    source.Num = 6;
    source.Image = "thumb";
    ASSERT_TRUE(source.Regist());
    Timeline cell;
    cell.num = 7;
    ASSERT_TRUE(cell.Regist());
    EXPECT_TRUE(Table::PR.ContainsKey(5));
    EXPECT_EQ(Table::SourceList[6].Image, "thumb");
    EXPECT_TRUE(Table::Timeline.ContainsKey(7));
    EXPECT_EQ(Table::TotalCount(), 3u);
    Table::ResetForTests();
}

TEST(RecordKinds, TableNamesFollowEachKindsFiles) {
    using Corvane::Data::Languages;
    // A catalogue has a single file, so chapter and language do not enter its name.
    EXPECT_EQ(Tables::TableName(Tables::RecordKind::Credit, 3, Languages::FRE), "Credit");
    EXPECT_EQ(Tables::LanguageTableName(Languages::THA), "LanguageTHA");
    EXPECT_EQ(Tables::ChatDataTableName(4), "ChatData4");
    EXPECT_EQ(Tables::ChatTableName(3, Languages::FRE), "Chat3FRE");
    EXPECT_EQ(Tables::ChatTableName(2, Languages::CNS), "Chat2CNS");  // named, but not a file
}

TEST(RecordIndex, FindsEveryKeyAcrossGrowthAndRefusesDuplicates) {
    Tables::RecordIndex index;
    // Zero, -1 and both ends of the range are ordinary keys, so the index cannot use one of them
    // to mark a free slot.
    std::vector<std::int32_t> keys = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()};
    // Chat ids come in runs with a fixed stride; those must not pile up in one probe chain.
    for (std::int32_t i = 0; i < 20000; ++i) keys.push_back(10000100 + i * 100);
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(index.Insert(keys[i], i)) << keys[i];
    EXPECT_EQ(index.Size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::size_t* position = index.Find(keys[i]);
        ASSERT_NE(position, nullptr) << keys[i];
        EXPECT_EQ(*position, i);
    }
    EXPECT_FALSE(index.Insert(10000100, 99));
    // Four special keys come first, so 10000100 was entered with position 4. The refused insert
    // must not have replaced it with 99.
    EXPECT_EQ(*index.Find(10000100), 4u);
    // 10000150 falls between two keys of the run and 30000100 lies beyond its last key, 12000000.
    for (std::int32_t absent : {1, 10000150, -2, 30000100})
        EXPECT_EQ(index.Find(absent), nullptr) << absent;
    index.Clear();
    EXPECT_EQ(index.Find(0), nullptr);
    // After clearing, a key that was in use before must be accepted as new.
    EXPECT_TRUE(index.Insert(0, 1));
}
