#pragma once
// Records stored in lists, as a set of named properties. A record type lists its properties
// in order with a static template
//     template <class R, class V> static void Properties(R& record, V& visit)
// calling visit("name", record.member) for each Int32, Single, Boolean or String member.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/storage/SaveDocument.h"

namespace Platform::SaveRecord {

using Json = SaveDocument::Json;

inline const char* TypeName(const std::int32_t&) {
    return "Int32";
}
inline const char* TypeName(const float&) {
    return "Single";
}
inline const char* TypeName(const bool&) {
    return "Boolean";
}
inline const char* TypeName(const std::string&) {
    return "String";
}

inline Json Content(std::int32_t value) {
    return value;
}
inline Json Content(float value) {
    return SaveDocument::SingleContent(value);
}
inline Json Content(bool value) {
    return value;
}
inline Json Content(const std::string& value) {
    return value;
}

// Values come from a validated file, so each already has its property's type.
inline void Assign(std::int32_t& member, const Json& v) {
    member = v.get<std::int32_t>();
}
inline void Assign(float& member, const Json& v) {
    member = SaveDocument::SingleFrom(v);
}
inline void Assign(bool& member, const Json& v) {
    member = v.get<bool>();
}
inline void Assign(std::string& member, const Json& v) {
    member = v.get<std::string>();
}

template <class T>
Json PropertiesOf() {
    Json properties = Json::object();
    const T record{};
    auto visit = [&properties](const char* name, const auto& member) {
        properties[name] = TypeName(member);
    };
    T::Properties(record, visit);
    return properties;
}

template <class T>
Json Row(const T& record) {
    Json row = Json::array();
    auto visit = [&row](const char*, const auto& member) { row.push_back(Content(member)); };
    T::Properties(record, visit);
    return row;
}

// The typed value of a list of records.
template <class T>
Json ListOf(const std::vector<T>& records) {
    Json rows = Json::array();
    rows.get_ref<Json::array_t&>().reserve(records.size());
    for (const T& record : records) rows.push_back(Row(record));
    return SaveDocument::MakeList(PropertiesOf<T>(), std::move(rows));
}

// For each property of T, its column in the stored list, or -1 when the list has none (the
// member then keeps its initial value). A column of another type is a DataError.
template <class T>
std::vector<int> ColumnsOf(const Json& properties, std::string_view what) {
    std::vector<int> columns;
    const T record{};
    auto visit = [&](const char* name, const auto& member) {
        int column = 0;
        for (auto it = properties.begin(); it != properties.end(); ++it, ++column) {
            if (it.key() != name) continue;
            if (it.value() != TypeName(member)) {
                throw DataError(std::string(what) + "." + name + " holds a " +
                                it.value().get<std::string>() + ", not a " + TypeName(member));
            }
            columns.push_back(column);
            return;
        }
        columns.push_back(-1);
    };
    T::Properties(record, visit);
    return columns;
}

template <class T>
T FromRow(const Json& row, const std::vector<int>& columns) {
    T record{};
    std::size_t k = 0;
    auto visit = [&](const char*, auto& member) {
        const int column = columns[k++];
        if (column >= 0) Assign(member, row[static_cast<std::size_t>(column)]);
    };
    T::Properties(record, visit);
    return record;
}

}  // namespace Platform::SaveRecord
