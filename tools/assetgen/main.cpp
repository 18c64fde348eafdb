// lanternfall-assetgen OUTDIR [--list FILE]: paints the starter pictures and sounds of the
// game into an asset directory. Everything is drawn from code, so the same files come out on
// every run and the repository keeps no binaries. --list also writes the names of the files
// painted, which the content compiler reads (content/starter-assets.txt) to know that a
// picture the story names will exist.
//
// Panels are drawn at the size they are usually shown; their corners have the radius named
// beside them, which is the border to keep when a panel is stretched as nine slices.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "Canvas.h"
#include "ChatArt.h"
#include "CollectionArt.h"
#include "EndingArt.h"
#include "GameLinkArt.h"
#include "Painted.h"
#include "ScreenArt.h"
#include "StoryArt.h"
#include "StoryPictures.h"
#include "Tone.h"

namespace fs = std::filesystem;
using AssetGen::Canvas;
using AssetGen::Colour;
using AssetGen::Hex;
using AssetGen::Tone;

namespace {

const Colour Night = Hex(0x1d2333);
const Colour Dusk = Hex(0x3a3f5c);
const Colour Amber = Hex(0xf2b84b);
const Colour Ember = Hex(0xd9733b);
const Colour Paper = Hex(0xf7f1e3);
const Colour PaperEdge = Hex(0xc9b68f);

// A cream panel with a soft shadow and a thin edge; radius 40 (the nine-slice border).
void Panel(const fs::path& file, int width, int height, Colour fill, Colour edge) {
    Canvas c(width, height);
    const float inset = 12, radius = 40;
    c.FillRoundedRect(inset, inset + 6, width - 2 * inset, height - 2 * inset, radius,
                      Hex(0x000000, 0.25f));
    c.FillRoundedRect(inset, inset, width - 2 * inset, height - 2 * inset, radius, fill);
    c.StrokeRoundedRect(inset, inset, width - 2 * inset, height - 2 * inset, radius, 3, edge);
    c.SavePng(file);
}

void Pictures(const fs::path& out) {
    const fs::path ui = out / "Images/UI";
    Panel(ui / "PopupNoButton.png", 900, 360, Paper, PaperEdge);
    Panel(ui / "PopupOneButton.png", 900, 520, Paper, PaperEdge);
    Panel(ui / "PopupTwoButtons.png", 900, 560, Paper, PaperEdge);
    Panel(ui / "PopupNotice.png", 900, 440, Hex(0xfdf6e0), Amber);
    Panel(ui / "ToastBackground.png", 960, 200, Hex(0x2b3147, 0.94f), Amber);

    {  // button: radius 36; nine-slice border 56, which keeps the top highlight out of the stretch
        Canvas c(360, 120);
        c.FillRoundedRect(4, 8, 352, 108, 36, Hex(0x000000, 0.2f));
        c.FillRoundedRect(4, 4, 352, 108, 36, Amber);
        c.FillRoundedRect(10, 8, 340, 48, 26, Hex(0xffffff, 0.18f));
        c.SavePng(ui / "ButtonBackground.png");
    }
    // Frames the layouts tint are painted white, so that the palette colour a layout gives one is
    // the colour the player sees (a tint multiplies: over a painted colour it gives a third one).
    {  // a pill: radius 56, nine-slice border 56 (the settings panel's buttons)
        Canvas c(224, 128);
        c.FillRoundedRect(0, 0, 224, 128, 56, Hex(0xffffff));
        c.SavePng(ui / "Pill.png");
    }
    {  // a field: radius 36, border 36 (the settings panel's list and slider tracks)
        Canvas c(200, 120);
        c.FillRoundedRect(0, 0, 200, 120, 36, Hex(0xffffff));
        c.SavePng(ui / "Field.png");
    }
    {  // a slider's knob: a disc 44 across
        Canvas c(48, 48);
        c.FillCircle(24, 24, 22, Hex(0xffffff));
        c.SavePng(ui / "Knob.png");
    }
    {  // the history toast: an open book
        Canvas c(128, 128);
        c.FillCircle(64, 64, 60, Dusk);
        c.FillPolygon({{22, 40}, {62, 48}, {62, 98}, {22, 90}}, Paper);
        c.FillPolygon({{106, 40}, {66, 48}, {66, 98}, {106, 90}}, Paper);
        for (int i = 0; i < 3; ++i) {
            const float y = 60 + i * 10;
            c.FillPolygon({{30, y}, {56, y + 5}, {56, y + 7}, {30, y + 2}}, PaperEdge);
            c.FillPolygon({{98, y}, {72, y + 5}, {72, y + 7}, {98, y + 2}}, PaperEdge);
        }
        c.SavePng(ui / "ToastHistory.png");
    }
    {  // the achievement toast: a five-pointed star
        Canvas c(128, 128);
        c.FillCircle(64, 64, 60, Dusk);
        std::vector<std::pair<float, float>> star;
        for (int i = 0; i < 10; ++i) {
            const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const double r = i % 2 == 0 ? 44 : 19;
            star.emplace_back(64 + r * std::cos(angle), 68 + r * std::sin(angle));
        }
        c.FillPolygon(star, Amber);
        c.SavePng(ui / "ToastAchievement.png");
    }
    {  // the chat background: night sky fading to a warm horizon, a few faint lights
        Canvas c(360, 640);
        c.FillVerticalGradient(Night, Hex(0x4a3b4f));
        const float lights[][3] = {{60, 120, 3}, {250, 80, 2},  {300, 260, 3},
                                   {90, 420, 2}, {200, 540, 4}, {320, 600, 2}};
        for (const auto& l : lights) c.FillGlow(l[0], l[1], l[2] * 6, Hex(0xf2b84b, 0.35f));
        c.SavePng(out / "Images/ChatViewBackgrounds/Default.png");
    }
    {  // a locked collectible
        Canvas c(256, 256);
        c.FillRoundedRect(8, 8, 240, 240, 32, Dusk);
        c.FillRoundedRect(88, 120, 80, 64, 10, PaperEdge);
        c.FillCircle(128, 116, 26, PaperEdge);
        c.FillCircle(128, 116, 14, Dusk);
        c.SavePng(out / "Images/collectibleDefault.png");
    }
}

// The achievement title's round picture.
void TitleThumbnail(const fs::path& out) {
    Canvas title(200, 200);
    title.FillCircle(100, 100, 96, Dusk);
    title.FillGlow(100, 100, 70, Amber);
    title.SavePng(out /
                  "Images/Achievement_ExclusiveThumbnail/achievement_0_exclusiveThumbnail.png");
}

// The frames of the "LanternGlow" clip (content/Animations/LanternGlow.json): a lantern
// whose flame flares and settles. The cell shows frame _000 as the still picture.
void LanternFrames(const fs::path& out) {
    const float glow[] = {0.25f, 0.5f, 0.85f, 1.0f, 0.7f, 0.4f};
    for (int f = 0; f < 6; ++f) {
        Canvas c(256, 256);
        c.FillRoundedRect(0, 0, 256, 256, 24, Night);
        c.FillGlow(128, 140, 70 + 40 * glow[f], Hex(0xf2b84b, 0.6f * glow[f] + 0.2f));
        c.FillRoundedRect(108, 52, 40, 14, 4, Hex(0x6a5a44));
        c.StrokeRoundedRect(92, 64, 72, 120, 18, 6, Hex(0x6a5a44));
        c.FillRoundedRect(98, 70, 60, 108, 14, Hex(0xfff1c4, 0.25f));
        c.FillEllipse(128, 136 - 4 * glow[f], 12 + 5 * glow[f], 22 + 10 * glow[f],
                      Mix(Ember, Amber, glow[f]));
        c.FillEllipse(128, 142, 6, 10, Hex(0xfff6d8));
        c.FillRoundedRect(100, 184, 56, 12, 4, Hex(0x6a5a44));
        char name[64];
        std::snprintf(name, sizeof name, "LanternGlow_%03d.png", f);
        c.SavePng(out / "Images/Animations/LanternGlow" / name);
    }
}

// A warm pad: `count` chords of `chordSeconds` each, faded in and out so the loop has no seam.
Tone Pad(const double chords[][3], int count, double chordSeconds) {
    Tone tone(count * chordSeconds);
    for (int i = 0; i < count; ++i) {
        for (int n = 0; n < 3; ++n) {
            const double start = i * chordSeconds;
            tone.AddPartial(chords[i][n], 0.3, start, chordSeconds, 0.5, 0);
            tone.AddPartial(chords[i][n] * 2, 0.06, start, chordSeconds, 0.6, 1.2);
        }
        tone.AddPartial(chords[i][0] / 2, 0.25, i * chordSeconds, chordSeconds, 0.3, 1.5);
    }
    tone.Normalise(0.6);
    return tone;
}

void Sounds(const fs::path& out) {
    const fs::path sounds = out / "Sounds";
    {
        Tone click(0.05);
        click.AddPartial(1800, 0.6, 0, 0.05, 0.001, 0.008);
        click.AddNoise(0.25, 0, 0.02, 0.004);
        click.Normalise(0.7);
        click.SaveWav(sounds / "ButtonClick.wav");
    }
    {
        Tone chime(0.9);
        for (double partial : {1.0, 2.76, 5.4})
            chime.AddPartial(880 * partial, 0.5 / partial, 0, 0.9, 0.003, 0.35 / partial);
        chime.Normalise(0.7);
        chime.SaveWav(sounds / "LanternChime.wav");
    }
    // The music the starter content names (Play BGM in content/chapters, bgm in the
    // prologue catalogue), the credits track, and a theme of our own: each a loop of four
    // chords in its own key and pace.
    struct Track {
        const char* name;
        double root;  // Hz
        double chordSeconds;
    };
    const Track tracks[] = {
        {"StarterTheme", 220.0, 2.0},  {"12_endingCredit", 261.6, 2.5},
        {"harbour_night", 196.0, 2.5}, {"pier_morning", 293.7, 1.5},
        {"bell_tower", 246.9, 2.0},    {"low_tide", 174.6, 3.0},
        {"glass", 329.6, 1.5},         {"ashes", 164.8, 3.0},
        {"last_lantern", 207.7, 2.5},  {"prologue", 233.1, 2.0},
    };
    // i - VI - VII - v of a minor key, as frequency ratios of its root.
    const double shape[4][3] = {{1.0, 1.1892, 1.4983},
                                {0.7937, 1.0, 1.1892},
                                {0.8909, 1.1225, 1.3348},
                                {0.7491, 0.8909, 1.1225}};
    for (const Track& track : tracks) {
        double chords[4][3];
        for (int i = 0; i < 4; ++i)
            for (int n = 0; n < 3; ++n) chords[i][n] = track.root * shape[i][n];
        Pad(chords, 4, track.chordSeconds).SaveWav(sounds / (std::string(track.name) + ".wav"));
    }
    {  // a new message: two soft rising notes, quieter than the click
        Tone pop(0.2);
        pop.AddPartial(784, 0.45, 0, 0.12, 0.004, 0.035);
        pop.AddPartial(1568, 0.08, 0, 0.1, 0.004, 0.02);
        pop.AddPartial(1175, 0.4, 0.06, 0.14, 0.004, 0.045);
        pop.AddPartial(2350, 0.06, 0.06, 0.1, 0.004, 0.02);
        pop.Normalise(0.5);
        pop.SaveWav(sounds / "message_pop.wav");
    }
    {
        Tone steps(1.2);
        for (int i = 0; i < 4; ++i) {
            steps.AddNoise(0.5, i * 0.3, 0.09, 0.02);
            steps.AddPartial(90, 0.4, i * 0.3, 0.09, 0.002, 0.03);
        }
        steps.Normalise(0.6);
        steps.SaveWav(sounds / "footsteps.wav");
    }
    {
        Tone horn(1.6);
        horn.AddPartial(110, 0.6, 0, 1.6, 0.25, 0);
        horn.AddPartial(220, 0.25, 0, 1.6, 0.3, 0);
        horn.AddPartial(330, 0.1, 0, 1.6, 0.35, 0);
        horn.Normalise(0.6);
        horn.SaveWav(sounds / "foghorn.wav");
    }
}

// The painted files below `out`, sorted, one a line, under a note on where the list comes from.
void WriteList(const fs::path& out, const fs::path& list) {
    std::vector<std::string> names;
    for (const fs::path& file : AssetGen::PaintedFiles())
        names.push_back(fs::relative(file, out).generic_string());
    std::sort(names.begin(), names.end());
    std::ofstream text(list, std::ios::binary | std::ios::trunc);
    text << "# The pictures and sounds the build paints (tools/assetgen); the content compiler\n"
            "# counts them as existing. Written by: lanternfall-assetgen DIR --list FILE\n";
    for (const std::string& name : names) text << name << "\n";
    if (!text) throw std::runtime_error("cannot write " + list.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--list")) {
        std::fprintf(stderr, "usage: %s OUTDIR [--list FILE]\n", argv[0]);
        return 2;
    }
    try {
        const fs::path out = argv[1];
        Pictures(out);
        // The generic scenes and badges first: a screen's own painter, run after, paints over
        // any name the two share with the picture made for it.
        AssetGen::StoryPictures(out);
        AssetGen::StoryArt(out);
        TitleThumbnail(out);
        AssetGen::ChatArt(out);
        AssetGen::ScreenArt(out);
        AssetGen::CollectionArt(out);
        AssetGen::EndingArt(out);
        AssetGen::GameLinkArt(out);
        LanternFrames(out);
        Sounds(out);
        if (argc == 4) WriteList(out, argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanternfall-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
