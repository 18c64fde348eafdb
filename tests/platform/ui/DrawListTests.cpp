// What a recorded frame tells about the next one: which parts of the screen changed.
#include "platform/ui/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/AssetDirectory.h"
#include "platform/routine/ManualFrames.h"
#include "platform/text/TextSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

SpritePtr PlainSprite(const char* name, Uint8 shade) {
    SurfacePtr surface =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, shade, shade, shade, 255));
    return MakeSprite(name, std::move(surface));
}

Image* Place(Node& parent, const char* name, Rect topLeftRect, Color color) {
    auto* image = parent.Add<Image>(name);
    image->SetAnchors({0, 1}, {0, 1});
    image->SetPivot({0, 1});
    image->SetSizeDelta({topLeftRect.width, topLeftRect.height});
    image->SetAnchoredPosition({topLeftRect.x, -topLeftRect.y});
    image->SetColor(color);
    return image;
}

// A screen of a few parts, each a node the cases change. Screen space is y-down from the
// canvas's top-left corner, as a painter sees it.
class DrawChanges : public testing::Test {
protected:
    void SetUp() override {
        AssetDirectory::SetRoot(LF_ASSETS_DIR);
        Node& main = stage.canvas.MainLayer();
        Place(main, "Background", {0, 0, 1080, 1920}, Color::FromBytes(20, 26, 42));
        a = Place(main, "A", {100, 100, 200, 100}, Color::FromBytes(200, 60, 60));
        b = Place(main, "B", {250, 150, 200, 100}, Color::FromBytes(60, 200, 60));
        panel = main.Add<Node>("Panel");
        panel->FillParent();
        c = Place(*panel, "C", {600, 800, 300, 120}, Color::FromBytes(60, 60, 200));
        hidden = Place(main, "Hidden", {40, 1500, 120, 120}, Color::White());
        hidden->SetActive(false);
        pictured = Place(main, "Pictured", {700, 1500, 160, 160}, Color::White());
        pictured->SetSprite(PlainSprite("Grey", 128));
        frame = Place(main, "Frame", {100, 1000, 400, 200}, Color::FromBytes(10, 10, 10));
        frame->SetClipsChildren(true);
        inFrame = Place(*frame, "Row", {0, 150, 400, 100}, Color::FromBytes(90, 90, 90));
        label = main.Add<Text>("Label", "Lanterns");
        label->SetTextSystem(&texts);
        label->SetAnchors({0, 1}, {0, 1});
        label->SetPivot({0, 1});
        label->SetSizeDelta({600, 80});
        label->SetAnchoredPosition({100, -1700});
    }

    std::vector<Rect> ChangesAfter(const std::function<void()>& change) {
        DrawList before;
        before.Record(stage.canvas);
        change();
        Node::CollectDestroyed();
        DrawList after;
        after.Record(stage.canvas);
        std::vector<Rect> changes = after.ChangesSince(before);
        std::sort(changes.begin(), changes.end(), [](const Rect& l, const Rect& r) {
            return std::tie(l.y, l.x, l.width, l.height) < std::tie(r.y, r.x, r.width, r.height);
        });
        return changes;
    }

    TextSystem texts;
    Testing::Stage stage;
    Image* a = nullptr;
    Image* b = nullptr;
    Node* panel = nullptr;
    Image* c = nullptr;
    Image* hidden = nullptr;
    Image* pictured = nullptr;
    Image* frame = nullptr;
    Image* inFrame = nullptr;
    Text* label = nullptr;
};

TEST_F(DrawChanges, AFrameLikeTheLastMarksNothing) {
    EXPECT_TRUE(ChangesAfter([] {}).empty());
    // Setting what a node already has is no change either.
    EXPECT_TRUE(ChangesAfter([&] {
                    a->SetColor(a->Color());
                    label->SetText("Lanterns");
                }).empty());
}

