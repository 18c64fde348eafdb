/*
 * Looks through a node tree for texts that do not fit their boxes. AuditTextFit resolves the
 * layout first, since the sizes read afterwards depend on it, then Walk visits the active nodes
 * and AuditText compares each visible text's laid-out size with its box less padding. A text that
 * passes and sits on a rounded frame is also rendered, and its ink is compared row by row with the
 * frame's curved outline. Findings collect in one list in tree order, and DescribeOverflow turns
 * one into a line of text.
 */
#include "platform/ui/TextFit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/text/TextSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace Platform {

namespace {

// Alpha (of 255) from which a rendered pixel counts as ink: the faintest edge of
// antialiasing is not.
constexpr std::uint8_t InkAlpha = 64;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// One number pads all four sides; [20, 5] means 20 left and right, 5 top and bottom; four numbers
// are left, right, top, bottom. An entry that is not a number makes the JSON library throw.
Padding PaddingOf(const Node& node) {
    const NodeValues& values = ValuesOf(node);
    if (!values.Has("padding")) return {};
    const nlohmann::json& raw = values.Raw().at("padding");
    auto at = [&](std::size_t i) { return raw.at(i).get<float>(); };
    if (raw.is_number()) {
        const float all = raw.get<float>();
        return {all, all, all, all};
    }
    if (raw.is_array() && raw.size() == 2) return {at(0), at(0), at(1), at(1)};
    if (raw.is_array() && raw.size() == 4) return {at(0), at(1), at(2), at(3)};
    // Another form is the prefab's error: NodeValues names the prefab, the node and the key.
    values.Get<Vec2>("padding");
    return {};
}

// Multiplies the text's alpha by the group alpha of its own node and of each ancestor, so a single
// zero on the way up is enough to hide it.
bool Faded(const Text& text) {
    float alpha = text.Alpha();
    for (const Node* n = &text; n && alpha > 0; n = n->Parent()) alpha *= n->GroupAlpha();
    return alpha <= 0;
}

// The axes along which a scroll view above the text lets it run on (x, y).
std::pair<bool, bool> ScrollingAxes(const Text& text) {
    // Nested views add up: a horizontal one inside a vertical one frees both axes.
    bool x = false, y = false;
    for (const Node* n = text.Parent(); n; n = n->Parent()) {
        if (const auto* view = dynamic_cast<const ScrollView*>(n)) {
            x = x || view->Horizontal();
            y = y || view->Vertical();
        }
    }
    return {x, y};
}

// The frame the text sits on: its nearest image above it, when that is sliced with rounded
// (bordered) sides.
const Image* FrameOf(const Text& text) {
    // The nearest image decides alone: a plain image between the text and a rounded frame ends the
    // search with null. Top and bottom borders without side borders do not count, as the outline
    // would then have no inset from the sides.
    for (const Node* n = text.Parent(); n; n = n->Parent()) {
        if (const auto* image = dynamic_cast<const Image*>(n)) {
            if (image->ImageType() != Image::Type::Sliced || !image->Sprite()) return nullptr;
            const Image::Insets& border = image->Border();
            if (border.left <= 0 && border.right <= 0) return nullptr;
            return image;
        }
    }
    return nullptr;
}

// The ink of one pixel row of a rendered text, in canvas space.
struct InkRow {
    float y = 0;  // the row's centre, tree space (y up)
    float left = 0;
    float right = 0;
};

// Renders the text at its box size and notes the first and last inked pixel of each row, converted
// to canvas space. Rows without ink are left out, so an empty result means nothing was drawn. The
// colour is replaced because only the alpha is read.
std::vector<InkRow> InkRows(const Text& text) {
    TextStyle style = text.Style();
    style.color = Color::White();
    const Rect box = text.LocalRect();
    const RenderedText rendered = text.System().Render(text.String(), style, box.width, box.height);
    std::vector<InkRow> rows;
    SDL_Surface* surface = rendered.surface.get();
    if (!surface || surface->w <= 0 || surface->h <= 0) return rows;
    const Rect canvasBox = text.CanvasRect();
    // The box is in local units and the ink is wanted in canvas units; this ratio carries over the
    // scaling of the nodes above. An empty box falls back to 1 to avoid dividing by zero.
    const float scaleX = box.width > 0 ? canvasBox.width / box.width : 1;
    const float scaleY = box.height > 0 ? canvasBox.height / box.height : 1;
    const float unitX = rendered.area.width / static_cast<float>(surface->w);
    const float unitY = rendered.area.height / static_cast<float>(surface->h);
    // SDL allows access to the pixels of such a surface only while it is locked, so the loop must
    // not return before the unlock below.
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int row = 0; row < surface->h; ++row) {
        // RGBA32: the alpha is each pixel's fourth byte in memory.
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels) +
                             static_cast<std::ptrdiff_t>(row) * surface->pitch;
        int first = -1, last = -1;
        for (int column = 0; column < surface->w; ++column) {
            if (pixels[column * 4 + 3] < InkAlpha) continue;
            if (first < 0) first = column;
            last = column;
        }
        if (first < 0) continue;
        // The half takes the row's centre: with 200 rows over 100 units, row 0 lies 0.25 below the
        // area's top. Rows count downwards while canvas y grows upwards, hence the subtraction
        // that follows.
        const float down = rendered.area.y + (static_cast<float>(row) + 0.5f) * unitY;
        // The right side uses last + 1, the far edge of the last inked pixel, so a single pixel
        // still has width.
        rows.push_back(
            {canvasBox.YMax() - down * scaleY,
             canvasBox.x + (rendered.area.x + static_cast<float>(first) * unitX) * scaleX,
             canvasBox.x + (rendered.area.x + static_cast<float>(last + 1) * unitX) * scaleX});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return rows;
}

