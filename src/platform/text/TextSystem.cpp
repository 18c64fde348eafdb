/*
 * Serves text from stored results: font chains by name, layouts by text, style, width and locale,
 * and finished surfaces by box height and scale as well. Measuring stops at a layout whose lines
 * are not yet placed in a box; rendering copies that layout, shifts the copy for the vertical
 * alignment and hands it to the renderer. A tall text goes through RenderBands instead, which cuts
 * the placed layout into groups of lines and stores a surface for each. The locale is part of the
 * layout and surface keys, so changing it need not empty either store.
 */
#include "platform/text/TextSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/text/FontCache.h"
#include "platform/text/FontChain.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextCache.h"
#include "platform/text/TextLayouter.h"
#include "platform/text/TextRenderer.h"

namespace Platform {
namespace {

// Lines, runs and bounds each hold their own absolute position, so all must move by the same
// amount. A text 60 high in a box of 100 moves down 20 for Middle and 40 for Bottom. If the text
// is taller than the box, room is negative and the lines move up past the box's top.
void PlaceInHeight(TextLayout& layout, VerticalAlign align, float height) {
    float room = height - layout.height;
    float dy = align == VerticalAlign::Middle   ? room * 0.5f
               : align == VerticalAlign::Bottom ? room
                                                : 0.0f;
    layout.boxHeight = height;
    layout.bounds.y += dy;
    for (auto& line : layout.lines) {
        line.y += dy;
        line.baseline += dy;
        for (auto& run : line.runs) {
            run.y += dy;
            run.baseline += dy;
        }
    }
}

}  // namespace

// Members are built in declaration order: the layouter needs the fonts and the breaker, and the
// renderer keeps a reference to the layouter, so this order must stay.
struct TextSystem::Impl {
    FontCache fonts;
    LineBreaker breaker;
    TextLayouter layouter{fonts, breaker};
    TextRenderer renderer{layouter};
    // A long credit roll alone is tens of megabytes, so pixels are bounded as well as count.
    TextCache<RenderedText> rendered{256, 64u << 20};
    TextCache<TextLayout> layouts{64};
    std::string locale = "en";
    // Failed loads are kept too, so a missing font is reported once.
    std::map<std::string, std::shared_ptr<const FontChain>, std::less<>> chains;

    // The map owns the chain, so the returned pointer holds until ClearCaches. Null means the load
    // failed.
    const FontChain* Chain(std::string_view name) {
        auto found = chains.find(name);
        if (found == chains.end())
            found = chains.emplace(std::string(name), FontChain::Load(name)).first;
        return found->second.get();
    }

    // Layouts are kept per width only: a widget measures at height 0 and then draws in its
    // box, and the box height only moves the lines. Valid until the next layout.
    const TextLayout& Unplaced(std::string_view text, const TextStyle& style, float width) {
        // Height and scale go in as 0 because neither affects line breaking; measuring at width
        // 300 and then drawing in a box 300 wide finds the same entry.
        std::string key = TextCacheKey(text, style, width, 0.0f, 0.0f, locale);
        if (const TextLayout* cached = layouts.Find(key)) return *cached;
        TextLayout layout;
        // Without a chain the empty layout is stored all the same, which is how a text in a
        // missing font measures zero.
        if (const FontChain* chain = Chain(style.font))
            layout = layouter.Layout(text, style, *chain, locale, width);
        return layouts.Store(key, std::move(layout));
    }

    TextLayout Layout(std::string_view text, const TextStyle& style, float width, float height) {
        // This must be a copy: shifting the stored layout itself would move its lines again on
        // each call.
        TextLayout layout = Unplaced(text, style, width);
        if (height > 0.0f) PlaceInHeight(layout, style.verticalAlign, height);
        return layout;
    }

