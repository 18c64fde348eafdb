// The condition test of a command slot. One slot holds either a condition or an action: every
// action tests true here, and every condition does nothing when it is executed.
#include <string>

#include "chat/ChatUIComponent.h"
#include "chat/ScriptValue.h"
#include "platform/core/Errors.h"
#include "state/DataManager.h"
#include "tables/TagManager.h"

namespace Corvane::UI {

namespace {

using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;
using Utility::DataManager;

std::int32_t ParseConditionInt(std::string_view text) {
    auto value = ScriptValue::ParseInt32(text);
    if (!value) throw Platform::DataError("Cannot parse the value to int");
    return *value;
}

bool Compare(Command command, std::int32_t a, std::int32_t b) {
    switch (command) {
        case Command::Is:
            return a == b;
        case Command::Bigger:
            return a > b;
        case Command::BiggerOrEqual:
            return a >= b;
        case Command::Less:
            return a < b;
        default:
            return a <= b;
    }
}

bool Contains(std::int32_t parameter, std::int32_t v) {
    switch (static_cast<Parameter>(parameter)) {
        case Parameter::Event:
            return DataManager::GetEventContains(v);
        case Parameter::Achievement:
            return DataManager::GetAchievementState(v);
        case Parameter::History:
            return DataManager::GetHistoryState(v);
        case Parameter::Route:
            return DataManager::GetRouteState(v);
        default:
            return true;
    }
}

bool Comparison(Command command, std::int32_t parameter, const std::string& value) {
    // The value is read before the parameter is looked at: a bad value is an error even where
    // the parameter would hold anyway.
    const auto parts = ScriptValue::SplitAtCommas(value);
    if (parts.size() != 2) throw Platform::DataError("The value is incomplete");
    const std::int32_t a = ParseConditionInt(parts[0]);
    const std::int32_t b = ParseConditionInt(parts[1]);
    switch (static_cast<Parameter>(parameter)) {
        case Parameter::Character:
            return Compare(command, DataManager::GetCharacterStat(a), b);
        case Parameter::CharToChar:
            return Compare(command, DataManager::GetCharacterStat(a),
                           DataManager::GetCharacterStat(b));
        default:
            return true;
    }
}

}  // namespace

bool ChatUIComponent::CheckCondition(std::int32_t command, std::int32_t parameter,
                                     const std::string& value) {
    switch (static_cast<Command>(command)) {
        case Command::Contains:
            return Contains(parameter, ParseConditionInt(value));
        case Command::Is:
        case Command::Bigger:
        case Command::BiggerOrEqual:
        case Command::Less:
        case Command::LessOrEqual:
            return Comparison(static_cast<Command>(command), parameter, value);
        default:
            return true;
    }
}

}  // namespace Corvane::UI
