#pragma once
// A text broken into lines and the lines into runs, each run one font face, one size, one
// colour and one script, placed in the text's box. Positions are canvas units from the box's
// top-left corner.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace Platform {

struct TextRun {
    std::string text;  // UTF-8, normalised (NFC), without markup
    float x = 0.0f;    // left edge
    float y = 0.0f;    // top of the run's glyph box
    float width = 0.0f;
    float height = 0.0f;
    float baseline = 0.0f;  // y of the baseline
    float size = 0.0f;      // font size
    Color color = Color::White();
    std::string fontFile;  // the chain's file that draws the run, e.g. "NotoSansCJK-Bold.ttc"
    int faceIndex = 0;     // face within a collection
    std::string script;    // four-letter script tag given to the shaper, e.g. "Thai"
};

struct TextLine {
    std::string text;  // the line's characters, trailing spaces left out
    float x = 0.0f;    // left edge after alignment
    float y = 0.0f;    // top of the line
    float width = 0.0f;
    float height = 0.0f;
    float baseline = 0.0f;  // y of the baseline
    // The line ends inside a word that alone is wider than the box, which had to be cut
    // between its characters (a character wider than the box stands out of it instead).
    bool cutInsideWord = false;
    std::vector<TextRun> runs;
};

struct TextLayout {
    std::vector<TextLine> lines;  // empty for an empty text or a font that cannot be loaded
    float width = 0.0f;           // the widest line
    float height = 0.0f;          // from the first line's top to the last line's bottom
    float boxWidth = 0.0f;        // the box the lines were aligned in
    float boxHeight = 0.0f;
    Rect bounds;  // everything that is drawn, which may reach outside the box
};

}  // namespace Platform
