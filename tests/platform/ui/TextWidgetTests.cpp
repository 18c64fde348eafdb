/*
 * Measures and draws the text widget with a real text system over the project's assets. The
 * fixture puts one text node on a stage's canvas; each test sets its size, colour or anchors and
 * then either asks for preferred sizes or draws the canvas. Drawing goes through a painter that
 * records its calls, or through a draw list recorded at a chosen number of pixels per unit.
 * Positions in the recorded calls are screen points with y down, while anchors and positions set
 * on nodes have y up.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "UiTestSupport.h"
#include "platform/core/AssetDirectory.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/TextSystem.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"

namespace {

// At 87 characters against the 11 of "The lantern", this is long enough to need several lines in a
// narrow box.
const char* Paragraph =
    "The lantern flickered as the message arrived, and nobody in the room wanted to read it.";

class TextWidget : public testing::Test {
protected:
    // The asset root is set before the text exists, so that fonts are looked up under the test
    // assets from the start.
    void SetUp() override {
        Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
        text = stage.canvas.MainLayer().Add<Platform::Text>("Line", Paragraph);
        text->SetTextSystem(&system);
        text->SetFontSize(40);
    }

    // Declared before the stage, so it is destroyed after it: the text node on the canvas holds a
    // pointer to this system for its whole life.
    Platform::TextSystem system;
    Platform::Testing::Stage stage;
    Platform::Text* text = nullptr;
};

TEST_F(TextWidget, PreferredSizesFollowTheTextAndTheWidth) {
    float wide = text->PreferredWidth();
    text->SetText("The lantern");
    float narrow = text->PreferredWidth();
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, 2 * narrow);

    text->SetText(Paragraph);
    // The ten spare units keep rounding from breaking the last word onto a second line.
    text->SetWidth(wide + 10);
    float oneLine = text->PreferredHeight();
    text->SetWidth(300);
    float wrapped = text->PreferredHeight();
    EXPECT_GT(oneLine, 0);
    EXPECT_GE(wrapped, 3 * oneLine);
    // Asks about another width while the widget itself is still 300 wide, so the answer must come
    // from the argument and not from the current box.
    EXPECT_FLOAT_EQ(text->PreferredHeightAt(wide + 10), oneLine);

    text->SetText("");
    EXPECT_EQ(text->PreferredWidth(), 0);
    EXPECT_EQ(text->PreferredHeight(), 0);
}

TEST_F(TextWidget, DrawsItsRenderedSurfaceFromTheTopOfItsBoxInItsColour) {
    text->SetSize({600, 400});
    text->SetColor({1, 0, 0, 0.5f});
    Platform::Testing::RecordingPainter painter;
    Platform::DrawTree(stage.canvas, painter);
    // Stops the test here on a wrong count, since the next line indexes the first call.
    ASSERT_EQ(painter.calls.size(), 1u);
    const Platform::Testing::PaintCall& call = painter.calls[0];
    ASSERT_EQ(call.kind, "surface");
    // The box spans screen x 240..840 and y 760..1160; top-aligned text starts at its top.
    EXPECT_GE(call.rect.x, 240 - 1);
    EXPECT_LE(call.rect.XMax(), 840 + 1);
    EXPECT_GE(call.rect.y, 760 - 10);
    // The first line must start within one font size of the box's top. The paragraph centred
    // vertically in a box 400 high would start lower than that.
    EXPECT_LT(call.rect.y, 760 + 40);
    EXPECT_FLOAT_EQ(call.color.a, 0.5f);  // the alpha fades the surface, not the glyphs

    // The glyphs themselves are drawn in the text's colour.
    SDL_Surface* surface = call.surface.get();
    ASSERT_NE(surface, nullptr);
    // SDL asks for the lock before pixels are read directly; zero means it succeeded.
    ASSERT_EQ(SDL_LockSurface(surface), 0);
    bool red = false, other = false;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            // Cleared first because only BytesPerPixel bytes are copied in. Copying bytes also
            // avoids a misaligned read when a pixel is narrower than 32 bits.
            Uint32 pixel = 0;
            std::memcpy(&pixel,
                        static_cast<Uint8*>(surface->pixels) + y * surface->pitch +
                            x * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            // Skips the background and the soft glyph edges, leaving pixels that are nearly
            // opaque.
            if (a < 200) continue;
            (r > 200 && g < 60 && b < 60 ? red : other) = true;
        }
    SDL_UnlockSurface(surface);
    // Both checks are needed: a blank surface would leave "other" false as well.
    EXPECT_TRUE(red);
    EXPECT_FALSE(other);
}

TEST_F(TextWidget, ItsTextureFollowsTheWindowsScaleAndItsLayoutDoesNot) {
    // Anchor and pivot together pin the box to the canvas's top left corner.
    text->SetAnchors({0, 1}, {0, 1});
    text->SetPivot({0, 1});
    text->SetSize({500, 300});
    const float height = text->PreferredHeight();
    // Plain copies of the numbers, because the draw list and the command it holds end with each
    // call of drawAt.
    struct Drawn {
        int width;
        int height;
        Platform::Rect quad;
    };
    auto drawAt = [&](float pixelsPerUnit) {
        Platform::DrawList list;
        list.Record(stage.canvas, pixelsPerUnit);
        // EXPECT rather than ASSERT, as ASSERT returns without a value and this lambda must return
        // one. With no command, at(0) throws.
        EXPECT_EQ(list.Commands().size(), 1u);
        const Platform::DrawCommand& command = list.Commands().at(0);
        return Drawn{command.surface->w, command.surface->h, command.quad.rect};
    };
    const Drawn canvas = drawAt(1.0f);
    // The default window (half the canvas) and one larger than the canvas.
    for (float scale : {0.5f, 4.0f / 3.0f}) {
        const Drawn window = drawAt(scale);
        // The surface grows with the scale, within rounding: 480 pixels at scale 1 should become
        // 240 at 0.5, give or take 4 * 0.5 + 2 = 4.
        EXPECT_NEAR(window.width, canvas.width * scale, 4 * scale + 2) << scale;
        EXPECT_NEAR(window.height, canvas.height * scale, 3 * scale + 2) << scale;
        // Drawn over the same part of the canvas, and laid out the same.
        EXPECT_NEAR(window.quad.x, canvas.quad.x, 2) << scale;
        EXPECT_NEAR(window.quad.y, canvas.quad.y, 2) << scale;
        EXPECT_NEAR(window.quad.width, canvas.quad.width, 4) << scale;
        EXPECT_NEAR(window.quad.height, canvas.quad.height, 3) << scale;
        // Compared exactly, since layout is measured in canvas units and drawing at another scale
        // must not touch it.
        EXPECT_EQ(text->PreferredHeight(), height) << scale;
    }
}

}  // namespace

namespace {

TEST(TallTextWidget, IsDrawnToItsLastLinePastTheLargestSurface) {
    Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
    Platform::TextSystem system;
    Platform::Testing::Stage stage;
    std::string lines;
    for (int i = 0; i < 700; ++i) lines += "Line " + std::to_string(i) + "\n";
    lines += "The last line";
    auto* text = stage.canvas.MainLayer().Add<Platform::Text>("Roll", lines);
    text->SetTextSystem(&system);
    text->SetFontSize(40);
    text->SetWidth(800);
    const float height = text->PreferredHeightAt(800);
    // Taller than two of the largest surfaces, so one surface cannot hold it and the text must be
    // drawn in bands.
    ASSERT_GT(height, 2.0f * Platform::TextRenderer::MaxSide);
    // Scrolled to its end: the box's bottom 200 units above the canvas's foot.
    text->SetSize({800, height});
    // The position is that of the box's centre, from the canvas's centre. With a height of 35000
    // it is 16740, which puts the bottom edge at -760, 200 above the foot at -960.
    text->SetAnchoredPosition({0, height / 2 - 960 + 200});

    Platform::Testing::RecordingPainter painter;
    Platform::DrawTree(stage.canvas, painter);
    // The last line sits just above screen y 1720; something is drawn there, and only the
    // bands near the screen are drawn at all.
    bool lastLineDrawn = false;
    for (const Platform::Testing::PaintCall& call : painter.calls) {
        ASSERT_EQ(call.kind, "surface");
        EXPECT_LT(call.rect.y, 1920.0f);
        // A band may start above the screen, but one lying wholly more than a band's height above
        // it should have been skipped.
        EXPECT_GT(call.rect.y + call.rect.height, -float(Platform::TextSystem::BandPixels));
        // Screen y 1700 is 20 units above the box's bottom at 1720, inside the last line of size
        // 40.
        if (call.rect.y < 1700.0f && call.rect.y + call.rect.height > 1700.0f) lastLineDrawn = true;
    }
    EXPECT_TRUE(lastLineDrawn);
    EXPECT_LE(painter.calls.size(), 3u);
}

}  // namespace
