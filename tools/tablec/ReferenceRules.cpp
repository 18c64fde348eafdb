/*
 * Holds the tables that say which fields, command slots and node texts refer to something, and
 * hands them out as read-only spans. Apart from finding a record's label, the code looks nothing
 * up; the reference checker walks the rows. Field rows are compile-time arrays, while slot and
 * node rows contain vectors and are built once, on the first call of their accessor. The spans
 * point at static storage, so callers may keep them and free nothing.
 */
#include "tablec/ReferenceRules.h"

#include <utility>

namespace TableCompiler {
namespace {

using Tag = TagManager::Table::Tag;
using Command = Tag::Command;
using Parameter = Tag::Parameter;
using NodeType = Tag::NodeType;

// Values go by position: record, field, target, role, optional, in. A row that needs an atlas or
// catalogue but no role of its own writes {} and false to reach the last place, as the Achievement
// imageCode row does.
constexpr FieldReference Fields[] = {
    {"Achievement", "num", Target::UiString, "title"},
    {"Achievement", "imageCode", Target::Picture, {}, false, "Images/Achievement"},
    {"Achievement", "informationCode", Target::UiString},
    {"Achievement",
     "exclusiveThumbnail",
     Target::Picture,
     {},
     false,
     "Images/Achievement_ExclusiveThumbnail"},
    {"Character", "nameCode", Target::UiString},
    {"Character", "profileImageCode", Target::SourceList, {}, false, "Images/Thumbnails"},
    {"Character",
     "wallpaperImageCode",
     Target::SourceList,
     {},
     false,
     "Images/CharacterWallpapers"},
    {"Character", "informationCode", Target::UiString},
    {"CharacterList", "num", Target::Record, "character", false, "Character"},
    {"End", "num", Target::UiString, "title"},
    {"End", "subtitleCode", Target::UiString},
    {"End", "imageCode", Target::Picture, {}, false, "Images/Ends"},
    {"End", "resetID", Target::ChatNode},
    {"History", "num", Target::UiString, "title"},
    {"History", "imageCode", Target::Picture, {}, false, "Images/History{spriteGroup}"},
    {"History", "informationCode", Target::UiString},
    {"Prologue", "num", Target::ChatNode, "chat id"},
    {"Prologue", "titleCode", Target::UiString},
    {"Prologue", "subtitleCode", Target::UiString},
    {"Prologue", "imageCode", Target::Picture, {}, false, "Images/Prologues"},
    {"Prologue", "bgm", Target::Sound, {}, true},
    {"Route", "checkpointCodes", Target::ChatNode, "checkpoint"},
    {"SourceList", "Image", Target::ResourceName},
    {"Timeline", "chapterId", Target::Chapter},
    {"Timeline", "id", Target::ChatNode},
    {"Timeline", "routeId", Target::Record, {}, false, "Route"},
    {"Timeline", "chapterCode", Target::UiString},
    {"Timeline", "titleCode", Target::UiString},
    {"Timeline", "sprite", Target::Picture, {}, true, "Images/Timelines"},
    {"ChatData", "thumbnail", Target::SourceList, "thumbnail", true, "Images/Thumbnails"},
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

// Shared by two rows of SlotReferences, so a new comparison is added once for both. Contains is
// left out because its value is a single number, not a pair.
const std::vector<Command> Comparisons = {Command::Is, Command::Bigger, Command::BiggerOrEqual,
                                          Command::Less, Command::LessOrEqual};

}  // namespace

std::span<const FieldReference> FieldReferences() {
    return Fields;
}

std::string_view RecordLabel(std::string_view record) {
    for (const auto& [name, label] : Labels) {
        if (name == record) return label;
    }
    // A name without a label comes back as it is, and the view then points at the caller's
    // characters and lives only as long as they do.
    return record;
}

std::span<const SlotReference> SlotReferences() {
    using enum ValuePart;
    // A row covers every pairing of its commands with its parameters: Set, Add and Sub with
    // Character make three. First suits 'CHARACTER,AMOUNT', so in '3,10' only 3 must be a record,
    // while Both asks it of each number. The first call copies Comparisons, so it must come after
    // this file's own statics are built.
    static const std::vector<SlotReference> slots = {
        {{Command::Unlock}, {Parameter::Character}, Whole, Target::Record, "Character"},
        {{Command::Unlock}, {Parameter::History}, Whole, Target::Record, "History"},
        {{Command::Unlock}, {Parameter::Achievement}, Whole, Target::Record, "Achievement"},
        {{Command::Contains}, {Parameter::Achievement}, Whole, Target::Record, "Achievement"},
        {{Command::Contains}, {Parameter::History}, Whole, Target::Record, "History"},
        {{Command::Contains}, {Parameter::Route}, Whole, Target::Record, "Route"},
        {{Command::Show},
         {Parameter::End, Parameter::Dream, Parameter::Death},
         Whole,
         Target::Record,
         "End"},
        {{Command::Set}, {Parameter::Route}, Whole, Target::Record, "Route"},
        {{Command::Set, Command::Add, Command::Sub},
         {Parameter::Character},
         First,
         Target::Record,
         "Character"},
        {Comparisons, {Parameter::Character}, First, Target::Record, "Character"},
        {Comparisons, {Parameter::CharToChar}, Both, Target::Record, "Character"},
        {{Command::Set},
         {Parameter::Background},
         Whole,
         Target::Picture,
         "Images/ChatViewBackgrounds"},
        {{Command::Play}, {Parameter::BGM, Parameter::EFM}, Whole, Target::Sound},
        {{Command::Transite},
         {Parameter::FadeIn, Parameter::FadeOut},
         Whole,
         Target::TransitionPreset},
    };
    return slots;
}

std::span<const NodeTextReference> NodeTextReferences() {
    // The kinds listed here are the ones IsResourceKind accepts, and the two lists have to agree,
    // or a kind's text would count as a name in one place and not in the other.
    static const std::vector<NodeTextReference> kinds = {
        {{NodeType::Image, NodeType::Artifact, NodeType::Image_ForcePopup},
         Target::Picture,
         "Images/Chapter{chapter}"},
        {{NodeType::Animation}, Target::Clip},
    };
    return kinds;
}

}  // namespace TableCompiler
