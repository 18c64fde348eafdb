// The condition test of a command slot: which commands and parameters test what, and the exact
// errors of a value that does not read.
#include <gtest/gtest.h>

#include "state/DataManager.h"
#include "support/ChatHarness.h"
#include "tables/TagManager.h"

namespace {

using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;
using Corvane::Utility::DataManager;

int C(Command c) {
    return static_cast<int>(c);
}
int P(Parameter p) {
    return static_cast<int>(p);
}

class ChatConditions : public ::testing::Test {
protected:
    bool Check(Command c, Parameter p, const std::string& value) {
        return harness.chat.CheckCondition(C(c), P(p), value);
    }
    // The answer itself is dropped, so a condition that holds and one that does not both give "no
    // error"; only a throw gives another text. An exception not derived from std::exception would
    // leave this function.
    std::string ErrorOf(Command c, Parameter p, const std::string& value) {
        try {
            harness.chat.CheckCondition(C(c), P(p), value);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }
    Platform::Testing::ChatHarness harness;
};

// Each pair asks, sets the state, then asks the same again. The false answer first shows that the
// later true comes from the stored state and not from a parameter that holds by default, so each
// id must still be unset when its pair begins.
TEST_F(ChatConditions, ContainsAsksTheStoryStateByParameter) {
    EXPECT_FALSE(Check(Command::Contains, Parameter::Event, "12"));
    DataManager::SetEventContains(12);
    // The blanks around the number must not matter: this has to find the same event 12 that was
    // set without them.
    EXPECT_TRUE(Check(Command::Contains, Parameter::Event, " 12 "));

    EXPECT_FALSE(Check(Command::Contains, Parameter::Achievement, "1000"));
    DataManager::SetAchievementState(1000, true);
    EXPECT_TRUE(Check(Command::Contains, Parameter::Achievement, "1000"));

    EXPECT_FALSE(Check(Command::Contains, Parameter::History, "3000"));
    DataManager::SetHistoryState(3000, true);
    EXPECT_TRUE(Check(Command::Contains, Parameter::History, "3000"));

    EXPECT_FALSE(Check(Command::Contains, Parameter::Route, "4001"));
    DataManager::SetRouteState(4001, true);
    EXPECT_TRUE(Check(Command::Contains, Parameter::Route, "4001"));

    // Any other parameter holds, once the value reads as a number.
    EXPECT_TRUE(Check(Command::Contains, Parameter::End, "5"));
    // A minus sign still reads as a number, so this holds like the 5 above although no state was
    // set for it.
    EXPECT_TRUE(Check(Command::Contains, Parameter::Prologue, "-1"));
}

TEST_F(ChatConditions, ComparisonsOfACharacterWithANumberOrAnotherCharacter) {
    DataManager::SetCharacterStat(2, 40);
    // This is character 4, which gives the CharToChar rows a third stat: 40 for character 2, 30
    // for 4 and 20 for 3.
    DataManager::SetCharacterStat(5 - 1, 30);
    DataManager::SetCharacterStat(3, 20);
    struct Case {
        Command command;
        Parameter parameter;
        const char* value;
        bool holds;
    };
    // The first number of a value is a character whose stat is the left side. With Character the
    // second is a plain number, so "2,39" asks 40 > 39. With CharToChar it is another character,
    // so "3,4" asks 20 <= 30. The rows on either side of equality tell the strict comparisons from
    // those that include it.
    const Case cases[] = {
        {Command::Is, Parameter::Character, "3,20", true},
        {Command::Is, Parameter::Character, "3,21", false},
        {Command::Bigger, Parameter::Character, "2,39", true},
        {Command::Bigger, Parameter::Character, "2,40", false},
        {Command::BiggerOrEqual, Parameter::Character, "2,40", true},
        {Command::Less, Parameter::Character, "3,20", false},
        {Command::Less, Parameter::Character, "3,21", true},
        {Command::LessOrEqual, Parameter::Character, "3,20", true},
        {Command::Bigger, Parameter::CharToChar, "2,4", true},
        {Command::Bigger, Parameter::CharToChar, "4,2", false},
        {Command::LessOrEqual, Parameter::CharToChar, "3,4", true},
        {Command::Is, Parameter::CharToChar, "2,2", true},
        // A parameter without a comparison holds.
        {Command::Is, Parameter::Event, "1,2", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.command, c.parameter, c.value), c.holds)
            << static_cast<int>(c.command) << " " << static_cast<int>(c.parameter) << " "
            << c.value;
    }
}

TEST_F(ChatConditions, ValuesThatDoNotReadRaiseTheirErrorWhateverTheParameter) {
    EXPECT_EQ(ErrorOf(Command::Contains, Parameter::History, "abc"),
              "Cannot parse the value to int");
    EXPECT_EQ(ErrorOf(Command::Contains, Parameter::End, ""), "Cannot parse the value to int");
    // A comparison takes exactly two parts: one part and three parts both count as incomplete.
    EXPECT_EQ(ErrorOf(Command::Is, Parameter::Character, "3"), "The value is incomplete");
    EXPECT_EQ(ErrorOf(Command::Less, Parameter::Character, "1,2,3"), "The value is incomplete");
    // Two parts are there, so the count passes and it is the second one, which is no number, that
    // raises the error.
    EXPECT_EQ(ErrorOf(Command::Bigger, Parameter::CharToChar, "2,x"),
              "Cannot parse the value to int");
    // Read before the parameter is looked at: a parameter that would hold still fails.
    EXPECT_EQ(ErrorOf(Command::Is, Parameter::Prologue, "3"), "The value is incomplete");
}

TEST_F(ChatConditions, EveryActionHoldsWithoutLookingAtItsValue) {
    // The same text would raise a parse error under Contains, so a plain true here shows that the
    // value is never read for these commands.
    for (Command action :
         {Command::None, Command::Unlock, Command::Show, Command::Set, Command::Play, Command::Stop,
          Command::Add, Command::Sub, Command::Transite, Command::SnapToTop}) {
        EXPECT_TRUE(Check(action, Parameter::Event, "not a number")) << static_cast<int>(action);
    }
}

}  // namespace
