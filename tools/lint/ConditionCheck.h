#pragma once
// Follows every way through each checked chapter with what is known of the story state (see
// Facts), from where play enters it (see Roots), and reports:
//   condition  a condition that always holds, or never does, wherever the chat tests it
//              (warning: one of its links is never taken)
//   no-ending  a place where the chat can stop without an ending, a dream or a death having
//              been shown, leaving the player before a silent chat (error)
#include "lint/Report.h"
#include "lint/Story.h"

namespace StoryLint {

void CheckConditions(const Story& story, Report& report);

}  // namespace StoryLint