TEST_F(DrawChanges, AChangedNodeMarksWhereItWasAndWhereItIs) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<Rect> marked;
    };
    const std::vector<Case> cases = {
        {"moved",
         [&] {
             a->SetAnchoredPosition({150, -300});
         },
         {{100, 100, 200, 100}, {150, 300, 200, 100}}},
        {"recoloured",
         [&] { b->SetColor(Color::FromBytes(250, 250, 60)); },
         {{250, 150, 200, 100}}},
        {"faded by its parent", [&] { panel->SetGroupAlpha(0.5f); }, {{600, 800, 300, 120}}},
        {"scaled by its parent",
         [&] {
             panel->SetPivot({0, 1});
             panel->SetLocalScale(0.5f);
         },
         {{300, 400, 150, 60}, {600, 800, 300, 120}}},
        {"hidden", [&] { a->SetActive(false); }, {{100, 100, 200, 100}}},
        {"shown", [&] { hidden->SetActive(true); }, {{40, 1500, 120, 120}}},
        {"added",
         [&] {
             Place(*panel, "New", {800, 200, 100, 100}, Color::White());
         },
         {{800, 200, 100, 100}}},
        {"removed", [&] { b->Destroy(); }, {{250, 150, 200, 100}}},
        {"given another sprite",
         [&] { pictured->SetSprite(PlainSprite("Light", 220)); },
         {{700, 1500, 160, 160}}},
        // Half the row leaves the frame's clip: only what showed and shows counts.
        {"moved inside a clip",
         [&] {
             inFrame->SetAnchoredPosition({0, -50});
         },
         {{100, 1050, 400, 100}, {100, 1150, 400, 50}}},
    };
    for (const Case& c : cases) {
        // Each case on a fresh screen.
        stage.canvas.MainLayer().DestroyChildren();
        Node::CollectDestroyed();
        SetUp();
        EXPECT_EQ(ChangesAfter(c.change), c.marked) << c.name;
    }
}

TEST_F(DrawChanges, ANewTextMarksTheOldAndTheNewLines) {
    const std::vector<Rect> changes = ChangesAfter([&] { label->SetText("Lanterns and fog"); });
    ASSERT_EQ(changes.size(), 2u);
    // Both start at the label's left edge, inside its box; the longer text reaches further.
    for (const Rect& r : changes) {
        EXPECT_NEAR(r.x, 100, 8);
        EXPECT_GE(r.y, 1700 - 8);
        EXPECT_LE(r.YMax(), 1780 + 8);
    }
    EXPECT_GT(std::max(changes[0].width, changes[1].width),
              std::min(changes[0].width, changes[1].width) + 40);
}

TEST_F(DrawChanges, ANodeDrawnAboveItsSiblingMarksItself) {
    // A is drawn first and B over it; drawn last, A covers B where they overlap.
    const std::vector<Rect> changes = ChangesAfter([&] { a->SetAsLastSibling(); });
    EXPECT_EQ(changes, (std::vector<Rect>{{100, 100, 200, 100}}));
}

TEST_F(DrawChanges, APulsingTweenMarksOnlyItsButton) {
    ManualFrames frames;
    TweenManager tweens(frames.loop);
    a->SetPivot({0.5f, 0.5f});
    a->SetAnchoredPosition({200, -150});  // the same place, pivot at its centre
    Image* button = a;
    tweens
        .To(
            button, [button] { return button->LocalScale(); },
            [button](const Vec2& v) { button->SetLocalScale(v); }, Vec2{1.1f, 1.1f}, 0.4)
        .SetLoops(-1, LoopType::Yoyo);
    // As far as the button ever reaches: 10 % larger about its centre.
    const Rect reach{90, 95, 220, 110};
    DrawList lists[2];
    lists[0].Record(stage.canvas);
    int marked = 0;
    for (int i = 1; i <= 60; ++i) {
        frames.RunFrames(1);
        DrawList& now = lists[i % 2];
        now.Record(stage.canvas);
        for (const Rect& r : now.ChangesSince(lists[(i + 1) % 2])) {
            ++marked;
            EXPECT_GE(r.x, reach.x - 0.01f) << "frame " << i;
            EXPECT_GE(r.y, reach.y - 0.01f) << "frame " << i;
            EXPECT_LE(r.XMax(), reach.XMax() + 0.01f) << "frame " << i;
            EXPECT_LE(r.YMax(), reach.YMax() + 0.01f) << "frame " << i;
        }
    }
    // It moves in every frame after the first, each time from one size to the next.
    EXPECT_GE(marked, 100);
}

}  // namespace
}  // namespace Platform