// How far in from the frame's side its outline lies at height y, for a corner of radii rx
// (across) and ry (up) at the bottom and top; infinite outside the frame's height.
float OutlineInset(const Rect& frame, float y, float rx, float bottomRy, float topRy) {
    // Infinity makes the free span at this height empty, so ink above or below the frame counts as
    // reaching the outline.
    if (y < frame.y || y > frame.YMax()) return std::numeric_limits<float>::infinity();
    float into = 0;  // 0 at the corner band's inner edge, 1 at the frame's edge
    if (bottomRy > 0 && y < frame.y + bottomRy) into = (frame.y + bottomRy - y) / bottomRy;
    if (topRy > 0 && y > frame.YMax() - topRy)
        into = std::max(into, (y - (frame.YMax() - topRy)) / topRy);
    // The corner is a quarter ellipse. With both radii 30 and y 15 above the bottom, into is 0.5
    // and the inset 30 * (1 - 0.866), about 4; at the very bottom it is the full 30. The cap keeps
    // rounding from putting a negative number under the root.
    into = std::min(into, 1.0f);
    return rx * (1.0f - std::sqrt(1.0f - into * into));
}

// Adds at most one finding for the text, whose size is the extent of all its ink and whose
// available width is the narrowest free span among the inked rows.
void AuditRoundedEnds(const Text& text, const Image& frame, const TextFitOptions& options,
                      std::vector<TextFitOverflow>& out) {
    const std::vector<InkRow> rows = InkRows(text);
    if (rows.empty()) return;
    const Rect local = frame.LocalRect();
    const Rect canvas = frame.CanvasRect();
    const float scaleX = local.width > 0 ? canvas.width / local.width : 1;
    const float scaleY = local.height > 0 ? canvas.height / local.height : 1;
    const Image::Insets& border = frame.Border();
    // As the sliced image draws it: a frame narrower or lower than its borders shrinks them.
    const float left = static_cast<float>(border.left), right = static_cast<float>(border.right);
    const float bottom = static_cast<float>(border.bottom), top = static_cast<float>(border.top);
    // Borders of 40 and 40 in a frame 60 wide get a factor of 0.75, so each becomes 30 and the two
    // corners meet without overlapping.
    const float fitX =
        left + right > local.width && left + right > 0 ? local.width / (left + right) : 1;
    const float fitY =
        bottom + top > local.height && bottom + top > 0 ? local.height / (bottom + top) : 1;
    const float leftRx = left * fitX * scaleX, rightRx = right * fitX * scaleX;
    const float bottomRy = bottom * fitY * scaleY, topRy = top * fitY * scaleY;

    bool reaches = false;
    float inkLeft = rows.front().left, inkRight = rows.front().right;
    float inkTop = rows.front().y, inkBottom = rows.front().y;
    float clear = std::numeric_limits<float>::infinity();
    for (const InkRow& row : rows) {
        inkLeft = std::min(inkLeft, row.left);
        inkRight = std::max(inkRight, row.right);
        inkTop = std::max(inkTop, row.y);
        inkBottom = std::min(inkBottom, row.y);
        const float from =
            canvas.x + OutlineInset(canvas, row.y, leftRx, bottomRy, topRy) + options.endMargin;
        const float to = canvas.XMax() - OutlineInset(canvas, row.y, rightRx, bottomRy, topRy) -
                         options.endMargin;
        // The span is negative where the two outlines cross or the row lies outside the frame; it
        // then counts as no room.
        clear = std::min(clear, std::max(0.0f, to - from));
        if (row.left < from - options.tolerance || row.right > to + options.tolerance)
            reaches = true;
    }
    if (!reaches) return;
    // The ink's top and bottom are row centres, so 1 is added to the height and a single row does
    // not read as 0.
    out.push_back({TextFitOverflow::Kind::ReachesRoundedEnd,
                   text.Path(),
                   text.String(),
                   {inkRight - inkLeft, inkTop - inkBottom + 1},
                   {std::isfinite(clear) ? clear : 0.0f, canvas.height}});
}

