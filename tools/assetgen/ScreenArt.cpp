// The screens' pictures: the loading screen's harbour at night and its lantern knob, the tab
// bar's icons, the title bar's buttons, the notice badge and the story pages' night, and the
// wind under the loading screen. Icons are painted white so that the layout's palette colour
// (gold for the visible tab, fog for the others) is exactly what the player sees.
#include "ScreenArt.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace AssetGen {

namespace {

namespace fs = std::filesystem;

using Points = std::vector<std::pair<float, float>>;

Points Star(float cx, float cy, float outer, float inner) {
    Points star;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        star.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return star;
}

// The harbour at night, as the loading screen shows it: a deep sky over a row of piers and
// the bell tower, lanterns along the quay and their light on the water, fog on the horizon.
// Painted at half the canvas and shown stretched, which its soft shapes allow.
void LoadingBackground(const fs::path& file) {
    const int w = 540, h = 960;
    Canvas c(w, h);
    c.FillVerticalGradient(Hex(0x0d1220), Hex(0x26344f));
    // Stars, thin in the upper sky.
    const float stars[][3] = {{60, 90, 1.4f},   {150, 40, 1.0f},  {230, 130, 1.2f},
                              {330, 70, 1.6f},  {420, 150, 1.0f}, {500, 60, 1.3f},
                              {90, 230, 1.0f},  {280, 210, 1.1f}, {470, 260, 1.2f},
                              {380, 320, 0.9f}, {40, 350, 1.0f},  {190, 300, 0.8f}};
    for (const auto& s : stars) c.FillGlow(s[0], s[1], s[2] * 3.5f, Hex(0xf2f4f8, 0.7f));
    // The moon behind a veil of haze.
    c.FillGlow(440, 92, 110, Hex(0x8fa3bf, 0.16f));
    c.FillCircle(440, 92, 24, Hex(0xe8ecf4, 0.8f));
    c.FillSoftEllipse(420, 108, 110, 18, Hex(0x1a2438, 0.5f));
    // Far hills and the town.
    c.FillPolygon(
        {{0, 560}, {90, 520}, {200, 545}, {320, 505}, {440, 530}, {540, 500}, {540, 640}, {0, 640}},
        Hex(0x1a2438));
    // The bell tower and a row of roofs.
    c.FillRoundedRect(96, 430, 40, 170, 4, Hex(0x121a2b));
    c.FillPolygon({{90, 432}, {116, 392}, {142, 432}}, Hex(0x121a2b));
    c.FillGlow(116, 452, 16, Hex(0xffc66b, 0.6f));
    for (int i = 0; i < 6; ++i) {
        const float x = 160 + i * 62.0f, roof = 560 - (i % 3) * 14.0f;
        c.FillRoundedRect(x, roof, 54, 640 - roof, 0, Hex(0x141d30));
        c.FillPolygon({{x - 4, roof}, {x + 27, roof - 22}, {x + 58, roof}}, Hex(0x141d30));
        if (i % 2 == 0) c.FillRoundedRect(x + 20, roof + 18, 10, 14, 2, Hex(0xffc66b, 0.55f));
    }
    // The quay and its lanterns, each with a pool of light.
    c.FillRoundedRect(0, 636, w, 20, 0, Hex(0x0f1626));
    for (int i = 0; i < 7; ++i) {
        const float x = 30 + i * 80.0f;
        c.FillRoundedRect(x - 2, 600, 4, 38, 0, Hex(0x0b101c));
        c.FillGlow(x, 598, 26, Hex(0xffc66b, 0.55f));
        c.FillCircle(x, 598, 5, Hex(0xfff1c4));
    }
    // The water: darker below, the lanterns' light broken into ripples.
    for (int y = 656; y < h; ++y) {
        const float t = static_cast<float>(y - 656) / static_cast<float>(h - 656);
        c.FillRoundedRect(0, static_cast<float>(y), w, 1, 0, Mix(Hex(0x1c2a44), Hex(0x0b101c), t));
    }
    for (int i = 0; i < 7; ++i) {
        const float x = 30 + i * 80.0f;
        // Ripples close under each lantern, shorter and fainter further out.
        for (int r = 0; r < 4; ++r) {
            const float y = 668 + r * 16.0f;
            const float width = 16 - r * 3.0f + static_cast<float>((i * 7 + r * 3) % 5);
            c.FillSoftEllipse(x + ((r + i) % 2 ? 4.0f : -4.0f), y, width, 3.0f,
                              Hex(0xffc66b, 0.4f - r * 0.08f));
        }
    }
    // Fog lying on the horizon and drifting over the water.
    c.FillSoftEllipse(150, 620, 260, 40, Hex(0x8fa3bf, 0.22f));
    c.FillSoftEllipse(420, 660, 240, 34, Hex(0x8fa3bf, 0.18f));
    c.FillSoftEllipse(270, 820, 340, 60, Hex(0x8fa3bf, 0.1f));
    c.SavePng(file);
}

// The loading knob: a faint ring with a lantern-gold comet running round it and a small flame
// in the middle; it turns while the tables load and glows when they are ready.
void Knob(const fs::path& file) {
    const float size = 200, cx = 100, cy = 100, radius = 74;
    Canvas c(static_cast<int>(size), static_cast<int>(size));
    c.StrokeCircle(cx, cy, radius, 10, Hex(0x8fa3bf, 0.28f));
    const int steps = 28;
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double angle = -std::numbers::pi / 2 + t * std::numbers::pi * 0.9;
        const float x = cx + radius * static_cast<float>(std::cos(angle));
        const float y = cy + radius * static_cast<float>(std::sin(angle));
        c.FillCircle(x, y, 5.5f + 2.0f * static_cast<float>(t),
                     Hex(0xffc66b, 0.15f + 0.85f * static_cast<float>(t)));
    }
    c.FillGlow(cx, cy + 4, 46, Hex(0xffc66b, 0.35f));
    c.FillEllipse(cx, cy, 11, 20, Amber);
    c.FillEllipse(cx, cy + 5, 6, 10, Hex(0xfff1c4));
    c.SavePng(file);
}

