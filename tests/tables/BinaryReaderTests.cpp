/*
 * Pins down the byte format of table files at two levels. Hand-written bytes go through
 * BinaryReader to check single values, string lengths and array counts, including input it must
 * refuse with a DataError. Records then go through TableBytes and back through Read to check field
 * order, record size and where the reader stops. Most size checks count bytes by hand, so a field
 * added to a record shows up here as a changed number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TableFileWriter.h"
#include "platform/core/Errors.h"
#include "tables/BinaryReader.h"
#include "tables/FieldReader.h"
#include "tables/FieldText.h"
#include "tables/Table.h"
#include "tables/TableFiles.h"

using namespace Platform::Testing;

using Tables::BinaryReader;
using Bytes = std::vector<std::uint8_t>;

TEST(BinaryReader, ReadsLittleEndianPrimitives) {
    // Split by value: fe ff ff ff is -2, 01 00 00 80 is 0x80000001, 00 00 c0 3f is 0x3fc00000 or
    // 1.5, then 00, 02, and the length 03 before "abc".
    const Bytes bytes = {0xfe, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x80, 0x00,
                         0x00, 0xc0, 0x3f, 0x00, 0x02, 0x03, 'a',  'b',  'c'};
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadUInt32(), 0x80000001u);
    EXPECT_EQ(reader.ReadSingle(), 1.5f);
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());  // any value other than 0 is true
    EXPECT_EQ(reader.ReadString(), "abc");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(BinaryReader, StringLengthsUseSevenBitGroups) {
    struct Case {
        Bytes prefix;
        std::size_t length;
    };
    // Each prefix byte carries seven bits, lowest group first, and a set high bit says another
    // byte follows. So 80 01 is 0 + (1 << 7) = 128, ff 01 is 127 + 128 = 255, and 80 80 01 is 1 <<
    // 14 = 16384.
    const Case cases[] = {{{0x00}, 0},
                          {{0x7f}, 127},
                          {{0x80, 0x01}, 128},
                          {{0xff, 0x01}, 255},
                          {{0x80, 0x80, 0x01}, 16384}};
    for (const Case& c : cases) {
        Bytes bytes = c.prefix;
        bytes.resize(bytes.size() + c.length, 'x');
        BinaryReader reader(bytes);
        EXPECT_EQ(reader.ReadString(), std::string(c.length, 'x')) << c.length;
        EXPECT_TRUE(reader.AtEnd());

        // The writer must give the same prefix, so it has to move from one length byte to two
        // exactly between 127 and 128.
        Tables::BinaryWriter writer;
        writer.WriteString(std::string(c.length, 'x'));
        EXPECT_EQ(writer.Bytes(), bytes) << c.length;
    }
}

TEST(BinaryReader, RefusesBadLengthsAndCountsBeforeAllocating) {
    // The first row announces 128 characters with one byte left. In the last row the fifth byte
    // adds seven bits from bit 28 on, which needs 35 bits.
    const std::vector<std::pair<const char*, Bytes>> strings = {
        {"length past the end", {0x80, 0x01, 'a'}},
        {"length byte cut off", {0x80}},
        {"six length bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"length above 32 bits", {0xff, 0xff, 0xff, 0xff, 0x7f}},
    };
    for (const auto& [what, bytes] : strings) {
        BinaryReader reader(bytes);
        EXPECT_THROW(reader.ReadString(), Platform::DataError) << what;
    }
    const std::vector<std::pair<const char*, Bytes>> counts = {
        {"negative", {0xff, 0xff, 0xff, 0xff}},
        // 2^31-1 elements of 4 bytes must be refused by the bytes left, not by a failed reserve.
        {"more than the bytes hold", {0xff, 0xff, 0xff, 0x7f, 1, 2, 3, 4}},
        {"count cut off", {0x01, 0x00}},
    };
    for (const auto& [what, bytes] : counts) {
        BinaryReader reader(bytes);
        // The 4 is the size of one element in bytes, which lets the count be held against the
        // bytes that remain.
        EXPECT_THROW(reader.ReadArray(&BinaryReader::ReadInt32, 4), Platform::DataError) << what;
    }
}

TEST(RecordLayout, EmptyChatNodeIs65BytesAndGrowsWithLinksAndValues) {
    ChatData node;
    node.num = 10000100;
    // Five 4-byte numbers and a flag make 21, the empty link array's count 4, four command slots
    // of 4 + 4 + 1 make 36, and the delay 4: 65 in total.
    EXPECT_EQ(TableBytes(std::vector{node}).size(), 65u);
    EXPECT_EQ(Tables::MinimumRecordSize<ChatData>(), 65u);

    // Two links add 4 bytes each and "12" adds 2; the count and the string's length byte were
    // already part of the 65.
    node.nextIndices = {10000200, 10000300};
    node.value3 = "12";
    EXPECT_EQ(TableBytes(std::vector{node}).size(), 65u + 8 + 2);
}

TEST(RecordLayout, EmptyLinkArrayIsFollowedDirectlyBySlotOne) {
    // Written field by field instead of through TableBytes, so a wrong field order shared by
    // writer and reader cannot cancel itself out.
    Tables::BinaryWriter w;
    w.WriteInt32(20000100);  // num
    w.WriteInt32(2);         // position
    w.WriteInt32(4);         // type
    w.WriteInt32(7);         // thumbnail
    w.WriteInt32(101);       // nameCode
    w.WriteBoolean(false);
    w.WriteCount(0);  // nextIndices
    w.WriteInt32(4);  // command1 Set
    w.WriteInt32(1);  // param1 Event
    w.WriteString("12");
    for (int slot = 2; slot <= 4; ++slot) {
        w.WriteInt32(0);
        w.WriteInt32(0);
        w.WriteString("");
    }
    w.WriteSingle(0.25f);
    BinaryReader reader(w.Bytes());
    ChatData node;
    ASSERT_TRUE(node.Read(&reader));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(node.Num(), 20000100);
    // The chapter is the id divided by ten million: 20000100 gives 2.
    EXPECT_EQ(node.num / 10'000'000, 2);
    EXPECT_EQ(node.type, 4);
    EXPECT_TRUE(node.nextIndices.empty());
    EXPECT_EQ(node.command1, 4);
    EXPECT_EQ(node.param1, 1);
    EXPECT_EQ(node.value1, "12");
    EXPECT_EQ(node.delay, 0.25f);
    EXPECT_FALSE(node.Read(&reader));  // nothing left: the base check answers false
}

TEST(RecordLayout, RouteIs8BytesPlus4PerCheckpoint) {
    Route route;
    route.num = 4000;
    // An empty route is its number and a zero count, 4 bytes each; three checkpoints add 12.
    EXPECT_EQ(TableBytes(std::vector{route}).size(), 8u);
    route.checkpointCodes = {1, 2, 3};
    EXPECT_EQ(TableBytes(std::vector{route}).size(), 20u);
}

TEST(RecordLayout, EveryRecordKindReadsBackWhatWasWritten) {
    // The values differ from one another, so two swapped fields would show in the comparison
    // below.
    Timeline cell;
    cell.num = 3;
    cell.cellType = 2;
    cell.separatedCell = true;
    cell.positionX = -12.5f;
    cell.positionY = 300.25f;
    cell.chapterId = 1;
    cell.id = 10000500;
    cell.routeId = {4001, 4002};
    cell.chapterCode = 9001;
    cell.titleCode = 9002;
    cell.sprite = "river";
    // Two copies in a row make the second read depend on the first one consuming exactly its own
    // bytes.
    const auto bytes = TableBytes(std::vector{cell, cell});
    BinaryReader reader(bytes);
    for (int i = 0; i < 2; ++i) {
        Timeline back;
        ASSERT_TRUE(back.Read(&reader));
        EXPECT_EQ(Tables::FieldTexts(back), Tables::FieldTexts(cell));
    }
    EXPECT_TRUE(reader.AtEnd());

    // The field lists of all kinds agree with their minimum sizes: an all-empty record of
    // each kind reads back from exactly that many bytes.
    int kinds = 0;
    Tables::ForEachRecordType([&]<class R>(std::type_identity<R>) {
        const auto empty = TableBytes(std::vector{R{}});
        EXPECT_EQ(empty.size(), Tables::MinimumRecordSize<R>());
        BinaryReader r(empty);
        R back;
        EXPECT_TRUE(back.Read(&r));
        EXPECT_TRUE(r.AtEnd());
        ++kinds;
    });
    // Guards the loop itself: a kind dropped from the type list would otherwise go unchecked
    // without any failure.
    EXPECT_EQ(kinds, 15);
}
