/*
 * Turns a text with optional markup into positioned lines and runs. One LayoutPass lives for one
 * Layout call: Prepare fills a normalised UTF-16 buffer with a span index for each code unit, then
 * each paragraph between newlines is itemised by font and script, broken into ranges and built
 * into lines. Place runs last, aligning the lines and turning relative offsets into box positions.
 * Items, ranges and breaks are UTF-16 offsets into that one buffer, and fonts are borrowed from
 * the font cache and not closed here.
 */
#include "platform/text/TextLayouter.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/RichText.h"

namespace Platform {
namespace {

constexpr float MinSize = 1.0f;

// Joiners (U+200C, U+200D) and variation selectors count as marks too: they act on their
// neighbours, so Itemize must not send them to another font.
bool IsMark(UChar32 c) {
    if (U_GET_GC_MASK(c) & (U_GC_MN_MASK | U_GC_ME_MASK | U_GC_MC_MASK)) return true;
    return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

bool IsSpace(UChar32 c) {
    return u_isUWhiteSpace(c);
}

// Kana and Han alternate every few characters in Japanese; shaping them as one run keeps
// the runs long and the shaper treats them alike.
UScriptCode ScriptOf(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(c, &status);
    if (U_FAILURE(status)) return USCRIPT_COMMON;
    switch (script) {
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_BOPOMOFO:
            return USCRIPT_HAN;
        default:
            return script;
    }
}

// These scripts do not decide a run. USCRIPT_INVALID_CODE is also what Itemize gives an item that
// has met only such characters so far.
bool IsWeak(UScriptCode script) {
    return script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN ||
           script == USCRIPT_INVALID_CODE;
}

struct SpanLook {
    float size;
    Color color;
};

// A stretch of text drawn with one font entry, one span's look and one script.
struct Item {
    std::int32_t start;
    std::int32_t end;
    int span;
    int font;
    UScriptCode script;
};

// The end is exclusive and takes in the spaces after the last word; BuildLine trims them.
struct LineRange {
    std::int32_t start;
    std::int32_t end;
    bool cut = false;  // ends inside a word, not where the line may break
};

// All zeros stand for a font that could not be opened, which LineMetrics detects by lineSkip.
struct Metrics {
    float ascent = 0.0f;
    float height = 0.0f;
    float lineSkip = 0.0f;
};

Metrics MetricsOf(TTF_Font* font) {
    if (!font) return {};
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontHeight(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

std::string Utf8(const icu::UnicodeString& text, std::int32_t start, std::int32_t end) {
    std::string out;
    text.tempSubStringBetween(start, end).toUTF8String(out);
    return out;
}

class LayoutPass {
public:
    LayoutPass(FontCache& fonts, LineBreaker& breaker, const FontChain& chain,
               std::string_view locale)
        : _fonts(fonts), _breaker(breaker), _chain(chain) {
        // _faces runs parallel to the chain's entries: the same index serves both.
        for (const auto& entry : chain.Entries()) _faces.push_back(entry.FaceFor(locale));
    }

    TextLayout Run(std::string_view text, const TextStyle& style, float width) {
        Prepare(text, style);
        bool wrap = style.wrap && width > 0.0f;
        TextLayout layout;
        std::int32_t length = _text.length();
        std::int32_t start = 0;
        if (length == 0) return layout;
        while (true) {
            // The newline belongs to neither paragraph. "a\n" gives two lines, the second empty,
            // because the search goes on once more from the end of the text.
            std::int32_t end = _text.indexOf(u'\n', start);
            if (end < 0) end = length;
            // Has to come before BreakParagraph, which measures through the items. Paragraphs are
            // itemised in order, which keeps _items sorted for ForItems.
            Itemize(start, end);
            for (auto range : BreakParagraph(start, end, wrap ? width : 0.0f))
                layout.lines.push_back(BuildLine(range));
            if (end == length) break;
            start = end + 1;
        }
        Place(layout, style, width);
        return layout;
    }

private:
    void Prepare(std::string_view text, const TextStyle& style) {
        // NaN is tested first because it compares false with both bounds and would pass through
        // the clamp.
        float size =
            std::isnan(style.size) ? MinSize : std::clamp(style.size, MinSize, RichText::MaxSize);
        for (const auto& span : RichText::Parse(text, size, style.color, style.richText)) {
            // Each span is normalised alone, so a mark that opens a span is not composed with the
            // letter closing the previous one, and a code unit belongs to exactly one span.
            icu::UnicodeString piece = LineBreaker::Normalize(span.text);
            if (piece.isEmpty()) continue;
            _spans.push_back({span.size, span.color});
            _text.append(piece);
            // One entry per UTF-16 code unit, two for a surrogate pair, so text offsets index
            // _spanOf directly.
            _spanOf.insert(_spanOf.end(), static_cast<std::size_t>(piece.length()),
                           static_cast<int>(_spans.size() - 1));
        }
        _defaultSize = size;
    }

    TTF_Font* Font(int entry, float size) {
        int pixels = TextLayouter::PixelSize(size);
        // Chain entry in the high half, pixel size in the low: entry 2 at 24 pixels gives
        // 0x200000018. A null font is remembered as well, so a failed open is not tried again in
        // this pass.
        auto key = (static_cast<std::uint64_t>(entry) << 32) | static_cast<std::uint32_t>(pixels);
        auto found = _open.find(key);
        if (found != _open.end()) return found->second;
        const auto& chainEntry = _chain.Entries()[static_cast<std::size_t>(entry)];
        TTF_Font* font =
            _fonts.Get(chainEntry.path, _faces[static_cast<std::size_t>(entry)], pixels);
        _open.emplace(key, font);
        return font;
    }

    bool Provides(int entry, float size, UChar32 c) {
        TTF_Font* font = Font(entry, size);
        return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
    }

    // Chain order is priority: the first font with the glyph wins, and -1 means that none has it.
    int FirstProviding(float size, UChar32 c) {
        int count = static_cast<int>(_chain.Entries().size());
        for (int entry = 0; entry < count; ++entry)
            if (Provides(entry, size, c)) return entry;
        return -1;
    }

    // Marks stay with their base; neutral characters (spaces, punctuation, digits) stay in
    // the current run when its font has them, so a sentence is not cut at every space.
    void Itemize(std::int32_t start, std::int32_t end) {
        // Stays false until the paragraph's first item is pushed, so no item reaches across a
        // newline.
        bool open = false;
        for (std::int32_t i = start; i < end;) {
            std::int32_t at = i;
            UChar32 c;
            // Moves i past a whole code point, so `at` keeps where it began.
            U16_NEXT(_text.getBuffer(), i, end, c);
            int span = _spanOf[static_cast<std::size_t>(at)];
            float size = _spans[static_cast<std::size_t>(span)].size;
            UScriptCode script = ScriptOf(c);
            bool weak = IsWeak(script);
            // Fetched anew for each character, since push_back may move the items.
            Item* current = open ? &_items.back() : nullptr;
            // A mark stays even when the font lacks it, while a neutral character needs its glyph.
            // With one font for all of "Hi, мир", the comma and space join the Latin item and "м"
            // opens a Cyrillic one.
            if (current && current->span == span &&
                (IsMark(c) || (weak && Provides(current->font, size, c)))) {
                Extend(*current, i, script);
                continue;
            }
            int font = FirstProviding(size, c);
            // With no font for the character, the current item's font takes it, or the chain's
            // first at the start of a paragraph.
            if (font < 0) font = current ? current->font : 0;
            if (current && current->span == span && current->font == font &&
                (weak || IsWeak(current->script) || current->script == script)) {
                Extend(*current, i, script);
                continue;
            }
            // An item opened by a neutral character has no script yet and takes the first real one
            // that Extend sees: "(abc" in one font becomes a single Latin item.
            _items.push_back({at, i, span, font, weak ? USCRIPT_INVALID_CODE : script});
            open = true;
        }
    }

    static void Extend(Item& item, std::int32_t end, UScriptCode script) {
        item.end = end;
        if (IsWeak(item.script) && !IsWeak(script)) item.script = script;
    }

    static const char* ScriptTag(UScriptCode script) {
        // Zyyy is the ISO 15924 code for common script, used for items of neutral characters only.
        if (IsWeak(script)) return "Zyyy";
        const char* name = uscript_getShortName(script);
        return name ? name : "Zyyy";
    }

    // Shaping dominates the cost, and a paragraph measures the same spaces and words again
    // and again while its lines are filled, so widths are remembered for the pass.
    float MeasureItem(const Item& item, std::int32_t start, std::int32_t end) {
        TTF_Font* font = Font(item.font, _spans[static_cast<std::size_t>(item.span)].size);
        if (!font || start >= end) return 0.0f;
        const char* script = ScriptTag(item.script);
        // The key is the script tag, a zero byte, the bytes of the font pointer and the text. The
        // pointer stands for both face and pixel size, so spans that differ only in colour share
        // widths.
        std::string key(script);
        key.push_back('\0');
        key.append(reinterpret_cast<const char*>(&font), sizeof font);
        // Lets the text be passed to SDL_ttf from inside the key, past any zero bytes in the
        // pointer. The measuring must therefore come before the key is moved into the map.
        std::size_t textStart = key.size();
        _text.tempSubStringBetween(start, end).toUTF8String(key);
        auto found = _widths.find(key);
        if (found != _widths.end()) return found->second;
        // The script is a setting of the font itself, and items of other scripts may use the same
        // font, so it is set before each measurement.
        TTF_SetFontScriptName(font, script);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, key.c_str() + textStart, &w, &h) != 0) w = 0;
        _widths.emplace(std::move(key), static_cast<float>(w));
        return static_cast<float>(w);
    }

    // The items overlapping [start, end), in order.
    template <typename Visit>
    void ForItems(std::int32_t start, std::int32_t end, Visit visit) {
        // Finds the first item ending after start, which works because items are sorted and do not
        // overlap. With items [0,4) and [4,7), start 4 finds the second. The visitor gets ranges
        // clipped to both the item and the request.
        auto first =
            std::upper_bound(_items.begin(), _items.end(), start,
                             [](std::int32_t at, const Item& item) { return at < item.end; });
        for (auto it = first; it != _items.end() && it->start < end; ++it)
            visit(*it, std::max(start, it->start), std::min(end, it->end));
    }

    // Items are shaped separately, so this is a sum of whole-pixel widths with no kerning between
    // items.
    float Width(std::int32_t start, std::int32_t end) {
        float width = 0.0f;
        ForItems(start, end, [&](const Item& item, std::int32_t a, std::int32_t b) {
            width += MeasureItem(item, a, b);
        });
        return width;
    }

    // Steps back by code points, never into a surrogate pair, and returns start when everything is
    // space.
    std::int32_t TrimEnd(std::int32_t start, std::int32_t end) const {
        while (end > start) {
            std::int32_t before = end;
            UChar32 c;
            U16_PREV(_text.getBuffer(), start, before, c);
            if (!IsSpace(c)) break;
            end = before;
        }
        return end;
    }

    std::vector<LineRange> BreakParagraph(std::int32_t start, std::int32_t end, float width) {
        // An empty paragraph still yields one range, which becomes a blank line.
        if (width <= 0.0f || start == end) return {{start, end}};
        std::vector<LineRange> lines;
        // Must be ascending and finish with the paragraph's end: the search for the next break has
        // no bound of its own, and the cut test is a binary search.
        auto breaks = _breaker.LineBreaks(_text, start, end);
        std::size_t next = 0;
        for (std::int32_t lineStart = start; lineStart < end;) {
            while (breaks[next] <= lineStart) ++next;
            std::int32_t lineEnd = FillLine(lineStart, breaks, next, width);
            // Only FitClusters can end a line away from a break, so this marks exactly the lines
            // cut inside a word.
            bool cut = !std::binary_search(breaks.begin(), breaks.end(), lineEnd);
            lines.push_back({lineStart, lineEnd, cut});
            lineStart = lineEnd;
        }
        return lines;
    }

    // Greedy: the segments between break opportunities are measured one by one to estimate
    // how many fit (spaces at the end do not count); the estimate is then settled by
    // measuring the whole line, since shaping and pixel rounding make a line differ from the
    // sum of its parts. A first segment that alone is too wide is cut between clusters.
    std::int32_t FillLine(std::int32_t lineStart, const std::vector<std::int32_t>& breaks,
                          std::size_t next, float width) {
        std::size_t count = 0;  // breaks[next .. next + count) are taken
        float used = 0.0f, overshoot = 0.0f;
        std::int32_t previous = lineStart;
        for (std::size_t k = next; k < breaks.size(); ++k) {
            std::int32_t visible = TrimEnd(previous, breaks[k]);
            float segment = Width(previous, visible);
            // Spaces after a segment count only once another follows. For a width of 100, "aaa "
            // of 40 plus 5 and then "bbb" of 58 make 103: the overshoot of 3 is within the slack
            // of 4, so the two are measured again as one line.
            if (used + segment > width) {
                overshoot = used + segment - width;
                break;
            }
            used += segment + Width(visible, breaks[k]);
            ++count;
            previous = breaks[k];
        }
        // Needs at least one segment taken, since it looks up the break that ends the last one.
        auto fits = [&](std::size_t taken) {
            return Width(lineStart, TrimEnd(lineStart, breaks[next + taken - 1])) <= width;
        };
        // Each part is rounded to whole pixels, so the sum may be off by about a pixel a
        // part; a next segment that overshoots by more cannot fit whole either.
        float slack = 2.0f + static_cast<float>(count + 1);
        if (count == 0 && fits(1)) count = 1;
        if (count == 0) return FitClusters(lineStart, breaks[next], width);
        while (count > 1 && !fits(count)) --count;
        while (next + count < breaks.size() && overshoot <= slack && fits(count + 1)) ++count;
        // The count is at least 1 here and breaks[next] lies beyond lineStart, so the line
        // advances and BreakParagraph comes to an end.
        return breaks[next + count - 1];
    }

    std::int32_t FitClusters(std::int32_t start, std::int32_t segmentEnd, float width) {
        std::int32_t visible = TrimEnd(start, segmentEnd);
        // A segment of nothing but spaces is taken whole, however wide, as spaces at a line's end
        // do not count.
        if (visible == start) return segmentEnd;
        auto clusters = _breaker.ClusterBreaks(_text, start, visible);
        // Assumes that width grows with each cluster; low ends as the number that fit. Four
        // clusters of 30 in a width of 70 leave low at 2, so the line ends after the second.
        std::size_t low = 0, high = clusters.size();  // find the last cluster end that fits
        while (low < high) {
            std::size_t middle = (low + high) / 2;
            if (Width(start, clusters[middle]) <= width)
                low = middle + 1;
            else
                high = middle;
        }
        // One cluster is taken even if it is too wide, or the line would be empty and never
        // advance.
        std::int32_t end = low == 0 ? clusters[0] : clusters[low - 1];
        // When the whole visible part fits, its trailing spaces go along, so the next line does
        // not open with them and the end counts as a break.
        return end == visible ? segmentEnd : end;
    }

    float SizeAt(std::int32_t at) const {
        if (_spanOf.empty()) return _defaultSize;
        auto index = static_cast<std::size_t>(
            std::clamp<std::int32_t>(at, 0, static_cast<std::int32_t>(_spanOf.size()) - 1));
        return _spans[static_cast<std::size_t>(_spanOf[index])].size;
    }

    // The line box follows the chain's first font so that lines keep one rhythm whichever
    // fallback draws them; fallback glyph boxes may reach outside it.
    Metrics LineMetrics(float size) {
        // Later entries are consulted only if the first gives no line height, for instance because
        // it cannot be opened.
        Metrics metrics = MetricsOf(Font(0, size));
        if (metrics.lineSkip > 0.0f) return metrics;
        for (int entry = 1; entry < static_cast<int>(_chain.Entries().size()); ++entry) {
            metrics = MetricsOf(Font(entry, size));
            if (metrics.lineSkip > 0.0f) break;
        }
        return metrics;
    }

    TextLine BuildLine(LineRange range) {
        TextLine line;
        line.cutInsideWord = range.cut;
        // Trailing spaces are left out of text, runs and width alike, so they do not shift centred
        // or right-aligned lines.
        std::int32_t visible = TrimEnd(range.start, range.end);
        line.text = Utf8(_text, range.start, visible);
        float ascent = 0.0f, lineSkip = 0.0f, x = 0.0f;
        ForItems(range.start, visible, [&](const Item& item, std::int32_t a, std::int32_t b) {
            const SpanLook& look = _spans[static_cast<std::size_t>(item.span)];
            // The run's own font sets its glyph box, while the line grows by the chain's metrics.
            // With mixed sizes the line takes the largest ascent and line skip.
            Metrics own = MetricsOf(Font(item.font, look.size));
            Metrics box = LineMetrics(look.size);
            ascent = std::max(ascent, box.ascent);
            lineSkip = std::max(lineSkip, box.lineSkip);
            TextRun run;
            run.text = Utf8(_text, a, b);
            run.x = x;
            run.width = MeasureItem(item, a, b);
            run.height = own.height;
            run.baseline = own.ascent;  // relative until the line is placed
            run.size = look.size;
            run.color = look.color;
            // File and face are stored instead of the font pointer, so that RunFont can open the
            // same face at another pixel size.
            run.fontFile = _chain.Entries()[static_cast<std::size_t>(item.font)].file;
            run.faceIndex = _faces[static_cast<std::size_t>(item.font)];
            run.script = ScriptTag(item.script);
            x += run.width;
            line.runs.push_back(std::move(run));
        });
        // A line without visible characters takes its height from the span of the character at its
        // start, usually the newline. After a final newline there is none, so the character before
        // is used.
        if (line.runs.empty()) {
            Metrics box =
                LineMetrics(SizeAt(range.start < _text.length() ? range.start : range.start - 1));
            ascent = box.ascent;
            lineSkip = box.lineSkip;
        }
        line.width = x;
        line.height = lineSkip;
        line.baseline = ascent;
        return line;
    }

    // Room is negative when a line is wider than its box: a centred line then stands out on both
    // sides, a right-aligned one on the left.
    static float AlignOffset(float room, HorizontalAlign align) {
        if (align == HorizontalAlign::Center) return room * 0.5f;
        if (align == HorizontalAlign::Right) return room;
        return 0.0f;
    }

    static void Place(TextLayout& layout, const TextStyle& style, float width) {
        float y = 0.0f;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            auto& line = layout.lines[i];
            line.y = y;
            layout.width = std::max(layout.width, line.width);
            // Spacing after the last line is not counted: two lines of 20 at spacing 1.5 start at
            // 0 and 30 and give a height of 50.
            layout.height = y + line.height;
            y += line.height * style.lineSpacing;
        }
        // Without a given width the widest line is the box, so alignment needs the first loop
        // finished.
        layout.boxWidth = width > 0.0f ? width : layout.width;
        layout.boxHeight = layout.height;
        bool any = false;
        Rect& bounds = layout.bounds;
        for (auto& line : layout.lines) {
            line.x = AlignOffset(layout.boxWidth - line.width, style.horizontalAlign);
            // Until here the baselines of line and runs hold plain ascents, so this loop may run
            // only once per layout. A line at y 30 with ascent 24 gets baseline 54, and a run of
            // ascent 18 then starts at 36.
            float lineAscent = line.baseline;
            line.baseline = line.y + lineAscent;
            for (auto& run : line.runs) {
                float runAscent = run.baseline;
                run.x += line.x;
                run.baseline = line.baseline;
                run.y = line.baseline - runAscent;
                if (run.width <= 0.0f || run.height <= 0.0f) continue;
                // The far edges are taken from the old rectangle before x and y move; the first
                // visible run sets the bounds alone, so the zero origin does not stretch them.
                float right = any ? std::max(bounds.XMax(), run.x + run.width) : run.x + run.width;
                float bottom =
                    any ? std::max(bounds.YMax(), run.y + run.height) : run.y + run.height;
                bounds.x = any ? std::min(bounds.x, run.x) : run.x;
                bounds.y = any ? std::min(bounds.y, run.y) : run.y;
                bounds.width = right - bounds.x;
                bounds.height = bottom - bounds.y;
                any = true;
            }
        }
    }

    FontCache& _fonts;
    LineBreaker& _breaker;
    const FontChain& _chain;
    std::vector<int> _faces;
    icu::UnicodeString _text;
    std::vector<int> _spanOf;
    std::vector<SpanLook> _spans;
    // Sorted and without overlaps across all paragraphs.
    std::vector<Item> _items;
    std::unordered_map<std::uint64_t, TTF_Font*> _open;  // by entry and pixel size
    std::unordered_map<std::string, float> _widths;      // by font, script and text
    float _defaultSize = MinSize;
};

}  // namespace

int TextLayouter::PixelSize(float size) {
    // Written as a negation so that NaN also gives 1. The upper limit is eight times the markup's,
    // because the renderer passes sizes already scaled to pixels.
    if (!(size >= MinSize)) return 1;
    return static_cast<int>(std::lround(std::min(size, RichText::MaxSize * 8.0f)));
}

TextLayout TextLayouter::Layout(std::string_view text, const TextStyle& style,
                                const FontChain& chain, std::string_view locale, float width) {
    LayoutPass pass(_fonts, _breaker, chain, locale);
    return pass.Run(text, style, width);
}

float TextLayouter::LineHeight(const FontChain& chain, std::string_view locale, float size) {
    // Takes the first entry that opens; 0 means that none did.
    for (const auto& entry : chain.Entries()) {
        TTF_Font* font = _fonts.Get(entry.path, entry.FaceFor(locale), PixelSize(size));
        if (font) return static_cast<float>(TTF_FontLineSkip(font));
    }
    return 0.0f;
}

// Finds the entry by file name, so the chain has to hold the files the layout was made with. The
// script stays set on the shared font, so draw the run before asking for another's font.
TTF_Font* TextLayouter::RunFont(const FontChain& chain, const TextRun& run, int pixelSize) {
    for (const auto& entry : chain.Entries()) {
        if (entry.file != run.fontFile) continue;
        TTF_Font* font = _fonts.Get(entry.path, run.faceIndex, pixelSize);
        if (font) TTF_SetFontScriptName(font, run.script.c_str());
        return font;
    }
    return nullptr;
}

}  // namespace Platform
