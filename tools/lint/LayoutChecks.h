#pragma once
// The checks of the story's words against the chat's layout, with the game's own cell
// templates, fonts and text layout, in every language checked:
//   layout   a node whose cell the layout lacks (a position without a variant), or a box that
//            cannot be measured (its font is missing) (error)
//   answers  a choice text whose answers are not as many as its cell's buttons (error)
//   fit      a text that does not fit its bubble, button or pop-over: a word wider than the
//            box, or more lines than the box may take (error)
#include "lint/ChatLayout.h"
#include "lint/Report.h"
#include "lint/Story.h"

namespace StoryLint {

void CheckLayout(const Story& story, ChatLayout& layout, Report& report);

}  // namespace StoryLint
