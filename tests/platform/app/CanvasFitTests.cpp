#include "platform/app/CanvasFit.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

struct FitCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    float scale;
    PixelRect viewport;
};

class CanvasFitTable : public testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitTable, ScalesToFitAndCentresWithBars) {
    const FitCase& c = GetParam();
    const CanvasFit fit = FitCanvas(c.windowWidth, c.windowHeight);
    EXPECT_NEAR(fit.scale, c.scale, 1e-5f);
    EXPECT_EQ(fit.viewport, c.viewport);
    // Never larger than the window, and the bars are even on both sides (within a pixel).
    EXPECT_LE(fit.viewport.x * 2 + fit.viewport.width, std::max(c.windowWidth, 1));
    EXPECT_LE(fit.viewport.y * 2 + fit.viewport.height, std::max(c.windowHeight, 1));
    EXPECT_GE(fit.viewport.x * 2 + fit.viewport.width + 1, std::max(c.windowWidth, 1));
    EXPECT_GE(fit.viewport.y * 2 + fit.viewport.height + 1, std::max(c.windowHeight, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasFitTable,
    testing::Values(FitCase{"DefaultPortrait", 540, 960, 0.5f, {0, 0, 540, 960}},
                    FitCase{"ExactCanvas", 1080, 1920, 1.0f, {0, 0, 1080, 1920}},
                    // Taller than 9:16: bars above and below.
                    FitCase{"TallPhone", 1080, 2400, 1.0f, {0, 240, 1080, 1920}},
                    // Wider than 9:16: bars left and right.
                    FitCase{"Landscape", 1920, 1080, 0.5625f, {656, 0, 608, 1080}},
                    FitCase{"Square", 1001, 1001, 1001.0f / 1920.0f, {219, 0, 563, 1001}},
                    // Odd sizes round to whole pixels and stay centred.
                    FitCase{"OddPortrait", 541, 963, 541.0f / 1080.0f, {0, 0, 541, 962}},
                    FitCase{"OddLandscape", 777, 333, 333.0f / 1920.0f, {295, 0, 187, 333}},
                    FitCase{"Tiny", 9, 16, 9.0f / 1080.0f, {0, 0, 9, 16}},
                    // A minimised window reports zero; the fit must not divide by it.
                    FitCase{"Zero", 0, 0, 1.0f / 1920.0f, {0, 0, 1, 1}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

struct PointCase {
    int windowWidth;
    int windowHeight;
    Vec2 window;
    Vec2 canvas;
};

class PointerToCanvas : public testing::TestWithParam<PointCase> {};

TEST_P(PointerToCanvas, WindowPixelsBecomeScreenSpaceCanvasUnits) {
    const PointCase& c = GetParam();
    const CanvasFit fit = FitCanvas(c.windowWidth, c.windowHeight);
    const Vec2 p = fit.WindowToCanvas(c.window.x, c.window.y);
    EXPECT_NEAR(p.x, c.canvas.x, 0.5f);
    EXPECT_NEAR(p.y, c.canvas.y, 0.5f);
    const Vec2 back = fit.CanvasToWindow(p);
    EXPECT_NEAR(back.x, c.window.x, 1e-3f);
    EXPECT_NEAR(back.y, c.window.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, PointerToCanvas,
    testing::Values(PointCase{540, 960, {0, 0}, {0, 0}},  // top-left stays top-left (y down)
                    PointCase{540, 960, {540, 960}, {1080, 1920}},  // bottom-right corner
                    PointCase{540, 960, {270, 240}, {540, 480}},
                    PointCase{1080, 2400, {540, 240}, {540, 0}},  // top of the canvas below the bar
                    PointCase{
                        1080, 2400, {540, 100}, {540, -140}},     // on the bar: outside the canvas
                    PointCase{1920, 1080, {656, 540}, {0, 960}},  // left edge of a landscape fit
                    PointCase{1920, 1080, {100, 540}, {-988.44f, 960}}));

}  // namespace
}  // namespace Platform
