/*
 * Paints the story's scenes and badges from tables, one PNG file a row. A row names a path and a
 * chapter; the chapter picks the palette, and the shared painters Scene and Badge do the rest. A
 * scene also varies with a hash of its file name, so pictures of one chapter and size can differ
 * without any settings of their own, while a badge depends only on its size, motif, chapter and
 * shape. Nothing is random, so the same tables give the same pictures on each run.
 */
#include "StoryPictures.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace AssetGen {
namespace {

namespace fs = std::filesystem;

// The colours of a chapter: its sky from top to horizon, its light and the ground below.
struct Palette {
    Colour top, horizon, light, ground;
};

// One palette a chapter: 1 harbour night, 2 pier morning, 3 bell tower dusk, 4 low tide,
// 5 ashes, 6 glass, 7 the last lantern.
Palette ChapterPalette(int chapter) {
    // Static, so the colours are built once, on the first call, and later calls only copy a row.
    static const Palette palettes[] = {
        {Hex(0x141a2a), Hex(0x2e3a5c), Hex(0xffc66b), Hex(0x0e1320)},
        {Hex(0x2f6f73), Hex(0xf2c0a0), Hex(0xfff1d6), Hex(0x1d3f44)},
        {Hex(0x3b2a5a), Hex(0xc9708a), Hex(0xffd2b0), Hex(0x22183a)},
        {Hex(0x5b6b63), Hex(0xd9ccab), Hex(0xf7f1e3), Hex(0x3a4640)},
        {Hex(0x1e1e22), Hex(0x4a2c24), Hex(0xf29a4a), Hex(0x121214)},
        {Hex(0x2a8ca6), Hex(0xdff4fa), Hex(0xffffff), Hex(0x16586b)},
        {Hex(0x050507), Hex(0x1d1a12), Hex(0xffc66b), Hex(0x000000)},
    };
    // Chapters count from 1 and wrap after the seventh: 8 gets the colours of 1. The chapter must
    // be at least 1, since 0 would give the index -1.
    return palettes[(chapter - 1) % 7];
}

// The same variation for the same name on every run.
std::uint32_t Seed(std::string_view name) {
    // This is the 32-bit FNV-1a hash, relying on unsigned overflow wrapping round. The cast
    // matters for bytes above 127: where char is signed they would be sign-extended and give
    // another hash, and so another picture.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// A night scene: sky, a far shore with lanterns along it, water or ground, and fog.
void Scene(const fs::path& file, int width, int height, int chapter) {
    const Palette p = ChapterPalette(chapter);
    // Only the file name without folder and extension counts, so moving a picture leaves it as it
    // was, but renaming it changes its horizon, lanterns and fog.
    const std::uint32_t seed = Seed(file.stem().string());
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // One of three heights: 0.55, 0.60 or 0.65 of the picture, which is 198, 216 or 234 pixels
    // down when it is 360 high.
    const float horizon = h * (0.55f + 0.1f * static_cast<float>(seed % 3) / 2);
    Canvas c(width, height);
    c.FillVerticalGradient(p.top, p.horizon);
    // The glow in the sky takes one of seven places from 0.2 to 0.8 of the width, so its centre
    // stays well inside the picture.
    c.FillGlow(w * (0.2f + 0.6f * static_cast<float>(seed % 7) / 6), h * 0.18f, w * 0.18f,
               Mix(p.light, p.horizon, 0.4f));
    // Reaches 10 pixels past the left, right and bottom edges, so that no border of the shape
    // shows. It covers the sky below the horizon, and the reflections have to come after it.
    c.FillRoundedRect(-10, horizon, w + 20, h - horizon + 10, 0, p.ground);
    const int lanterns = 2 + static_cast<int>(seed % 4);
    for (int i = 0; i < lanterns; ++i) {
        // Each lantern stands in the middle of an equal share of the width: four of them on 480
        // pixels stand at 60, 180, 300 and 420. Adding 0.5f also makes the division a
        // floating-point one.
        const float x = w * (i + 0.5f) / lanterns;
        // Shifting the seed by a different amount for each lantern gets several choices out of one
        // hash. The remainder 0, 1 or 2 puts the lantern 4, 10 or 16 pixels above the horizon.
        const float y = horizon - 4 - 6 * static_cast<float>((seed >> (i + 3)) % 3);
        c.FillGlow(x, y, w * 0.08f, Hex(0xffc66b, 0.7f));
        c.FillCircle(x, y, 3 + w / 200, p.light);
        // The reflection lies as far below the horizon as the lantern is above it, plus 14: a
        // lantern 10 above is mirrored 24 below. It is smaller and fainter than the lantern's own
        // glow.
        c.FillGlow(x, horizon + (horizon - y) + 14, w * 0.05f, Hex(0xffc66b, 0.25f));
    }
    // Fog comes last so that it veils the shore, the lanterns and their reflections. Each band
    // lies further right, lower and denser than the one before, with opacities of 0.25, 0.35 and
    // 0.45, and the seed pushes it up to 39 pixels to the right.
    for (int band = 0; band < 3; ++band) {
        const float cx = w * (0.2f + 0.3f * band) + static_cast<float>((seed >> band) % 40);
        c.FillSoftEllipse(cx, horizon + h * 0.08f * band, w * 0.5f, h * 0.05f,
                          Hex(0xc8ccd6, 0.25f + 0.1f * band));
    }
    c.SavePng(file);
}

// A new value needs a case in DrawMotif, which has no default: without one the badge would be
// painted with an empty middle.
enum class Motif { Lantern, Star, Bell, Waves };

// Draws around the centre (cx, cy) with measures that are fractions of size, so one drawing serves
// both badge sizes. The lantern's glow and flame keep their own colours; the other shapes use the
// colour passed in.
void DrawMotif(Canvas& c, Motif motif, float cx, float cy, float size, Colour colour) {
    switch (motif) {
        case Motif::Lantern:
            c.FillGlow(cx, cy, size, Hex(0xffc66b, 0.6f));
            c.StrokeRoundedRect(cx - size * 0.3f, cy - size * 0.45f, size * 0.6f, size * 0.9f,
                                size * 0.15f, size * 0.06f, colour);
            c.FillEllipse(cx, cy + size * 0.05f, size * 0.1f, size * 0.2f, Hex(0xfff6d8));
            break;
        case Motif::Star: {
            std::vector<std::pair<float, float>> star;
            for (int i = 0; i < 10; ++i) {
                // Starts straight up, since y grows downwards, and goes round in steps of 36
                // degrees. Even corners are the tips at 0.7 of size and odd ones the notches at
                // 0.3; ten corners make five points.
                const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                const double r = i % 2 == 0 ? size * 0.7 : size * 0.3;
                star.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
            }
            c.FillPolygon(star, colour);
            break;
        }
        case Motif::Bell:
            c.FillPolygon({{cx - size * 0.55f, cy + size * 0.4f},
                           {cx - size * 0.35f, cy - size * 0.3f},
                           {cx, cy - size * 0.55f},
                           {cx + size * 0.35f, cy - size * 0.3f},
                           {cx + size * 0.55f, cy + size * 0.4f}},
                          colour);
            // The clapper's centre lies below the bell's lower edge, 0.5 against 0.4 of size, so
            // most of it hangs out.
            c.FillCircle(cx, cy + size * 0.5f, size * 0.12f, colour);
            break;
        case Motif::Waves:
            for (int i = 0; i < 3; ++i) {
                const float y = cy - size * 0.4f + i * size * 0.4f;
                // The corner radius is half the bar's height, which makes the ends fully round.
                c.FillRoundedRect(cx - size * 0.6f, y, size * 1.2f, size * 0.12f, size * 0.06f,
                                  colour);
            }
            break;
    }
}

// A round badge with a motif: achievements, their titles, history items.
void Badge(const fs::path& file, int size, Motif motif, int chapter, bool round) {
    // The file name plays no part here, unlike in Scene: two rows with the same motif, chapter,
    // size and shape give identical pictures.
    const Palette p = ChapterPalette(chapter);
    const float s = static_cast<float>(size);
    Canvas c(size, size);
    c.FillCircle(s / 2, s / 2, s / 2 - 4, p.ground);
    c.FillGlow(s / 2, s / 2, s * 0.45f, Mix(p.horizon, p.top, 0.5f));
    // The corner radius is half the side, so this rounded rectangle is in fact a circle: at 256
    // the side is 240 and the radius 120.
    c.StrokeRoundedRect(8, 8, s - 16, s - 16, s / 2 - 8, 4, p.light);
    DrawMotif(c, motif, s / 2, s / 2, s * 0.3f, p.light);
    // Clips at the disc's own radius, which leaves the ring, 4 pixels further in, whole.
    if (round) c.ClipToCircle(s / 2, s / 2, s / 2 - 4);
    c.SavePng(file);
}

struct ScenePicture {
    // Path below Images, without the extension; its last part also seeds the scene's variation.
    const char* path;
    int width, height, chapter;
};

struct BadgePicture {
    // Path as in ScenePicture. The size is not in the row, because each table is painted at one
    // size.
    const char* path;
    Motif motif;
    int chapter;
};

}  // namespace

// A new picture needs only a row in the right table. The path must be unique among the three
// tables, or the later row overwrites the earlier picture.
void StoryPictures(const fs::path& out) {
    const ScenePicture scenes[] = {
        {"CharacterWallpapers/player_wallpaper", 360, 640, 1},
        {"CharacterWallpapers/mira_wallpaper", 360, 640, 2},
        {"CharacterWallpapers/jun_wallpaper", 360, 640, 3},
        {"CharacterWallpapers/keeper_wallpaper", 360, 640, 7},
        {"Timelines/checkpoint_harbour", 320, 200, 1},
        {"Timelines/checkpoint_choice", 320, 200, 1},
        {"Timelines/checkpoint_pier", 320, 200, 2},
        {"Timelines/checkpoint_bells", 320, 200, 3},
        {"CharacterWallpapers/wren_wallpaper", 360, 640, 3},
        {"CharacterWallpapers/pike_wallpaper", 360, 640, 5},
        {"Chapter2/pier_cafe", 480, 360, 2},
        {"Chapter2/valve_box", 480, 360, 2},
        {"Chapter3/bell_tower_view", 480, 360, 3},
        {"Chapter3/drowned_lamp_room", 480, 360, 3},
        {"Chapter4/causeway", 480, 360, 4},
        {"Chapter4/lamp_post", 480, 360, 4},
        {"Chapter5/office_fire", 480, 360, 5},
        {"Chapter6/glass_store", 480, 360, 6},
        {"Chapter7/harbour_lit", 480, 360, 7},
        {"Chapter7/last_lantern", 480, 360, 7},
    };
    for (const ScenePicture& s : scenes)
        Scene(out / "Images" / (std::string(s.path) + ".png"), s.width, s.height, s.chapter);

    const BadgePicture badges[] = {
        {"Achievement/first_light", Motif::Lantern, 1},
        {"Achievement/kept_secret", Motif::Star, 3},
        {"Achievement/keeper_friend", Motif::Bell, 7},
        {"History0/keeper_lantern", Motif::Lantern, 1},
        {"History0/harbour_map", Motif::Waves, 1},
        {"History1/old_bell", Motif::Bell, 3},
        {"Achievement/night_owl", Motif::Star, 1},
        {"Achievement/bell_ringer", Motif::Bell, 3},
        {"Achievement/tide_reader", Motif::Waves, 4},
        {"Achievement/out_of_fire", Motif::Lantern, 5},
        {"Achievement/flaw_in_glass", Motif::Star, 6},
        {"Achievement/on_the_air", Motif::Waves, 3},
        {"Achievement/keepers_heir", Motif::Lantern, 7},
        {"Achievement/second_breath", Motif::Waves, 1},
        {"Achievement/dreamer", Motif::Star, 3},
        {"History0/ferry_ledger", Motif::Waves, 2},
        {"History0/jun_radio", Motif::Star, 2},
        {"History0/wren_log", Motif::Bell, 3},
        {"History1/tide_table", Motif::Waves, 4},
        {"History1/keeper_letter", Motif::Lantern, 4},
        {"History1/founding_charter", Motif::Star, 5},
        {"History1/scorched_page", Motif::Lantern, 5},
        {"History1/glass_order", Motif::Star, 6},
        {"History1/first_lighting", Motif::Lantern, 7},
        {"Chapter2/harbour_map", Motif::Waves, 2},
        {"Chapter2/jun_radio", Motif::Star, 2},
        {"Chapter3/cracked_bell", Motif::Bell, 3},
        {"Chapter3/ferry_ledger", Motif::Waves, 3},
        {"Chapter3/wren_log", Motif::Bell, 3},
        {"Chapter4/keeper_letter", Motif::Lantern, 4},
        {"Chapter4/tide_table", Motif::Waves, 4},
        {"Chapter5/founding_charter", Motif::Star, 5},
        {"Chapter5/scorched_page", Motif::Lantern, 5},
        {"Chapter6/glass_order", Motif::Star, 6},
        {"Chapter6/keeper_glass", Motif::Lantern, 6},
        {"Chapter7/first_lighting", Motif::Lantern, 7},
        {"Chapter7/founding_charter", Motif::Star, 7},
        {"Chapter7/glass_order", Motif::Star, 7},
        {"Chapter7/keeper_glass", Motif::Lantern, 7},
    };
    // These keep the unclipped form at 256 pixels.
    for (const BadgePicture& b : badges)
        Badge(out / "Images" / (std::string(b.path) + ".png"), 256, b.motif, b.chapter, false);
    // The titles a player can wear show beside the main character's name: round, smaller.
    const BadgePicture titles[] = {
        {"Achievement_ExclusiveThumbnail/title_first_light", Motif::Lantern, 1},
        {"Achievement_ExclusiveThumbnail/title_kept_secret", Motif::Star, 3},
        {"Achievement_ExclusiveThumbnail/title_keeper_friend", Motif::Bell, 7},
        {"Achievement_ExclusiveThumbnail/title_night_owl", Motif::Star, 1},
        {"Achievement_ExclusiveThumbnail/title_bell_ringer", Motif::Bell, 3},
        {"Achievement_ExclusiveThumbnail/title_tide_reader", Motif::Waves, 4},
        {"Achievement_ExclusiveThumbnail/title_out_of_fire", Motif::Lantern, 5},
        {"Achievement_ExclusiveThumbnail/title_flaw_in_glass", Motif::Star, 6},
        {"Achievement_ExclusiveThumbnail/title_on_the_air", Motif::Waves, 3},
        {"Achievement_ExclusiveThumbnail/title_keepers_heir", Motif::Lantern, 7},
        {"Achievement_ExclusiveThumbnail/title_second_breath", Motif::Waves, 1},
        {"Achievement_ExclusiveThumbnail/title_dreamer", Motif::Star, 3},
    };
    // Each title repeats the motif and chapter of the achievement it is named after, so a change
    // to one row needs the same change in the other table to keep the pair alike.
    for (const BadgePicture& b : titles)
        Badge(out / "Images" / (std::string(b.path) + ".png"), 200, b.motif, b.chapter, true);
}

}  // namespace AssetGen
