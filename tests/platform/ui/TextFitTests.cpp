// The text-fit audit on small trees: which texts it measures, what counts as an overflow and
// what it reports.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "UiTestSupport.h"
#include "platform/core/AssetDirectory.h"
#include "platform/text/TextSystem.h"

#include "platform/ui/Image.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"

namespace {

using Kind = Platform::TextFitOverflow::Kind;

// Each test builds a small tree under the stage's main layer, audits that layer and compares the
// findings with a table row or a count.
class TextFit : public testing::Test {
protected:
    // The fixture's members are constructed before SetUp runs, so this sets the asset root only
    // after the text system and the stage exist.
    void SetUp() override { Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR); }

    // Every label has font size 40, so the box sizes in the tables only make sense for that size.
    // The parent holds the node; the returned pointer is good until the parent's children are
    // destroyed.
    Platform::Text* AddText(Platform::Node& parent, const std::string& text, Platform::Vec2 size,
                            bool wrap) {
        auto* node = parent.Add<Platform::Text>("Label", text);
        node->SetTextSystem(&system);
        node->SetFontSize(40);
        node->SetWrap(wrap);
        node->SetAlignment(Platform::HorizontalAlign::Center, Platform::VerticalAlign::Middle);
        node->SetSize(size);
        return node;
    }
    // A white pill of a 112-unit-high frame: its border (the corner radius) is 56 on every side.
    Platform::Image* AddPill(Platform::Node& parent, Platform::Vec2 size) {
        auto* pill = parent.Add<Platform::Image>("Pill");
        pill->SetSprite(
            Platform::MakeSprite("pill", Platform::AdoptSurface(SDL_CreateRGBSurfaceWithFormat(
                                             0, 112, 112, 32, SDL_PIXELFORMAT_RGBA32))));
        pill->SetType(Platform::Image::Type::Sliced);
        // Two borders of 56 use up all 112 units of the frame. On a pill 112 high the top and
        // bottom corners therefore meet, and each end is a full half circle.
        pill->SetBorder({56, 56, 56, 56});
        pill->SetSize(size);
        return pill;
    }
    std::vector<Platform::TextFitOverflow> Audit() {
        return Platform::AuditTextFit(stage.canvas.MainLayer());
    }

    // Labels are given this object's address. Members are destroyed in reverse order, so declaring
    // it before the stage keeps it alive until the nodes using it are gone.
    Platform::TextSystem system;
    Platform::Testing::Stage stage;
};

TEST_F(TextFit, ReportsEachKindOfOverflowWithItsSizes) {
    const std::string longLine = "The lantern flickered as the message arrived";
    const std::string longWord = "Lanternfallingdownthestairs";
    const struct {
        const char* name;
        std::string text;
        Platform::Vec2 size;
        bool wrap;
        // The findings in the order the audit must return them; an empty list means the text fits.
        std::vector<Kind> expected;
    } cases[] = {
        {"a short label", "Save", {400, 80}, false, {}},
        {"an unwrapped line wider than its box", longLine, {400, 80}, false, {Kind::TooWide}},
        {"the same line wrapped in a tall box", longLine, {400, 300}, true, {}},
        {"the same line wrapped in a low box", longLine, {400, 80}, true, {Kind::TooTall}},
        {"a word wider than its wrapping box", longWord, {200, 400}, true, {Kind::WordCut}},
        {"an empty text", "", {10, 10}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty layer. A label left over from the case before would add
        // its own overflow to the count.
        stage.canvas.MainLayer().DestroyChildren();
        Platform::Node::CollectDestroyed();
        Platform::Text* text = AddText(stage.canvas.MainLayer(), c.text, c.size, c.wrap);
        const auto found = Audit();
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // list by the position of each finding.
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].kind, c.expected[i]) << Platform::DescribeOverflow(found[i]);
            EXPECT_EQ(found[i].path, text->Path());
            EXPECT_EQ(found[i].text, c.text);
            // With no padding and no scroll view around it, the room reported is the label's whole
            // box.
            EXPECT_EQ(found[i].available.x, c.size.x);
            EXPECT_EQ(found[i].available.y, c.size.y);
        }
        if (!found.empty() && found[0].kind == Kind::TooWide) {
            EXPECT_FLOAT_EQ(found[0].measured.x, text->PreferredWidth());
            EXPECT_GT(found[0].measured.x, c.size.x);
        }
        if (!found.empty() && found[0].kind == Kind::TooTall) {
            // The height of wrapped text depends on the width it wraps at, so the expected value
            // is taken at the box's own width.
            EXPECT_FLOAT_EQ(found[0].measured.y, text->PreferredHeightAt(c.size.x));
            EXPECT_GT(found[0].measured.y, c.size.y);
        }
    }
}

