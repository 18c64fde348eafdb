#pragma once
#include <string_view>

namespace Platform {

// The kinds of value a save file holds; the names are also the type tags of the file format.
enum class SaveValueType { Int32, Single, Boolean, String, List, Null };

constexpr std::string_view SaveValueTypeName(SaveValueType type) {
    switch (type) {
        case SaveValueType::Int32:
            return "Int32";
        case SaveValueType::Single:
            return "Single";
        case SaveValueType::Boolean:
            return "Boolean";
        case SaveValueType::String:
            return "String";
        case SaveValueType::List:
            return "List";
        case SaveValueType::Null:
            return "Null";
    }
    return "?";
}

}  // namespace Platform
