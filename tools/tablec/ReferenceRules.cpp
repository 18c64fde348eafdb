#include "tablec/ReferenceRules.h"

#include <utility>

namespace TableCompiler {
namespace {

using Tag = TagManager::Table::Tag;
using Command = Tag::Command;
using Parameter = Tag::Parameter;

constexpr FieldReference Fields[] = {
    {"Achievement", "num", Target::UiString, "title"},
    {"Character", "nameCode", Target::UiString},
    {"Character", "profileImageCode", Target::SourceList},
    {"Character", "wallpaperImageCode", Target::SourceList},
    {"Character", "informationCode", Target::UiString},
    {"CharacterList", "num", Target::Character, "character"},
    {"End", "num", Target::UiString, "title"},
    {"End", "subtitleCode", Target::UiString},
    {"End", "resetID", Target::ChatNode},
    {"History", "num", Target::UiString, "title"},
    {"History", "informationCode", Target::UiString},
    {"Prologue", "num", Target::ChatNode, "chat id"},
    {"Prologue", "titleCode", Target::UiString},
    {"Prologue", "subtitleCode", Target::UiString},
    {"Route", "checkpointCodes", Target::ChatNode, "checkpoint"},
    {"Timeline", "id", Target::ChatNode},
    {"Timeline", "chapterCode", Target::UiString},
    {"Timeline", "titleCode", Target::UiString},
    {"ChatData", "thumbnail", Target::SourceList, "thumbnail", true},
    {"ChatData", "nameCode", Target::UiString, "speaker name", true},
    {"ChatData", "nextIndices", Target::ChatNode, "next", true},
};

constexpr std::pair<std::string_view, std::string_view> Labels[] = {
    {"Achievement", "achievement"},
    {"Character", "character"},
    {"CharacterList", "character row"},
    {"End", "ending"},
    {"History", "history"},
    {"Prologue", "prologue"},
    {"Route", "route"},
    {"SourceList", "source"},
    {"Timeline", "timeline cell"},
    {"ChatData", "node"},
};

}  // namespace

std::span<const FieldReference> FieldReferences() {
    return Fields;
}

std::string_view RecordLabel(std::string_view record) {
    for (const auto& [name, label] : Labels) {
        if (name == record) return label;
    }
    return record;
}

std::span<const SlotReference> SlotReferences() {
    static const std::vector<SlotReference> slots = {
        {{Command::Show},
         {Parameter::End, Parameter::Dream, Parameter::Death},
         ValuePart::Whole,
         Target::End},
    };
    return slots;
}

}  // namespace TableCompiler