TEST_F(TextFit, MeasuresOnlyTextsThatAreShown) {
    const std::string longLine = "The lantern flickered as the message arrived";
    const struct {
        const char* name;
        // Runs after the label is built and receives both nodes, so a case can hide the label
        // itself or only its parent.
        std::function<void(Platform::Node& parent, Platform::Text& text)> hide;
        bool audited;
    } cases[] = {
        {"shown", [](Platform::Node&, Platform::Text&) {}, true},
        {"itself inactive", [](Platform::Node&, Platform::Text& t) { t.SetActive(false); }, false},
        {"under an inactive parent", [](Platform::Node& p, Platform::Text&) { p.SetActive(false); },
         false},
        {"transparent", [](Platform::Node&, Platform::Text& t) { t.SetAlpha(0); }, false},
        {"under a faded-out parent", [](Platform::Node& p, Platform::Text&) { p.SetGroupAlpha(0); },
         false},
        {"under a half-faded parent",
         [](Platform::Node& p, Platform::Text&) { p.SetGroupAlpha(0.5f); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.canvas.MainLayer().DestroyChildren();
        Platform::Node::CollectDestroyed();
        auto* parent = stage.canvas.MainLayer().Add<Platform::Node>("Panel");
        // The line is too wide for 300 units, so a label that is measured gives exactly one
        // finding, and none means it was skipped.
        Platform::Text* text = AddText(*parent, longLine, {300, 80}, false);
        c.hide(*parent, *text);
        // Starts at a value that no case expects, so the check below fails if the audit leaves the
        // count unwritten.
        std::size_t audited = 99;
        EXPECT_EQ(Platform::AuditTextFit(stage.canvas.MainLayer(), {}, &audited).size(),
                  c.audited ? 1u : 0u);
        // The count tells a skipped text from one that was measured and found to fit, which the
        // number of findings alone cannot.
        EXPECT_EQ(audited, c.audited ? 1u : 0u);
    }
}

TEST_F(TextFit, AScrollViewLetsATextRunOnOnlyAlongTheAxesItScrolls) {
    const std::string longLine = "The lantern flickered as the message arrived";
    const struct {
        const char* name;
        bool vertical, horizontal, wrap;
        Platform::Vec2 size;
        // Only the overflow along a scrolled axis is forgiven: in a vertical view the 60-high row
        // may be too low for its text, but the 300 width still counts.
        std::vector<Kind> expected;
    } cases[] = {
        {"wrapped and taller than a vertical view's row", true, false, true, {300, 60}, {}},
        {"unwrapped and wider than a vertical view's row",
         true,
         false,
         false,
         {300, 60},
         {Kind::TooWide}},
        {"unwrapped in a horizontal view", false, true, false, {300, 60}, {}},
        {"wrapped in a horizontal view: one long line", false, true, true, {300, 60}, {}},
        {"anything in a view that scrolls both ways", true, true, false, {100, 10}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.canvas.MainLayer().DestroyChildren();
        Platform::Node::CollectDestroyed();
        auto* view = stage.canvas.MainLayer().Add<Platform::ScrollView>("List");
        // Both axes are set in every case, so no row depends on the view's defaults.
        view->SetVertical(c.vertical);
        view->SetHorizontal(c.horizontal);
        view->SetSize({400, 400});
        // The label goes under the content node, which is what scrolls, and its box is smaller
        // than the 400 by 400 view in every case.
        AddText(*view->Content(), longLine, c.size, c.wrap);
        const auto found = Audit();
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].kind, c.expected[i]);
    }
}

TEST_F(TextFit, ATextsOwnPaddingNarrowsItsBox) {
    // The label's box is 20 wider than its line and 80 high; its line is about 58 high.
    const struct {
        const char* name;
        // Null leaves the label without prefab values. One number applies to all four sides, a
        // pair is across then up, and four numbers are left, right, top, bottom.
        nlohmann::json padding;
        // The box has 20 units of spare width. Padding of 8 a side takes 16 and fits; 20 a side
        // takes 40 and does not. That row also leaves only 40 of height for a line of about 58,
        // yet a single TooWide is expected. With 5, 5, 15, 15 the width still fits, but 80 - 30 =
        // 50 is too low.
        std::vector<Kind> expected;
        Platform::Vec2 less;  // what the padding takes off the box, when it overflows
    } cases[] = {
        {"none", nullptr, {}, {}},
        {"8 on every side", 8, {}, {}},
        {"20 on every side", 20, {Kind::TooWide}, {40, 40}},
        {"20 across, none up", nlohmann::json::array({20, 0}), {Kind::TooWide}, {40, 0}},
        {"5 left, 5 right, 15 top, 15 bottom",
         nlohmann::json::array({5, 5, 15, 15}),
         {Kind::TooTall},
         {10, 30}},
        {"15 left only", nlohmann::json::array({15, 0, 0, 0}), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.canvas.MainLayer().DestroyChildren();
        Platform::Node::CollectDestroyed();
        // The width starts at 0 because the line's own width is known only once the label has its
        // text system and font size; the real box is set from it below.
        auto* text = AddText(stage.canvas.MainLayer(), "Save to the cloud", {0, 80}, false);
        const float width = text->PreferredWidth();
        text->SetWidth(width + 20);
        if (!c.padding.is_null())
            text->SetPrefabValues(std::make_shared<Platform::NodeValues>(
                "Test", "Label", nlohmann::json{{"padding", c.padding}}));
        const auto found = Audit();
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].kind, c.expected[i]);
            // The room reported is the box after padding: for 20 on every side, width + 20 - 40
            // across and 80 - 40 = 40 up.
            EXPECT_FLOAT_EQ(found[i].available.x, width + 20 - c.less.x);
            EXPECT_FLOAT_EQ(found[i].available.y, 80 - c.less.y);
        }
    }
}

