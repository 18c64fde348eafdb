// The chat's pictures: bubble frames, the choice pill, the artifact frame, the
// monologue panel, the speakers' round thumbnails, the story pictures of chapter 1 and the
// frames of its animation. Colours follow the palette of the art direction: night #141A2A,
// panels #1E2740 / #262F4A, lantern gold #FFC66B, amber #F29A4A, fog #8FA3BF.
//
// Frames that the layouts tint (bubbles, pills, rings) are painted white, so the layout's
// palette colour is exactly what the player sees; the radius beside each is the nine-slice
// border the prefabs keep.
#include "ChatArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace AssetGen {

namespace {

namespace fs = std::filesystem;

// A message bubble: corner radius 36 all round but the one nearest the speaker, which is
// tighter (10), as the messengers draw it. Border 40.
void Bubble(const fs::path& file, bool tightTopRight) {
    const float size = 120, radius = 36, tight = 10;
    Canvas c(120, 120);
    c.FillRoundedRect(0, 0, size, size, radius, White);
    const float x = tightTopRight ? size / 2 : 0;
    c.FillRoundedRect(x, 0, size / 2, size / 2, tight, White);
    c.SavePng(file);
}

void Frames(const fs::path& chat) {
    Bubble(chat / "BubblePlayer.png", true);
    Bubble(chat / "BubbleOther.png", false);
    {  // a system message's pill: radius 40, border 44
        Canvas c(96, 96);
        c.FillRoundedRect(0, 0, 96, 96, 40, White);
        c.SavePng(chat / "SystemPill.png");
    }
    {  // the second kind of system message: a thin band with a lantern-gold rule; border 24
        Canvas c(120, 72);
        c.FillRoundedRect(0, 0, 120, 72, 20, White);
        c.SavePng(chat / "SystemBand.png");
    }
    {  // a choice: a gold pill, lighter at the top; radius 56, border 56 (the middle rows
       // between the borders are what stretches)
        Canvas c(224, 128);
        for (int y = 0; y < 128; ++y) {
            const Colour shade = Mix(Hex(0xffd98e), Hex(0xf7b655), static_cast<float>(y) / 127.0f);
            for (int x = 0; x < 224; ++x) c.Blend(x, y, shade, 1);
        }
        c.FillRoundedRect(14, 8, 196, 40, 20, Hex(0xffffff, 0.16f));
        c.ClipToRoundedRect(0, 0, 224, 128, 56);
        c.StrokeRoundedRect(1, 1, 222, 126, 55, 2, Hex(0xfff1cf, 0.7f));
        c.SavePng(chat / "ChoicePill.png");
    }
    {  // an artifact's frame: a double gold edge with four small stars; border 56
        Canvas c(160, 160);
        c.StrokeRoundedRect(0, 0, 160, 160, 40, 5, Gold);
        c.StrokeRoundedRect(10, 10, 140, 140, 30, 2, Hex(0xffc66b, 0.6f));
        const float stars[][2] = {{20, 20}, {140, 20}, {20, 140}, {140, 140}};
        for (const auto& s : stars) {
            c.FillPolygon({{s[0], s[1] - 9},
                           {s[0] + 3, s[1] - 3},
                           {s[0] + 9, s[1]},
                           {s[0] + 3, s[1] + 3},
                           {s[0], s[1] + 9},
                           {s[0] - 3, s[1] + 3},
                           {s[0] - 9, s[1]},
                           {s[0] - 3, s[1] - 3}},
                          Hex(0xfff1cf));
        }
        c.SavePng(chat / "ArtifactFrame.png");
    }
    {  // the lantern light behind an artifact
        Canvas c(256, 256);
        c.FillGlow(128, 128, 128, Hex(0xffc66b, 0.55f));
        c.SavePng(chat / "ArtifactGlow.png");
    }
    {  // a round thumbnail's ring, for a layout that tints one; 192 across
        Canvas c(192, 192);
        c.StrokeCircle(96, 96, 92, 6, White);
        c.SavePng(chat / "ThumbnailRing.png");
    }
    {  // the monologue's speech panel: raised navy, a gold hairline; radius 48, border 64
        Canvas c(200, 200);
        c.FillRoundedRect(0, 0, 200, 200, 48, PanelRaised);
        c.StrokeRoundedRect(0, 0, 200, 200, 48, 3, Hex(0xffc66b, 0.8f));
        c.SavePng(chat / "MonologPanel.png");
    }
    {  // the panel behind a pop-over's picture: radius 44, border 48
        Canvas c(160, 160);
        c.FillRoundedRect(0, 0, 160, 160, 44, Panel);
        c.StrokeRoundedRect(0, 0, 160, 160, 44, 2, Hex(0x8fa3bf, 0.5f));
        c.SavePng(chat / "PopoverPanel.png");
    }
}

struct Speaker {
    const char* name;
    std::uint32_t background;
    std::uint32_t ring;  // the speaker's own colour
    std::uint32_t hair;
    std::uint32_t skin;
    std::uint32_t coat;
};

// Head and shoulders in flat shapes; each speaker has one thing of their own.
void Portrait(Canvas& c, const Speaker& s) {
    const std::string name = s.name;
    const float cx = 96, cy = 96;
    c.FillCircle(cx, cy, 90, Hex(s.background));
    c.FillGlow(cx - 30, cy - 40, 110, Hex(0xffffff, 0.12f));
    if (name == "mira" || name == "minji") {  // long hair falling behind the shoulders
        c.FillEllipse(cx, cy + 10, 52, 64, Hex(s.hair));
    }
    if (name == "keeper") {  // the lamp room's light behind him
        c.FillGlow(cx + 50, cy + 10, 60, Hex(0xffc66b, 0.55f));
    }
    c.FillEllipse(cx, cy + 92, 70, 50, Hex(s.coat));              // shoulders
    c.FillRoundedRect(cx - 14, cy + 20, 28, 26, 8, Hex(s.skin));  // neck
    if (name == "unknown") {  // a hood and no face, only a question
        c.FillEllipse(cx, cy - 2, 50, 58, Hex(s.coat));
        c.FillEllipse(cx, cy + 4, 34, 40, Hex(0x10141f));
        c.Line(cx - 10, cy - 14, cx - 4, cy - 22, 7, Fog);
        c.Line(cx - 4, cy - 22, cx + 8, cy - 20, 7, Fog);
        c.Line(cx + 8, cy - 20, cx + 10, cy - 8, 7, Fog);
        c.Line(cx + 10, cy - 8, cx + 1, cy + 2, 7, Fog);
        c.Line(cx + 1, cy + 2, cx + 1, cy + 10, 7, Fog);
        c.FillCircle(cx + 1, cy + 22, 4.5f, Fog);
    } else {
        c.FillEllipse(cx, cy - 4, 36, 42, Hex(s.skin));   // face
        c.FillEllipse(cx, cy - 34, 40, 22, Hex(s.hair));  // hair on top
        if (name == "jun") {                              // a knitted cap and a scarf
            c.FillEllipse(cx, cy - 40, 42, 24, Hex(0x2c5a4f));
            c.FillRoundedRect(cx - 44, cy - 38, 88, 12, 6, Hex(0x6fd1b0));
            c.FillRoundedRect(cx - 40, cy + 34, 80, 18, 9, Hex(0xf29a4a));
        }
        if (name == "keeper") {  // a white beard
            c.FillEllipse(cx, cy + 18, 30, 26, Hex(s.hair));
            c.FillEllipse(cx, cy + 4, 24, 8, Hex(s.skin));
        }
        if (name == "minji") {  // a fringe and a rose hair pin
            c.FillRoundedRect(cx - 38, cy - 40, 76, 22, 10, Hex(s.hair));
            c.FillCircle(cx + 30, cy - 28, 7, Hex(s.ring));
        }
        if (name == "player") {  // a lantern-gold collar
            c.FillPolygon({{cx - 34, cy + 44},
                           {cx, cy + 62},
                           {cx + 34, cy + 44},
                           {cx + 30, cy + 58},
                           {cx, cy + 74},
                           {cx - 30, cy + 58}},
                          Gold);
        }
        c.FillCircle(cx - 13, cy - 4, 3.5f, Hex(0x1d2333));  // eyes
        c.FillCircle(cx + 13, cy - 4, 3.5f, Hex(0x1d2333));
        c.FillEllipse(cx - 20, cy + 8, 6, 3.5f, Hex(0xe58f7a, 0.45f));  // cheeks
        c.FillEllipse(cx + 20, cy + 8, 6, 3.5f, Hex(0xe58f7a, 0.45f));
    }
    c.ClipToCircle(cx, cy, 90);
    c.StrokeCircle(cx, cy, 92, 6, Hex(s.ring));
}

void Thumbnails(const fs::path& out) {
    const Speaker speakers[] = {
        {"mira", 0x34587a, 0x7fb8e6, 0x3b2518, 0xf1d2b6, 0x24384f},
        {"jun", 0x2f5a50, 0x6fd1b0, 0x15161c, 0xe8c3a0, 0x1f3b36},
        {"player", 0x7a4e2a, 0xffc66b, 0x5a3520, 0xf3d6bc, 0x3b2a22},
        {"keeper", 0x3f445c, 0xc9b68f, 0xe4e0d8, 0xe2bfa0, 0x2a2e40},
        {"unknown", 0x262f4a, 0x8fa3bf, 0x000000, 0x000000, 0x3a4466},
        {"minji", 0x4a3a66, 0xe58fb0, 0x141018, 0xf0d0b8, 0x2e2440},
    };
    for (const Speaker& s : speakers) {
        Canvas c(192, 192);
        Portrait(c, s);
        c.SavePng(out / "Images/Thumbnails" / (std::string(s.name) + ".png"));
    }
}

// A harbour under a sky with stars, a pier of posts and the dark water; `lit` of the
// lanterns still burn (0..1 of their glow).
void Harbour(Canvas& c, float lit, float fog) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.FillVerticalGradient(Hex(0x0e1424), Hex(0x263352));
    for (int i = 0; i < 40; ++i) {  // stars, the same every run
        const float x = std::fmod(i * 97.31f, w), y = std::fmod(i * 53.77f, h * 0.45f);
        c.FillCircle(x, y, 0.8f + (i % 3) * 0.5f, Hex(0xf2f4f8, 0.35f + (i % 4) * 0.1f));
    }
    c.FillCircle(w * 0.8f, h * 0.18f, h * 0.06f, Hex(0xdfe6f2, 0.85f));  // the moon
    c.FillGlow(w * 0.8f, h * 0.18f, h * 0.2f, Hex(0xdfe6f2, 0.15f));
    // far shore: hills and the unlit lighthouse
    c.FillPolygon({{0, h * 0.58f},
                   {w * 0.2f, h * 0.5f},
                   {w * 0.45f, h * 0.56f},
                   {w * 0.7f, h * 0.48f},
                   {w, h * 0.55f},
                   {w, h * 0.62f},
                   {0, h * 0.62f}},
                  Hex(0x141c30));
    c.FillPolygon({{w * 0.16f, h * 0.52f},
                   {w * 0.19f, h * 0.52f},
                   {w * 0.185f, h * 0.36f},
                   {w * 0.165f, h * 0.36f}},
                  Hex(0x1d2640));
    c.FillRoundedRect(w * 0.158f, h * 0.33f, w * 0.034f, h * 0.035f, 3, Hex(0x2b3654));
    // water with the moon's path
    c.FillRoundedRect(-10, h * 0.62f, w + 20, h * 0.4f, 0, Hex(0x101828));
    for (int i = 0; i < 12; ++i) {
        const float y = h * (0.65f + i * 0.028f);
        c.FillRoundedRect(w * 0.8f - 30 + (i % 3) * 8, y, 60 - i * 2.0f, 3, 1.5f,
                          Hex(0xdfe6f2, 0.22f - i * 0.012f));
    }
    // the pier and its lantern posts
    c.FillPolygon({{0, h * 0.78f}, {w * 0.62f, h * 0.7f}, {w * 0.62f, h * 0.72f}, {0, h * 0.84f}},
                  Hex(0x3a3026));
    for (int i = 0; i < 5; ++i) {
        const float t = i / 4.0f;
        const float x = w * (0.06f + t * 0.52f);
        const float base = h * (0.8f - t * 0.09f);
        const float top = base - h * (0.2f - t * 0.08f);
        c.Line(x, base, x, top, 4 - t * 1.5f, Hex(0x4a4036));
        const float r = 7 - t * 3;
        if (lit > 0) c.FillGlow(x, top - r, 40 - t * 16, Hex(0xffc66b, 0.7f * lit));
        c.FillCircle(x, top - r, r, Mix(Hex(0x3a3f52), Gold, lit));
        c.Line(x - r - 2, top - 2 * r, x + r + 2, top - 2 * r, 2, Hex(0x4a4036));
    }
    if (fog > 0) {
        for (int band = 0; band < 4; ++band) {
            c.FillSoftEllipse(w * (0.2f + band * 0.22f), h * (0.6f + band * 0.05f), w * 0.4f,
                              h * 0.1f, Hex(0xc8ccd6, 0.35f * fog));
        }
    }
}

