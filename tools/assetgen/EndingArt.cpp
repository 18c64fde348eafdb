// The pictures of the story's turning points: the endings and dreams the end screen shows,
// the deaths, the prologue pages, the backdrop of the death screen, and the route pictures of
// the board of endings with the one a locked route shows. Full-screen pictures are painted at
// half the canvas (540 x 960) and shown stretched, which their soft shapes allow; the end
// screen keeps a picture's shape, so these fill a portrait screen exactly.
#include "EndingArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace AssetGen {

namespace {

namespace fs = std::filesystem;
using Points = std::vector<std::pair<float, float>>;

constexpr int PageWidth = 540;
constexpr int PageHeight = 960;
constexpr int TileSize = 300;

// The same scatter on every run.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state % 10000u) / 10000.0f;
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint32_t _state;
};

// A vertical gradient over rows [y0, y1).
void Band(Canvas& c, float y0, float y1, Colour top, Colour bottom) {
    const int from = std::max(0, static_cast<int>(y0));
    const int to = std::min(c.Height(), static_cast<int>(y1));
    for (int y = from; y < to; ++y) {
        const float t = to - from > 1 ? static_cast<float>(y - from) / (to - from - 1) : 0.0f;
        c.FillRoundedRect(0, static_cast<float>(y), static_cast<float>(c.Width()), 1, 0,
                          Mix(top, bottom, t));
    }
}

void Stars(Canvas& c, std::uint32_t seed, int count, float bottom, float alpha) {
    Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        const float x = s.Between(0, static_cast<float>(c.Width()));
        const float y = s.Between(0, bottom) * s.Between(0.4f, 1.0f);
        c.FillGlow(x, y, s.Between(2.5f, 5.5f), Hex(0xf2f4f8, alpha * s.Between(0.4f, 1.0f)));
    }
}

// Darkens the edges, so that the eye goes to the middle and texts at the foot stay readable.
void Vignette(Canvas& c, float strength) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const float dx = (x + 0.5f - w / 2) / (w / 2), dy = (y + 0.5f - h / 2) / (h / 2);
            const float k = std::clamp((dx * dx * 0.6f + dy * dy) - 0.35f, 0.0f, 1.0f);
            c.Blend(x, y, Hex(0x05070d), k * strength);
        }
    }
}

// A lantern on a post: the post, the cage, the flame and its pool of light. `light` 0 is a
// lantern that has gone out.
void PostLantern(Canvas& c, float x, float ground, float height, float size, float light,
                 Colour post) {
    const float top = ground - height;
    c.FillRoundedRect(x - size * 0.12f, top, size * 0.24f, height, 0, post);
    if (light > 0) c.FillGlow(x, top - size * 0.5f, size * 3.2f, Hex(0xffc66b, 0.5f * light));
    c.FillRoundedRect(x - size * 0.45f, top - size * 1.1f, size * 0.9f, size * 1.1f, size * 0.2f,
                      post);
    const Colour pane = light > 0 ? Mix(Hex(0x6a4a2a), Hex(0xfff1c4), light) : Hex(0x1d2333);
    c.FillRoundedRect(x - size * 0.3f, top - size * 0.95f, size * 0.6f, size * 0.8f, size * 0.12f,
                      pane);
    c.FillPolygon({{x - size * 0.6f, top - size * 1.1f},
                   {x, top - size * 1.55f},
                   {x + size * 0.6f, top - size * 1.1f}},
                  post);
}

// A paper sky lantern: a warm rounded body glowing from inside.
void SkyLantern(Canvas& c, float x, float y, float size, float alpha) {
    c.FillGlow(x, y, size * 3.0f, Hex(0xffc66b, 0.35f * alpha));
    c.FillRoundedRect(x - size * 0.5f, y - size * 0.7f, size, size * 1.4f, size * 0.35f,
                      Hex(0xf29a4a, alpha));
    c.FillEllipse(x, y + size * 0.2f, size * 0.3f, size * 0.45f, Hex(0xfff1c4, 0.85f * alpha));
}

// Water below `horizon`, darker towards the viewer.
void Water(Canvas& c, float horizon, Colour near, Colour far) {
    Band(c, horizon, static_cast<float>(c.Height()), far, near);
}

