#pragma once
// One save file in memory and its plain form on disk: readable JSON text
//
//   {"format": "<program>-save", "version": 1, "values": {
//     "Level": {"Int32": 12},
//     "Players": {"List": {"properties": {"score": "Int32", "isActive": "Boolean"},
//     "records": [
//       [0, false],
//       [35, true]
//     ]}}
//   }}
//
// The format mark is the program's (AppIdentity). Every value is an object with one member
// whose name is its type. A list names the properties of its records and their types once;
// each record then holds one value per property, in that order, which keeps long lists small
// and quick to read. Each value's text is kept beside it once made, so writing a file after
// changing one key does not format the others again; a file just read makes its texts on its
// first write.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/storage/SaveValueType.h"

namespace Platform {

class SaveDocument {
public:
    using Json = nlohmann::ordered_json;

    // Far above what a game keeps in a save (a list of a hundred thousand records is a few
    // megabytes), and low enough that parsing stays within a phone's memory.
    static constexpr std::size_t MaxFileSize = 16 * 1024 * 1024;
    // Levels of arrays and objects: a list's records lie six deep.
    static constexpr int MaxDepth = 16;

    // Throws SaveFormatError when the bytes are not a save file in the plain form, and before
    // parsing when they are larger than MaxFileSize or nest deeper than MaxDepth; `fileName`
    // only names the file in the message.
    static SaveDocument Parse(ByteView bytes, std::string_view fileName);
    Bytes Serialize() const;

    bool Contains(std::string_view key) const { return _index.contains(std::string(key)); }
    // The typed value stored under `key`, or null when there is none.
    const Json* Find(std::string_view key) const;
    void Set(const std::string& key, Json typedValue);
    // Removes the keys that are present; returns how many were.
    std::size_t Erase(const std::vector<std::string>& keys);
    std::vector<std::string> Keys() const;
    std::size_t Size() const { return _entries.size(); }

    static Json MakeInt32(std::int32_t value);
    static Json MakeSingle(float value);
    static Json MakeBoolean(bool value);
    static Json MakeString(std::string value);
    static Json MakeNull();
    // `properties` maps each property name to its type name, in order; `records` holds one
    // array of values per record.
    static Json MakeList(Json properties, Json records);
    // The value stored for a Single (a number, or a text for NaN and the infinities).
    static Json SingleContent(float value);
    static float SingleFrom(const Json& content);

    static SaveValueType TypeOf(const Json& typedValue);
    static const Json& Content(const Json& typedValue);
    // Whether a JSON value is a well-formed typed value; lists only where `allowList`.
    static bool IsTypedValue(const Json& value, bool allowList);

    // Readers of a typed value; a value of another type is a DataError naming `what`.
    static std::int32_t ToInt32(const Json& typedValue, std::string_view what);
    static float ToSingle(const Json& typedValue, std::string_view what);
    static bool ToBoolean(const Json& typedValue, std::string_view what);
    static std::string ToString(const Json& typedValue, std::string_view what);
    // The {"properties", "records"} object of a list; a stored null gives nullptr.
    static const Json* ToList(const Json& typedValue, std::string_view what);

    // A value's text in the file; lists put one record on a line.
    static std::string Format(const Json& typedValue);

private:
    struct Entry {
        std::string key;
        Json value;
        mutable std::string text;  // empty until first needed
    };
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace Platform
