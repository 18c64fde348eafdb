// libFuzzer target: any bytes, read as a save file in the plain form the way the store reads
// one, then every value read back the way the game reads it, lists as records included, and
// the file written again. A SaveFormatError is the answer to bad bytes and a DataError to a
// value asked for as another type; a crash, a sanitizer report, another exception, or a file
// that reads but whose rewrite does not read back the same is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/Identity.h"
#include "platform/core/Bytes.h"
#include "platform/core/Errors.h"
#include "platform/storage/SaveDocument.h"
#include "platform/storage/SaveFormatError.h"
#include "platform/storage/SaveRecord.h"

namespace {

using Platform::SaveDocument;
using Platform::SaveValueType;
using Json = SaveDocument::Json;

// A record of one property of each type, under names the game's lists use.
struct Row {
    std::int32_t id = 0;
    float stat = 0;
    bool isUnlocked = false;
    std::string text;

    template <class R, class V>
    static void Properties(R& r, V& v) {
        v("id", r.id);
        v("stat", r.stat);
        v("isUnlocked", r.isUnlocked);
        v("text", r.text);
    }
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "save fuzz: %s\n", what.c_str());
    std::abort();
}

void ReadRecords(const Json& typed, const std::string& key) {
    const Json* list = SaveDocument::ToList(typed, key);
    if (list == nullptr) return;
    try {
        const auto columns = Platform::SaveRecord::ColumnsOf<Row>((*list)["properties"], key);
        for (const Json& row : (*list)["records"])
            (void)Platform::SaveRecord::FromRow<Row>(row, columns);
    } catch (const Platform::DataError&) {
        // a property of another type than the record's
    }
}

void ReadAs(SaveValueType type, const Json& typed, const std::string& key) {
    switch (type) {
        case SaveValueType::Int32:
            (void)SaveDocument::ToInt32(typed, key);
            break;
        case SaveValueType::Single:
            (void)SaveDocument::ToSingle(typed, key);
            break;
        case SaveValueType::Boolean:
            (void)SaveDocument::ToBoolean(typed, key);
            break;
        case SaveValueType::String:
            (void)SaveDocument::ToString(typed, key);
            break;
        case SaveValueType::List:
        case SaveValueType::Null:
            ReadRecords(typed, key);
            break;
    }
}

void ReadEveryValue(const SaveDocument& document) {
    constexpr SaveValueType types[] = {SaveValueType::Int32, SaveValueType::Single,
                                       SaveValueType::Boolean, SaveValueType::String,
                                       SaveValueType::List};
    for (const std::string& key : document.Keys()) {
        const Json* typed = document.Find(key);
        if (typed == nullptr) Fail("key \"" + key + "\" is listed but not found");
        const SaveValueType stored = SaveDocument::TypeOf(*typed);
        for (SaveValueType asked : types) {
            try {
                ReadAs(asked, *typed, key);
            } catch (const Platform::DataError&) {
                if (asked == stored) Fail("\"" + key + "\" does not read as its own type");
            }
        }
        (void)SaveDocument::Format(*typed);
    }
}

void CheckRewriteReadsBack(const SaveDocument& document) {
    const Platform::Bytes written = document.Serialize();
    try {
        const SaveDocument again = SaveDocument::Parse(written, "rewritten");
        if (again.Keys() != document.Keys()) Fail("the rewritten file has other keys");
        if (again.Serialize() != written) Fail("writing the rewritten file changes it");
    } catch (const Platform::SaveFormatError& error) {
        Fail(std::string("the rewritten file does not read: ") + error.what() + "\n" +
             Platform::ToText(written));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<SaveDocument> document;
    try {
        document = SaveDocument::Parse(Platform::ByteView(data, size), "fuzz.bytes");
    } catch (const Platform::SaveFormatError&) {
        return 0;
    }
    ReadEveryValue(*document);
    CheckRewriteReadsBack(*document);
    return 0;
}

// The game's own file marks, so the dictionary's "lanternfall-save" is a header that reads.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::AppIdentity::Set(App::Identity());
    return 0;
}