// The town's skyline on the far shore: roofs, the bell tower, a few lit windows.
void Skyline(Canvas& c, float base, Colour shade, Colour window, std::uint32_t seed) {
    Scatter s(seed);
    const float w = static_cast<float>(c.Width());
    float x = -10;
    while (x < w) {
        const float width = s.Between(44, 70), roof = base - s.Between(40, 90);
        c.FillRoundedRect(x, roof, width, base - roof + 2, 0, shade);
        c.FillPolygon({{x - 4, roof}, {x + width / 2, roof - width * 0.4f}, {x + width + 4, roof}},
                      shade);
        if (s.Next() < 0.5f) c.FillRoundedRect(x + width * 0.4f, roof + 16, 9, 12, 2, window);
        x += width + s.Between(2, 10);
    }
}

void Fog(Canvas& c, float y, float alpha, std::uint32_t seed) {
    Scatter s(seed);
    const float w = static_cast<float>(c.Width());
    for (int i = 0; i < 5; ++i)
        c.FillSoftEllipse(s.Between(-40, w + 40), y + s.Between(-30, 30), s.Between(200, 340),
                          s.Between(26, 60), Hex(0x8fa3bf, alpha * s.Between(0.6f, 1.0f)));
}

// ---- the endings ----

// Dawn over the harbour: the sun rises behind the town, the lanterns still burn along the
// quay, and the night's blue gives way.
void EndingDawn(const fs::path& file) {
    Canvas c(PageWidth, PageHeight);
    const float horizon = 600;
    Band(c, 0, horizon, Hex(0x2e3a5c), Hex(0xf2b48a));
    Band(c, horizon - 140, horizon, Hex(0xf2b48a, 0), Hex(0xffd9a0, 0.9f));
    Stars(c, 11, 14, 180, 0.35f);
    c.FillGlow(330, horizon - 90, 280, Hex(0xffe2a8, 0.55f));
    c.FillCircle(330, horizon - 84, 50, Hex(0xfff1d6));
    Skyline(c, horizon - 30, Hex(0x3b3148), Hex(0xffc66b, 0.8f), 3);
    c.FillRoundedRect(96, horizon - 220, 38, 200, 3, Hex(0x3b3148));
    c.FillPolygon({{90, horizon - 218}, {115, horizon - 262}, {140, horizon - 218}}, Hex(0x3b3148));
    c.FillRoundedRect(0, horizon - 32, PageWidth, 34, 0, Hex(0x2a2538));
    for (int i = 0; i < 6; ++i)
        PostLantern(c, 40 + i * 92.0f, horizon - 30, 46, 12, 0.7f, Hex(0x211c2c));
    Water(c, horizon + 2, Hex(0x1d2a44), Hex(0xd99a7c));
    for (int r = 0; r < 16; ++r) {
        const float y = horizon + 12 + r * 20.0f;
        c.FillSoftEllipse(330 + (r % 2 ? 8.0f : -8.0f), y, 70 - r * 3.5f, 4,
                          Hex(0xfff1d6, 0.6f - r * 0.03f));
    }
    Fog(c, horizon + 40, 0.18f, 5);
    Vignette(c, 0.45f);
    c.SavePng(file);
}

// Forty lanterns: every light of the harbour lifted into the night sky at once, and the
// water holding them twice.
void EndingLanterns(const fs::path& file) {
    Canvas c(PageWidth, PageHeight);
    const float horizon = 640;
    Band(c, 0, horizon, Hex(0x0d1220), Hex(0x2e3a5c));
    Stars(c, 23, 30, 420, 0.6f);
    Scatter s(41);
    std::vector<std::tuple<float, float, float>> lanterns;
    for (int i = 0; i < 40; ++i) {
        const float depth = s.Next();
        const float size = 4 + 16 * depth * depth;
        lanterns.emplace_back(s.Between(20, PageWidth - 20.0f),
                              s.Between(80, horizon - 80) + (1 - depth) * 60, size);
    }
    std::sort(lanterns.begin(), lanterns.end(),
              [](const auto& a, const auto& b) { return std::get<2>(a) < std::get<2>(b); });
    for (const auto& [x, y, size] : lanterns) SkyLantern(c, x, y, size, 0.55f + size / 40);
    Skyline(c, horizon - 4, Hex(0x101729), Hex(0xffc66b, 0.5f), 8);
    Water(c, horizon, Hex(0x070b14), Hex(0x1f2c48));
    for (const auto& [x, y, size] : lanterns) {
        const float mirrored = horizon + (horizon - y) * 0.45f;
        if (mirrored < PageHeight)
            c.FillSoftEllipse(x, mirrored, size * 1.3f, size * 0.35f, Hex(0xffc66b, 0.35f));
    }
    // Two figures at the end of the pier, watching.
    c.FillRoundedRect(150, 760, 260, 16, 3, Hex(0x05070d));
    for (float x : {196.0f, 236.0f}) {
        c.FillCircle(x, 700, 11, Hex(0x05070d));
        c.FillRoundedRect(x - 14, 712, 28, 50, 12, Hex(0x05070d));
    }
    for (int i = 0; i < 5; ++i) c.FillRoundedRect(160 + i * 60.0f, 770, 8, 120, 2, Hex(0x05070d));
    Vignette(c, 0.4f);
    c.SavePng(file);
}

