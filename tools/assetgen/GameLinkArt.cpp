#include "GameLinkArt.h"

#include <utility>
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace AssetGen {

namespace {

namespace fs = std::filesystem;

// A small unlit or lit lantern standing on the ground line, centred on x.
void Lantern(Canvas& c, float x, float ground, float height, Colour frame, bool lit) {
    const float w = height * 0.46f;
    const float top = ground - height;
    if (lit) c.FillGlow(x, ground - height * 0.5f, height * 1.1f, Hex(0xffc66b, 0.55f));
    c.Line(x, top - height * 0.16f, x, top, height * 0.05f, frame);
    c.FillRoundedRect(x - w * 0.62f, top, w * 1.24f, height * 0.12f, height * 0.04f, frame);
    c.StrokeRoundedRect(x - w * 0.5f, top + height * 0.12f, w, height * 0.72f, height * 0.08f,
                        height * 0.05f, frame);
    if (lit) c.FillEllipse(x, top + height * 0.48f, w * 0.24f, height * 0.2f, Gold);
    c.FillRoundedRect(x - w * 0.62f, ground - height * 0.16f, w * 1.24f, height * 0.16f,
                      height * 0.04f, frame);
}

// The placeholder of a tile: a harbour at night under fog, with one lantern, in a rounded
// frame; calm, so that it reads as "a picture is on its way" and not as a game of its own.
void Placeholder(const fs::path& file, int width, int height) {
    Canvas c(width, height);
    const float radius = 36;
    c.FillRoundedRect(0, 0, width, height, radius, Night);
    c.FillSoftEllipse(width * 0.3f, height * 0.35f, width * 0.45f, height * 0.3f,
                      Hex(0x8fa3bf, 0.16f));
    c.FillSoftEllipse(width * 0.78f, height * 0.55f, width * 0.4f, height * 0.28f,
                      Hex(0x8fa3bf, 0.12f));
    const float ground = height * 0.78f;
    // The far shore: low roofs and a tower.
    std::vector<std::pair<float, float>> shore = {{0, ground}};
    const float step = width / 12.0f;
    for (int i = 0; i <= 12; ++i) {
        const float x = i * step;
        const float roof = ground - height * (0.08f + 0.05f * static_cast<float>((i * 7) % 3));
        shore.emplace_back(x, roof);
        shore.emplace_back(x + step * 0.5f, roof - height * 0.04f);
    }
    shore.emplace_back(width, ground);
    c.FillPolygon(shore, Panel);
    c.FillRoundedRect(width * 0.82f, ground - height * 0.42f, width * 0.035f, height * 0.42f, 6,
                      Panel);
    c.FillRoundedRect(0, ground, width, height - ground, 0, PanelRaised);
    for (int i = 0; i < 5; ++i) {
        const float y = ground + (height - ground) * (0.2f + 0.15f * i);
        c.Line(width * (0.12f + 0.07f * i), y, width * (0.3f + 0.05f * i), y, 3,
               Hex(0x8fa3bf, 0.25f));
    }
    Lantern(c, width * 0.16f, ground + height * 0.02f, height * 0.34f, Hex(0x0d1120), true);
    c.ClipToRoundedRect(0, 0, width, height, radius);
    c.StrokeRoundedRect(1.5f, 1.5f, width - 3, height - 3, radius, 3, Hex(0xffc66b, 0.6f));
    c.SavePng(file);
}

// The empty tile: a fog-grey card with an unlit lantern, under the words that there is
// nothing to show; light, so the dark words on it read well.
void EmptyTile(const fs::path& file, int width, int height) {
    Canvas c(width, height);
    c.FillRoundedRect(0, 0, width, height, 36, Hex(0xe9e6dc));
    c.StrokeRoundedRect(4, 4, width - 8, height - 8, 32, 4, Hex(0x8fa3bf, 0.7f));
    Lantern(c, width * 0.5f, height * 0.5f, height * 0.32f, Fog, false);
    c.SavePng(file);
}

// The social page: a speech bubble with a small lantern flame, white so the layout tints it.
void SocialIcon(const fs::path& file) {
    Canvas c(96, 96);
    const Colour white = Hex(0xffffff);
    c.FillRoundedRect(8, 12, 80, 58, 20, white);
    c.FillPolygon({{26, 66}, {44, 66}, {22, 86}}, white);
    c.FillEllipse(48, 42, 9, 14, Hex(0x1d2333, 0.9f));
    c.SavePng(file);
}

}  // namespace

void GameLinkArt(const fs::path& out) {
    const fs::path dir = out / "Images/GameLink";
    Placeholder(dir / "TileNormal.png", 864, 260);
    Placeholder(dir / "TileBig.png", 864, 460);
    EmptyTile(dir / "TileEmpty.png", 864, 300);
    SocialIcon(dir / "Social.png");
}

}  // namespace AssetGen
