#pragma once
// The text-fit audit: does every text shown under a node fit its box as it is laid out now?
// Screens set most of their strings in code, in the player's language, so only a walk over
// the live tree sees a label that is too long for its button, title, tab or popup.
//
// A text is audited when it is active in the hierarchy, not empty and not faded out (its
// alpha times its parents' group alpha). It fits when, laid out with its font, size, wrap and
// line spacing at its box's width (less its own padding), no line is wider than that width,
// no word had to be cut between its characters, and the lines together are no taller than
// the box (less its padding). A text inside a scroll view may run on along the axes the view
// scrolls. A text on a sliced frame (a button, a pill) must also keep its ink a margin clear
// of the frame's rounded ends: the frame's border is its corner radius, and ink that reaches
// into the curve is cut by it.
//
// A text's own padding is its free value "padding" (Prefab.h): a number for every side,
// [x, y] for each side across and up, or [left, right, top, bottom].
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

namespace Platform {

class Node;

struct TextFitOverflow {
    enum class Kind {
        TooWide,            // a line is wider than the box
        WordCut,            // a word alone is wider than the box and was cut inside
        TooTall,            // the lines are taller than the box
        ReachesRoundedEnd,  // the ink comes closer than the margin to a frame's rounded end
    };
    Kind kind = Kind::TooWide;
    std::string path;  // Node::Path() of the text
    std::string text;
    // TooWide, WordCut, TooTall: the widest line and the lines' height, against the box less
    // its padding. ReachesRoundedEnd: the ink's width and height, against the narrowest
    // width the frame leaves clear (margin included) over the ink's rows and the frame's
    // height.
    Vec2 measured;
    Vec2 available;
};

struct TextFitOptions {
    // Canvas units the ink keeps clear of a frame's rounded ends.
    float endMargin = 12.0f;
    // What rounding may add to a measurement without making it an overflow.
    float tolerance = 0.5f;
};

// Every overflow of the texts under root (root included), in tree order; `audited`, when
// given, is set to how many texts were measured.
std::vector<TextFitOverflow> AuditTextFit(const Node& root, const TextFitOptions& options = {},
                                          std::size_t* audited = nullptr);

const char* TextFitKindName(TextFitOverflow::Kind kind);
// One line for a report: path, text, kind, measured and available size.
std::string DescribeOverflow(const TextFitOverflow& overflow);

}  // namespace Platform