// ---- the deaths ----

// Lost in the fog: the breakwater runs out into grey, and the one lantern at its end burns
// low and red.
void DeathFog(const fs::path& file) {
    Canvas c(PageWidth, PageHeight);
    c.FillVerticalGradient(Hex(0x1a1f2b), Hex(0x30384a));
    c.FillPolygon({{0, 960}, {540, 960}, {330, 560}, {300, 560}}, Hex(0x151a24));
    c.FillPolygon({{60, 960}, {480, 960}, {322, 580}, {308, 580}}, Hex(0x1e2432));
    for (int i = 0; i < 7; ++i) Fog(c, 420.0f + i * 80.0f, 0.3f, 70 + i);
    Fog(c, 560, 0.35f, 99);
    // The last light, low and red, through the fog.
    c.FillGlow(315, 500, 170, Hex(0xe5534b, 0.35f));
    PostLantern(c, 315, 566, 44, 12, 0.3f, Hex(0x10141c));
    c.FillGlow(315, 498, 30, Hex(0xff7a6b, 0.6f));
    Fog(c, 600, 0.25f, 98);
    Vignette(c, 0.6f);
    c.SavePng(file);
}

// The cold water: below the surface, the light far above and going, a lantern sinking.
void DeathCold(const fs::path& file) {
    Canvas c(PageWidth, PageHeight);
    c.FillVerticalGradient(Hex(0x2a5c6b), Hex(0x03060a));
    for (int i = 0; i < 5; ++i) {
        const float x = 80 + i * 95.0f;
        c.FillPolygon({{x - 20, 0}, {x + 30, 0}, {x + 120, 700}, {x + 60, 700}},
                      Hex(0xbfe6f0, 0.06f));
    }
    Band(c, 0, 40, Hex(0xdff4fa, 0.5f), Hex(0xdff4fa, 0));
    Scatter s(17);
    for (int i = 0; i < 26; ++i) {
        const float x = s.Between(180, 360), y = s.Between(120, 640), r = s.Between(2, 7);
        c.StrokeCircle(x, y, r, 1.5f, Hex(0xdff4fa, 0.4f));
    }
    c.FillGlow(270, 720, 120, Hex(0xffc66b, 0.22f));
    c.StrokeRoundedRect(246, 680, 48, 78, 12, 5, Hex(0x3d3a36));
    c.FillEllipse(270, 722, 7, 12, Hex(0xf29a4a, 0.6f));
    Vignette(c, 0.7f);
    c.SavePng(file);
}

// The night behind the death screen's words: no shore, only fog and a cold red glow low down.
void DeathNight(const fs::path& file) {
    Canvas c(360, 640);
    c.FillVerticalGradient(Hex(0x0a0d15), Hex(0x161b28));
    c.FillGlow(180, 560, 260, Hex(0xe5534b, 0.12f));
    for (int i = 0; i < 4; ++i) Fog(c, 420.0f + i * 60.0f, 0.14f, 200 + i);
    Vignette(c, 0.5f);
    c.SavePng(file);
}

// ---- the dreams: the chapter's motif, large and faint, in the chapter's colours ----

struct DreamPalette {
    Colour top, bottom, light;
};

enum class DreamMotif { Lantern, Bell, Tide, Ash, Glass, LastLantern };