    // Runs make only on a miss, and before returning, so make may capture the caller's locals by
    // reference.
    RenderedText Cached(const std::string& key, const std::function<RenderedText()>& make) {
        if (const RenderedText* cached = rendered.Find(key)) return *cached;
        RenderedText result = make();
        if (rendered.Capacity() > 0) {
            // The cost is the surface's real memory: rows 4000 bytes apart and 500 rows high count
            // as 2,000,000 bytes. An empty result costs 0 but is still stored, so it is not made
            // again.
            const std::size_t bytes =
                result.surface ? static_cast<std::size_t>(result.surface->pitch) * result.surface->h
                               : 0;
            rendered.Store(key, result, bytes);
        }
        return result;
    }
};

namespace {

// The lines [first, last) of a layout that share a band, and the rows they cover.
struct Band {
    std::size_t first = 0;
    std::size_t last = 0;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Consecutive lines whose tops fall into the same stretch of BandPixels pixels; a line is
// never split, so a band may reach a little past its stretch.
std::vector<Band> BandsOf(const TextLayout& layout, float bandUnits) {
    std::vector<Band> bands;
    long current = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        // Rounding down matters for lines above the box's top: with bands of 2048, a line at -10
        // gets index -1, where plain truncation would give 0. A line at 2040 that is 50 high
        // belongs to band 0 and takes its bottom to 2090.
        const long index = static_cast<long>(std::floor(line.y / bandUnits));
        // The emptiness test opens the first band even when its index equals the initial value of
        // current.
        if (bands.empty() || index != current) {
            bands.push_back({i, i, line.y, line.y});
            current = index;
        }
        Band& band = bands.back();
        band.last = i + 1;
        band.top = std::min(band.top, line.y);
        band.bottom = std::max(band.bottom, line.y + line.height);
    }
    return bands;
}

// The lines keep their positions within the whole text, and everything else, bounds included,
// stays that of the full layout.
TextLayout LinesOf(const TextLayout& layout, const Band& band) {
    TextLayout part = layout;
    part.lines.assign(layout.lines.begin() + static_cast<std::ptrdiff_t>(band.first),
                      layout.lines.begin() + static_cast<std::ptrdiff_t>(band.last));
    return part;
}

}  // namespace

TextSystem::TextSystem() : _impl(std::make_unique<Impl>()) {}

TextSystem::~TextSystem() = default;

TextSystem& TextSystem::Shared() {
    static TextSystem shared;
    return shared;
}

void TextSystem::SetLocale(std::string_view locale) {
    if (locale.empty()) locale = "en";
    // Beyond saving work, this keeps the stored locale and the breaker in step: both change below
    // or neither does.
    if (locale == _impl->locale) return;
    _impl->locale = std::string(locale);
    _impl->breaker.SetLocale(locale);
}

const std::string& TextSystem::Locale() const {
    return _impl->locale;
}

// The first question about a name loads its chain, and the answer, yes or no, is kept for later
// calls.
bool TextSystem::HasFont(std::string_view fontName) {
    return _impl->Chain(fontName) != nullptr;
}

float TextSystem::LineHeight(const TextStyle& style) {
    const FontChain* chain = _impl->Chain(style.font);
    return chain ? _impl->layouter.LineHeight(*chain, _impl->locale, style.size) : 0.0f;
}

TextSize TextSystem::Measure(std::string_view text, const TextStyle& style, float width) {
    // The reference lasts only until the next layout, so the sizes are copied out at once.
    const TextLayout& layout = _impl->Unplaced(text, style, width);
    return {layout.width, layout.height};
}

float TextSystem::PreferredWidth(std::string_view text, const TextStyle& style) {
    return _impl->Unplaced(text, style, 0.0f).width;
}

float TextSystem::PreferredHeight(std::string_view text, const TextStyle& style, float width) {
    return _impl->Unplaced(text, style, width).height;
}

TextLayout TextSystem::Layout(std::string_view text, const TextStyle& style, float width,
                              float height) {
    return _impl->Layout(text, style, width, height);
}

RenderedText TextSystem::Render(std::string_view text, const TextStyle& style, float width,
                                float height, float pixelsPerUnit) {
    // Unlike the layout key, this one carries height and scale, since both change the surface or
    // its place.
    std::string key = TextCacheKey(text, style, width, height, pixelsPerUnit, _impl->locale);
    if (const RenderedText* cached = _impl->rendered.Find(key)) return *cached;
    RenderedText result;
    if (const FontChain* chain = _impl->Chain(style.font))
        result = _impl->renderer.Render(_impl->Layout(text, style, width, height), *chain,
                                        pixelsPerUnit);
    if (_impl->rendered.Capacity() > 0) {
        std::size_t bytes =
            result.surface ? static_cast<std::size_t>(result.surface->pitch) * result.surface->h
                           : 0;
        _impl->rendered.Store(key, result, bytes);
    }
    return result;
}

std::vector<RenderedText> TextSystem::RenderBands(std::string_view text, const TextStyle& style,
                                                  float width, float height, float pixelsPerUnit,
                                                  float visibleTop, float visibleBottom) {
    // Guards the division below; at scale 2 a band of 2048 pixels is 1024 units.
    const float scale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    const float bandUnits = static_cast<float>(BandPixels) / scale;
    std::vector<RenderedText> shown;
    // The text's own height decides, not the box's. A short text is returned whole, without
    // looking at the visible rows.
    if (_impl->Unplaced(text, style, width).height <= bandUnits) {
        RenderedText whole = Render(text, style, width, height, pixelsPerUnit);
        if (whole.surface) shown.push_back(std::move(whole));
        return shown;
    }
    const FontChain* chain = _impl->Chain(style.font);
    if (!chain) return shown;
    const TextLayout layout = _impl->Layout(text, style, width, height);
    const std::string key = TextCacheKey(text, style, width, height, pixelsPerUnit, _impl->locale);
    const std::vector<Band> bands = BandsOf(layout, bandUnits);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        // Glyphs may reach a little above and below their line.
        const float margin = (band.bottom - band.top) * 0.1f + 1.0f;
        // A band from 0 to 2000 has a margin of 201, so it is skipped only once visibleTop reaches
        // 2201 or visibleBottom is at or above -201.
        if (band.bottom + margin <= visibleTop || band.top - margin >= visibleBottom) continue;
        // The suffix keeps bands apart from each other and from the whole text under the same key.
        // Band numbers are stable because the key covers what the cut depends on.
        RenderedText rendered = _impl->Cached(key + "#band" + std::to_string(i), [&] {
            return _impl->renderer.Render(LinesOf(layout, band), *chain, pixelsPerUnit);
        });
        if (rendered.surface) shown.push_back(std::move(rendered));
    }
    return shown;
}

void TextSystem::SetRenderCacheCapacity(std::size_t capacity) {
    // At capacity 0 new results are still returned, but no longer stored.
    _impl->rendered.SetCapacity(capacity);
}

std::size_t TextSystem::RenderCacheSize() const {
    return _impl->rendered.Size();
}

// Remembered load failures go too, so a font that was missing is tried again on next use. The
// locale stays.
void TextSystem::ClearCaches() {
    _impl->rendered.Clear();
    _impl->layouts.Clear();
    _impl->fonts.Clear();
    _impl->chains.clear();
}

}  // namespace Platform
