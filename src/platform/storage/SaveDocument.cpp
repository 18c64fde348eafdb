/*
 * Holds a save file as ordered key and value entries, and turns it to and from text. Parse checks
 * the raw bytes, then the JSON, then each value before any entry is made, so the readers further
 * down can take a value's shape for granted. A hash index maps each key to its place in the entry
 * vector, and Set and Erase must keep the two in step. Serialize joins the entries' texts,
 * formatting just those that have none yet.
 */
#include "platform/storage/SaveDocument.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Errors.h"
#include "platform/device/AppIdentity.h"
#include "platform/storage/JsonLimits.h"
#include "platform/storage/SaveFormatError.h"

namespace Platform {
namespace {

// Serialize writes this number and Parse accepts no other, so raising it makes files already on
// disk unreadable unless Parse learns to take the old one too.
constexpr int FormatVersion = 1;

// The mark of the program's save files, as they already carry it.
const std::string& FormatName() {
    return AppIdentity::Get().saveFormat;
}

// Compact, with non-ASCII characters left as UTF-8. Invalid UTF-8 in a string is written as the
// replacement character instead of throwing, so such a string reads back changed.
std::string Dump(const SaveDocument::Json& value) {
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// The unsigned case must come first, because is_number_integer() is also true for unsigned
// numbers: 18446744073709551615 would convert to -1 as an int64 and pass. The parser stores 12 as
// unsigned, while MakeInt32(12) stores it as signed, so both branches are needed. A number written
// as 12.0 is a float and fails.
bool IsInt32(const SaveDocument::Json& v) {
    if (v.is_number_unsigned()) {
        return v.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        return n >= std::numeric_limits<std::int32_t>::min() &&
               n <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

// JSON has no NaN or infinity; they are written as these texts.
bool IsSpecialSingle(const SaveDocument::Json& v) {
    if (!v.is_string()) return false;
    const auto& text = v.get_ref<const std::string&>();
    return text == "NaN" || text == "Infinity" || text == "-Infinity";
}

// Null and List are left out, so a list's records can hold neither nulls nor further lists. A new
// scalar type has to be added here, in IsTypedScalar and in TypeOf.
bool IsScalarTypeName(std::string_view type) {
    return type == "Int32" || type == "Single" || type == "Boolean" || type == "String";
}

bool IsTypedScalar(std::string_view type, const SaveDocument::Json& v) {
    if (type == "Int32") return IsInt32(v);
    // Whole numbers such as 3 are accepted too, since SingleFrom reads any number through double.
    if (type == "Single") return v.is_number() || IsSpecialSingle(v);
    if (type == "Boolean") return v.is_boolean();
    if (type == "String") return v.is_string();
    return false;
}

// A list: {"properties": {"id": "Int32", ...}, "records": [[1, ...], ...]}, every record
// holding one value per property, of the property's type, in the order of the properties.
bool IsList(const SaveDocument::Json& list) {
    if (!list.is_object() || list.size() != 2) return false;
    const auto properties = list.find("properties");
    const auto records = list.find("records");
    if (properties == list.end() || records == list.end() || !properties->is_object() ||
        !records->is_array()) {
        return false;
    }
    // ordered_json iterates members in file order, so types[i] describes the value at position i
    // of each record. A sorted JSON type would break this pairing.
    std::vector<std::string> types;
    for (const auto& type : *properties) {
        if (!type.is_string() || !IsScalarTypeName(type.get_ref<const std::string&>()))
            return false;
        types.push_back(type.get<std::string>());
    }
    for (const auto& record : *records) {
        // With two properties, a record of one or three values fails the whole list; this also
        // keeps record[i] below within bounds.
        if (!record.is_array() || record.size() != types.size()) return false;
        for (std::size_t i = 0; i < types.size(); ++i) {
            if (!IsTypedScalar(types[i], record[i])) return false;
        }
    }
    return true;
}

// The message reads like "Progress.bytes: Level holds a String, not a Int32", where `what` is the
// part before "holds".
[[noreturn]] void WrongType(const SaveDocument::Json& typed, std::string_view expected,
                            std::string_view what) {
    throw DataError(std::string(what) + " holds a " +
                    std::string(SaveValueTypeName(SaveDocument::TypeOf(typed))) + ", not a " +
                    std::string(expected));
}

}  // namespace

// Exactly one member is required because TypeOf and Content look at the first member alone. An
// unknown type name falls through to IsTypedScalar, which refuses it, as it does {"Int32":
// 5000000000} for its range.
bool SaveDocument::IsTypedValue(const Json& value, bool allowList) {
    if (!value.is_object() || value.size() != 1) return false;
    const std::string& type = value.begin().key();
    const SaveDocument::Json& content = value.begin().value();
    if (type == "Null") return content.is_null();
    if (type == "List") return allowList && IsList(content);
    return IsTypedScalar(type, content);
}

// Checks nothing: the value must be a non-empty object, and a name not listed here counts as Null.
// Parse and the Make functions supply values that fit.
SaveValueType SaveDocument::TypeOf(const Json& typed) {
    const std::string& type = typed.begin().key();
    if (type == "Int32") return SaveValueType::Int32;
    if (type == "Single") return SaveValueType::Single;
    if (type == "Boolean") return SaveValueType::Boolean;
    if (type == "String") return SaveValueType::String;
    if (type == "List") return SaveValueType::List;
    return SaveValueType::Null;
}

// The reference points into `typed` and lives no longer than it does.
const SaveDocument::Json& SaveDocument::Content(const Json& typed) {
    return typed.begin().value();
}

SaveDocument SaveDocument::Parse(ByteView bytes, std::string_view fileName) {
    const std::string name(fileName);
    if (bytes.size() > MaxFileSize) {
        throw SaveFormatError(name + " is not a save file (larger than " +
                              std::to_string(MaxFileSize) + " bytes)");
    }
    if (!JsonLimits::NestingWithin(bytes, MaxDepth)) {
        throw SaveFormatError(name + " is not a save file (nested more than " +
                              std::to_string(MaxDepth) + " levels deep)");
    }
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value,
    // which the next line turns into a SaveFormatError.
    Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded()) throw SaveFormatError(name + " is not a save file (not JSON)");
    // A root that is an array or a plain number gets end() here, and so fails as a missing format
    // mark.
    const auto format = root.is_object() ? root.find("format") : root.end();
    if (format == root.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != FormatName()) {
        throw SaveFormatError(name + " is not a save file (no save format mark)");
    }
    const auto version = root.find("version");
    if (version == root.end() || *version != FormatVersion) {
        throw SaveFormatError(name + " is in an unknown save format version");
    }
    const auto values = root.find("values");
    if (values == root.end() || !values->is_object()) {
        throw SaveFormatError(name + " is not a save file (no values)");
    }
    SaveDocument document;
    // One bad value rejects the whole file. The values are moved out of `root`, which is not used
    // afterwards.
    for (auto& [key, value] : values->items()) {
        if (!IsTypedValue(value, true)) {
            throw SaveFormatError(name + ": the value of \"" + key + "\" is not a typed value");
        }
        document.Set(key, std::move(value));
    }
    return document;
}

// Although const, this fills in missing entry texts, so calls on one document must not overlap
// between threads.
Bytes SaveDocument::Serialize() const {
    std::string text = "{\"format\": " + Dump(Json(FormatName())) +
                       ", \"version\": " + std::to_string(FormatVersion) + ", \"values\": {";
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        text += i == 0 ? "\n  " : ",\n  ";
        text += Dump(Json(_entries[i].key));
        text += ": ";
        // Empty can stand for "not made yet" because Format's result has at least its braces.
        if (_entries[i].text.empty()) _entries[i].text = Format(_entries[i].value);
        text += _entries[i].text;
    }
    // A document without entries ends as "values": {}} on a single line.
    text += _entries.empty() ? "}}\n" : "\n}}\n";
    return ToBytes(text);
}

// The pointer goes into the entry vector, so a later Set of a new key or an Erase can leave it
// dangling.
const SaveDocument::Json* SaveDocument::Find(std::string_view key) const {
    const auto it = _index.find(std::string(key));
    return it == _index.end() ? nullptr : &_entries[it->second].value;
}

// The current size is the position a new entry will take: with three entries, the fourth gets
// index 3. An existing key keeps its place in the file. The value is not validated here.
void SaveDocument::Set(const std::string& key, Json typedValue) {
    const auto [it, added] = _index.try_emplace(key, _entries.size());
    if (added) {
        _entries.push_back({key, std::move(typedValue), {}});
    } else {
        _entries[it->second].value = std::move(typedValue);
        _entries[it->second].text.clear();  // made again when the file is next written
    }
}

// Marks first and compacts once, so the order of the remaining entries holds. A key given twice is
// counted once, since its index entry is gone by the second lookup.
std::size_t SaveDocument::Erase(const std::vector<std::string>& keys) {
    std::vector<bool> erased(_entries.size(), false);
    std::size_t count = 0;
    for (const std::string& key : keys) {
        const auto it = _index.find(key);
        if (it == _index.end()) continue;
        erased[it->second] = true;
        _index.erase(it);
        ++count;
    }
    if (count == 0) return 0;
    std::vector<Entry> kept;
    kept.reserve(_entries.size() - count);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!erased[i]) kept.push_back(std::move(_entries[i]));
    }
    _entries = std::move(kept);
    // Entries after a removed one move down: erasing b from a, b, c takes c from 2 to 1, so the
    // index must be renumbered before the next lookup.
    for (std::size_t i = 0; i < _entries.size(); ++i) _index[_entries[i].key] = i;
    return count;
}