void DreamShape(Canvas& c, DreamMotif motif, Colour light) {
    const float cx = PageWidth / 2.0f, cy = 430;
    switch (motif) {
        case DreamMotif::Lantern:
            c.FillGlow(cx, cy, 200, Mix(light, Hex(0xffffff, 0), 0.5f));
            c.StrokeRoundedRect(cx - 70, cy - 110, 140, 220, 36, 10, light);
            c.FillEllipse(cx, cy + 10, 22, 40, Hex(0xfff6d8, 0.9f));
            break;
        case DreamMotif::Bell:
            c.FillGlow(cx, cy, 220, Mix(light, Hex(0xffffff, 0), 0.55f));
            c.FillPolygon({{cx - 130, cy + 100},
                           {cx - 90, cy - 60},
                           {cx, cy - 130},
                           {cx + 90, cy - 60},
                           {cx + 130, cy + 100}},
                          Colour{light.r, light.g, light.b, 0.35f});
            c.FillPolygon({{cx - 100, cy + 90},
                           {cx - 70, cy - 50},
                           {cx, cy - 110},
                           {cx + 20, cy - 100},
                           {cx - 30, cy + 90}},
                          Colour{light.r, light.g, light.b, 0.25f});
            c.StrokeCircle(cx, cy + 100, 150, 3, Colour{light.r, light.g, light.b, 0.2f});
            c.StrokeCircle(cx, cy + 100, 200, 2, Colour{light.r, light.g, light.b, 0.12f});
            c.FillCircle(cx, cy + 128, 24, Colour{light.r, light.g, light.b, 0.5f});
            break;
        case DreamMotif::Tide:
            c.FillCircle(cx + 60, cy - 140, 60, Hex(0xf7f1e3, 0.7f));
            for (int i = 0; i < 5; ++i) {
                const float y = cy + i * 46.0f;
                for (int k = 0; k < 9; ++k) {
                    const float x = k * 70.0f - 20 + (i % 2) * 35;
                    c.FillSoftEllipse(x, y, 46, 9, Colour{light.r, light.g, light.b, 0.5f});
                }
            }
            break;
        case DreamMotif::Ash: {
            Scatter s(5);
            for (int i = 0; i < 70; ++i) {
                const float x = s.Between(0, PageWidth), y = s.Between(0, PageHeight);
                const float r = s.Between(1.5f, 5.0f);
                c.FillGlow(x, y, r * 4, Hex(0xf29a4a, s.Between(0.2f, 0.7f)));
                c.FillCircle(x, y, r * 0.6f, Hex(0xffd2a0, 0.8f));
            }
            c.FillGlow(cx, 860, 300, Hex(0xd9733b, 0.35f));
            break;
        }
        case DreamMotif::Glass: {
            const float shards[][6] = {{170, 250, 260, 180, 230, 360},
                                       {290, 300, 380, 240, 360, 420},
                                       {200, 430, 300, 400, 250, 560},
                                       {320, 470, 420, 440, 370, 600},
                                       {120, 520, 190, 500, 160, 640}};
            for (const auto& t : shards) {
                c.FillPolygon({{t[0], t[1]}, {t[2], t[3]}, {t[4], t[5]}},
                              Colour{light.r, light.g, light.b, 0.35f});
                c.Line(t[0], t[1], t[2], t[3], 2, Hex(0xffffff, 0.7f));
            }
            c.FillGlow(cx, cy, 240, Hex(0xdff4fa, 0.3f));
            break;
        }
        case DreamMotif::LastLantern:
            c.FillGlow(cx, cy + 40, 260, Hex(0xffc66b, 0.45f));
            PostLantern(c, cx, 760, 240, 40, 1.0f, Hex(0x000000));
            break;
    }
}

void Dream(const fs::path& file, DreamPalette p, DreamMotif motif, std::uint32_t seed) {
    Canvas c(PageWidth, PageHeight);
    c.FillVerticalGradient(p.top, p.bottom);
    Scatter s(seed);
    // Out-of-focus lights: a dream seen through half-closed eyes.
    for (int i = 0; i < 18; ++i) {
        const float x = s.Between(0, PageWidth), y = s.Between(0, PageHeight);
        const float r = s.Between(14, 46);
        c.FillCircle(x, y, r, Colour{p.light.r, p.light.g, p.light.b, s.Between(0.04f, 0.12f)});
        c.StrokeCircle(x, y, r, 2, Colour{p.light.r, p.light.g, p.light.b, 0.08f});
    }
    DreamShape(c, motif, p.light);
    // The dream's edge: a soft oval beyond which it fades to the chapter's dark.
    for (int y = 0; y < PageHeight; ++y) {
        for (int x = 0; x < PageWidth; ++x) {
            const float dx = (x + 0.5f - PageWidth / 2.0f) / (PageWidth * 0.62f);
            const float dy = (y + 0.5f - 440.0f) / (PageHeight * 0.52f);
            const float k = std::clamp(std::hypot(dx, dy) - 0.7f, 0.0f, 0.5f) * 2;
            c.Blend(x, y, p.bottom, k * 0.9f);
        }
    }
    Vignette(c, 0.35f);
    c.SavePng(file);
}

// ---- the prologue pages ----

