#pragma once
// What the numbers and names in the sources refer to, written as data: which field of which
// record names a UI string, a chat node or a record of another catalogue, and which command
// slots name what. The reference checker walks the records' field lists against these
// tables, so a new reference is one line here rather than another hand-written check.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tables/TagManager.h"

namespace TableCompiler {

enum class Target {
    UiString,    // a string code of ui/strings.tsv
    ChatNode,    // a chat id of a chapter's script
    SourceList,  // a number of the SourceList catalogue
    Character,   // a number of the Character catalogue
    End,         // a number of the End catalogue
};

struct FieldReference {
    std::string_view record;  // the record class, as the tables name it
    std::string_view field;   // the field, as its field list names it
    Target target;
    std::string_view role = {};  // how messages name the field; the field name when empty
    bool zeroIsNone = false;     // 0 names nothing (no speaker, the end of the chat)
};

// Every field of every record that refers to something.
std::span<const FieldReference> FieldReferences();

// How messages name a record of a kind ("ending", so "ending 5001").
std::string_view RecordLabel(std::string_view record);

// A command slot's value that names something: the whole value (a number), or the first or
// both numbers of an "A,B" pair.
enum class ValuePart { Whole, First, Both };

struct SlotReference {
    std::vector<TagManager::Table::Tag::Command> commands;
    std::vector<TagManager::Table::Tag::Parameter> parameters;
    ValuePart part;
    Target target;
};

std::span<const SlotReference> SlotReferences();

}  // namespace TableCompiler