void TabIcons(const fs::path& tabs) {
    {
        Canvas c(96, 96);
        c.FillPolygon(Star(48, 51, 42, 18), White);
        c.SavePng(tabs / "Achievement.png");
    }
    {  // an open book
        Canvas c(96, 96);
        c.FillPolygon({{8, 22}, {45, 30}, {45, 84}, {8, 76}}, White);
        c.FillPolygon({{88, 22}, {51, 30}, {51, 84}, {88, 76}}, White);
        c.SavePng(tabs / "History.png");
    }
    {  // a speech bubble with three dots
        Canvas c(96, 96);
        c.FillRoundedRect(6, 12, 84, 60, 24, White);
        c.FillPolygon({{22, 66}, {42, 66}, {16, 88}}, White);
        c.SavePng(tabs / "Chat.png");
    }
    {  // two people, one behind the other
        Canvas c(96, 96);
        c.FillCircle(62, 30, 15, Hex(0xffffff, 0.65f));
        c.FillRoundedRect(40, 50, 46, 36, 18, Hex(0xffffff, 0.65f));
        c.FillCircle(36, 34, 17, White);
        c.FillRoundedRect(10, 56, 52, 34, 17, White);
        c.SavePng(tabs / "CharacterList.png");
    }
    {  // a path of three stations
        Canvas c(96, 96);
        c.Line(22, 76, 48, 48, 7, White);
        c.Line(48, 48, 74, 20, 7, White);
        c.FillCircle(22, 76, 12, White);
        c.FillCircle(48, 48, 12, White);
        c.FillCircle(74, 20, 12, White);
        c.SavePng(tabs / "Timeline.png");
    }
}

void TitleBarIcons(const fs::path& ui) {
    {  // settings: three sliders
        Canvas c(96, 96);
        const float rows[] = {24, 48, 72};
        const float knobs[] = {62, 32, 54};
        for (int i = 0; i < 3; ++i) {
            c.Line(14, rows[i], 82, rows[i], 6, White);
            c.FillCircle(knobs[i], rows[i], 11, White);
        }
        c.SavePng(ui / "Settings.png");
    }
    {  // back: a chevron pointing up, the way a panel leaves
        Canvas c(96, 96);
        c.Line(20, 62, 48, 32, 9, White);
        c.Line(48, 32, 76, 62, 9, White);
        c.SavePng(ui / "Back.png");
    }
    {  // the notice badge: an amber dot ringed with the tab bar's colour
        Canvas c(48, 48);
        c.FillCircle(24, 24, 22, Panel);
        c.FillCircle(24, 24, 16, Amber);
        c.FillCircle(21, 20, 6, Hex(0xffffff, 0.35f));
        c.SavePng(ui / "Badge.png");
    }
    {  // the tab bar's soft shadow over the tab above it; stretched sideways
        Canvas c(8, 32);
        c.FillVerticalGradient(Hex(0x000000, 0.0f), Hex(0x000000, 0.35f));
        c.SavePng(ui / "ShadowUp.png");
    }
}

// The night behind the story pages (prologue, death, end): deep blue with fog low down.
void PageNight(const fs::path& file) {
    Canvas c(360, 640);
    c.FillVerticalGradient(Hex(0x0d1220), Night);
    c.FillGlow(180, 250, 200, Hex(0xffc66b, 0.07f));
    c.FillSoftEllipse(90, 520, 200, 40, Hex(0x8fa3bf, 0.12f));
    c.FillSoftEllipse(280, 580, 200, 36, Hex(0x8fa3bf, 0.1f));
    c.SavePng(file);
}

}  // namespace

void ScreenArt(const fs::path& out) {
    LoadingBackground(out / "Images/Loading/Background.png");
    Knob(out / "Images/Loading/Knob.png");
    TabIcons(out / "Images/UI/Tabs");
    TitleBarIcons(out / "Images/UI");
    PageNight(out / "Images/UI/PageNight.png");
}

}  // namespace AssetGen