// The lanterns go out: the quay at night, the near lanterns dark with smoke still rising, the
// far ones going one by one.
void PrologueHarbour(const fs::path& file) {
    Canvas c(PageWidth, PageHeight);
    const float horizon = 560;
    Band(c, 0, horizon, Hex(0x0d1220), Hex(0x26344f));
    Stars(c, 31, 24, 380, 0.7f);
    c.FillGlow(120, 110, 90, Hex(0x8fa3bf, 0.16f));
    c.FillCircle(120, 110, 22, Hex(0xe8ecf4, 0.85f));
    Skyline(c, horizon, Hex(0x141d30), Hex(0xffc66b, 0.35f), 12);
    Water(c, horizon, Hex(0x0b101c), Hex(0x1c2a44));
    // The far lanterns, still burning, with their light on the water.
    for (int i = 0; i < 5; ++i) {
        const float x = 300 + i * 52.0f;
        c.FillGlow(x, horizon - 10, 18, Hex(0xffc66b, 0.6f - i * 0.1f));
        c.FillCircle(x, horizon - 10, 3, Hex(0xfff1c4, 0.9f - i * 0.15f));
        c.FillSoftEllipse(x, horizon + 20, 10, 3, Hex(0xffc66b, 0.3f));
    }
    // The quay in front, its lanterns out.
    c.FillPolygon({{0, 720}, {540, 640}, {540, 700}, {0, 800}}, Hex(0x0a0f1a));
    for (int i = 0; i < 3; ++i) {
        const float x = 70 + i * 170.0f, ground = 790 - i * 22.0f;
        PostLantern(c, x, ground, 170 - i * 30.0f, 26 - i * 5.0f, 0, Hex(0x05080f));
        // Smoke rising where a flame was.
        for (int k = 0; k < 6; ++k)
            c.FillSoftEllipse(x + std::sin(k * 1.3f) * 10, ground - 220 + i * 30 - k * 34.0f,
                              12 + k * 4.0f, 9, Hex(0x8fa3bf, 0.16f - k * 0.02f));
    }
    Fog(c, horizon + 30, 0.2f, 33);
    Vignette(c, 0.5f);
    c.SavePng(file);
}

// The pier in the morning: boards running out into a pale sea, gulls, a boat in the mist.
void ProloguePier(const fs::path& file) {
    Canvas c(PageWidth, PageHeight);
    const float horizon = 470;
    Band(c, 0, horizon, Hex(0x2f6f73), Hex(0xf2c0a0));
    c.FillGlow(380, horizon - 40, 200, Hex(0xfff1d6, 0.5f));
    Water(c, horizon, Hex(0x1d3f44), Hex(0xc9a08c));
    // The boat far out.
    c.FillPolygon(
        {{120, horizon + 8}, {200, horizon + 8}, {190, horizon + 20}, {130, horizon + 20}},
        Hex(0x1d3f44, 0.7f));
    c.Line(160, horizon + 8, 160, horizon - 40, 3, Hex(0x1d3f44, 0.7f));
    c.FillPolygon({{162, horizon - 40}, {162, horizon + 2}, {196, horizon + 2}},
                  Hex(0xf7f1e3, 0.6f));
    // The pier: boards narrowing to the horizon, posts along both sides.
    c.FillPolygon({{120, 960}, {420, 960}, {292, horizon + 30}, {262, horizon + 30}},
                  Hex(0x5a3e30));
    for (int i = 0; i < 22; ++i) {
        const float t = static_cast<float>(i) / 22.0f;
        const float y = 960 - (960 - horizon - 30) * (1 - (1 - t) * (1 - t));
        const float half = 150 * (1 - t) + 15 * t;
        c.Line(277 - half, y, 277 + half, y, 1.5f + 2 * (1 - t), Hex(0x3e2a20, 0.8f));
    }
    for (int i = 0; i < 7; ++i) {
        const float t = static_cast<float>(i) / 7.0f;
        const float y = 960 - (960 - horizon - 30) * (1 - (1 - t) * (1 - t));
        const float half = 160 * (1 - t) + 18 * t, h = 90 * (1 - t) + 8;
        for (float side : {-1.0f, 1.0f})
            c.FillRoundedRect(277 + side * half - 5 * (1 - t) - 2, y - h, 4 + 10 * (1 - t), h, 2,
                              Hex(0x2e1f18));
    }
    // Gulls.
    const float gulls[][3] = {{90, 200, 16}, {150, 170, 12}, {420, 260, 10}};
    for (const auto& g : gulls) {
        c.Line(g[0] - g[2], g[1] - g[2] * 0.4f, g[0], g[1], 3, Hex(0x1d3f44, 0.8f));
        c.Line(g[0], g[1], g[0] + g[2], g[1] - g[2] * 0.4f, 3, Hex(0x1d3f44, 0.8f));
    }
    c.FillSoftEllipse(270, horizon + 10, 360, 30, Hex(0xfff1d6, 0.35f));
    Vignette(c, 0.35f);
    c.SavePng(file);
}

