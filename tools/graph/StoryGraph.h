#pragma once
// The story graph of one chapter as Graphviz DOT: a box per node, coloured by its kind and
// labelled with its words; an edge per way the chat can leave it (answers, conditions and the
// commands that run on the way written on it); deaths, dreams and endings marked, with a
// dotted line to where play resumes; a stop drawn as an edge to "end". With the coverage of
// explorer runs, what they reached is drawn solid and the rest dashed.
#include <string>

#include "story/Coverage.h"
#include "tablec/Sources.h"

namespace StoryGraph {

// `coverage` may be null: then everything is drawn solid. The text depends only on the
// sources and the coverage.
std::string ChapterDot(const TableCompiler::Sources& sources, int chapter,
                       const StoryTools::Coverage* coverage);

}  // namespace StoryGraph
