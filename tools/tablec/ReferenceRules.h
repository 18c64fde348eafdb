#pragma once
// What the numbers and names in the sources refer to, written as data: which field of which
// record names a UI string, a chat node, a record of which catalogue or a picture of which
// atlas; which command slots and which node kinds name what. The reference checker walks the
// records' field lists against these tables, so a new reference is one line here rather than
// another hand-written check.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tables/TagManager.h"

namespace TableCompiler {

enum class Target {
    UiString,          // a string code of ui/strings.tsv
    ChatNode,          // a chat id of a chapter's script
    Chapter,           // a chapter number, 1 to 7
    Record,            // a record number of the catalogue `in` names
    SourceList,        // a SourceList number; its picture must be in the atlas `in` names
    TransitionPreset,  // an index into Layout/TransitionPresets.json
    Picture,           // a picture name in the atlas `in` names
    Sound,             // a sound name under Sounds/
    Clip,              // an animation clip name under Animations/
    ResourceName,      // a name that stays inside the assets, found through whoever uses it
};

// `in` says where a reference is looked for: the catalogue of a record ("Route"), the atlas of
// a picture ("Images/Ends"). An atlas may take a number from the record:
// "Images/History{spriteGroup}" is the atlas of the record's sprite group, and a chat node's
// "Images/Chapter{chapter}" that of its chapter.
struct FieldReference {
    std::string_view record;  // the record class, as the tables name it
    std::string_view field;   // the field, as its field list names it
    Target target;
    std::string_view role = {};  // how messages name the field; the field name when empty
    bool optional = false;       // 0 or an empty name names nothing (no speaker, end of chat)
    std::string_view in = {};
};

// Every field of every record that refers to something.
std::span<const FieldReference> FieldReferences();

// How messages name a record of a kind ("ending", so "ending 5001").
std::string_view RecordLabel(std::string_view record);

// A command slot's value that names something: the whole value (a number or a name), or the
// first or both numbers of an "A,B" pair.
enum class ValuePart { Whole, First, Both };

struct SlotReference {
    std::vector<TagManager::Table::Tag::Command> commands;
    std::vector<TagManager::Table::Tag::Parameter> parameters;
    ValuePart part;
    Target target;
    std::string_view in = {};
};

std::span<const SlotReference> SlotReferences();

// A node whose text is a resource name rather than words.
struct NodeTextReference {
    std::vector<TagManager::Table::Tag::NodeType> kinds;
    Target target;
    std::string_view in = {};
};

std::span<const NodeTextReference> NodeTextReferences();

}  // namespace TableCompiler