std::vector<std::string> SaveDocument::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const Entry& entry : _entries) keys.push_back(entry.key);
    return keys;
}

SaveDocument::Json SaveDocument::MakeInt32(std::int32_t value) {
    return Json{{"Int32", value}};
}

SaveDocument::Json SaveDocument::MakeSingle(float value) {
    return Json{{"Single", SingleContent(value)}};
}

SaveDocument::Json SaveDocument::SingleContent(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal text that reads back as this float, so 0.7f is written "0.7",
    // not 0.699999988079071.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    std::from_chars(buffer, written.ptr, shortest);
    // Reading the short text as a double and narrowing it must give the same float; if it does
    // not, the exact widened value is stored instead.
    if (static_cast<float>(shortest) != value) shortest = value;
    return shortest;
}

SaveDocument::Json SaveDocument::MakeBoolean(bool value) {
    return Json{{"Boolean", value}};
}

SaveDocument::Json SaveDocument::MakeString(std::string value) {
    return Json{{"String", std::move(value)}};
}

// A stored null is still an entry: Find returns a value for it, unlike for an absent key.
SaveDocument::Json SaveDocument::MakeNull() {
    return Json{{"Null", nullptr}};
}

// Takes both parts unchecked; the caller must give each record one value per property, or Parse
// will refuse the written file.
SaveDocument::Json SaveDocument::MakeList(Json properties, Json records) {
    Json list = Json::object();
    list["properties"] = std::move(properties);
    list["records"] = std::move(records);
    Json typed = Json::object();
    typed["List"] = std::move(list);
    return typed;
}