// A label inside its box on a pill may still run into the pill's rounded ends, where the
// frame cuts it; the same label with room at both ends keeps clear of them.
TEST_F(TextFit, ALabelOnAPillKeepsClearOfItsRoundedEnds) {
    const std::string label = "Save to the cloud";
    // The table needs the line's width before any label exists, so a standalone text measures it.
    // Its text system and font size must match those AddText uses, or the pill widths below would
    // be wrong.
    const float width = [&] {
        Platform::Text probe("Probe", label);
        probe.SetTextSystem(&system);
        probe.SetFontSize(40);
        return probe.PreferredWidth();
    }();
    const struct {
        const char* name;
        // The first two rows give the label the same box, width + 4, since width + 44 less 20 at
        // each side is width + 4 again. Only the distance to the pill's ends differs: about 2
        // units against 22.
        float pillWidth;
        float labelInset;  // the label's box is the pill less this at each side
        bool reaches;
    } cases[] = {
        {"a box over the whole pill, filled to 2 units at each end", width + 4, 0, true},
        {"a box 20 in from each end, filled to 2 units", width + 44, 20, false},
        {"a box 20 in from each end, the pill's length to spare", width + 560, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.canvas.MainLayer().DestroyChildren();
        Platform::Node::CollectDestroyed();
        Platform::Image* pill = AddPill(stage.canvas.MainLayer(), {c.pillWidth, 112});
        Platform::Text* text = AddText(*pill, label, {0, 0}, false);
        text->SetAnchors({0, 0}, {1, 1});
        // With the anchors stretched over the pill, the size delta is the difference from the
        // pill's size: an inset of 20 gives -40 across, and 0 keeps the full height of 112.
        text->SetSizeDelta({-2 * c.labelInset, 0});
        const auto found = Audit();
        ASSERT_EQ(found.size(), c.reaches ? 1u : 0u);
        // A label that keeps clear has no finding, so the checks on the first one must not run.
        if (!c.reaches) continue;
        EXPECT_EQ(found[0].kind, Kind::ReachesRoundedEnd);
        EXPECT_EQ(found[0].path, text->Path());
        EXPECT_EQ(found[0].text, label);
        // The ink is what is drawn: a little narrower than the advance, wider than the room.
        EXPECT_LE(found[0].measured.x, width);
        EXPECT_GT(found[0].measured.x, found[0].available.x);
        // The curve takes more than 12 units off each end of the room, so a line that fits its box
        // can still be too long.
        EXPECT_LT(found[0].available.x, c.pillWidth - 2 * 12);
        // Only the width is cut by the rounded ends; the height stays that of the whole pill.
        EXPECT_FLOAT_EQ(found[0].available.y, 112);
    }
}

// The same frame drawn as a plain stretched picture has no corners the audit knows of.
TEST_F(TextFit, OnlyASlicedFrameHasRoundedEnds) {
    Platform::Image* pill = AddPill(stage.canvas.MainLayer(), {0, 112});
    Platform::Text* text = AddText(*pill, "Save to the cloud", {0, 0}, false);
    // The same fit as the reaching case above: the label covers the pill with 2 units to spare at
    // each end.
    pill->SetWidth(text->PreferredWidth() + 4);
    text->SetAnchors({0, 0}, {1, 1});
    text->SetSizeDelta({0, 0});
    // Proves that this layout does overflow while the frame is sliced, so the empty result below
    // can only come from the change of type.
    ASSERT_EQ(Audit().size(), 1u);
    pill->SetType(Platform::Image::Type::Simple);
    EXPECT_TRUE(Audit().empty());
}

}  // namespace
