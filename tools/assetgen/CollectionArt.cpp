// The collections' pictures: the timeline's map with its trail of lanterns through the seven
// chapters, the checkpoint and history pictures on it, their frames and covers; the history
// collectibles, the achievement badges and the title portraits; the characters' wallpapers and
// the locked portrait; and the cards, pills and shades the collection screens are built from.
//
// Each chapter has its palette (art direction): 1 harbour night, 2 pier morning, 3 bell tower
// dusk, 4 low tide, 5 ashes, 6 glass, 7 the last lantern. Frames and cards that the layouts
// tint are painted white; the radius beside each is the nine-slice border the prefabs keep.
#include "CollectionArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace AssetGen {

namespace {

namespace fs = std::filesystem;

using Points = std::vector<std::pair<float, float>>;

const Colour Flame = Hex(0xfff1c4);

// A chapter's sky from top to bottom, its light and its silhouettes.
struct Palette {
    std::uint32_t top, bottom, light, shadow;
};

const Palette Chapters[7] = {
    {0x0e1424, 0x263352, 0xffc66b, 0x0b101c},  // 1 harbour night: blue and gold
    {0x2b6f73, 0xf2b48c, 0xfff0d0, 0x1d4a4d},  // 2 pier morning: teal and peach
    {0x3a2a5c, 0xd98ba0, 0xffd9c2, 0x241a3a},  // 3 bell tower dusk: violet and rose
    {0x4a5a52, 0xd9cfae, 0xf4f0dc, 0x2f3a35},  // 4 low tide: green-grey and pale sand
    {0x1f1d1f, 0x6b2a18, 0xff8a3d, 0x110f10},  // 5 ashes: charcoal and ember
    {0x2fa7b8, 0xeafcff, 0xffffff, 0x1c6d78},  // 6 glass: cyan and white
    {0x050507, 0x2a2210, 0xffc66b, 0x000000},  // 7 the last lantern: black and gold
};

float Frac(float v) {
    return v - std::floor(v);
}

// The same scatter of points on every run.
float Scatter(int i, float salt) {
    return Frac(std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.547f);
}

// ---- the story's small pictures: each is one scene in its chapter's palette ----

void Sky(Canvas& c, const Palette& p) {
    c.FillVerticalGradient(Hex(p.top), Hex(p.bottom));
}

void Stars(Canvas& c, int count, float band, Colour colour) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    for (int i = 0; i < count; ++i) {
        const float r = 0.8f + 1.4f * Scatter(i, 3);
        c.FillGlow(Scatter(i, 1) * w, Scatter(i, 2) * h * band, r * 3, colour);
    }
}

void Water(Canvas& c, float top, Colour near, Colour far) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    for (int y = static_cast<int>(top); y < c.Height(); ++y) {
        const float t = (static_cast<float>(y) - top) / std::max(1.0f, h - top);
        c.FillRoundedRect(0, static_cast<float>(y), w, 1, 0, Mix(far, near, t));
    }
}

void Lantern(Canvas& c, float x, float y, float scale, Colour light, float glow) {
    c.FillGlow(x, y, 34 * scale * (0.6f + glow), Hex(0xffc66b, 0.55f * glow));
    c.FillRoundedRect(x - 2 * scale, y, 4 * scale, 40 * scale, 0, Hex(0x0b101c));
    c.FillRoundedRect(x - 7 * scale, y - 10 * scale, 14 * scale, 16 * scale, 3 * scale,
                      Hex(0x3a3222));
    c.FillEllipse(x, y - 2 * scale, 4 * scale, 6 * scale, Mix(light, Flame, 0.5f));
}