// ---- the board of endings: one picture a route, and the one for a route not yet reached ----

// The routes that share a dream's symbol use it; the three that part at the tide or close the
// story get symbols of their own (the causeway's stones, the ferry ledger, the lanterns relit).
enum class RouteMotif {
    Lantern,
    Bell,
    Tide,
    Ash,
    Glass,
    LastLantern,
    Causeway,
    Ledger,
    LanternRow
};

struct RoutePicture {
    const char* name;
    Colour top, bottom, light;
    RouteMotif motif;
};

void RouteTile(const fs::path& file, const RoutePicture& route) {
    Canvas c(TileSize, TileSize);
    const float s = static_cast<float>(TileSize), cx = s / 2, cy = s / 2;
    c.FillVerticalGradient(route.top, route.bottom);
    c.FillGlow(cx, cy, s * 0.6f, Colour{route.light.r, route.light.g, route.light.b, 0.35f});
    const Colour light = route.light;
    switch (route.motif) {
        case RouteMotif::Lantern:
            c.StrokeRoundedRect(cx - 40, cy - 62, 80, 124, 22, 7, light);
            c.FillEllipse(cx, cy + 4, 13, 24, Hex(0xfff6d8));
            break;
        case RouteMotif::Bell:
            c.FillPolygon({{cx - 70, cy + 52},
                           {cx - 48, cy - 30},
                           {cx, cy - 70},
                           {cx + 48, cy - 30},
                           {cx + 70, cy + 52}},
                          light);
            c.FillCircle(cx, cy + 68, 13, light);
            break;
        case RouteMotif::Tide:
            for (int i = 0; i < 3; ++i)
                c.FillRoundedRect(cx - 90, cy - 30 + i * 34.0f, 180, 14, 7, light);
            c.FillCircle(cx + 60, cy - 80, 22, Hex(0xf7f1e3));
            break;
        case RouteMotif::Ash: {
            Scatter sc(9);
            for (int i = 0; i < 30; ++i)
                c.FillGlow(sc.Between(20, s - 20), sc.Between(20, s - 20), sc.Between(5, 14),
                           Hex(0xf29a4a, 0.7f));
            break;
        }
        case RouteMotif::Glass:
            c.FillPolygon({{cx - 70, cy + 50}, {cx - 10, cy - 80}, {cx + 20, cy + 60}},
                          Colour{light.r, light.g, light.b, 0.6f});
            c.FillPolygon({{cx + 10, cy - 60}, {cx + 80, cy - 20}, {cx + 40, cy + 70}},
                          Colour{light.r, light.g, light.b, 0.45f});
            break;
        case RouteMotif::LastLantern:
            PostLantern(c, cx, s - 30, 120, 22, 1.0f, Hex(0x000000));
            break;
        case RouteMotif::Causeway:
            // Stepping stones across the shallows, smaller as they go out to the light.
            for (int i = 0; i < 5; ++i) {
                const float t = static_cast<float>(i) / 4.0f;
                c.FillEllipse(cx - 70 + t * 120, cy + 70 - t * 110, 30 - t * 16, 11 - t * 5,
                              Mix(light, route.bottom, 0.35f + t * 0.3f));
            }
            c.FillGlow(cx + 62, cy - 58, 34, Colour{light.r, light.g, light.b, 0.8f});
            c.FillCircle(cx + 62, cy - 58, 8, Hex(0xfff6d8));
            break;
        case RouteMotif::Ledger:
            // An open ledger, its ruled lines and a ribbon.
            c.FillPolygon(
                {{cx - 92, cy - 46}, {cx - 4, cy - 34}, {cx - 4, cy + 62}, {cx - 92, cy + 50}},
                light);
            c.FillPolygon(
                {{cx + 4, cy - 34}, {cx + 92, cy - 46}, {cx + 92, cy + 50}, {cx + 4, cy + 62}},
                light);
            for (int i = 0; i < 5; ++i) {
                const float y = cy - 22 + i * 16.0f;
                c.Line(cx - 80, y, cx - 16, y + 3, 3,
                       Colour{route.bottom.r, route.bottom.g, route.bottom.b, 0.55f});
                c.Line(cx + 16, y + 3, cx + 80, y, 3,
                       Colour{route.bottom.r, route.bottom.g, route.bottom.b, 0.55f});
            }
            c.FillRoundedRect(cx + 44, cy - 44, 12, 120, 4, Hex(0xb8453a));
            break;
        case RouteMotif::LanternRow:
            // The harbour's lanterns lit again, one after another along the quay.
            for (int i = 0; i < 5; ++i) {
                const float x = 40 + i * 55.0f, top = cy - 40 + (i % 2) * 8.0f;
                c.FillGlow(x, top, 38, Colour{light.r, light.g, light.b, 0.55f});
                c.FillRoundedRect(x - 3, top, 6, s * 0.78f - top, 2, Hex(0x000000, 0.85f));
                c.FillRoundedRect(x - 11, top - 20, 22, 28, 6, Hex(0xfff6d8));
            }
            break;
    }
    // A low horizon under the motif, so each route reads as a place.
    Band(c, s * 0.78f, s, Colour{route.bottom.r, route.bottom.g, route.bottom.b, 0.0f},
         Colour{route.bottom.r * 0.6f, route.bottom.g * 0.6f, route.bottom.b * 0.6f, 0.9f});
    c.FillSoftEllipse(cx, s * 0.8f, s * 0.4f, 6, Colour{light.r, light.g, light.b, 0.35f});
    c.StrokeRoundedRect(6, 6, s - 12, s - 12, 28, 5, Colour{light.r, light.g, light.b, 0.8f});
    c.ClipToRoundedRect(0, 0, s, s, 32);
    c.SavePng(file);
}

