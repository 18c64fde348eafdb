/*
 * Turns the bytes of a save file into readable text. Describe parses them as the plain form first,
 * and decrypts and parses again only when that fails, so both routes end in the same Heading and
 * Body. Body prints a line per key and hands a list's rows to Records, while Scalar renders the
 * other values, list cells included.
 */
#include "SaveDump.h"

#include <algorithm>

#include "platform/crypto/CryptoError.h"
#include "platform/storage/LegacySaveCipher.h"
#include "platform/storage/SaveDocument.h"
#include "platform/storage/SaveFormatError.h"

namespace SaveDump {
namespace {

using Platform::SaveDocument;
using Json = SaveDocument::Json;

// A Single may be held as a string, which is printed without quotes, or as a number, which is read
// as a double first. Types other than Null are dumped with the replace handler, so invalid UTF-8
// becomes a replacement character instead of an exception.
std::string Scalar(const Json& typed) {
    const Json& content = SaveDocument::Content(typed);
    switch (SaveDocument::TypeOf(typed)) {
        case Platform::SaveValueType::Single: {
            if (content.is_string()) return content.get<std::string>();
            return Json(content.get<double>()).dump();
        }
        case Platform::SaveValueType::Null:
            return "null";
        default:
            return content.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    }
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string Records(const Json& list) {
    const Json& properties = list["properties"];
    std::string text;
    std::size_t index = 0;
    for (const Json& record : list["records"]) {
        text += "    [" + std::to_string(index++) + "]";
        std::size_t column = 0;
        // Cells are stored by position, so the column counter must advance in step with the
        // properties. Each cell is wrapped as a one-entry object, type to value, the shape Scalar
        // expects.
        for (auto it = properties.begin(); it != properties.end(); ++it, ++column) {
            const std::string type = it.value().get<std::string>();
            text += column == 0 ? " " : ", ";
            text += it.key() + ": " + type + " " + Scalar(Json{{type, record[column]}});
        }
        text += "\n";
    }
    return text;
}

std::string Body(const SaveDocument& document) {
    std::size_t width = 0;
    for (const std::string& key : document.Keys()) width = std::max(width, key.size());
    std::string text;
    for (const std::string& key : document.Keys()) {
        const Json& typed = *document.Find(key);
        const Platform::SaveValueType type = SaveDocument::TypeOf(typed);
        // Dumping the key adds two quotes, so width + 4 leaves two spaces after the longest plain
        // key: 5 letters become 7 characters, padded to 9.
        text += "  " + Padded(Json(key).dump(), width + 4) +
                Padded(std::string(Platform::SaveValueTypeName(type)), 8);
        if (type == Platform::SaveValueType::List) {
            const Json& list = SaveDocument::Content(typed);
            const std::size_t count = list["records"].size();
            text += std::to_string(count) + (count == 1 ? " record\n" : " records\n");
            text += Records(list);
        } else {
            text += Scalar(typed) + "\n";
        }
    }
    return text;
}

std::string Heading(std::string_view name, std::string_view form, const SaveDocument& document) {
    return std::string(name) + ": " + std::string(form) + ", " + std::to_string(document.Size()) +
           (document.Size() == 1 ? " key\n" : " keys\n");
}

}  // namespace

std::string Describe(std::string_view name, Platform::ByteView bytes,
                     std::string_view legacyPassword) {
    try {
        const SaveDocument document = SaveDocument::Parse(bytes, name);
        return Heading(name, "plain form", document) + Body(document);
    } catch (const Platform::SaveFormatError& plainError) {
        Platform::Bytes plain;
        try {
            plain = Platform::LegacySaveCipher::Decrypt(bytes, legacyPassword);
        } catch (const Platform::CryptoError&) {
            throw Platform::SaveFormatError(
                std::string(plainError.what()) +
                ", nor in the legacy encrypted form under the legacy save password");
        }
        // A parse error here goes straight to the caller, since a try block does not catch what
        // its own handler throws.
        const SaveDocument document = SaveDocument::Parse(plain, name);
        return Heading(name, "legacy encrypted form", document) + Body(document);
    }
}

}  // namespace SaveDump
