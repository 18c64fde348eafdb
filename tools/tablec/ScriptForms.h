#pragma once
// The forms of a chat script's words: which node kinds carry words, pictures or answers, which
// verbs are conditions, how a slot's value must look, where a comment starts on a line, and
// which words are numbers.
#include <cstdint>
#include <string>
#include <string_view>

namespace TableCompiler {

// Whether a node of this kind carries words (as opposed to a picture or clip name, or nothing).
bool IsTextKind(std::int32_t type);
bool IsResourceKind(std::int32_t type);
int AnswerCount(std::int32_t type);  // 0 for a node that is not a choice
bool IsCondition(std::int32_t command);

// The reason a slot's value cannot work with its command and parameter, or empty.
std::string CheckSlotValue(std::int32_t command, std::int32_t parameter, std::string_view value);

// A word written as a whole number that does not fit in 32 bits, and what to say about it.
bool IsTooLarge(std::string_view word);
std::string TooLargeMessage(std::string_view word);

// A node header starts with its id: a word that starts like a number.
bool IsHeaderWord(std::string_view word);

// A script line without the comment after its statement. Lines that carry chat text (a
// node's words after ':', an answer) keep every '#', which is part of what the chat shows; a
// picture or clip name after ':' is not text and may be followed by a comment.
std::string_view Statement(std::string_view line);

}  // namespace TableCompiler