// A route not reached: fog over a dark tile and a small padlock.
void LockedTile(const fs::path& file) {
    Canvas c(TileSize, TileSize);
    const float s = static_cast<float>(TileSize), cx = s / 2, cy = s / 2;
    c.FillVerticalGradient(Hex(0x1e2740), Hex(0x141a2a));
    Fog(c, cy + 40, 0.18f, 77);
    c.FillRoundedRect(cx - 34, cy - 6, 68, 56, 10, Hex(0x8fa3bf, 0.8f));
    c.StrokeCircle(cx, cy - 12, 24, 9, Hex(0x8fa3bf, 0.8f));
    c.FillRoundedRect(cx - 34, cy - 12, 68, 10, 0, Hex(0x8fa3bf, 0.8f));
    c.FillCircle(cx, cy + 18, 7, Hex(0x1e2740));
    c.StrokeRoundedRect(6, 6, s - 12, s - 12, 28, 4, Hex(0x8fa3bf, 0.35f));
    c.ClipToRoundedRect(0, 0, s, s, 32);
    c.SavePng(file);
}

// The shade under a picture's words: clear at the top, night at the foot; stretched.
void PageShade(const fs::path& file) {
    Canvas c(8, 128);
    for (int y = 0; y < c.Height(); ++y) {
        const float t = static_cast<float>(y) / (c.Height() - 1);
        c.FillRoundedRect(0, static_cast<float>(y), 8, 1, 0, Hex(0x05070d, 0.88f * t * t));
    }
    c.SavePng(file);
}

// A soft oval of night that lifts a title off a busy picture.
void TitleVeil(const fs::path& file) {
    Canvas c(256, 128);
    c.FillSoftEllipse(128, 64, 128, 64, Hex(0x05070d, 0.75f));
    c.SavePng(file);
}

}  // namespace