void StoryPictures(const fs::path& out) {
    const fs::path chapter = out / "Images/Chapter1";
    {  // "harbour_dark": not one lantern left burning
        Canvas c(800, 500);
        Harbour(c, 0.0f, 0.5f);
        c.ClipToRoundedRect(0, 0, 800, 500, 36);
        c.SavePng(chapter / "harbour_dark.png");
    }
    {  // "jun_pier": a figure with a hand lantern at the end of the pier, in fog
        Canvas c(600, 800);
        c.FillVerticalGradient(Hex(0x101729), Hex(0x2b3a5a));
        c.FillCircle(450, 150, 46, Hex(0xdfe6f2, 0.8f));
        c.FillGlow(450, 150, 160, Hex(0xdfe6f2, 0.12f));
        c.FillRoundedRect(-10, 520, 620, 300, 0, Hex(0x0f1626));
        // the pier running away from us
        c.FillPolygon({{120, 800}, {480, 800}, {330, 500}, {270, 500}}, Hex(0x3a3026));
        for (int i = 0; i < 9; ++i) {
            const float t = i / 8.0f;
            const float y = 800 - t * 300;
            const float half = 180 - t * 150;
            c.Line(300 - half, y, 300 + half, y, 3 - t * 2, Hex(0x2a221b));
        }
        // Jun: a dark figure, scarf and lantern
        c.FillEllipse(300, 430, 26, 60, Hex(0x141a2a));
        c.FillCircle(300, 356, 18, Hex(0x141a2a));
        c.FillRoundedRect(284, 372, 32, 8, 4, Amber);
        c.FillGlow(330, 440, 90, Hex(0xffc66b, 0.6f));
        c.FillCircle(330, 440, 9, Hex(0xfff1c4));
        c.Line(330, 431, 322, 400, 2, Hex(0x141a2a));
        for (int band = 0; band < 3; ++band) {
            c.FillSoftEllipse(150 + band * 180, 520 + band * 30, 260, 70, Hex(0xc8ccd6, 0.3f));
        }
        c.ClipToRoundedRect(0, 0, 600, 800, 36);
        c.SavePng(chapter / "jun_pier.png");
    }
    {  // "keeper_lantern": the keeper's old brass lantern, still warm
        Canvas c(512, 512);
        c.FillVerticalGradient(Hex(0x1e2740), Hex(0x141a2a));
        c.FillGlow(256, 280, 240, Hex(0xffc66b, 0.35f));
        c.FillEllipse(256, 440, 170, 26, Hex(0x0b0f19, 0.7f));  // its shadow on the table
        c.FillRoundedRect(226, 96, 60, 20, 8, Hex(0x8a6a3a));   // the cap and ring
        c.StrokeCircle(256, 80, 22, 7, Hex(0x8a6a3a));
        c.FillPolygon({{196, 140}, {316, 140}, {296, 116}, {216, 116}}, Hex(0xa98245));
        c.FillRoundedRect(196, 140, 120, 230, 18, Hex(0xfff1c4, 0.22f));  // the glass
        c.FillEllipse(256, 262, 20, 40, Amber);                           // the flame
        c.FillEllipse(256, 272, 10, 20, Hex(0xfff6d8));
        for (float x : {196.0f, 256.0f, 316.0f}) c.Line(x, 140, x, 370, 6, Hex(0xa98245));
        c.FillRoundedRect(184, 366, 144, 34, 10, Hex(0x8a6a3a));
        c.FillRoundedRect(196, 398, 120, 24, 8, Hex(0x6a5030));
        // Shown at about 440, so this radius meets the artifact frame's 40.
        c.ClipToRoundedRect(0, 0, 512, 512, 46);
        c.SavePng(chapter / "keeper_lantern.png");
    }
}