// get() does not check the range; IsInt32 did so when the file was parsed.
std::int32_t SaveDocument::ToInt32(const Json& typed, std::string_view what) {
    if (TypeOf(typed) != SaveValueType::Int32) WrongType(typed, "Int32", what);
    return Content(typed).get<std::int32_t>();
}

// No conversion between types: a value stored as Int32 is a DataError here, even though it is a
// number.
float SaveDocument::ToSingle(const Json& typed, std::string_view what) {
    if (TypeOf(typed) != SaveValueType::Single) WrongType(typed, "Single", what);
    return SingleFrom(Content(typed));
}

float SaveDocument::SingleFrom(const Json& content) {
    if (content.is_string()) {
        const auto& text = content.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        // Any text other than the two tested gives negative infinity, which relies on
        // IsSpecialSingle having let just three texts through.
        return text == "Infinity" ? std::numeric_limits<float>::infinity()
                                  : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(content.get<double>());
}

bool SaveDocument::ToBoolean(const Json& typed, std::string_view what) {
    if (TypeOf(typed) != SaveValueType::Boolean) WrongType(typed, "Boolean", what);
    return Content(typed).get<bool>();
}

std::string SaveDocument::ToString(const Json& typed, std::string_view what) {
    if (TypeOf(typed) != SaveValueType::String) WrongType(typed, "String", what);
    return Content(typed).get<std::string>();
}

const SaveDocument::Json* SaveDocument::ToList(const Json& typed, std::string_view what) {
    const SaveValueType type = TypeOf(typed);
    if (type == SaveValueType::Null) return nullptr;
    if (type != SaveValueType::List) WrongType(typed, "List", what);
    return &Content(typed);
}

// Both list members must exist, because looking up an absent key in a const JSON object is
// undefined behaviour; IsList and MakeList see to that.
std::string SaveDocument::Format(const Json& typed) {
    if (TypeOf(typed) != SaveValueType::List) return Dump(typed);
    const Json& list = Content(typed);
    std::string text =
        "{\"List\": {\"properties\": " + Dump(list["properties"]) + ", \"records\": [";
    bool first = true;
    for (const Json& record : list["records"]) {
        text += first ? "\n    " : ",\n    ";
        text += Dump(record);
        first = false;
    }
    // `first` is still true when there were no records, and the brackets then close on the same
    // line as "records": [].
    text += first ? "]}}" : "\n  ]}}";
    return text;
}

}  // namespace Platform
