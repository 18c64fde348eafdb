#pragma once
// Records stored in lists, as a set of named properties. A record type lists its properties
// in order with a static template
//     template <class R, class V> static void Properties(R& record, V& visit)
// calling visit("name", record.member) for each Int32, Single, Boolean or String member.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/storage/SaveDocument.h"

namespace Platform::SaveRecord {

inline SaveDocument::Json Typed(std::int32_t value) {
    return SaveDocument::MakeInt32(value);
}
inline SaveDocument::Json Typed(float value) {
    return SaveDocument::MakeSingle(value);
}
inline SaveDocument::Json Typed(bool value) {
    return SaveDocument::MakeBoolean(value);
}
inline SaveDocument::Json Typed(const std::string& value) {
    return SaveDocument::MakeString(value);
}

inline void Assign(std::int32_t& member, const SaveDocument::Json& v, std::string_view what) {
    member = SaveDocument::ToInt32(v, what);
}
inline void Assign(float& member, const SaveDocument::Json& v, std::string_view what) {
    member = SaveDocument::ToSingle(v, what);
}
inline void Assign(bool& member, const SaveDocument::Json& v, std::string_view what) {
    member = SaveDocument::ToBoolean(v, what);
}
inline void Assign(std::string& member, const SaveDocument::Json& v, std::string_view what) {
    member = SaveDocument::ToString(v, what);
}

template <class T>
SaveDocument::Json ToJson(const T& record) {
    SaveDocument::Json object = SaveDocument::Json::object();
    auto visit = [&object](const char* name, const auto& member) { object[name] = Typed(member); };
    T::Properties(record, visit);
    return object;
}

// Properties missing from the stored record keep the record's initial values.
template <class T>
T FromJson(const SaveDocument::Json& object, std::string_view what) {
    T record{};
    auto visit = [&object, what](const char* name, auto& member) {
        const auto it = object.find(name);
        if (it != object.end()) Assign(member, *it, std::string(what) + "." + name);
    };
    T::Properties(record, visit);
    return record;
}

}  // namespace Platform::SaveRecord
