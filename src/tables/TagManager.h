/*
 * Gives the numbers of the chat vocabulary C++ names, and turns them into text and back. The
 * enumerators run from 0 without gaps, and each name array lists the same members in the same
 * order, so a value doubles as an index: Parse finds a name's position and casts it to the
 * enumeration, while Name uses the number as the position. Everything is constexpr and holds no
 * state. A new member has to be added at the same place in its enumeration and its name array,
 * with the array size raised.
 */
#pragma once
// The chat script's vocabulary: node kinds, command verbs and their objects, stored as
// Int32 in the chat script and compared as such, plus the constants fixed in the program.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace TagManager {

class Table {
public:
    // Each enumeration counts on its own, so a bare number means nothing without its kind: 4 is
    // Select as a NodeType, Set as a Command and End as a Parameter.
    class Tag {
    public:
        // These numbers are stored in chat scripts, so renumbering or inserting a member in the
        // middle would change the meaning of scripts already compiled; new members go at the end.
        enum class NodeType : std::int32_t {
            Blank = 0,
            NormalDialog = 1,
            Monolog = 2,
            Animation = 3,
            Select = 4,
            SystemMessage = 5,
            Image = 6,
            Artifact = 7,
            Stat = 8,
            Image_ForcePopup = 9,
            Blank_Playsound = 10,
            NomalDialog_Focused = 11,
            SystemMessage2 = 12,
            Select3 = 13,
            Select4 = 14,
        };

        enum class Command : std::int32_t {
            None = 0,
            Contains = 1,
            Unlock = 2,
            Show = 3,
            Set = 4,
            Play = 5,
            Stop = 6,
            Add = 7,
            Sub = 8,
            Is = 9,
            Bigger = 10,
            BiggerOrEqual = 11,
            Less = 12,
            LessOrEqual = 13,
            Transite = 14,
            SnapToTop = 15,
        };

        enum class Parameter : std::int32_t {
            None = 0,
            Event = 1,
            Achievement = 2,
            History = 3,
            End = 4,
            Dream = 5,
            Death = 6,
            Route = 7,
            BGM = 8,
            EFM = 9,
            Character = 10,
            CharToChar = 11,
            Prologue = 12,
            Gid = 13,
            Nicholas = 14,
            Kirell = 15,
            Bullet = 16,
            Moneybundle = 17,
            Background = 18,
            FadeIn = 19,
            FadeOut = 20,
        };

        // Column types of the table definitions; nothing reads them at run time.
        enum class Type : std::int32_t {
            Bit = 0,
            TinyInt = 1,
            SmallInt = 2,
            Int = 3,
            BigInt = 4,
            Float = 5,
            Double = 6,
            Char50 = 7,
            Char100 = 8,
            Char150 = 9,
            VarChar50 = 10,
            VarChar100 = 11,
            VarChar150 = 12,
            StructStart = 13,
            StructEnd = 14,
        };

        // Member names indexed by value, for the content compiler and the dump tool.
        static constexpr std::array<std::string_view, 15> NodeTypeNames = {
            "Blank",          "NormalDialog",     "Monolog",         "Animation",
            "Select",         "SystemMessage",    "Image",           "Artifact",
            "Stat",           "Image_ForcePopup", "Blank_Playsound", "NomalDialog_Focused",
            "SystemMessage2", "Select3",          "Select4"};
        // The size is written out by hand. Too many names fail to compile, but too few leave empty
        // entries at the end, and Parse would then match an empty string to one of them.
        static constexpr std::array<std::string_view, 16> CommandNames = {
            "None", "Contains",    "Unlock",   "Show",     "Set",    "Play",
            "Stop", "Add",         "Sub",      "Is",       "Bigger", "BiggerOrEqual",
            "Less", "LessOrEqual", "Transite", "SnapToTop"};
        // Position must equal the enumerator's value: "Gid" stands at index 13 because
        // Parameter::Gid is 13. Swapping two names would still compile but would translate both
        // wrongly.
        static constexpr std::array<std::string_view, 21> ParameterNames = {
            "None",       "Event",  "Achievement", "History", "End",       "Dream",
            "Death",      "Route",  "BGM",         "EFM",     "Character", "CharToChar",
            "Prologue",   "Gid",    "Nicholas",    "Kirell",  "Bullet",    "Moneybundle",
            "Background", "FadeIn", "FadeOut"};

        // The member named `name`, if there is one.
        template <class E, std::size_t N>
        static constexpr std::optional<E> Parse(const std::array<std::string_view, N>& names,
                                                std::string_view name) {
            // The comparison is exact, including case: "Play" in CommandNames matches at i = 5 and
            // gives Command::Play, while "play" matches nothing. E is chosen by the caller and is
            // not tied to the array, so the two must be paired correctly.
            for (std::size_t i = 0; i < N; ++i) {
                if (names[i] == name) return static_cast<E>(i);
            }
            // An empty result keeps an unknown word distinct from the member with value 0, such as
            // None or Blank.
            return std::nullopt;
        }

        // The member name of `value`, or empty for a value outside the vocabulary.
        template <std::size_t N>
        static constexpr std::string_view Name(const std::array<std::string_view, N>& names,
                                               std::int32_t value) {
            // The sign is tested before the cast to an unsigned index. With CommandNames, 15 gives
            // "SnapToTop", while 16 and -1 give an empty view instead of reading outside the
            // array.
            return value >= 0 && static_cast<std::size_t>(value) < N
                       ? names[static_cast<std::size_t>(value)]
                       : std::string_view{};
        }
    };

    class PR {
    public:
        static constexpr float TableVersion = 0.557f;
        static constexpr std::int32_t StatMinimum = 0;
        static constexpr std::int32_t StatMaximum = 100;
        // Equals 1 * 10,000,000 + 100, which is the first node of chapter 1 by the formula the
        // table loader uses.
        static constexpr std::int32_t DefaultChatDataID = 10000100;
        static constexpr std::int32_t DefaultStat = 0;
        static constexpr std::int32_t DefaultRouteID = 4000;
    };
};

}  // namespace TagManager