void Harbour(const fs::path& file, int w, int h, float lit) {
    const Palette& p = Chapters[0];
    Canvas c(w, h);
    Sky(c, p);
    Stars(c, 30, 0.5f, Hex(0xf2f4f8, 0.6f));
    c.FillPolygon({{0, h * 0.62f},
                   {w * 0.3f, h * 0.56f},
                   {w * 0.6f, h * 0.6f},
                   {w * 1.0f, h * 0.54f},
                   {w * 1.0f, h * 0.7f},
                   {0, h * 0.7f}},
                  Hex(0x1a2438));
    Water(c, h * 0.7f, Hex(0x0b101c), Hex(0x1c2a44));
    c.FillRoundedRect(0, h * 0.68f, static_cast<float>(w), 6, 0, Hex(p.shadow));
    for (int i = 0; i < 6; ++i) {
        const float x = w * (0.08f + 0.17f * i);
        Lantern(c, x, h * 0.58f, 0.9f, Hex(p.light), i < 6 * lit ? 1.0f : 0.15f);
        if (i < 6 * lit) c.FillSoftEllipse(x, h * 0.8f, 14, 4, Hex(0xffc66b, 0.35f));
    }
    c.FillSoftEllipse(w * 0.5f, h * 0.66f, w * 0.6f, 22, Hex(0x8fa3bf, 0.2f));
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// The choice of the first night, in two halves: down to the harbour (left), or the lit window
// of a room where one stays and waits (right).
void Choice(const fs::path& file) {
    const int w = 740, h = 240;
    Canvas c(w, h);
    c.FillVerticalGradient(Hex(0x0e1424), Hex(0x263352));
    Stars(c, 40, 0.55f, Hex(0xf2f4f8, 0.55f));
    // Left: the steps down to the water and a single lantern at the bottom.
    Water(c, h * 0.72f, Hex(0x0b101c), Hex(0x1c2a44));
    for (int i = 0; i < 6; ++i) {
        const float x = 40 + i * 34.0f, y = h * 0.34f + i * 16.0f;
        c.FillRoundedRect(x, y, 60, h - y, 2, Hex(0x121a2b));
    }
    Lantern(c, 270, h * 0.56f, 1.1f, Gold, 1.0f);
    c.FillSoftEllipse(270, h * 0.82f, 20, 5, Hex(0xffc66b, 0.4f));
    // Right: a house front with a warm window.
    c.FillRoundedRect(470, 60, 240, 200, 6, Hex(0x1a2234));
    c.FillPolygon({{456, 64}, {590, 8}, {724, 64}}, Hex(0x1a2234));
    c.FillGlow(590, 130, 80, Hex(0xffc66b, 0.35f));
    c.FillRoundedRect(555, 100, 70, 66, 6, Hex(0xf2b45a));
    c.FillRoundedRect(587, 100, 6, 66, 0, Hex(0x3a2a1c));
    c.FillRoundedRect(555, 130, 70, 6, 0, Hex(0x3a2a1c));
    // The seam: the path divides here.
    for (int y = 12; y < h - 12; y += 18)
        c.FillCircle(370, static_cast<float>(y), 2.5f, Hex(0xffc66b, 0.6f));
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// The lamp room at the top of the keeper's tower: a great lens and its beam.
void LampRoom(const fs::path& file, int w, int h) {
    Canvas c(w, h);
    c.FillVerticalGradient(Hex(0x10162a), Hex(0x2a3456));
    Stars(c, 20, 0.6f, Hex(0xf2f4f8, 0.5f));
    c.FillPolygon({{w * 0.5f, h * 0.42f},
                   {static_cast<float>(w), h * 0.18f},
                   {static_cast<float>(w), h * 0.5f}},
                  Hex(0xffe6a8, 0.25f));
    c.FillRoundedRect(w * 0.34f, h * 0.5f, w * 0.32f, h * 0.5f, 4, Hex(0x1a2030));
    c.FillRoundedRect(w * 0.3f, h * 0.26f, w * 0.4f, h * 0.28f, 10, Hex(0x262f4a));
    c.FillGlow(w * 0.5f, h * 0.4f, w * 0.22f, Hex(0xffc66b, 0.8f));
    c.FillEllipse(w * 0.5f, h * 0.4f, w * 0.07f, h * 0.09f, Flame);
    for (int i = 0; i < 4; ++i)
        c.FillRoundedRect(w * (0.32f + 0.12f * i), h * 0.26f, 4, h * 0.28f, 0, Hex(0x141a2a));
    c.FillPolygon({{w * 0.26f, h * 0.27f}, {w * 0.5f, h * 0.1f}, {w * 0.74f, h * 0.27f}},
                  Hex(0x141a2a));
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// The keeper's tower seen from the breakwater, its beam sweeping the water: where the last
// choice of the first night is made.
void Tower(const fs::path& file, int w, int h) {
    Canvas c(w, h);
    c.FillVerticalGradient(Hex(0x0c1120), Hex(0x22304e));
    Stars(c, 36, 0.55f, Hex(0xf2f4f8, 0.55f));
    Water(c, h * 0.74f, Hex(0x080c16), Hex(0x1c2a44));
    const float x = w * 0.3f;
    c.FillPolygon(
        {{x, h * 0.3f}, {static_cast<float>(w), h * 0.12f}, {static_cast<float>(w), h * 0.46f}},
        Hex(0xffe6a8, 0.22f));
    c.FillPolygon(
        {{x - 22, h * 0.76f}, {x - 12, h * 0.32f}, {x + 12, h * 0.32f}, {x + 22, h * 0.76f}},
        Hex(0x0e1322));
    c.FillRoundedRect(x - 18, h * 0.22f, 36, h * 0.11f, 6, Hex(0x262f4a));
    c.FillGlow(x, h * 0.27f, 30, Hex(0xffc66b, 0.9f));
    c.FillPolygon({{x - 22, h * 0.23f}, {x, h * 0.14f}, {x + 22, h * 0.23f}}, Hex(0x0e1322));
    c.FillRoundedRect(x - 60, h * 0.74f, w * 0.8f, 8, 2, Hex(0x0b101c));
    for (int i = 0; i < 5; ++i)
        c.FillSoftEllipse(x + 30 + 40.0f * i, h * 0.84f, 18, 3, Hex(0xffe6a8, 0.3f - 0.05f * i));
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// A warm room at night: a table lamp, a cup, rain on the window.
void Home(const fs::path& file, int w, int h) {
    Canvas c(w, h);
    c.FillVerticalGradient(Hex(0x2a1f24), Hex(0x4a3028));
    c.FillRoundedRect(w * 0.52f, h * 0.12f, w * 0.38f, h * 0.5f, 8, Hex(0x16203a));
    for (int i = 0; i < 14; ++i) {
        const float x = w * 0.54f + Scatter(i, 5) * w * 0.34f,
                    y = h * 0.14f + Scatter(i, 6) * h * 0.44f;
        c.Line(x, y, x - 3, y + 12, 2, Hex(0x8fa3bf, 0.45f));
    }
    c.FillRoundedRect(w * 0.7f, h * 0.12f, 5, h * 0.5f, 0, Hex(0x3a2a1c));
    c.FillRoundedRect(0, h * 0.72f, static_cast<float>(w), h * 0.28f, 0, Hex(0x3a261c));
    c.FillGlow(w * 0.24f, h * 0.5f, w * 0.3f, Hex(0xffc66b, 0.45f));
    c.FillPolygon({{w * 0.16f, h * 0.5f},
                   {w * 0.32f, h * 0.5f},
                   {w * 0.28f, h * 0.34f},
                   {w * 0.2f, h * 0.34f}},
                  Hex(0xf2b45a));
    c.FillRoundedRect(w * 0.235f, h * 0.5f, w * 0.01f, h * 0.22f, 0, Hex(0x1d1410));
    c.FillRoundedRect(w * 0.4f, h * 0.62f, w * 0.08f, h * 0.1f, 6, Hex(0xe8e0d0));
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// A pier at morning: posts in a row towards the sun.
void Pier(const fs::path& file, int w, int h) {
    const Palette& p = Chapters[1];
    Canvas c(w, h);
    Sky(c, p);
    c.FillGlow(w * 0.7f, h * 0.55f, h * 0.5f, Hex(0xfff0d0, 0.6f));
    c.FillCircle(w * 0.7f, h * 0.58f, h * 0.12f, Hex(0xfff6e4));
    Water(c, h * 0.62f, Hex(0x1d4a4d), Hex(0x7fb3ad));
    c.FillPolygon({{0, h * 0.7f}, {w * 0.62f, h * 0.62f}, {w * 0.64f, h * 0.64f}, {0, h * 0.8f}},
                  Hex(p.shadow));
    for (int i = 0; i < 7; ++i) {
        const float t = static_cast<float>(i) / 6;
        const float x = w * 0.06f + t * w * 0.56f, top = h * (0.52f + 0.08f * t),
                    bottom = h * (0.9f - 0.24f * t);
        c.FillRoundedRect(x, top, 10 - 6 * t, bottom - top, 2, Hex(p.shadow));
    }
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// The bell tower against the dusk, its bell in the arch.
void Bells(const fs::path& file, int w, int h) {
    const Palette& p = Chapters[2];
    Canvas c(w, h);
    Sky(c, p);
    c.FillGlow(w * 0.2f, h * 0.8f, h * 0.6f, Hex(0xffd9c2, 0.4f));
    c.FillPolygon({{0, h * 0.82f},
                   {w * 0.4f, h * 0.76f},
                   {static_cast<float>(w), h * 0.84f},
                   {static_cast<float>(w), static_cast<float>(h)},
                   {0, static_cast<float>(h)}},
                  Hex(p.shadow));
    const float x = w * 0.56f;
    c.FillRoundedRect(x - 36, h * 0.3f, 72, h * 0.56f, 2, Hex(p.shadow));
    c.FillPolygon({{x - 44, h * 0.31f}, {x, h * 0.08f}, {x + 44, h * 0.31f}}, Hex(p.shadow));
    c.FillRoundedRect(x - 20, h * 0.36f, 40, 46, 20, Hex(0xd98ba0, 0.6f));
    c.FillPolygon(
        {{x - 14, h * 0.52f}, {x - 10, h * 0.42f}, {x + 10, h * 0.42f}, {x + 14, h * 0.52f}},
        Hex(0xffc66b));
    c.Line(x - 4, h * 0.43f, x + 3, h * 0.5f, 2, Hex(0x5a3a20));
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// Low tide: a wet flat of sand with pools, the old lamp post far out.
void Tide(const fs::path& file, int w, int h) {
    const Palette& p = Chapters[3];
    Canvas c(w, h);
    Sky(c, p);
    c.FillRoundedRect(0, h * 0.5f, static_cast<float>(w), h * 0.5f, 0, Hex(0xc8bd98));
    for (int i = 0; i < 6; ++i) {
        const float x = Scatter(i, 9) * w, y = h * (0.6f + 0.35f * Scatter(i, 10));
        c.FillEllipse(x, y, 30 + 40 * Scatter(i, 11), 6 + 5 * Scatter(i, 12), Hex(0x8fa3a0, 0.7f));
    }
    c.FillSoftEllipse(w * 0.5f, h * 0.5f, w * 0.7f, 10, Hex(0xf4f0dc, 0.5f));
    c.FillRoundedRect(w * 0.72f, h * 0.22f, 6, h * 0.32f, 2, Hex(p.shadow));
    c.FillGlow(w * 0.725f, h * 0.22f, 26, Hex(0xffc66b, 0.5f));
    c.FillCircle(w * 0.725f, h * 0.22f, 5, Flame);
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// Ashes: burnt pages lifting on an ember wind.
void Ashes(const fs::path& file, int w, int h) {
    const Palette& p = Chapters[4];
    Canvas c(w, h);
    Sky(c, p);
    c.FillGlow(w * 0.5f, h * 1.05f, h * 0.8f, Hex(0xff8a3d, 0.5f));
    for (int i = 0; i < 40; ++i) {
        const float x = Scatter(i, 13) * w, y = Scatter(i, 14) * h;
        c.FillGlow(x, y, 3 + 5 * Scatter(i, 15), Hex(0xff8a3d, 0.7f));
    }
    for (int i = 0; i < 5; ++i) {
        const float x = w * (0.15f + 0.17f * i), y = h * (0.3f + 0.12f * (i % 3));
        const float a = 0.4f * (i % 2 ? 1.0f : -1.0f);
        c.FillPolygon({{x, y}, {x + 40, y + 40 * a}, {x + 46, y + 34 + 40 * a}, {x + 6, y + 34}},
                      Hex(0xd9cbb0, 0.8f));
        c.Line(x + 6, y + 34, x + 46, y + 34 + 40 * a, 3, Hex(0xff8a3d, 0.9f));
    }
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// Glass: new lantern glasses catching a cold light.
void Glass(const fs::path& file, int w, int h) {
    const Palette& p = Chapters[5];
    Canvas c(w, h);
    Sky(c, p);
    for (int i = 0; i < 5; ++i) {
        const float x = w * (0.07f + 0.18f * i), y = h * (0.35f + 0.1f * (i % 2));
        c.FillRoundedRect(x, y, 44, 70, 12, Hex(0xffffff, 0.45f));
        c.StrokeRoundedRect(x, y, 44, 70, 12, 3, Hex(0x1c6d78, 0.8f));
        c.Line(x + 10, y + 10, x + 18, y + 54, 3, Hex(0xffffff, 0.8f));
    }
    c.FillPolygon({{0, h * 0.82f},
                   {static_cast<float>(w), h * 0.76f},
                   {static_cast<float>(w), static_cast<float>(h)},
                   {0, static_cast<float>(h)}},
                  Hex(p.shadow, 0.8f));
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// The last lantern: one flame in the dark, held up.
void LastLantern(const fs::path& file, int w, int h) {
    Canvas c(w, h);
    c.FillVerticalGradient(Hex(0x050507), Hex(0x1a160c));
    Stars(c, 24, 0.7f, Hex(0xffc66b, 0.35f));
    c.FillGlow(w * 0.5f, h * 0.5f, h * 0.6f, Hex(0xffc66b, 0.55f));
    c.FillRoundedRect(w * 0.5f - 26, h * 0.32f, 52, 80, 14, Hex(0x3a3222));
    c.FillRoundedRect(w * 0.5f - 20, h * 0.36f, 40, 70, 10, Hex(0xfff1c4, 0.35f));
    c.FillEllipse(w * 0.5f, h * 0.48f, 10, 18, Gold);
    c.FillEllipse(w * 0.5f, h * 0.5f, 5, 9, Flame);
    c.FillRoundedRect(w * 0.5f - 3, h * 0.18f, 6, h * 0.14f, 2, Hex(0x3a3222));
    c.ClipToRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 24);
    c.SavePng(file);
}

// ---- the map ----

struct MapCell {
    float x, y;  // the Timeline record's position: from the map's top centre, y down negative
    int chapter;
};

// The cells of content/catalogues/Timeline.tsv, which the map's trail passes through.
const MapCell MapCells[] = {
    {0, -240, 1},     {-200, -580, 1}, {0, -900, 1},     {-200, -1230, 1}, {200, -1230, 1},
    {-200, -1560, 1}, {0, -1900, 2},   {200, -2230, 2},  {0, -2570, 3},    {-200, -2900, 3},
    {0, -3240, 4},    {200, -3570, 4}, {0, -3910, 5},    {-200, -4240, 5}, {0, -4580, 6},
    {200, -4910, 6},  {0, -5250, 7},   {-200, -5580, 7}, {0, -5900, 7},
};
// The map is painted at half the canvas and shown stretched over the tab's scroll content.
constexpr float MapScale = 0.5f;
constexpr float MapHeight = 6200;
constexpr float MapWidth = 1080;

// Where chapter n's stretch of the map begins (its title cell), in map pixels.
float ChapterTop(int chapter) {
    if (chapter <= 1) return 0;
    for (const MapCell& cell : MapCells)
        if (cell.chapter == chapter) return (-cell.y - 170) * MapScale;
    return MapHeight * MapScale;
}

Colour ChapterTint(int chapter, float t) {
    const Palette& p = Chapters[std::clamp(chapter, 1, 7) - 1];
    // Dark enough under the cells for the gold texts to read.
    return Mix(Mix(Hex(p.top), Hex(p.bottom), 0.3f + 0.4f * t), Night, 0.72f);
}

void MapGround(Canvas& c) {
    const int h = c.Height(), w = c.Width();
    for (int y = 0; y < h; ++y) {
        int chapter = 1;
        for (int n = 2; n <= 7; ++n)
            if (static_cast<float>(y) >= ChapterTop(n)) chapter = n;
        const float top = ChapterTop(chapter);
        const float bottom = chapter < 7 ? ChapterTop(chapter + 1) : static_cast<float>(h);
        const float t =
            std::clamp((static_cast<float>(y) - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f);
        Colour colour = ChapterTint(chapter, t);
        // The last stretch of each chapter fades into the next one's colour.
        if (chapter < 7 && t > 0.8f)
            colour = Mix(colour, ChapterTint(chapter + 1, 0), (t - 0.8f) / 0.2f);
        c.FillRoundedRect(0, static_cast<float>(y), static_cast<float>(w), 1, 0, colour);
    }
}

void MapScenery(Canvas& c) {
    const float w = static_cast<float>(c.Width());
    for (int chapter = 1; chapter <= 7; ++chapter) {
        const Palette& p = Chapters[chapter - 1];
        const float top = ChapterTop(chapter);
        const float bottom = chapter < 7 ? ChapterTop(chapter + 1) : static_cast<float>(c.Height());
        const float span = bottom - top;
        const Colour light = Hex(p.light, 0.22f);
        const Colour shade = Hex(p.shadow, 0.5f);
        switch (chapter) {
            case 1:  // waves along both edges, a few far lanterns
                for (int i = 0; i < 18; ++i) {
                    const float y = top + span * (0.05f + 0.9f * Scatter(i, 20));
                    const float x = i % 2 ? w * 0.06f : w * 0.94f;
                    c.FillSoftEllipse(x, y, 34, 4, Hex(0x8fa3bf, 0.18f));
                }
                for (int i = 0; i < 10; ++i)
                    c.FillGlow(i % 2 ? w * 0.08f : w * 0.92f, top + span * (0.1f + 0.08f * i), 10,
                               Hex(0xffc66b, 0.35f));
                break;
            case 2:  // pier posts on the right, a morning haze
                for (int i = 0; i < 8; ++i)
                    c.FillRoundedRect(w * 0.9f + 8 * (i % 2), top + span * (0.15f + 0.09f * i), 6,
                                      26, 2, shade);
                c.FillSoftEllipse(w * 0.2f, top + span * 0.5f, w * 0.3f, 40, light);
                break;
            case 3:  // the bell tower's silhouette on the left
                c.FillRoundedRect(w * 0.04f, top + span * 0.3f, 30, span * 0.6f, 2, shade);
                c.FillPolygon({{w * 0.04f - 6, top + span * 0.31f},
                               {w * 0.04f + 15, top + span * 0.18f},
                               {w * 0.04f + 36, top + span * 0.31f}},
                              shade);
                c.FillGlow(w * 0.04f + 15, top + span * 0.36f, 14, Hex(0xffc66b, 0.4f));
                break;
            case 4:  // tide pools
                for (int i = 0; i < 8; ++i)
                    c.FillSoftEllipse(i % 2 ? w * 0.1f : w * 0.88f, top + span * (0.1f + 0.11f * i),
                                      40, 8, Hex(0xd9cfae, 0.16f));
                break;
            case 5:  // embers rising
                for (int i = 0; i < 40; ++i)
                    c.FillGlow(Scatter(i, 30) * w, top + Scatter(i, 31) * span,
                               2 + 3 * Scatter(i, 32), Hex(0xff8a3d, 0.45f));
                break;
            case 6:  // glints of glass
                for (int i = 0; i < 24; ++i) {
                    const float x = Scatter(i, 40) * w, y = top + Scatter(i, 41) * span;
                    c.FillPolygon({{x, y - 8}, {x + 3, y}, {x, y + 8}, {x - 3, y}},
                                  Hex(0xeafcff, 0.35f));
                }
                break;
            default:  // the last stars over the end
                Stars(c, 0, 0, light);
                for (int i = 0; i < 30; ++i)
                    c.FillGlow(Scatter(i, 50) * w, top + Scatter(i, 51) * span, 2.5f,
                               Hex(0xffc66b, 0.4f));
                break;
        }
    }
}

// The trail of little lights from cell to cell, in a smooth curve through their centres.
void MapTrail(Canvas& c) {
    std::vector<std::pair<float, float>> points;
    for (const MapCell& cell : MapCells)
        points.emplace_back((MapWidth / 2 + cell.x) * MapScale, -cell.y * MapScale);
    points.insert(points.begin(), {points.front().first, 0});
    points.emplace_back(points.back().first, static_cast<float>(c.Height()));
    auto at = [&](std::size_t i) { return points[std::min(i, points.size() - 1)]; };
    float carry = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Catmull-Rom through the neighbours: the trail bends, it does not zigzag.
        const auto p0 = at(i == 0 ? 0 : i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const int steps = 400;
        float px = p1.first, py = p1.second;
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / steps, t2 = t * t, t3 = t2 * t;
            const float x = 0.5f * (2 * p1.first + (-p0.first + p2.first) * t +
                                    (2 * p0.first - 5 * p1.first + 4 * p2.first - p3.first) * t2 +
                                    (-p0.first + 3 * p1.first - 3 * p2.first + p3.first) * t3);
            const float y =
                0.5f * (2 * p1.second + (-p0.second + p2.second) * t +
                        (2 * p0.second - 5 * p1.second + 4 * p2.second - p3.second) * t2 +
                        (-p0.second + 3 * p1.second - 3 * p2.second + p3.second) * t3);
            carry += std::hypot(x - px, y - py);
            px = x;
            py = y;
            if (carry >= 11) {
                carry = 0;
                c.FillGlow(x, y, 5, Hex(0xffc66b, 0.35f));
                c.FillCircle(x, y, 1.4f, Hex(0xffe2a8, 0.8f));
            }
        }
    }
    // A pool of light under every cell.
    for (const MapCell& cell : MapCells)
        c.FillGlow((MapWidth / 2 + cell.x) * MapScale, -cell.y * MapScale, 90,
                   Hex(0xffc66b, 0.08f));
}

void Map(const fs::path& file) {
    Canvas c(static_cast<int>(MapWidth * MapScale), static_cast<int>(MapHeight * MapScale));
    MapGround(c);
    MapScenery(c);
    MapTrail(c);
    c.SavePng(file);
}

// ---- frames and covers of the map's cells ----

// A frame around a picture card, with a glow outside it: the layout tints it (fog when seen,
// gold when new).
void CardFrame(const fs::path& file, int w, int h, bool ornate) {
    Canvas c(w, h);
    const float inset = 18;
    for (int i = 0; i < 6; ++i) {
        const float grow = 3.0f * static_cast<float>(i);
        c.StrokeRoundedRect(inset - grow, inset - grow, w - 2 * (inset - grow),
                            h - 2 * (inset - grow), 28 + grow, 3,
                            Hex(0xffffff, 0.12f - 0.018f * i));
    }
    c.StrokeRoundedRect(inset, inset, w - 2 * inset, h - 2 * inset, 28, 4, White);
    if (ornate) {
        // Small four-pointed stars at the corners: the chapter's turning points.
        const float corners[4][2] = {
            {inset, inset}, {w - inset, inset}, {inset, h - inset}, {w - inset, h - inset}};
        for (const auto& corner : corners) {
            const float x = corner[0], y = corner[1];
            c.FillPolygon({{x, y - 16},
                           {x + 4, y - 4},
                           {x + 16, y},
                           {x + 4, y + 4},
                           {x, y + 16},
                           {x - 4, y + 4},
                           {x - 16, y},
                           {x - 4, y - 4}},
                          White);
        }
    }
    c.SavePng(file);
}

// A locked card: fog over the dark and a closed lantern in the middle.
void Cover(Canvas& c, float x, float y, float w, float h, float lockX) {
    c.FillRoundedRect(x, y, w, h, 24, Hex(0x10151f, 0.96f));
    for (int i = 0; i < 5; ++i)
        c.FillSoftEllipse(x + w * Scatter(i, 60), y + h * (0.2f + 0.6f * Scatter(i, 61)), w * 0.35f,
                          14, Hex(0x8fa3bf, 0.09f));
    const float cy = y + h * 0.5f;
    c.FillRoundedRect(lockX - 26, cy - 6, 52, 40, 8, Hex(0x8fa3bf, 0.55f));
    c.StrokeCircle(lockX, cy - 8, 17, 7, Hex(0x8fa3bf, 0.55f));
    c.FillCircle(lockX, cy + 12, 5, Hex(0x10151f));
}

void Covers(const fs::path& timelines) {
    {
        Canvas c(340, 240);
        Cover(c, 0, 0, 340, 240, 170);
        c.SavePng(timelines / "historyBlockA.png");
    }
    // The halves of the wide card: each keeps its outer corners round and its inner edge
    // straight, so that the two meet in the middle.
    {
        Canvas c(370, 240);
        Cover(c, 0, 0, 400, 240, 185);
        c.SavePng(timelines / "historyBlockB1.png");
    }
    {
        Canvas c(370, 240);
        Cover(c, -30, 0, 400, 240, 185);
        c.SavePng(timelines / "historyBlockB2.png");
    }
}

// ---- the parts the collection screens are built from ----

void Parts(const fs::path& out) {
    const fs::path parts = out / "Images/Collections";
    {  // a card: radius 40, border 44
        Canvas c(120, 120);
        c.FillRoundedRect(0, 0, 120, 120, 40, White);
        c.SavePng(parts / "Card.png");
    }
    {  // a card's edge only: radius 40, border 44
        Canvas c(120, 120);
        c.StrokeRoundedRect(1, 1, 118, 118, 39, 3, White);
        c.SavePng(parts / "CardEdge.png");
    }
    {  // the rounded corners of a picture card, filled with the night so a square picture
       // under it reads as rounded: radius 36, border 40
        Canvas mask(120, 120);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                const float dx = std::max({36.0f - fx, fx - 84.0f, 0.0f});
                const float dy = std::max({36.0f - fy, fy - 84.0f, 0.0f});
                const float d = std::hypot(dx, dy) - 36.0f;
                const float coverage = std::clamp(d + 0.5f, 0.0f, 1.0f);
                if (coverage > 0) mask.Blend(x, y, Night, coverage);
            }
        mask.StrokeRoundedRect(1, 1, 118, 118, 35, 3, Hex(0x8fa3bf, 0.5f));
        mask.SavePng(parts / "PictureCorners.png");
    }
    {  // a pill: radius 40, border 40 (rows between the borders are what stretches)
        Canvas c(160, 120);
        c.FillRoundedRect(0, 0, 160, 120, 40, White);
        c.SavePng(parts / "Pill.png");
    }
    {  // an outlined pill for quiet buttons: radius 40, border 40
        Canvas c(160, 80);
        c.StrokeRoundedRect(2, 2, 156, 76, 38, 3, White);
        c.SavePng(parts / "PillEdge.png");
    }
    {  // a bar's track and fill: radius 14, border 14
        Canvas c(64, 28);
        c.FillRoundedRect(0, 0, 64, 28, 14, White);
        c.SavePng(parts / "Bar.png");
    }
    {  // the shade under a card's label: clear at the top, dark at the bottom
        Canvas c(8, 128);
        for (int y = 0; y < 128; ++y) {
            const float t = static_cast<float>(y) / 127;
            c.FillRoundedRect(0, static_cast<float>(y), 8, 1, 0, Hex(0x0b0f19, 0.92f * t * t));
        }
        c.SavePng(parts / "Shade.png");
    }
    {  // a round ring for portraits
        Canvas c(200, 200);
        c.StrokeCircle(100, 100, 94, 6, White);
        c.SavePng(parts / "Ring.png");
    }
    {  // a soft round glow behind a portrait or a badge
        Canvas c(200, 200);
        c.FillGlow(100, 100, 100, Hex(0xffffff, 0.8f));
        c.SavePng(parts / "Glow.png");
    }
    {  // a banner behind a chapter title: radius 48, border 56
        Canvas c(200, 200);
        c.FillRoundedRect(0, 0, 200, 200, 48, Hex(0x1e2740, 0.94f));
        c.StrokeRoundedRect(1, 1, 198, 198, 47, 2, Hex(0xffc66b, 0.55f));
        c.SavePng(parts / "Banner.png");
    }
    {  // the rule under a chapter's label: a line with a lantern dot in its middle
        Canvas c(360, 24);
        c.Line(8, 12, 160, 12, 2, Hex(0xffc66b, 0.6f));
        c.Line(200, 12, 352, 12, 2, Hex(0xffc66b, 0.6f));
        c.FillGlow(180, 12, 12, Hex(0xffc66b, 0.6f));
        c.FillCircle(180, 12, 4, Flame);
        c.SavePng(parts / "Rule.png");
    }
    {  // the play history's emblem when a route filed no line: an unlit lantern
        Canvas c(240, 240);
        c.FillRoundedRect(100, 36, 40, 14, 4, White);
        c.StrokeRoundedRect(80, 50, 80, 130, 20, 7, White);
        c.FillEllipse(120, 120, 10, 18, Hex(0xffffff, 0.35f));
        c.FillRoundedRect(86, 180, 68, 14, 4, White);
        c.SavePng(parts / "EmptyHistory.png");
    }
    {  // a checkpoint's mark: a night disc with a gold ring and a turning arrow
        Canvas c(128, 128);
        c.FillCircle(64, 64, 58, Hex(0x141a2a, 0.92f));
        c.StrokeCircle(64, 64, 56, 4, Gold);
        const int steps = 40;
        for (int i = 0; i < steps; ++i) {
            const double a0 = -std::numbers::pi * 0.35 + i * std::numbers::pi * 1.5 / steps;
            const double a1 = a0 + std::numbers::pi * 1.5 / steps;
            c.Line(64 + 28 * static_cast<float>(std::cos(a0)),
                   64 + 28 * static_cast<float>(std::sin(a0)),
                   64 + 28 * static_cast<float>(std::cos(a1)),
                   64 + 28 * static_cast<float>(std::sin(a1)), 8, Gold);
        }
        const double end = -std::numbers::pi * 0.35;
        const float ex = 64 + 28 * static_cast<float>(std::cos(end)),
                    ey = 64 + 28 * static_cast<float>(std::sin(end));
        c.FillPolygon({{ex - 14, ey - 4}, {ex + 10, ey - 12}, {ex + 4, ey + 14}}, Gold);
        c.SavePng(parts / "Restart.png");
    }
    {  // a small open-book mark for the "Play history" button
        Canvas c(64, 64);
        c.FillPolygon({{6, 14}, {30, 18}, {30, 54}, {6, 50}}, White);
        c.FillPolygon({{58, 14}, {34, 18}, {34, 54}, {58, 50}}, White);
        c.SavePng(parts / "Book.png");
    }
}

// ---- collectibles, badges, titles, wallpapers ----

void HistoryPictures(const fs::path& out) {
    {  // the keeper's lantern, taller than wide: brass, salt-green, still warm
        const int w = 480, h = 720;
        Canvas c(w, h);
        c.FillVerticalGradient(Hex(0x141a2a), Hex(0x2a3a3a));
        c.FillGlow(240, 380, 260, Hex(0xffc66b, 0.45f));
        c.FillRoundedRect(200, 120, 80, 26, 8, Hex(0x7a6a3a));
        c.StrokeCircle(240, 110, 30, 8, Hex(0x7a6a3a));
        c.FillRoundedRect(150, 146, 180, 340, 44, Hex(0x4f6b58));
        c.FillRoundedRect(172, 170, 136, 292, 32, Hex(0xfff1c4, 0.3f));
        c.FillEllipse(240, 330, 30, 54, Amber);
        c.FillEllipse(240, 344, 15, 28, Flame);
        for (int i = 0; i < 3; ++i)
            c.FillRoundedRect(150 + 60.0f * i + 26, 146, 8, 340, 2, Hex(0x3c5444));
        c.FillRoundedRect(140, 486, 200, 34, 10, Hex(0x7a6a3a));
        c.FillSoftEllipse(240, 560, 200, 26, Hex(0x000000, 0.35f));
        c.SavePng(out / "Images/History0/keeper_lantern.png");
    }
    {  // the harbour map, wider than tall: red ink lanterns and one more
        const int w = 800, h = 560;
        Canvas c(w, h);
        c.FillVerticalGradient(Hex(0xe8dcc0), Hex(0xcdbb93));
        c.StrokeRoundedRect(24, 24, w - 48.0f, h - 48.0f, 16, 4, Hex(0x8a6a44));
        c.FillPolygon({{60, 420},
                       {200, 360},
                       {320, 390},
                       {460, 330},
                       {600, 360},
                       {740, 300},
                       {740, 520},
                       {60, 520}},
                      Hex(0x9fb3b0));
        for (int i = 0; i < 5; ++i)
            c.FillRoundedRect(180 + 110.0f * i, 300 - 20.0f * (i % 2), 14, 110, 4, Hex(0x6a5a44));
        for (int i = 0; i < 9; ++i) {
            const float x = 110 + 70.0f * i, y = 260 + 40 * std::sin(static_cast<float>(i));
            c.StrokeCircle(x, y, 9, 3, Hex(0xb83a2a));
        }
        c.StrokeCircle(660, 130, 14, 4, Hex(0xb83a2a));
        c.Line(650, 120, 670, 140, 3, Hex(0xb83a2a));
        c.Line(670, 120, 650, 140, 3, Hex(0xb83a2a));
        c.SavePng(out / "Images/History0/harbour_map.png");
    }
    {  // the old bell, square: cracked through its lantern mark
        const int s = 640;
        Canvas c(s, s);
        c.FillVerticalGradient(Hex(0x3a2a5c), Hex(0x8a5a78));
        c.FillGlow(320, 360, 300, Hex(0xffd9c2, 0.35f));
        c.FillRoundedRect(290, 80, 60, 40, 12, Hex(0x5a4020));
        c.FillPolygon({{200, 480}, {220, 200}, {260, 130}, {380, 130}, {420, 200}, {440, 480}},
                      Hex(0xc99a4a));
        c.FillRoundedRect(170, 470, 300, 40, 18, Hex(0xa87a34));
        c.FillCircle(320, 330, 34, Hex(0xa87a34));
        c.FillEllipse(320, 330, 10, 18, Hex(0xfff1c4, 0.8f));
        c.Line(330, 140, 310, 250, 4, Hex(0x3a2410));
        c.Line(310, 250, 340, 330, 4, Hex(0x3a2410));
        c.Line(340, 330, 316, 470, 4, Hex(0x3a2410));
        c.SavePng(out / "Images/History1/old_bell.png");
    }
}

void Badge(const fs::path& file, Colour ring, Colour fill, const Points& mark, Colour markColour) {
    Canvas c(256, 256);
    c.FillCircle(128, 128, 120, fill);
    c.FillGlow(100, 90, 140, Hex(0xffffff, 0.12f));
    c.StrokeCircle(128, 128, 118, 8, ring);
    c.StrokeCircle(128, 128, 100, 2, Hex(0xffffff, 0.25f));
    c.FillPolygon(mark, markColour);
    c.SavePng(file);
}

Points StarPoints(float cx, float cy, float outer, float inner, int points = 5) {
    Points star;
    for (int i = 0; i < points * 2; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        star.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return star;
}

void Achievements(const fs::path& out) {
    const fs::path badges = out / "Images/Achievement";
    // First light: a flame.
    Badge(badges / "first_light.png", Gold, Hex(0x2a3456),
          {{128, 50},
           {160, 110},
           {168, 150},
           {150, 190},
           {128, 200},
           {106, 190},
           {88, 150},
           {96, 110}},
          Amber);
    // Kept secret: a closed mouth, a keyhole.
    Badge(badges / "kept_secret.png", Hex(0x8fa3bf), Hex(0x3a2a5c),
          {{128, 70},
           {150, 84},
           {154, 110},
           {140, 126},
           {152, 190},
           {104, 190},
           {116, 126},
           {102, 110},
           {106, 84}},
          Hex(0xe8ecf4));
    // Friend of the keeper: a star over the lamp.
    Badge(badges / "keeper_friend.png", Hex(0xc9b68f), Hex(0x2f5a50), StarPoints(128, 132, 76, 32),
          Gold);

    // The titles' round pictures beside the player's name.
    const fs::path titles = out / "Images/Achievement_ExclusiveThumbnail";
    struct Title {
        const char* file;
        std::uint32_t background, glow;
    };
    const Title list[] = {{"title_first_light", 0x3a2a1c, 0xffc66b},
                          {"title_kept_secret", 0x2a2246, 0xb9a6e6},
                          {"title_keeper_friend", 0x1f3b36, 0x6fd1b0}};
    for (const Title& title : list) {
        Canvas c(200, 200);
        c.FillCircle(100, 100, 96, Hex(title.background));
        c.FillGlow(100, 100, 80, Hex(title.glow, 0.7f));
        c.FillPolygon(StarPoints(100, 104, 46, 20), Hex(0xfff6e4));
        c.StrokeCircle(100, 100, 94, 5, Hex(title.glow));
        c.SavePng(titles / (std::string(title.file) + ".png"));
    }
}

void LockedPortrait(const fs::path& out) {
    Canvas c(192, 192);
    c.FillCircle(96, 96, 90, PanelRaised);
    c.FillEllipse(96, 86, 34, 40, Hex(0x3a4466));
    c.FillEllipse(96, 178, 66, 46, Hex(0x3a4466));
    c.ClipToCircle(96, 96, 90);
    c.StrokeCircle(96, 96, 92, 6, Hex(0x8fa3bf, 0.6f));
    c.SavePng(out / "Images/Thumbnails/default.png");
}

// A character's wallpaper: a wide scene in their colours, behind their profile.
void Wallpaper(const fs::path& file, std::uint32_t top, std::uint32_t bottom, std::uint32_t light,
               int motif) {
    const int w = 540, h = 480;
    Canvas c(w, h);
    c.FillVerticalGradient(Hex(top), Hex(bottom));
    Stars(c, 26, 0.5f, Hex(0xf2f4f8, 0.45f));
    c.FillGlow(w * 0.7f, h * 0.45f, 220, Hex(light, 0.35f));
    switch (motif) {
        case 0:  // the ferry office: a window with a timetable and a bell
            c.FillRoundedRect(60, 150, 240, 240, 8, Hex(0x10182a, 0.8f));
            for (int i = 0; i < 5; ++i)
                c.FillRoundedRect(84, 180 + 36.0f * i, 190, 8, 4, Hex(light, 0.45f));
            c.FillCircle(400, 200, 30, Hex(0xc99a4a));
            break;
        case 1:  // nets and a radio mast
            for (int i = 0; i < 8; ++i)
                c.Line(40 + 40.0f * i, 140, 80 + 40.0f * i, 420, 2, Hex(light, 0.3f));
            for (int i = 0; i < 6; ++i)
                c.Line(30, 160 + 44.0f * i, 380, 170 + 44.0f * i, 2, Hex(light, 0.3f));
            c.FillRoundedRect(440, 100, 8, 320, 2, Hex(0x0b101c));
            c.FillGlow(444, 100, 20, Hex(0xff5a4a, 0.7f));
            break;
        case 2:  // the harbour town where the player came back to
            for (int i = 0; i < 7; ++i) {
                const float x = 20 + 76.0f * i, roof = 300 - 26.0f * (i % 3);
                c.FillRoundedRect(x, roof, 66, h - roof, 0, Hex(0x101726));
                c.FillPolygon({{x - 4, roof}, {x + 33, roof - 26}, {x + 70, roof}}, Hex(0x101726));
                if (i % 2 == 0) c.FillRoundedRect(x + 24, roof + 24, 16, 20, 3, Hex(light, 0.7f));
            }
            break;
        default:  // the keeper's tower and its beam
            c.FillPolygon({{330, 150}, {540, 60}, {540, 240}}, Hex(light, 0.25f));
            c.FillPolygon({{290, 480}, {310, 170}, {350, 170}, {370, 480}}, Hex(0x0e1322));
            c.FillRoundedRect(300, 130, 60, 44, 10, Hex(0x262f4a));
            c.FillGlow(330, 152, 40, Hex(light, 0.8f));
            break;
    }
    Water(c, h * 0.86f, Hex(0x0b101c), Hex(bottom));
    c.SavePng(file);
}

}  // namespace

void CollectionArt(const fs::path& out) {
    const fs::path timelines = out / "Images/Timelines";
    Map(timelines / "Map.png");
    CardFrame(timelines / "frameA.png", 376, 276, false);
    CardFrame(timelines / "frameB.png", 776, 276, false);
    CardFrame(timelines / "frameC.png", 376, 276, true);
    Covers(timelines);
    Harbour(timelines / "checkpoint_harbour.png", 340, 240, 0.3f);
    Choice(timelines / "checkpoint_choice.png");
    LampRoom(timelines / "history_keeper.png", 340, 240);
    Home(timelines / "history_home.png", 340, 240);
    Tower(timelines / "checkpoint_lamp.png", 340, 240);
    Pier(timelines / "checkpoint_pier.png", 340, 240);
    Bells(timelines / "checkpoint_bells.png", 340, 240);
    Tide(timelines / "checkpoint_tide.png", 340, 240);
    Ashes(timelines / "checkpoint_ashes.png", 340, 240);
    Glass(timelines / "checkpoint_glass.png", 340, 240);
    LastLantern(timelines / "checkpoint_last.png", 340, 240);
    Parts(out);
    HistoryPictures(out);
    Achievements(out);
    LockedPortrait(out);
    const fs::path walls = out / "Images/CharacterWallpapers";
    Wallpaper(walls / "mira_wallpaper.png", 0x1a2a44, 0x34587a, 0x7fb8e6, 0);
    Wallpaper(walls / "jun_wallpaper.png", 0x14302b, 0x2f5a50, 0x6fd1b0, 1);
    Wallpaper(walls / "player_wallpaper.png", 0x1e1826, 0x7a4e2a, 0xffc66b, 2);
    Wallpaper(walls / "keeper_wallpaper.png", 0x141826, 0x3f445c, 0xffe6a8, 3);
}

}  // namespace AssetGen