void EndingArt(const fs::path& out) {
    const fs::path ends = out / "Images/Ends";
    EndingDawn(ends / "ending_dawn.png");
    EndingLanterns(ends / "ending_lanterns.png");
    DeathFog(ends / "death_fog.png");
    DeathCold(ends / "death_cold.png");
    DeathNight(out / "Images/UI/DeathNight.png");
    PageShade(out / "Images/UI/PageShade.png");
    TitleVeil(out / "Images/UI/TitleVeil.png");

    // The dreams, then the later chapters' pages in the same hand: each its chapter's motif in
    // the chapter's palette; a prologue in the evening's light, a death sunk in the dark.
    const struct {
        const char* name;
        DreamPalette palette;
        DreamMotif motif;
    } dreams[] = {
        {"Ends/dream_harbour", {Hex(0x141a2a), Hex(0x2e3a5c), Hex(0xffc66b)}, DreamMotif::Lantern},
        {"Ends/dream_bells", {Hex(0x3b2a5a), Hex(0x22183a), Hex(0xffd2b0)}, DreamMotif::Bell},
        {"Ends/dream_tide", {Hex(0x5b6b63), Hex(0x3a4640), Hex(0xd9ccab)}, DreamMotif::Tide},
        {"Ends/dream_ash", {Hex(0x1e1e22), Hex(0x121214), Hex(0xf29a4a)}, DreamMotif::Ash},
        {"Ends/dream_glass", {Hex(0x2a8ca6), Hex(0x16586b), Hex(0xdff4fa)}, DreamMotif::Glass},
        {"Ends/dream_last", {Hex(0x050507), Hex(0x000000), Hex(0xffc66b)}, DreamMotif::LastLantern},
        {"Ends/dream_drowned",
         {Hex(0x22183a), Hex(0x0e2a36), Hex(0xffd2b0)},
         DreamMotif::LastLantern},
        {"Ends/death_tide", {Hex(0x3a4640), Hex(0x0d1210), Hex(0xd9ccab)}, DreamMotif::Tide},
        {"Ends/death_fire", {Hex(0x2a1410), Hex(0x0a0a0c), Hex(0xf29a4a)}, DreamMotif::Ash},
        {"Ends/ending_heir",
         {Hex(0x1d1a12), Hex(0x050507), Hex(0xffc66b)},
         DreamMotif::LastLantern},
        {"Ends/ending_sold", {Hex(0x2a2f3a), Hex(0x121418), Hex(0x9aa0a8)}, DreamMotif::Glass},
        {"Prologues/prologue_bells",
         {Hex(0x6a4a7a), Hex(0x3b2a5a), Hex(0xffd2b0)},
         DreamMotif::Bell},
        {"Prologues/prologue_tide",
         {Hex(0x8a9a8e), Hex(0x5b6b63), Hex(0xf7f1e3)},
         DreamMotif::Tide},
        {"Prologues/prologue_ashes",
         {Hex(0x4a2c24), Hex(0x1e1e22), Hex(0xffd28a)},
         DreamMotif::Ash},
        {"Prologues/prologue_glass",
         {Hex(0x5ab4c8), Hex(0x2a8ca6), Hex(0xffffff)},
         DreamMotif::Glass},
        {"Prologues/prologue_last",
         {Hex(0x1d1a12), Hex(0x050507), Hex(0xffc66b)},
         DreamMotif::LastLantern},
    };
    std::uint32_t seed = 101;
    for (const auto& dream : dreams)
        Dream(out / "Images" / (std::string(dream.name) + ".png"), dream.palette, dream.motif,
              seed++);

    PrologueHarbour(out / "Images/Prologues/prologue_harbour.png");
    ProloguePier(out / "Images/Prologues/prologue_pier.png");

    const RoutePicture routes[] = {
        {"route_harbour", Hex(0x141a2a), Hex(0x2e3a5c), Hex(0xffc66b), RouteMotif::Lantern},
        {"route_keeper", Hex(0x1d2333), Hex(0x3a3f5c), Hex(0xf2b84b), RouteMotif::LastLantern},
        {"route_mira", Hex(0x2e3a5c), Hex(0x141a2a), Hex(0xf2c0a0), RouteMotif::Lantern},
        {"route_pier", Hex(0x2f6f73), Hex(0x1d3f44), Hex(0xfff1d6), RouteMotif::Tide},
        {"route_bells", Hex(0x3b2a5a), Hex(0x22183a), Hex(0xffd2b0), RouteMotif::Bell},
        {"route_tide", Hex(0x5b6b63), Hex(0x3a4640), Hex(0xd9ccab), RouteMotif::Tide},
        {"route_ash", Hex(0x1e1e22), Hex(0x121214), Hex(0xf29a4a), RouteMotif::Ash},
        {"route_glass", Hex(0x2a8ca6), Hex(0x16586b), Hex(0xdff4fa), RouteMotif::Glass},
        {"route_last", Hex(0x050507), Hex(0x1d1a12), Hex(0xffc66b), RouteMotif::LastLantern},
        {"route_causeway", Hex(0x4a5e66), Hex(0x25343a), Hex(0xe6dcc0), RouteMotif::Causeway},
        {"route_ledger", Hex(0x6a5a44), Hex(0x3a3024), Hex(0xf3e6c8), RouteMotif::Ledger},
        {"route_relit", Hex(0x1d2333), Hex(0x0b0e18), Hex(0xffc66b), RouteMotif::LanternRow},
    };
    for (const RoutePicture& route : routes)
        RouteTile(out / "Images/Timelines" / (std::string(route.name) + ".png"), route);
    LockedTile(out / "Images/Timelines/route_locked.png");
}

}  // namespace AssetGen
