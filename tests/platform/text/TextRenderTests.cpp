/*
 * Renders strings through the fixture's text object and judges the result by its pixels, its size
 * and its agreement with the layout. Most tests render first, assert that the surface is not null,
 * then read the RGBA bytes directly or compare areas in canvas units. Cache tests compare surface
 * pointers instead: the same pointer means a cached result, a different one means a new drawing.
 * The locale, the cache capacity and the cached surfaces belong to the text object, so within a
 * test the order of SetLocale, Render and size checks matters.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TextFixture.h"
#include "platform/text/TextRenderer.h"

using Platform::Testing::TextTest;
namespace Samples = Platform::Testing::Samples;

namespace {

// Tallies of nearly opaque pixels by colour; the soft edges of glyphs land in none of the three.
struct PixelCount {
    int red = 0;  // strongly red, opaque enough to be glyph ink
    int white = 0;
    int other = 0;  // any other colour of ink
};

// The surface must not be null, so callers assert that first. RGBA32 fixes the byte order in
// memory as red, green, blue, alpha on any platform, which the p[0] to p[3] reads depend on. The
// format is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
PixelCount CountInk(const Platform::SurfacePtr& surface) {
    PixelCount count;
    EXPECT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch in bytes, not by w * 4, since SDL may pad a row.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const Uint8* p = row + x * 4;
            // Antialiased edge pixels fall below 200 and are skipped, so the counts reflect glyph
            // bodies and not their outlines.
            if (p[3] < 200) continue;
            if (p[0] > 200 && p[1] < 60 && p[2] < 60)
                ++count.red;
            else if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                ++count.white;
            else
                ++count.other;
        }
    }
    return count;
}

// Finds the strongest coverage in the surface, or 0 when it has no pixels. It serves for faint
// text, whose ink CountInk would skip entirely.
int MaxAlpha(const Platform::SurfacePtr& surface) {
    int alpha = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) alpha = std::max<int>(alpha, row[x * 4 + 3]);
    }
    return alpha;
}

}  // namespace

TEST_F(TextTest, ColorTagsReachTheRenderedPixels) {
    auto style = Style();
    auto plain = text->Render("MMMM", style, 0.0f);
    ASSERT_NE(plain.surface, nullptr);
    auto plainInk = CountInk(plain.surface);
    EXPECT_EQ(plainInk.red, 0);
    EXPECT_GT(plainInk.white, 100);

    auto tagged = text->Render("MM<color=red>MM</color>", style, 0.0f);
    ASSERT_NE(tagged.surface, nullptr);
    auto ink = CountInk(tagged.surface);
    EXPECT_GT(ink.red, 100);
    EXPECT_GT(ink.white, 100);
    // Two red and two white copies of the same letter should ink about equally. The division is on
    // integers: 503 white pixels allow a difference of 100.
    EXPECT_NEAR(ink.red, ink.white, ink.white / 5);

    // The tag's alpha scales the glyphs' coverage.
    auto faint = text->Render("<color=#FF000040>MMMM</color>", style, 0.0f);
    ASSERT_NE(faint.surface, nullptr);
    // The last two hex digits are the alpha, 0x40 or 64, so a fully covered pixel should come out
    // between 62 and 66.
    EXPECT_NEAR(MaxAlpha(faint.surface), 0x40, 2);
}

TEST_F(TextTest, TheSurfaceCoversTheTextWhereTheLayoutPutsIt) {
    auto style = Style();
    style.horizontalAlign = Platform::HorizontalAlign::Right;
    const std::string sample = "Right aligned words";
    auto layout = text->Layout(sample, style, 1000.0f, 200.0f);
    auto rendered = text->Render(sample, style, 1000.0f, 200.0f);
    ASSERT_NE(rendered.surface, nullptr);
    // Layout and Render get the same text, style and box, so the left edge must agree within a
    // unit, and right alignment must bring the other edge to the box width of 1000.
    EXPECT_NEAR(rendered.area.x, layout.bounds.x, 1.0f);
    EXPECT_NEAR(rendered.area.x + rendered.area.width, 1000.0f, 2.0f);
    // Without a scale argument one canvas unit is one pixel, so the area and the surface have the
    // same numbers.
    EXPECT_NEAR(rendered.area.width, rendered.surface->w, 0.01f);
    EXPECT_NEAR(rendered.area.height, rendered.surface->h, 0.01f);

    // At half a pixel per unit the surface is half as large and covers the same area.
    auto half = text->Render(sample, style, 1000.0f, 200.0f, 0.5f);
    ASSERT_NE(half.surface, nullptr);
    // The pixel size is compared with half the full surface, the area with the full one: a 400
    // pixel surface should shrink to about 200 while its area stays about 400 wide. The slack
    // allows for glyph sizes and edges rounding differently at the smaller size.
    EXPECT_NEAR(half.surface->w, rendered.surface->w / 2.0, 6.0);
    EXPECT_NEAR(half.area.x, rendered.area.x, 3.0f);
    EXPECT_NEAR(half.area.width, rendered.area.width, 8.0f);
}

TEST_F(TextTest, AWindowsScaleSizesThePixelsButNotTheLines) {
    const std::string sample = Platform::Testing::Samples::English;
    const auto style = Style();
    const auto layout = text->Layout(sample, style, 600.0f);
    // At least three lines are needed, or the text would hardly wrap and a scale that changed the
    // wrapping could go unnoticed.
    ASSERT_GE(layout.lines.size(), 3u);
    const auto canvas = text->Render(sample, style, 600.0f, 0.0f, 1.0f);
    ASSERT_NE(canvas.surface, nullptr);
    // Shrinking, a fractional ratio and doubling are tried. For a canvas surface 90 pixels high,
    // 4/3 expects 120 with a tolerance of 3 * 4/3 + 2 = 6 pixels; a line wrapped differently would
    // add or remove a whole line's height.
    for (float scale : {0.5f, 4.0f / 3.0f, 2.0f}) {
        const auto scaled = text->Render(sample, style, 600.0f, 0.0f, scale);
        ASSERT_NE(scaled.surface, nullptr) << scale;
        // The pixels follow the scale, line for line: as many lines, no wrap of its own.
        EXPECT_NEAR(scaled.surface->h, canvas.surface->h * scale, 3.0 * scale + 2) << scale;
        EXPECT_NEAR(scaled.surface->w, canvas.surface->w * scale, 6.0 * scale + 2) << scale;
        // Where it goes, in canvas units, does not.
        EXPECT_NEAR(scaled.area.x, canvas.area.x, 2.0f) << scale;
        EXPECT_NEAR(scaled.area.y, canvas.area.y, 2.0f) << scale;
        EXPECT_NEAR(scaled.area.height, canvas.area.height, 3.0f) << scale;
        EXPECT_NEAR(scaled.area.width, canvas.area.width, 6.0f) << scale;
    }
    // The layout is measured at canvas size whatever has been rendered since.
    const auto again = text->Layout(sample, style, 600.0f);
    // An ASSERT, because the loop below indexes both line lists with one counter.
    ASSERT_EQ(again.lines.size(), layout.lines.size());
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        EXPECT_EQ(again.lines[i].text, layout.lines[i].text);
}

TEST_F(TextTest, EveryScriptRendersInk) {
    // Pairs a locale with a font meant to draw its sample. The sample is a reference, so the
    // string has to outlive the table.
    struct Case {
        const char* locale;
        const char* font;
        const std::string& sample;
    };
    const Case cases[] = {{"ko", "Fonts/NotoSans-Bold", Samples::Korean},
                          {"ja", "Fonts/Boku2-Bold", Samples::Japanese},
                          {"th", "Fonts/NotoSansThai-Bold", Samples::Thai},
                          {"vi", "Fonts/RobotoCondensed-Regular", Samples::Vietnamese}};
    for (const auto& c : cases) {
        // The locale stays set on the text object, so it must be switched before both the
        // rendering and the measuring of this case.
        text->SetLocale(c.locale);
        auto rendered = text->Render(c.sample, Style(c.font), 600.0f);
        ASSERT_NE(rendered.surface, nullptr) << c.locale;
        float height = text->PreferredHeight(c.sample, Style(c.font), 600.0f);
        // The drawn area may fall short of the measured height by a tenth: a preferred height of
        // 200 asks for at least 180. The width may pass the wrap width of 600 by 20 units. The ink
        // count then rules out a surface of the right size with nothing on it.
        EXPECT_GE(rendered.area.height, height * 0.9f) << c.locale;
        EXPECT_LE(rendered.area.width, 620.0f) << c.locale;
        EXPECT_GT(CountInk(rendered.surface).white, 500) << c.locale;
    }
}

// Text, wrap width, colour and locale each have to be part of what identifies a cached rendering.
// The first result is still read after its entry is evicted, so it must keep its surface alive
// independently of the cache.
TEST_F(TextTest, RenderedTextsAreCachedUntilTheirInputChanges) {
    auto style = Style();
    auto first = text->Render("Hello there", style, 500.0f);
    ASSERT_NE(first.surface, nullptr);
    EXPECT_EQ(text->Render("Hello there", style, 500.0f).surface, first.surface);
    EXPECT_NE(text->Render("Hello where", style, 500.0f).surface, first.surface);
    EXPECT_NE(text->Render("Hello there", style, 400.0f).surface, first.surface);
    auto red = style;
    red.color = {255, 0, 0, 255};
    EXPECT_NE(text->Render("Hello there", red, 500.0f).surface, first.surface);
    text->SetLocale("ko");
    EXPECT_NE(text->Render("Hello there", style, 500.0f).surface, first.surface);
    // Six calls leave five entries: the original, the other text, the other width, the red style
    // and the Korean locale. The repeated call was a hit and added none.
    EXPECT_EQ(text->RenderCacheSize(), 5u);

    // Lowering the capacity must trim at once, not at the next Render, as the size is checked
    // straight afterwards.
    text->SetRenderCacheCapacity(2);
    EXPECT_EQ(text->RenderCacheSize(), 2u);
    text->SetLocale("en");
    auto again = text->Render("Hello there", style, 500.0f);
    EXPECT_NE(again.surface, first.surface);  // evicted, so drawn anew
    EXPECT_EQ(again.surface->w, first.surface->w);
}

// Squeezes two lines until their glyph boxes overlap, then compares the result with a single
// letter laid at both line positions. Copying the second box over the first, transparent pixels
// included, would lose ink of the first.
TEST_F(TextTest, OverlappingLinesBlendInsteadOfErasingEachOther) {
    auto style = Style();
    auto single = text->Render("M", style, 0.0f);
    style.lineSpacing = 0.3f;
    auto layout = text->Layout("M\nM", style, 0.0f);
    auto overlapped = text->Render("M\nM", style, 0.0f);
    ASSERT_NE(single.surface, nullptr);
    ASSERT_NE(overlapped.surface, nullptr);
    ASSERT_EQ(layout.lines.size(), 2u);
    // Each baseline is rounded before subtracting, to match lines placed on whole pixels.
    // Baselines of 30.4 and 42.6 give 43 - 30 = 13, whereas rounding their distance of 12.2 would
    // give 12.
    int dy = static_cast<int>(std::lround(layout.lines[1].baseline) -
                              std::lround(layout.lines[0].baseline));
    ASSERT_GT(dy, 0);
    ASSERT_LT(dy, single.surface->h);  // the glyph boxes do overlap
    // Besides checking the size, this keeps the row y + dy below inside the overlapped surface:
    // its largest value is the single height - 1 + dy.
    ASSERT_EQ(overlapped.surface->h, single.surface->h + dy);
    auto alpha = [](const Platform::SurfacePtr& s, int x, int y) {
        return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
    };
    int checked = 0;
    for (int y = 0; y < single.surface->h; ++y) {
        for (int x = 0; x < single.surface->w; ++x) {
            int ink = alpha(single.surface, x, y);
            // Where the single letter has no ink there is nothing to preserve; the other line may
            // or may not have drawn there.
            if (ink == 0) continue;
            // Ink composited "over" is at least as opaque as each layer alone.
            EXPECT_GE(alpha(overlapped.surface, x, y) + 1, ink) << x << "," << y;
            EXPECT_GE(alpha(overlapped.surface, x, y + dy) + 1, ink) << x << "," << y + dy;
            ++checked;
        }
    }
    // Guards against passing with hardly a pixel compared.
    EXPECT_GT(checked, 100);
}

// Compares the renderer's output with the same word drawn directly by SDL_ttf, once with the
// script named and once without.
TEST_F(TextTest, ThaiIsDrawnWithThaiShaping) {
    // Tone mark over sara am: placed right only when the shaper is told the script.
    const char* word = "น้ำ";
    text->SetLocale("th");
    auto ours = text->Render(word, Style("Fonts/NotoSansThai-Bold"), 0.0f);
    ASSERT_NE(ours.surface, nullptr);

    std::string path = std::string(LF_ASSETS_DIR) + "/Fonts/NotoSansThai-Bold.ttf";
    // Opens its own font for each drawing, so a script set for one cannot leak into the other. The
    // size of 40 has to match the one Style gives, or the dimensions compared below would differ.
    auto drawn = [&](const char* script) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), 40);
        EXPECT_NE(font, nullptr);
        if (script) TTF_SetFontScriptName(font, script);
        // The blended surface is converted because the alpha reader expects RGBA32. The inner
        // owner lives until the end of the full expression, so the source exists for the whole
        // conversion and is freed after it.
        auto surface = Platform::AdoptSurface(SDL_ConvertSurfaceFormat(
            Platform::AdoptSurface(TTF_RenderUTF8_Blended(font, word, {255, 255, 255, 255})).get(),
            SDL_PIXELFORMAT_RGBA32, 0));
        TTF_CloseFont(font);
        return surface;
    };
    // Flattens the alpha bytes without row padding, so two surfaces of different pitch can be
    // compared as vectors.
    auto alphas = [](const Platform::SurfacePtr& s) {
        std::vector<Uint8> out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out.push_back(static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]);
        return out;
    };
    auto thai = drawn("Thai");
    auto unshaped = drawn(nullptr);
    // If naming the script changed nothing, as in an SDL_ttf without HarfBuzz, the match below
    // would prove nothing, so the test stops here.
    ASSERT_NE(alphas(thai), alphas(unshaped)) << "the word does not show the difference";
    ASSERT_EQ(ours.surface->w, thai->w);
    ASSERT_EQ(ours.surface->h, thai->h);
    EXPECT_EQ(alphas(ours.surface), alphas(thai));
}

namespace {

// A text of many short lines, far taller than any one surface may be.
std::string ManyLines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "Line " + std::to_string(i) + "\n";
    return lines;
}

}  // namespace

TEST_F(TextTest, ATallTextComesInBandsThatCoverEveryLine) {
    const auto style = Style();
    const std::string tall = ManyLines(700);
    const auto layout = text->Layout(tall, style, 800.0f);
    // Makes sure the text really is too tall for a single surface, whatever line height the style
    // gives.
    ASSERT_GT(layout.height, 2.0f * Platform::TextRenderer::MaxSide);

    // The huge limits put the whole text in view, so no band is left out.
    const auto bands = text->RenderBands(tall, style, 800.0f, 0.0f, 1.0f, -1e9f, 1e9f);
    ASSERT_GT(bands.size(), 1u);
    // Holds the bottom edge of the bands seen so far. The loop allows a small gap before the next
    // band and demands that it reach further down, which also proves the bands are in order.
    float reached = bands.front().area.y;
    EXPECT_LE(reached, layout.lines.front().baseline);
    for (const auto& band : bands) {
        ASSERT_NE(band.surface, nullptr);
        EXPECT_LE(band.surface->h, Platform::TextSystem::BandPixels + 100);
        // Each band starts where the one before it ended, give or take a line's gap.
        EXPECT_LE(band.area.y, reached + 30.0f);
        EXPECT_GT(band.area.y + band.area.height, reached);
        reached = band.area.y + band.area.height;
    }
    // The last line with something drawn (the text ends with a line break).
    const auto last = std::find_if(layout.lines.rbegin(), layout.lines.rend(),
                                   [](const auto& line) { return !line.runs.empty(); });
    ASSERT_NE(last, layout.lines.rend());
    EXPECT_EQ(last->text, "Line 699");
    EXPECT_GE(reached, last->baseline);
}

TEST_F(TextTest, OnlyTheBandsOnScreenAreRendered) {
    const auto style = Style();
    const std::string tall = ManyLines(700);
    // A view 1920 units high, far down the text, so bands above and below it have to be skipped.
    const float top = 20000.0f, bottom = top + 1920.0f;
    const auto bands = text->RenderBands(tall, style, 800.0f, 0.0f, 1.0f, top, bottom);
    ASSERT_FALSE(bands.empty());
    EXPECT_LE(bands.size(), 3u);
    for (const auto& band : bands) {
        EXPECT_LT(band.area.y, bottom + 100.0f);
        EXPECT_GT(band.area.y + band.area.height, top - 100.0f);
    }
    // One cache entry per returned band shows that nothing outside the view was rendered and
    // thrown away.
    EXPECT_EQ(text->RenderCacheSize(), bands.size());
    // The same rows again come from the cache.
    const auto again = text->RenderBands(tall, style, 800.0f, 0.0f, 1.0f, top, bottom);
    ASSERT_EQ(again.size(), bands.size());
    EXPECT_EQ(again.front().surface, bands.front().surface);
}

TEST_F(TextTest, AShortTextIsTheOneBandRenderGives) {
    const auto style = Style();
    const auto whole = text->Render(Samples::English, style, 600.0f);
    // The view from 0 to 10 touches just the top of the text, yet the whole text comes back, as
    // the very surface Render cached. An empty text yields no bands at all.
    const auto bands = text->RenderBands(Samples::English, style, 600.0f, 0.0f, 1.0f, 0, 10);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].surface, whole.surface);
    EXPECT_TRUE(text->RenderBands("", style, 600.0f, 0.0f, 1.0f, 0, 10).empty());
}
