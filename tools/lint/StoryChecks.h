#pragma once
// The checks of a chapter's shape, of its checked chapters:
//   unreachable  a node that no way from where play enters the chapter leads to (warning)
//   link         a link into another chapter: the chat holds only its own chapter (error)
//   ending       a Show that hands over to an ending, dream or death screen, after which the
//                chat goes on behind it (warning)
//   value        a slot's value that the runner's parsers refuse: the run stops there
//                (error), or that makes the command do nothing (warning)
#include "lint/Report.h"
#include "lint/Story.h"

namespace StoryLint {

void CheckStoryShape(const Story& story, Report& report);
void CheckValues(const Story& story, Report& report);

}  // namespace StoryLint