// The frames of "fog_rolls_in" (content/Animations/fog_rolls_in.json): the harbour lanterns
// swallowed by fog bank after bank. The chat list shows frame _000 as a still picture.
void FogFrames(const fs::path& out) {
    const int count = 8;
    for (int f = 0; f < count; ++f) {
        const float t = static_cast<float>(f) / (count - 1);
        Canvas c(512, 512);
        Harbour(c, 1.0f - 0.85f * t, 0.0f);
        for (int band = 0; band < 5; ++band) {
            const float reach = std::min(1.0f, t * 1.7f - band * 0.18f);
            if (reach <= 0) continue;
            const float cx = -220 + reach * 480 + band * 40;
            c.FillSoftEllipse(cx, 230 + band * 52, 330, 80, Hex(0xc8ccd6, 0.4f + 0.35f * reach));
        }
        c.ClipToRoundedRect(0, 0, 512, 512, 40);
        char name[64];
        std::snprintf(name, sizeof name, "fog_rolls_in_%03d.png", f);
        c.SavePng(out / "Images/Animations/fog_rolls_in" / name);
    }
}

// The chat background of the starter story ("Set Background harbour_blue"): a calm harbour
// night, dark where the bubbles sit and soft everywhere, so no edge runs behind a message.
void HarbourBackground(const fs::path& out) {
    Canvas c(360, 640);
    c.FillVerticalGradient(Hex(0x1a2440), Hex(0x2c4566));
    c.FillGlow(260, 150, 200, Hex(0xdfe6f2, 0.06f));
    for (int i = 0; i < 30; ++i) {
        const float x = std::fmod(i * 71.3f, 360.0f), y = std::fmod(i * 37.9f, 300.0f);
        c.FillCircle(x, y, 0.6f + (i % 3) * 0.3f, Hex(0xf2f4f8, 0.12f + (i % 4) * 0.04f));
    }
    // far shore and water, in soft bands that fade into each other
    c.FillSoftEllipse(90, 520, 260, 60, Hex(0x16203a, 0.8f));
    c.FillSoftEllipse(300, 530, 220, 50, Hex(0x16203a, 0.8f));
    for (int i = 0; i < 6; ++i) {
        c.FillSoftEllipse(180, 560 + i * 16, 260, 30, Hex(0x141a2a, 0.35f));
    }
    for (int i = 0; i < 5; ++i) c.FillGlow(40 + i * 70, 515, 16, Hex(0xffc66b, 0.22f));
    c.SavePng(out / "Images/ChatViewBackgrounds/harbour_blue.png");
}

}  // namespace

void ChatArt(const fs::path& out) {
    Frames(out / "Images/Chat");
    Thumbnails(out);
    StoryPictures(out);
    FogFrames(out);
    HarbourBackground(out);
}

}  // namespace AssetGen
