/*
 * Decides from single words and lines how a chat script is to be read, keeping no state between
 * calls. Kinds and commands arrive as plain integers and are cast to the TagManager enums, so a
 * number outside the listed cases gets the default answer. CheckSlotValue tests the form of a
 * value first and looks for a more exact reason only if that fails. Statement relies on
 * IsHeaderWord and IsTextKind to tell a '#' in chat text from one that starts a comment.
 */
#include "tablec/ScriptForms.h"

#include <algorithm>

#include "platform/core/AssetDirectory.h"
#include "tablec/Text.h"
#include "tables/TagManager.h"

namespace TableCompiler {
namespace {

using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;
using Command = Tag::Command;
using Parameter = Tag::Parameter;

// '3, 10' passes because each part is trimmed; '3' and '1,2,3' fail on the number of parts.
bool IsPair(std::string_view value) {
    const auto parts = Split(value, ',');
    return parts.size() == 2 && ParseInt32(Trim(parts[0])) && ParseInt32(Trim(parts[1]));
}

bool IsInteger(std::string_view value) {
    return ParseInt32(Trim(value)).has_value();
}

// Whether a word is written as a whole number (a sign, then digits), whatever its size.
bool IsWholeNumber(std::string_view word) {
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where a comment after a statement starts: a '#' after a space or tab.
std::size_t CommentStart(std::string_view line) {
    // Starting at 1 leaves a character before to look at, so a '#' in the first column is not
    // found here, nor is the one in 'door#2'.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '#' && (line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    }
    return std::string_view::npos;
}

// Whether a slot's value has the form its command and parameter read.
std::string CheckSlotForm(std::int32_t command, std::int32_t parameter, std::string_view value) {
    const auto c = static_cast<Command>(command);
    const auto p = static_cast<Parameter>(parameter);
    const std::string shown = "'" + std::string(value) + "'";
    switch (c) {
        case Command::Contains:
        case Command::Unlock:
        case Command::Show:
        case Command::Transite:
            return IsInteger(value) ? "" : "expected a number, not " + shown;
        case Command::Is:
        case Command::Bigger:
        case Command::BiggerOrEqual:
        case Command::Less:
        case Command::LessOrEqual:
            return IsPair(value) ? "" : "expected two numbers 'A,B', not " + shown;
        case Command::Set:
        case Command::Add:
        case Command::Sub:
            if (p == Parameter::Character)
                return IsPair(value) ? "" : "expected 'CHARACTER,AMOUNT', not " + shown;
            if (p == Parameter::Event) {
                return value.empty() || IsInteger(value)
                           ? ""
                           : "expected an event number or nothing, not " + shown;
            }
            if (c == Command::Set && p == Parameter::Route)
                return IsInteger(value) ? "" : "expected a route number, not " + shown;
            if (c == Command::Set && p == Parameter::Background) {
                return Platform::AssetDirectory::IsSafeName(value)
                           ? ""
                           : "expected a picture name, not " + shown;
            }
            // The remaining parameters of these verbs have no form of their own here and are
            // accepted with any value.
            return "";
        case Command::Play:
            if (p == Parameter::BGM || p == Parameter::EFM) {
                return Platform::AssetDirectory::IsSafeName(value)
                           ? ""
                           : "expected a sound name, not " + shown;
            }
            return "";
        default:
            return "";
    }
}

}  // namespace

// A new kind whose words appear in the chat must be listed here, or Statement would cut its text
// at the first '#' that follows a space.
bool IsTextKind(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::NormalDialog:
        case NodeType::Monolog:
        case NodeType::Select:
        case NodeType::SystemMessage:
        case NodeType::Stat:
        case NodeType::NomalDialog_Focused:
        case NodeType::SystemMessage2:
        case NodeType::Select3:
        case NodeType::Select4:
            return true;
        default:
            return false;
    }
}

bool IsResourceKind(std::int32_t type) {
    const auto kind = static_cast<NodeType>(type);
    return kind == NodeType::Animation || kind == NodeType::Image || kind == NodeType::Artifact ||
           kind == NodeType::Image_ForcePopup;
}

int AnswerCount(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::Select:
            return 2;
        case NodeType::Select3:
            return 3;
        case NodeType::Select4:
            return 4;
        default:
            return 0;
    }
}

bool IsCondition(std::int32_t command) {
    const auto c = static_cast<Command>(command);
    return c == Command::Contains || c == Command::Is || c == Command::Bigger ||
           c == Command::BiggerOrEqual || c == Command::Less || c == Command::LessOrEqual;
}

std::string CheckSlotValue(std::int32_t command, std::int32_t parameter, std::string_view value) {
    // For Set with Character, '3,99999999999' fails as a pair; the scan below then finds a second
    // part that is all digits yet does not parse, and its message replaces the one about the form.
    const std::string why = CheckSlotForm(command, parameter, value);
    if (why.empty()) return why;
    // A number the writer meant but that does not fit says so, rather than "not a number".
    for (std::string_view part : Split(value, ',')) {
        if (IsTooLarge(Trim(part))) return TooLargeMessage(Trim(part));
    }
    return why;
}

bool IsTooLarge(std::string_view word) {
    // A sign is allowed, so '-99999999999' is reported too. The word must be trimmed already,
    // since a space is not a digit.
    return IsWholeNumber(word) && !ParseInt32(word);
}

std::string TooLargeMessage(std::string_view word) {
    return "'" + std::string(word) + "' is too large for a 32-bit number";
}

bool IsHeaderWord(std::string_view word) {
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
    // Only the first character after the sign counts, so '12x' is a header word although
    // IsWholeNumber refuses it.
    return !word.empty() && word.front() >= '0' && word.front() <= '9';
}

std::string_view Statement(std::string_view line) {
    const std::size_t comment = CommentStart(line);
    if (comment == std::string_view::npos) return line;
    const std::size_t colon = line.find(':');
    // Without a colon, find gives npos, the largest value, so min stops at the comment and the
    // test colon < comment below fails.
    const auto words = Words(line.substr(0, std::min(colon, comment)));
    if (!words.empty() && words[0] == "answer") return line;
    // A colon after the '#' belongs to the comment and does not make the line a header with text.
    if (colon < comment && words.size() >= 2 && IsHeaderWord(words[0])) {
        const auto kind = Tag::Parse<NodeType>(Tag::NodeTypeNames, words[1]);
        // An unknown kind keeps its whole line, as its words might be chat text. An Image node
        // ending in ': door # old' goes on to be cut after 'door'.
        if (!kind || IsTextKind(static_cast<std::int32_t>(*kind))) return line;
    }
    return Trim(line.substr(0, comment));
}

}  // namespace TableCompiler