// Whether the text was measured.
bool AuditText(const Text& text, const TextFitOptions& options, std::vector<TextFitOverflow>& out) {
    if (text.String().empty() || Faded(text)) return false;
    const auto [runsOnX, runsOnY] = ScrollingAxes(text);
    // With both axes free to scroll, no size is too large.
    if (runsOnX && runsOnY) return false;
    const Padding padding = PaddingOf(text);
    // A text of 400 by 100 with padding [20, 5] has 360 by 90 available.
    const Vec2 available{text.Width() - padding.left - padding.right,
                         text.Height() - padding.top - padding.bottom};
    const TextStyle& style = text.Style();
    // Width 0 asks for a layout without wrapping, used when the style does not wrap or a scroll
    // view lets the text run on sideways.
    const TextLayout layout =
        text.System().Layout(text.String(), style, style.wrap && !runsOnX ? available.x : 0.0f);
    const Vec2 measured{layout.width, layout.height};
    const bool cut = std::any_of(layout.lines.begin(), layout.lines.end(),
                                 [](const TextLine& line) { return line.cutInsideWord; });
    auto report = [&](TextFitOverflow::Kind kind) {
        out.push_back({kind, text.Path(), text.String(), measured, available});
    };
    // The first check that fails is the only one reported. The rounded ends come last because they
    // need a full render, which is pointless for a text already known not to fit.
    if (!runsOnX && measured.x > available.x + options.tolerance)
        report(TextFitOverflow::Kind::TooWide);
    else if (!runsOnX && cut)
        report(TextFitOverflow::Kind::WordCut);
    else if (!runsOnY && measured.y > available.y + options.tolerance)
        report(TextFitOverflow::Kind::TooTall);
    else if (const Image* frame = FrameOf(text))
        AuditRoundedEnds(text, *frame, options, out);
    return true;
}

void Walk(const Node& node, const TextFitOptions& options, std::vector<TextFitOverflow>& out,
          std::size_t& audited) {
    // Skips the whole subtree, as children of an inactive node are not shown either.
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    if (const auto* text = dynamic_cast<const Text*>(&node))
        audited += AuditText(*text, options, out) ? 1 : 0;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), options, out, audited);
}

}  // namespace

// An inactive root gives an empty list and a count of 0, so the count lets a caller tell "all fit"
// from "nothing was measured".
std::vector<TextFitOverflow> AuditTextFit(const Node& root, const TextFitOptions& options,
                                          std::size_t* audited) {
    std::vector<TextFitOverflow> out;
    std::size_t count = 0;
    if (root.ActiveInHierarchy()) {
        root.ResolveLayout();
        Walk(root, options, out, count);
    }
    if (audited) *audited = count;
    return out;
}

const char* TextFitKindName(TextFitOverflow::Kind kind) {
    switch (kind) {
        case TextFitOverflow::Kind::TooWide:
            return "too wide";
        case TextFitOverflow::Kind::WordCut:
            return "a word cut";
        case TextFitOverflow::Kind::TooTall:
            return "too tall";
        case TextFitOverflow::Kind::ReachesRoundedEnd:
            return "ink reaches the rounded end";
    }
    // Reached only by a value outside the enumeration, for instance one cast from an integer.
    return "?";
}

std::string DescribeOverflow(const TextFitOverflow& overflow) {
    std::ostringstream line;
    // With fixed notation the precision counts decimals rather than significant digits, so 412 is
    // written as 412.0.
    line.setf(std::ios::fixed);
    line.precision(1);
    line << overflow.path << ": \"" << overflow.text << "\" " << TextFitKindName(overflow.kind)
         << ": " << overflow.measured.x << " x " << overflow.measured.y << " in "
         << overflow.available.x << " x " << overflow.available.y;
    return line.str();
}

}  // namespace Platform
