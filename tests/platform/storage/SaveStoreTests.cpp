/*
 * Checks the save store from its typed calls down to the bytes on disk. A file is read into a copy
 * in memory, reads are answered from that copy, and a write changes it and puts the whole file
 * back; ForgetCacheForTests drops the copies, so what follows shows what really reached the disk.
 * Damaged files must raise errors and keep their bytes until they are replaced or set aside.
 * Further tests cover the legacy encrypted form, limits on size and nesting, failing flushes and
 * renames run in a child process, batches, and names taken from the program's identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "SampleRecord.h"
#include "platform/core/Errors.h"
#include "platform/crypto/AesCbc.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/FileError.h"
#include "platform/storage/JsonLimits.h"
#include "platform/storage/LegacySaveCipher.h"
#include "platform/storage/SaveBatch.h"
#include "platform/storage/SaveFormatError.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreSettings.h"
#include "support/FileSystemFaults.h"
#include "support/GameIdentity.h"
#include "support/ScratchDirectory.h"

using Platform::Testing::SampleRecord;

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// For files that exist: the result of the read is dereferenced without a check.
std::string ReadText(const fs::path& path) {
    return ToText(*AtomicFile::Read(path));
}

// Writes past the store, which is not told. If the store may already hold a copy of this file,
// call ForgetCacheForTests before reading through it.
void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { SaveStore::SetDirectory(dir.Path()); }
    Platform::Testing::ScratchDirectory dir;
};

}  // namespace

TEST_F(SaveStoreTest, MissingFilesAndKeysGiveTheDefaults) {
    EXPECT_EQ(SaveStore::LoadInt32("ChatID", "AutoSavedGameData.bytes", 10000100), 10000100);
    EXPECT_EQ(SaveStore::LoadSingle("BackgroundVolume", "Setting.bytes", 0.5f), 0.5f);
    EXPECT_FALSE(SaveStore::LoadBoolean("ClearCount", "PlayerData.bytes", false));
    EXPECT_EQ(SaveStore::LoadString("x", "x.bytes", "d"), "d");
    EXPECT_FALSE(SaveStore::LoadList<SampleRecord>("l", "x.bytes", std::nullopt).has_value());
    EXPECT_FALSE(SaveStore::FileExists("x.bytes"));
    EXPECT_TRUE(SaveStore::GetKeys("x.bytes").empty());
    // Now the file exists and only the key is missing, which is a separate path to the default.
    SaveStore::SaveInt32("a", 1, "x.bytes");
    EXPECT_EQ(SaveStore::LoadInt32("b", "x.bytes", -1), -1);
    // Raw bytes have no default to fall back on, so a missing file is an error here, unlike in the
    // typed loads.
    EXPECT_THROW(SaveStore::LoadRawBytes("missing.bytes"), LookupError);
}

TEST_F(SaveStoreTest, EveryTypeSurvivesARestartInReadableText) {
    // The quotes need escaping and the "ä" takes more than one byte, so the text form is tested as
    // well as the values.
    const std::vector<SampleRecord> records = {{7, 12.5f, true, "ä \"q\""}, {0, 0.7f, false, ""}};
    SaveStore::SaveInt32("min", std::numeric_limits<std::int32_t>::min(), "T.bytes");
    SaveStore::SaveInt32("max", std::numeric_limits<std::int32_t>::max(), "T.bytes");
    // The nearest float to 0.7 is about 0.69999999; the file must hold the short "0.7" and still
    // read back as the same float.
    SaveStore::SaveSingle("seven", 0.7f, "T.bytes");
    // JSON has no number for NaN or infinity, so these two need a form of their own in the file.
    SaveStore::SaveSingle("nan", std::nanf(""), "T.bytes");
    SaveStore::SaveSingle("inf", -std::numeric_limits<float>::infinity(), "T.bytes");
    SaveStore::SaveBoolean("yes", true, "T.bytes");
    SaveStore::SaveString("text", "한국어 \n\\ end", "T.bytes");
    SaveStore::SaveList("list", records, "T.bytes");
    SaveStore::SaveList("empty", std::vector<SampleRecord>{}, "T.bytes");
    SaveStore::SaveNull("none", "T.bytes");
    SaveStore::SaveInt32("min", -5, "T.bytes");  // overwrite keeps the key's place

    SaveStore::ForgetCacheForTests();
    EXPECT_EQ(SaveStore::LoadInt32("min", "T.bytes", 0), -5);
    EXPECT_EQ(SaveStore::LoadInt32("max", "T.bytes", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(SaveStore::LoadSingle("seven", "T.bytes", 0), 0.7f);
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(SaveStore::LoadSingle("nan", "T.bytes", 0)));
    EXPECT_EQ(SaveStore::LoadSingle("inf", "T.bytes", 0), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(SaveStore::LoadBoolean("yes", "T.bytes", false));
    EXPECT_EQ(SaveStore::LoadString("text", "T.bytes", ""), "한국어 \n\\ end");
    EXPECT_EQ(SaveStore::LoadList<SampleRecord>("list", "T.bytes", std::nullopt), records);
    EXPECT_EQ(SaveStore::LoadList<SampleRecord>("empty", "T.bytes", std::nullopt)->size(), 0u);
    // A stored Null is a value and not a missing key: the result is no list, rather than the
    // default of three records.
    EXPECT_FALSE(
        SaveStore::LoadList<SampleRecord>("none", "T.bytes", std::vector<SampleRecord>(3)));
    EXPECT_EQ(SaveStore::TypeOf("none", "T.bytes"), SaveValueType::Null);
    EXPECT_EQ(SaveStore::TypeOf("seven", "T.bytes"), SaveValueType::Single);
    const std::vector<std::string> order = {"min", "max",  "seven", "nan",   "inf",
                                            "yes", "text", "list",  "empty", "none"};
    // Keys come back in the order of their first save, so "min" stays in front although it was
    // saved again last.
    EXPECT_EQ(SaveStore::GetKeys("T.bytes"), order);

    const std::string text = ReadText(dir / "T.bytes");
    // The mark that players' files already carry.
    EXPECT_EQ(text.rfind("{\"format\": \"lanternfall-save\", \"version\": 1, \"values\": {\n", 0),
              0u)
        << text;
    EXPECT_NE(text.find("\"seven\": {\"Single\":0.7}"), std::string::npos) << text;
    // A list names its properties and their types once; each record is then a bare array in that
    // order, so 12.5 is the height because it stands second.
    EXPECT_NE(
        text.find(
            "\"list\": {\"List\": {\"properties\": "
            "{\"id\":\"Int32\",\"height\":\"Single\",\"flag\":\"Boolean\",\"name\":\"String\"}, "
            "\"records\": [\n    [7,12.5,true,\"ä \\\"q\\\"\"],\n    [0,0.7,false,\"\"]\n  ]}}"),
        std::string::npos)
        << text;
}

TEST_F(SaveStoreTest, AskingForAnotherTypeIsAClearError) {
    SaveStore::SaveString("Language", "ENG", "Setting.bytes");
    SaveStore::SaveInt32("n", 3, "Setting.bytes");
    EXPECT_THROW(SaveStore::LoadInt32("Language", "Setting.bytes", 1), DataError);
    EXPECT_THROW(SaveStore::LoadBoolean("n", "Setting.bytes", false), DataError);
    EXPECT_THROW(SaveStore::LoadList<SampleRecord>("n", "Setting.bytes", std::nullopt), DataError);
    // An Int32 is no Single either: the file says what each value is.
    EXPECT_THROW(SaveStore::LoadSingle("n", "Setting.bytes", 0), DataError);
    // The throw itself was checked above; this second call looks at the kind of error and at its
    // words.
    try {
        SaveStore::LoadInt32("Language", "Setting.bytes", 1);
    } catch (const SaveFormatError&) {
        // This handler has to stand before the one for DataError: handlers are tried in order, and
        // a format error must not end up in the general one.
        FAIL() << "a value of another type is not a damaged file";
    } catch (const DataError& error) {
        // The message names the file, the key, the type found and the type asked for.
        EXPECT_STREQ(error.what(), "Setting.bytes: Language holds a String, not a Int32");
    }
}

TEST_F(SaveStoreTest, MalformedFilesAreFormatErrorsAndStayUntouched) {
    // The cases vary this document; cut in half it serves as a truncated file, and at the end it
    // shows that the frame itself is accepted.
    const std::string valid =
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"Int32": 1}}})";
    // They begin with text that is no JSON, go on to a wrong frame, then to wrong values and
    // lists, and end with extreme nesting. The four raw bytes need an explicit length because the
    // first is a zero. 3000000000 is a whole number but above the Int32 limit of 2147483647, and
    // the record [1, 2] has one value more than its properties.
    const std::string cases[] = {
        "",
        "not json at all",
        valid.substr(0, valid.size() / 2),
        std::string("\x00\x01\x02\xff", 4),
        "[1, 2, 3]",
        "{}",
        R"({"format": "other", "version": 1, "values": {}})",
        R"({"format": "lanternfall-save", "version": 2, "values": {}})",
        R"({"format": "lanternfall-save", "version": 1, "values": []})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": 5}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"Int32": "5"}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"Int32": 1.5}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"Int32": 3000000000}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"Int32": 1, "Single": 2}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"Float": 1}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"List": [1]}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"List": [{"x": {"List": []}}]}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"Null": 0}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"List": {"properties": {"id": "Int32"}, "records": [[1, 2]]}}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"List": {"properties": {"id": "Int32"}, "records": [["1"]]}}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"List": {"properties": {"id": "Int64"}, "records": []}}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"List": {"properties": {"id": "Int32"}}}}})",
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"List": {"properties": {"id": "Int32"}, "records": [{"id": 1}]}}}})",
        std::string(100000, '['),
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& contents : cases) {
        SCOPED_TRACE(contents.substr(0, 60));
        WriteText(dir / "Bad.bytes", contents);
        // Without this the store could answer from what it learnt of the previous case.
        SaveStore::ForgetCacheForTests();
        EXPECT_THROW(SaveStore::GetKeys("Bad.bytes"), SaveFormatError);
        EXPECT_THROW(SaveStore::LoadInt32("a", "Bad.bytes", 0), SaveFormatError);
        // A save must not treat the damaged file as an empty one, since writing it back would
        // destroy the bytes; a delete is held to the same rule.
        EXPECT_THROW(SaveStore::SaveInt32("a", 2, "Bad.bytes"), SaveFormatError);
        EXPECT_THROW(SaveStore::DeleteKey("a", "Bad.bytes"), SaveFormatError);
        EXPECT_TRUE(SaveStore::FileExists("Bad.bytes"));
        // After four refused calls the file is still what was put there.
        EXPECT_EQ(ReadText(dir / "Bad.bytes"), contents);
    }
    WriteText(dir / "Good.bytes", valid);
    EXPECT_EQ(SaveStore::LoadInt32("a", "Good.bytes", 0), 1);
}

TEST_F(SaveStoreTest, DeletingKeysWritesOnceAndNothingForAbsentKeys) {
    // Deleting from a file that does not exist must not create it.
    SaveStore::DeleteKey("x", "None.bytes");
    EXPECT_FALSE(SaveStore::FileExists("None.bytes"));
    for (int i = 0; i < 5; ++i) SaveStore::SaveInt32("k" + std::to_string(i), i, "F.bytes");
    SaveStore::DeleteKeys({"k1", "k3", "absent"}, "F.bytes");
    // Asked twice: here the copy in memory answers, and after the cache is dropped the file does.
    EXPECT_EQ(SaveStore::GetKeys("F.bytes"), (std::vector<std::string>{"k0", "k2", "k4"}));
    SaveStore::ForgetCacheForTests();
    EXPECT_EQ(SaveStore::GetKeys("F.bytes"), (std::vector<std::string>{"k0", "k2", "k4"}));
    EXPECT_EQ(SaveStore::LoadInt32("k4", "F.bytes", 0), 4);
    // The time is compared as well as the text, because rewriting the same contents would leave
    // the text equal.
    const auto before = fs::last_write_time(dir / "F.bytes");
    const std::string text = ReadText(dir / "F.bytes");
    SaveStore::DeleteKey("absent", "F.bytes");
    EXPECT_EQ(fs::last_write_time(dir / "F.bytes"), before);
    EXPECT_EQ(ReadText(dir / "F.bytes"), text);
    SaveStore::DeleteFile("F.bytes");
    EXPECT_FALSE(SaveStore::FileExists("F.bytes"));
    // The copy in memory has to go with the file, or this would still give 0.
    EXPECT_EQ(SaveStore::LoadInt32("k0", "F.bytes", -1), -1);
    SaveStore::DeleteFile("F.bytes");  // already gone
}

TEST_F(SaveStoreTest, RawBytesReplaceTheFileAndTheInMemoryCopy) {
    SaveStore::SaveInt32("ChatID", 5, "A.bytes");
    SaveStore::SaveInt32("ChatID", 9, "B.bytes");
    const Bytes fromB = SaveStore::LoadRawBytes("B.bytes");
    EXPECT_EQ(ToText(fromB), ReadText(dir / "B.bytes"));
    // The store held ChatID 5 for A.bytes; the next load must give 9, so replacing the bytes must
    // also replace or drop that copy.
    SaveStore::SaveRawBytes("A.bytes", fromB);
    EXPECT_EQ(SaveStore::LoadInt32("ChatID", "A.bytes", 0), 9);

    // Raw bytes are stored without being checked; the error comes when a value is asked for.
    SaveStore::SaveRawBytes("A.bytes", View("garbage"));
    EXPECT_EQ(ReadText(dir / "A.bytes"), "garbage");
    EXPECT_THROW(SaveStore::LoadInt32("ChatID", "A.bytes", 0), SaveFormatError);
    // Replacing the whole file works even when the present one is damaged, whereas SaveInt32 would
    // throw.
    SaveStore::SaveRawBytes("A.bytes", fromB);
    EXPECT_EQ(SaveStore::LoadInt32("ChatID", "A.bytes", 0), 9);
}

TEST_F(SaveStoreTest, LegacyFormDecryptsOnlyUnderItsPassword) {
    SaveStore::SaveSingle("BackgroundVolume", 0.25f, "Plain.bytes");
    const Bytes plain = SaveStore::LoadRawBytes("Plain.bytes");
    const std::string password = StoreSettings::LegacySavePassword();
    EXPECT_EQ(password.size(), 16u);
    const Bytes legacy = LegacySaveCipher::Encrypt(plain, password);
    // An IV of 16 bytes, then the text padded to whole blocks with at least one byte: 40 bytes
    // become 48 and 48 become 64, so the files take 64 and 80.
    EXPECT_EQ(legacy.size(), 16 + (plain.size() / 16 + 1) * 16);
    EXPECT_NE(LegacySaveCipher::Encrypt(plain, password), legacy);  // a fresh IV each time
    SaveStore::SaveRawBytes("Setting.bytes", legacy);
    // The store does not decrypt on its own: to an ordinary read the legacy form is a damaged
    // file.
    EXPECT_THROW(SaveStore::GetKeys("Setting.bytes"), SaveFormatError);
    EXPECT_EQ(SaveStore::LoadRawBytesDecrypted("Setting.bytes", password), plain);
    // Three passwords are tried because one may pass by chance and give meaningless bytes without
    // an error. With 1 in 256 for each, two or more pass about once in 22,000 runs.
    int failures = 0;
    for (const char* wrong : {"wrong password 1", "wrong password 2", "wrong password 3"}) {
        try {
            SaveStore::LoadRawBytesDecrypted("Setting.bytes", wrong);
        } catch (const CryptoError&) {
            ++failures;
        }
    }
    EXPECT_GE(failures, 2);  // a wrong key passes the padding check 1 time in 256
    // Twenty bytes leave four after the IV, which is no whole block.
    SaveStore::SaveRawBytes("Short.bytes", View("0123456789abcdef0123"));
    EXPECT_THROW(SaveStore::LoadRawBytesDecrypted("Short.bytes", password), CryptoError);
}

TEST_F(SaveStoreTest, SetAsideKeepsTheBytesUnderANewName) {
    WriteText(dir / "Setting.bytes", "unreadable one");
    const std::string first = SaveStore::SetAside("Setting.bytes");
    WriteText(dir / "Setting.bytes", "unreadable two");
    const std::string second = SaveStore::SetAside("Setting.bytes");
    EXPECT_EQ(first.rfind("Setting.bytes.unreadable-", 0), 0u) << first;
    // Two files set aside in quick succession need different names, or the second would replace
    // the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadText(dir / first), "unreadable one");
    EXPECT_EQ(ReadText(dir / second), "unreadable two");
    EXPECT_FALSE(SaveStore::FileExists("Setting.bytes"));
    // With the damaged file out of the way its name counts as missing, so loads give defaults
    // again instead of format errors.
    EXPECT_EQ(SaveStore::LoadSingle("BackgroundVolume", "Setting.bytes", 0.5f), 0.5f);
}

TEST_F(SaveStoreTest, RefusesNamesOutsideTheDirectory) {
    // A name must be one plain file name: empty ones, paths with either kind of slash, and names
    // with a leading dot, among them those of temporary files, are refused.
    for (const char* name : {"", "../Setting.bytes", "a/b.bytes", "/etc/passwd", ".hidden",
                             ".Setting.bytes.tmp-1-1", "a\\b"}) {
        EXPECT_THROW(SaveStore::SaveInt32("k", 1, name), ArgumentOutOfRange) << name;
        EXPECT_THROW(SaveStore::SaveRawBytes(name, View("x")), ArgumentOutOfRange) << name;
    }
    // The length is given so that the zero byte is kept; the system would take such a path to end
    // at "a".
    EXPECT_THROW(SaveStore::FileExists(std::string("a\0b", 3)), ArgumentOutOfRange);
}

TEST_F(SaveStoreTest, CreatesItsDirectoryOnTheFirstWrite) {
    SaveStore::SetDirectory(dir / "nested" / "lanternfall");
    // Reading must not create the directory; only the save below does, both levels of it.
    EXPECT_EQ(SaveStore::LoadInt32("k", "X.bytes", 4), 4);
    EXPECT_FALSE(fs::exists(dir / "nested"));
    SaveStore::SaveInt32("k", 1, "X.bytes");
    EXPECT_EQ(ReadText(dir / "nested/lanternfall/X.bytes").find("\"k\": {\"Int32\":1}") !=
                  std::string::npos,
              true);
}

namespace {

// Shares only "id" with SampleRecord and lists it second, so reading by position would fail. The
// initial values differ from those stored, which shows whether a member was filled.
struct NarrowRecord {
    std::int32_t id = -1;
    std::string extra = "initial";
    template <class R, class V>
    static void Properties(R& r, V& v) {
        v("extra", r.extra);
        v("id", r.id);
    }
};

// Has the name "id" in common with the stored list, but as a String where the file says Int32.
struct ClashingRecord {
    std::string id;
    template <class R, class V>
    static void Properties(R& r, V& v) {
        v("id", r.id);
    }
};

}  // namespace

TEST_F(SaveStoreTest, ListRecordsAreMatchedByPropertyName) {
    SaveStore::SaveList("l", std::vector<SampleRecord>{{4, 1, true, "a"}, {5, 2, false, "b"}},
                        "L.bytes");
    // The stored height, flag and name have no member here and are passed over.
    const auto narrow = SaveStore::LoadList<NarrowRecord>("l", "L.bytes", std::nullopt);
    ASSERT_EQ(narrow->size(), 2u);
    EXPECT_EQ((*narrow)[1].id, 5);
    EXPECT_EQ((*narrow)[1].extra, "initial");  // not stored: the record's initial value
    // A property of the same name but another type is an error; it is not left at its initial
    // value.
    EXPECT_THROW(SaveStore::LoadList<ClashingRecord>("l", "L.bytes", std::nullopt), DataError);
}

// Files already on players' devices fix the layout: IV, then AES-256-CBC under
// PBKDF2-HMAC-SHA256(password, salt = IV, 10,000 iterations, 32 bytes).
TEST(LegacySaveCipher, ReadsTheDocumentedLayout) {
    const Bytes iv = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Bytes plain = ToBytes(R"({"format": "lanternfall-save", "version": 1, "values": {}})");
    Bytes stored = iv;
    // Built from the primitives and not with LegacySaveCipher::Encrypt: if both halves of the
    // cipher changed together, they would still agree with each other but no longer with existing
    // files.
    const Bytes ciphertext =
        AesCbc::Encrypt(Pbkdf2::HmacSha256("sixteen-chars-pw", iv, 10000, 32), iv, plain);
    stored.insert(stored.end(), ciphertext.begin(), ciphertext.end());
    EXPECT_EQ(LegacySaveCipher::Decrypt(stored, "sixteen-chars-pw"), plain);
    const Bytes made = LegacySaveCipher::Encrypt(plain, "sixteen-chars-pw");
    // The other direction: the first 16 bytes made serve as salt and as IV, and what follows must
    // decrypt with the primitives alone.
    EXPECT_EQ(
        AesCbc::Decrypt(Pbkdf2::HmacSha256("sixteen-chars-pw", ByteView(made).first(16), 10000, 32),
                        ByteView(made).first(16), ByteView(made).subspan(16)),
        plain);
}

TEST_F(SaveStoreTest, ReadsComeFromTheCopyThatWritesKeepTrue) {
    SaveStore::SaveInt32("ChatID", 1, "M.bytes");
    SaveStore::SaveInt32("Other", 2, "Scratch.bytes");
    // A valid save without ChatID, so a store that read the file again would give -1 below and not
    // 1.
    const Bytes outside = SaveStore::LoadRawBytes("Scratch.bytes");
    // A change behind the store's back is not seen until the next run...
    std::ofstream(dir / "M.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(outside.data()),
               static_cast<std::streamsize>(outside.size()));
    EXPECT_EQ(SaveStore::LoadInt32("ChatID", "M.bytes", -1), 1);
    // ...and the next write through the store puts its own copy back whole.
    SaveStore::SaveInt32("RouteId", 3, "M.bytes");
    SaveStore::ForgetCacheForTests();
    // "Other" is gone: the write did not merge with what was on disk.
    EXPECT_EQ(SaveStore::GetKeys("M.bytes"), (std::vector<std::string>{"ChatID", "RouteId"}));
}

// A delete or a set-aside is only kept once the directory is flushed; when the flush fails the
// change may vanish at a power loss, so the caller hears of it as of any failed save.
TEST_F(SaveStoreTest, AFailedDirectoryFlushAfterADeleteOrASetAsideIsReported) {
    SaveStore::SaveInt32("k", 1, "Deleted.bytes");
    WriteText(dir / "Damaged.bytes", "not a save");
    // Every fsync in the child fails, whatever the descriptor. The child collects its complaints
    // in a string, and an empty one means that all went as expected.
    const std::string report =
        Platform::Testing::InChildWhere({{SYS_fsync, EIO, std::nullopt}}, [] {
            std::string found;
            try {
                SaveStore::DeleteFile("Deleted.bytes");
                found += "the delete was not reported; ";
            } catch (const FileError&) {
            }
            try {
                SaveStore::SetAside("Damaged.bytes");
                found += "the set-aside was not reported; ";
            } catch (const FileError&) {
            }
            // The changes themselves were made, and the store's copies say so.
            if (SaveStore::FileExists("Deleted.bytes") ||
                SaveStore::LoadInt32("k", "Deleted.bytes", -1) != -1) {
                found += "the deleted file is still there; ";
            }
            // GetKeys would throw a format error if the damaged file were still read under its old
            // name.
            if (SaveStore::FileExists("Damaged.bytes") ||
                !SaveStore::GetKeys("Damaged.bytes").empty())
                found += "the damaged file is still there; ";
            return found;
        });
    EXPECT_EQ(report, "");
    // The child's memory is its own but the directory is shared, so the parent can check the
    // deletion on disk.
    EXPECT_FALSE(fs::exists(dir / "Deleted.bytes"));
}

TEST_F(SaveStoreTest, AFileThatCannotBeSetAsideIsKeptInMemoryOnly) {
    WriteText(dir / "Damaged.bytes", "damaged");
    SaveStore::SaveInt32("k", 1, "Source.bytes");
    const std::string report =
        Platform::Testing::InChildWhere(Platform::Testing::RenamesRefused(EPERM), [] {
            std::string found;
            try {
                SaveStore::SetAside("Damaged.bytes");
                found += "the refusal was not reported; ";
            } catch (const FileError& error) {
                // The caller can only tell the player which file is concerned if the message names
                // it.
                if (std::string(error.what()).find("Damaged.bytes") == std::string::npos)
                    found += "the report does not name the file; ";
            }
            // The damaged bytes must stay where they are, so from here on the store keeps this
            // name's values in memory, starting empty, and writes none of them out.
            if (!SaveStore::IsInMemoryOnly("Damaged.bytes")) found += "not in memory only; ";
            if (!SaveStore::GetKeys("Damaged.bytes").empty()) found += "not empty; ";
            // Not one of these may reach the disk, where renames fail.
            SaveStore::SaveInt32("a", 2, "Damaged.bytes");
            SaveStore::DeleteKey("a", "Damaged.bytes");
            // Source.bytes is read from disk as usual; only the damaged name is kept off it.
            SaveStore::SaveRawBytes("Damaged.bytes", SaveStore::LoadRawBytes("Source.bytes"));
            if (SaveStore::LoadInt32("k", "Damaged.bytes", 0) != 1) found += "raw bytes lost; ";
            // This drops the values in memory; the file of that name stays, as the parent checks
            // afterwards.
            SaveStore::DeleteFile("Damaged.bytes");
            if (SaveStore::LoadInt32("k", "Damaged.bytes", 0) != 0) found += "not deleted; ";
            return found;
        });
    EXPECT_EQ(report, "");
    EXPECT_EQ(ReadText(dir / "Damaged.bytes"), "damaged");
    EXPECT_FALSE(SaveStore::IsInMemoryOnly("Damaged.bytes"));  // the child's run only
}

// The parser takes dozens of bytes of memory per byte of text and a level per bracket, so what
// no save can be (larger than any save, deeper than the format) is refused before parsing.
TEST_F(SaveStoreTest, FilesLargerOrDeeperThanAnySaveAreRefusedBeforeParsing) {
    const std::string head =
        R"({"format": "lanternfall-save", "version": 1, "values": {"a": {"String": ")";
    const std::string tail = "\"}}}";
    // The number of letters that brings the whole file, frame included, to exactly MaxFileSize.
    const std::size_t room = SaveDocument::MaxFileSize - head.size() - tail.size();
    WriteText(dir / "Big.bytes", head + std::string(room, 'x') + tail);
    EXPECT_EQ(SaveStore::GetKeys("Big.bytes"), std::vector<std::string>{"a"});  // at the limit
    WriteText(dir / "Big.bytes", head + std::string(room + 1, 'x') + tail);
    SaveStore::ForgetCacheForTests();
    EXPECT_THROW(SaveStore::GetKeys("Big.bytes"), SaveFormatError);
    EXPECT_THROW(SaveStore::LoadRawBytes("Big.bytes"), SaveFormatError);  // not even read
    // Parsing applies the limit itself, so bytes that did not come through a file read are refused
    // too.
    EXPECT_THROW(SaveDocument::Parse(View(head + std::string(room + 1, 'x') + tail), "Big.bytes"),
                 SaveFormatError);

    // Brackets in a member the format does not use, at the deepest a save may go and beyond.
    const auto nested = [](int levels) {
        return R"({"format": "lanternfall-save", "version": 1, "values": {}, "notes": )" +
               std::string(static_cast<std::size_t>(levels), '[') +
               std::string(static_cast<std::size_t>(levels), ']') + "}";
    };
    // The root object is a level of its own, so MaxDepth - 1 brackets reach exactly MaxDepth, and
    // one more goes over.
    WriteText(dir / "Deep.bytes", nested(SaveDocument::MaxDepth - 1));
    EXPECT_TRUE(SaveStore::GetKeys("Deep.bytes").empty());
    WriteText(dir / "Deep.bytes", nested(SaveDocument::MaxDepth));
    SaveStore::ForgetCacheForTests();
    EXPECT_THROW(SaveStore::GetKeys("Deep.bytes"), SaveFormatError);
}

TEST(JsonLimits, CountsBracketsOutsideStringsOnly) {
    // The limit is 2 throughout. What counts is how many brackets are open at once: "[[], [], {},
    // []]" opens five but never more than two together. In the text with "[[[[ \\", the two
    // backslashes are one escaped backslash, so the quote after them ends the string and the
    // brackets that follow count. In the next one the quote is escaped, and its brackets stay
    // inside the string.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"[[1]]", true},
        {"[[[1]]]", false},
        {"{\"a\": [{}]}", false},
        {"[[], [], {}, []]", true},
        {R"(["[[[[", "{{{{"])", true},
        {R"(["a \"[[[[ \\", [[]]])", false},  // the string ends at the unescaped quote
        {R"(["\\\"[[[", 1])", true},
        {"]]]][[", true},  // not JSON; the parser refuses it
    };
    for (const auto& [text, within] : cases) {
        EXPECT_EQ(JsonLimits::NestingWithin(View(text), 2), within) << text;
    }
}

TEST_F(SaveStoreTest, ABatchWritesWhatItsCallsOneByOneWouldInOneWrite) {
    const std::vector<SampleRecord> records = {{7, 1.5f, true, "a"}};
    // The same calls are made on two targets with the same method names; they take the file as an
    // argument, although only one target uses it.
    const auto changes = [&](auto& target, std::string_view file) {
        target.SaveInt32("ChatID", 3, file);
        target.SaveSingle("height", 0.7f, file);
        target.SaveBoolean("flag", true, file);
        target.SaveString("text", "t", file);
        target.SaveList("list", records, file);
        target.SaveNull("none", file);
        target.SaveInt32("ChatID", 4, file);  // a key given twice keeps its first place
        // Deletes a key set earlier in the same batch, so the batch has to keep the order of its
        // calls.
        target.DeleteKey("text", file);
        target.DeleteKey("absent", file);
    };
    // Passes each call straight to the store, so the file is written as the calls go along.
    struct OneByOne {
        void SaveInt32(std::string_view k, std::int32_t v, std::string_view f) {
            SaveStore::SaveInt32(k, v, f);
        }
        void SaveSingle(std::string_view k, float v, std::string_view f) {
            SaveStore::SaveSingle(k, v, f);
        }
        void SaveBoolean(std::string_view k, bool v, std::string_view f) {
            SaveStore::SaveBoolean(k, v, f);
        }
        void SaveString(std::string_view k, std::string v, std::string_view f) {
            SaveStore::SaveString(k, std::move(v), f);
        }
        // Fixed to SampleRecord, because a class inside a function cannot have member templates.
        void SaveList(std::string_view k, const std::vector<SampleRecord>& v, std::string_view f) {
            SaveStore::SaveList(k, v, f);
        }
        void SaveNull(std::string_view k, std::string_view f) { SaveStore::SaveNull(k, f); }
        void DeleteKey(std::string_view k, std::string_view f) { SaveStore::DeleteKey(k, f); }
    } oneByOne;
    // Ignores the file argument, since a batch is bound to one file when it is made.
    struct Batched {
        SaveBatch batch{"Batched.bytes"};
        void SaveInt32(std::string_view k, std::int32_t v, std::string_view) {
            batch.SaveInt32(k, v);
        }
        void SaveSingle(std::string_view k, float v, std::string_view) { batch.SaveSingle(k, v); }
        void SaveBoolean(std::string_view k, bool v, std::string_view) { batch.SaveBoolean(k, v); }
        void SaveString(std::string_view k, std::string v, std::string_view) {
            batch.SaveString(k, std::move(v));
        }
        void SaveList(std::string_view k, const std::vector<SampleRecord>& v, std::string_view) {
            batch.SaveList(k, v);
        }
        void SaveNull(std::string_view k, std::string_view) { batch.SaveNull(k); }
        void DeleteKey(std::string_view k, std::string_view) { batch.DeleteKey(k); }
    } batched;
    SaveStore::SaveInt32("kept", 1, "OneByOne.bytes");
    // The batch was made before this file existed, yet "kept" must survive the commit, so the
    // changes are applied to what the file holds by then.
    SaveStore::SaveInt32("kept", 1, "Batched.bytes");
    changes(oneByOne, "OneByOne.bytes");
    changes(batched, "Batched.bytes");
    EXPECT_EQ(ReadText(dir / "Batched.bytes").find("\"none\""), std::string::npos);  // not yet
    batched.batch.Commit();
    // Equal to the byte, so the order of the keys must match too: ChatID stands where it was first
    // saved, with the value 4, and "text" is gone.
    EXPECT_EQ(ReadText(dir / "Batched.bytes"), ReadText(dir / "OneByOne.bytes"));

    // Only deletes of absent keys: nothing to write.
    const auto after = fs::last_write_time(dir / "Batched.bytes");
    SaveBatch nothing("Batched.bytes");
    nothing.DeleteKey("absent");
    nothing.Commit();
    EXPECT_EQ(fs::last_write_time(dir / "Batched.bytes"), after);
    // The same for a file that does not exist: a commit without effect must not create it.
    SaveBatch none("Missing.bytes");
    none.DeleteKey("absent");
    none.Commit();
    EXPECT_FALSE(SaveStore::FileExists("Missing.bytes"));
}

// The platform writes no program's name of its own: paths, settings and marks follow the
// identity the program gives.
TEST_F(SaveStoreTest, NamesAndMarksComeFromTheProgramsIdentity) {
    AppIdentity other;
    // The environment prefix comes from this name, in capitals and with the hyphen as an
    // underscore: OTHER_GAME_.
    other.name = "other-game";
    other.saveFormat = "other-save";
    other.legacySavePassword = "built-in";
    // The identity holds for the whole process, so it has to be put back below or later tests
    // would run as the other program. The checks in between are EXPECTs, which do not end the test
    // early.
    AppIdentity::Set(other);
    SaveStore::SaveInt32("k", 1, "X.bytes");
    EXPECT_EQ(ReadText(dir / "X.bytes").rfind(R"({"format": "other-save", "version": 1)", 0), 0u);
    EXPECT_EQ(StoreSettings::FileName(), "other-game.conf");
    EXPECT_EQ(StoreSettings::LegacySavePassword(), "built-in");
    setenv("OTHER_GAME_LEGACY_SAVE_PASSWORD", "from the environment", 1);
    EXPECT_EQ(StoreSettings::LegacySavePassword(), "from the environment");
    unsetenv("OTHER_GAME_LEGACY_SAVE_PASSWORD");
    EXPECT_EQ(DataDirectory::DefaultFor("/x", nullptr), fs::path("/x/other-game"));

    AppIdentity::Set(App::Identity());
    // Otherwise the copy kept from the save above could answer, and the mark in the file would not
    // be looked at.
    SaveStore::ForgetCacheForTests();
    EXPECT_THROW(SaveStore::GetKeys("X.bytes"), SaveFormatError);  // another program's file
}
