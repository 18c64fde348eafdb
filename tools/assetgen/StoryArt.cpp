/*
 * Paints two portraits, six chat backgrounds and the frames of three clips from flat shapes, and
 * saves them as PNG files below the folder it is given. Each picture has a Canvas of its own, so
 * nothing carries over from one to the next. Within a picture the order of the calls is the depth:
 * later shapes cover earlier ones. The backgrounds are rows of a table, while each clip derives
 * its movement from the frame number alone, so a run gives the same pictures as the last.
 */
#include "StoryArt.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Canvas.h"

namespace AssetGen {
namespace {

namespace fs = std::filesystem;

// Head and shoulders in flat shapes, as the starter portraits are drawn: Wren's headphones,
// Pike's grey side parting and his harbour-office collar. (The locked row's "default" is the
// character tab's own picture.)
void Portraits(const fs::path& out) {
    const fs::path dir = out / "Images/Thumbnails";
    const float cx = 96, cy = 96;
    {
        Canvas c(192, 192);
        c.FillCircle(cx, cy, 90, Hex(0x4a3560));
        c.FillGlow(cx - 30, cy - 40, 110, Hex(0xffffff, 0.12f));
        c.FillEllipse(cx, cy + 92, 70, 50, Hex(0x5a2f4a));
        // The neck goes on before the head, whose ellipse then hides its upper end; the hair and
        // fringe follow, over the forehead.
        c.FillRoundedRect(cx - 14, cy + 20, 28, 26, 8, Hex(0xf0cfb2));
        c.FillEllipse(cx, cy - 4, 34, 40, Hex(0xf0cfb2));
        c.FillEllipse(cx, cy - 32, 40, 20, Hex(0xc9703a));              // short copper hair
        c.FillRoundedRect(cx - 30, cy - 36, 60, 16, 8, Hex(0xc9703a));  // a fringe
        c.StrokeCircle(cx, cy - 10, 44, 6, Hex(0x1d2333));              // headphone band
        // The two cushions mirror each other about cx: the left one spans cx - 50 to cx - 34, the
        // right one cx + 34 to cx + 50. Move one and the other needs the opposite change.
        c.FillRoundedRect(cx - 50, cy - 14, 16, 30, 7, Hex(0xe58fb0));
        c.FillRoundedRect(cx + 34, cy - 14, 16, 30, 7, Hex(0xe58fb0));
        c.FillCircle(cx - 12, cy - 2, 3.5f, Hex(0x1d2333));
        c.FillCircle(cx + 12, cy - 2, 3.5f, Hex(0x1d2333));
        c.ClipToCircle(cx, cy, 90);
        // The ring has a radius of 92, outside the clip's 90, so it has to be drawn after
        // ClipToCircle or the clip would cut into it.
        c.StrokeCircle(cx, cy, 92, 6, Hex(0xe58fb0));
        c.SavePng(dir / "wren.png");
    }
    {
        Canvas c(192, 192);
        c.FillCircle(cx, cy, 90, Hex(0x3a2a24));
        c.FillGlow(cx + 40, cy - 30, 90, Hex(0xf29a4a, 0.25f));
        c.FillEllipse(cx, cy + 92, 74, 52, Hex(0x1c1f2a));  // a dark coat
        // Shirt, then tie, then neck: the neck reaches down to cy + 44 and so covers the shirt's
        // top edge at cy + 42, leaving no gap at the collar.
        c.FillPolygon({{cx - 18, cy + 42}, {cx, cy + 70}, {cx + 18, cy + 42}}, Hex(0xf2f4f8));
        c.FillPolygon({{cx - 4, cy + 46}, {cx + 4, cy + 46}, {cx + 2, cy + 72}, {cx - 2, cy + 72}},
                      Hex(0x8a2f2a));  // a tie
        c.FillRoundedRect(cx - 14, cy + 20, 28, 24, 8, Hex(0xe0b898));
        c.FillEllipse(cx, cy - 2, 38, 44, Hex(0xe0b898));
        c.FillEllipse(cx - 6, cy - 36, 42, 18, Hex(0x9aa0a8));  // grey hair, parted
        c.FillCircle(cx - 13, cy - 2, 3.5f, Hex(0x1d2333));
        c.FillCircle(cx + 13, cy - 2, 3.5f, Hex(0x1d2333));
        c.Line(cx - 12, cy + 18, cx + 12, cy + 18, 3, Hex(0x8a5a48));  // a thin smile
        c.ClipToCircle(cx, cy, 90);
        c.StrokeCircle(cx, cy, 92, 6, Hex(0xf29a4a));
        c.SavePng(dir / "pike.png");
    }
}

// A chapter's chat background: its sky darkened so that bubbles and the fog-coloured system
// lines stay readable over it, a far shore and a few lights low down.
struct Backdrop {
    // Becomes the file name, with .png added.
    const char* name;
    std::uint32_t top, bottom, light;
    // Sets both how many lights there are and how far apart they stand.
    int lights;
};

void Backgrounds(const fs::path& out) {
    const Backdrop backdrops[] = {
        {"pier_teal", 0x12303a, 0x3d4a52, 0xfff1d6, 5},
        {"bell_violet", 0x1c1430, 0x4a2a44, 0xffd2b0, 3},
        {"tide_grey", 0x1e2622, 0x3e443a, 0xf7f1e3, 2},
        {"ash_charcoal", 0x121214, 0x3a2018, 0xf29a4a, 6},
        {"glass_cyan", 0x0e2a36, 0x2a5a6a, 0xdff4fa, 4},
        {"last_black", 0x050507, 0x1d1a12, 0xffc66b, 1},
    };
    for (const Backdrop& b : backdrops) {
        Canvas c(360, 640);
        c.FillVerticalGradient(Hex(b.top), Hex(b.bottom));
        // The shore is two wide ellipses in the sky's top colour. They come before the lights,
        // which would otherwise be dimmed by them.
        c.FillSoftEllipse(120, 560, 260, 50, Hex(b.top, 0.8f));
        c.FillSoftEllipse(300, 575, 220, 40, Hex(b.top, 0.8f));
        for (int i = 0; i < b.lights; ++i) {
            // Shares 300 pixels among the lights, so fewer lights stand further apart. Five give x
            // = 30, 90, 150, 210, 270, and the glow sits 20 further right; a single one glows at
            // 50. Odd lights hang 10 lower, which breaks up the row.
            const float x = 30 + 300.0f * static_cast<float>(i) / static_cast<float>(b.lights);
            c.FillGlow(x + 20, 548 + (i % 2) * 10, 18, Hex(b.light, 0.3f));
        }
        c.FillSoftEllipse(180, 600, 300, 40, Hex(0xc8ccd6, 0.12f));
        c.SavePng(out / "Images/ChatViewBackgrounds" / (std::string(b.name) + ".png"));
    }
}

// Gives each clip a folder of its own and numbers its frames with three digits, such as
// tide_turns/tide_turns_003.png, so that sorting by name keeps them in order. The buffer holds 63
// characters; a longer name would be cut short.
void SaveFrame(Canvas& c, const fs::path& out, const char* clip, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%03d.png", clip, frame);
    c.SavePng(out / "Images/Animations" / clip / name);
}

// tide_turns (chapter 4): the causeway under a rising sea; fire_flicker (chapter 5): the
// harbour office window as the fire takes it; bell_swing (chapter 3): the cracked bell.
void ClipFrames(const fs::path& out) {
    for (int f = 0; f < 8; ++f) {
        Canvas c(480, 360);
        // Runs from 0 in the first frame to exactly 1 in the eighth; change the frame count and
        // the 7 must follow it.
        const float rise = static_cast<float>(f) / 7.0f;
        c.FillVerticalGradient(Hex(0x5b6b63), Hex(0xd9ccab));
        c.FillRoundedRect(-10, 230, 500, 140, 0, Hex(0xbfb595));  // sand
        c.FillRoundedRect(180, 200, 120, 40, 6, Hex(0x3a4640));   // the causeway
        c.FillRoundedRect(226, 80, 12, 130, 4, Hex(0x3a4640));    // the lamp post
        c.FillGlow(232, 80, 30, Hex(0xf7f1e3, 0.6f));
        // The surface climbs from y = 300 to 190. The causeway's top is at 200, so it is still
        // clear at 205.7 in frame 6 and goes under only in the last frame. The height of 370 -
        // water keeps the lower edge below the canvas at any level.
        const float water = 300 - 110 * rise;
        c.FillRoundedRect(-10, water, 500, 370 - water, 0, Hex(0x3a4a44, 0.85f));
        for (int w = 0; w < 3; ++w)
            c.FillSoftEllipse(80.0f + 160 * w + 20 * rise, water, 90, 8, Hex(0xf7f1e3, 0.35f));
        SaveFrame(c, out, "tide_turns", f);
    }
    for (int f = 0; f < 6; ++f) {
        Canvas c(480, 360);
        // Stepping the sine by 1.9 radians gives uneven jumps within 0 to 1, about 0.50, 0.97,
        // 0.19, 0.23, 0.98, 0.46, which look like a flicker yet repeat on each run. The same value
        // drives the panes, the glow and the smoke, so they flare together.
        const float heat = 0.5f + 0.5f * std::sin(static_cast<float>(f) * 1.9f);
        c.FillVerticalGradient(Hex(0x1e1e22), Hex(0x4a2c24));
        c.FillRoundedRect(120, 90, 240, 270, 4, Hex(0x121214));  // the office front
        c.FillRoundedRect(160, 130, 70, 90, 4, Mix(Hex(0xd9733b), Hex(0xffd28a), heat));
        c.FillRoundedRect(250, 130, 70, 90, 4, Mix(Hex(0x8a3a20), Hex(0xf29a4a), heat));
        c.FillGlow(240, 170, 140 + 30 * heat, Hex(0xf29a4a, 0.35f + 0.2f * heat));
        c.FillSoftEllipse(240, 60 - 10 * heat, 160, 40, Hex(0x2a2424, 0.8f));  // smoke
        SaveFrame(c, out, "fire_flicker", f);
    }
    for (int f = 0; f < 6; ++f) {
        Canvas c(480, 360);
        // One full swing over the six frames: about 0, 27, 16, -16, -27 and 0 pixels. The first
        // and last frames both hang straight down, so the clip can loop without a jump.
        const float swing = std::sin(static_cast<float>(f) / 5.0f * 6.2832f) * 28;
        c.FillVerticalGradient(Hex(0x3b2a5a), Hex(0xc9708a));
        c.FillRoundedRect(100, 40, 280, 20, 4, Hex(0x22183a));  // the beam
        const float bx = 240 + swing, by = 200;
        // The upper end stays fixed at the beam's lower edge while the other follows the bell. It
        // ends 5 pixels inside the bell's top, and the bell, painted next, hides the join.
        c.Line(240, 60, bx, by - 70, 8, Hex(0x22183a));
        c.FillPolygon({{bx - 70, by + 50},
                       {bx - 45, by - 40},
                       {bx, by - 75},
                       {bx + 45, by - 40},
                       {bx + 70, by + 50}},
                      Hex(0x8a6a3a));
        c.Line(bx - 10, by - 50, bx + 6, by + 45, 3, Hex(0x22183a));  // the crack
        c.FillGlow(bx, by + 60, 60, Hex(0xffd2b0, 0.3f + 0.1f * static_cast<float>(f % 2)));
        SaveFrame(c, out, "bell_swing", f);
    }
}

}  // namespace

void StoryArt(const fs::path& out) {
    Portraits(out);
    Backgrounds(out);
    ClipFrames(out);
}

}  // namespace AssetGen
