/*
 * Plays a player's part against a headless scene: it picks nodes and texts out of the tree, judges
 * what can be seen, and passes input to the scene. Searches and visibility checks share one flat
 * list of the tree in drawing order, where later means further in front. The tree measures y
 * upward from the bottom, callers and events downward from the top, and the rectangle methods
 * convert between the two. Running frames does not redraw the pixels; drawing a frame does.
 */
#include "support/SceneDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"
#include "platform/text/RichText.h"
#include "platform/ui/Graphic.h"

namespace Platform::Testing {
namespace {

// Every node in drawing order (a parent before its children, earlier siblings first), with
// whether it is shown; the front-most is the last.
void CollectDrawn(Node& node, bool shown, std::vector<std::pair<Node*, bool>>& out) {
    // The flag passes down, so an inactive or destroyed parent marks its whole subtree as hidden.
    // Hidden nodes still go into the list, which leaves it to callers to test the flag.
    shown = shown && node.ActiveSelf() && !node.IsDestroyed();
    out.emplace_back(&node, shown);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectDrawn(*node.Child(i), shown, out);
}

bool Matches(const Text& t, std::string_view text, bool exact) {
    const std::string shown = SceneDriver::ShownText(t);
    return exact ? shown == text : shown.find(text) != std::string::npos;
}

bool IsAncestorOf(const Node& maybeAncestor, const Node& node) {
    for (const Node* n = node.Parent(); n; n = n->Parent())
        if (n == &maybeAncestor) return true;
    return false;
}

Rect ScreenBounds() {
    return {0, 0, Canvas::ReferenceWidth, Canvas::ReferenceHeight};
}

}  // namespace

SceneDriver::SceneDriver()
    : _scene(std::make_unique<Platform::Scene>(SceneClock::Manual)),
      _pixels(std::make_unique<OffscreenCanvas>(CanvasWidth(), CanvasHeight())) {
    // Texts need the fonts the build copied into the assets.
    AssetDirectory::SetRoot(LF_ASSETS_DIR);
}

SceneDriver::~SceneDriver() {
    // The frame's textures go before the scene's surfaces; the order does not matter to SDL,
    // but it keeps the texture cache from outliving what it caches.
    _pixels.reset();
    _scene.reset();
}

int SceneDriver::CanvasWidth() {
    return static_cast<int>(Canvas::ReferenceWidth);
}
int SceneDriver::CanvasHeight() {
    return static_cast<int>(Canvas::ReferenceHeight);
}

Node* SceneDriver::Find(std::string_view path) const {
    return _scene->Root().Find(path);
}

Node& SceneDriver::Require(std::string_view path) const {
    Node* node = Find(path);
    if (!node) throw LookupError("no node at " + std::string(path));
    return *node;
}

Text* SceneDriver::FindText(std::string_view text) const {
    std::vector<std::pair<Node*, bool>> drawn;
    CollectDrawn(_scene->Root(), true, drawn);
    // The exact pass covers the whole tree before the part pass begins, so an "OK" at the back
    // beats an "OK, go on" in front of it. The reverse walk meets the front-most node first.
    for (bool exact : {true, false}) {
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            auto* t = dynamic_cast<Text*>(it->first);
            if (t && it->second && Matches(*t, text, exact)) return t;
        }
    }
    return nullptr;
}

Text* SceneDriver::FindVisibleText(std::string_view text) const {
    std::vector<std::pair<Node*, bool>> drawn;
    CollectDrawn(_scene->Root(), true, drawn);
    for (bool exact : {true, false}) {
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            auto* t = dynamic_cast<Text*>(it->first);
            if (t && it->second && Matches(*t, text, exact) && IsVisible(*t)) return t;
        }
    }
    return nullptr;
}

Text& SceneDriver::RequireText(std::string_view text) const {
    if (Text* found = FindVisibleText(text)) return *found;
    std::string shown;
    for (const std::string& line : ShownTexts()) shown += "\n  \"" + line + "\"";
    throw LookupError("no visible text \"" + std::string(text) +
                      "\"; the screen shows:" + (shown.empty() ? std::string(" nothing") : shown));
}

void SceneDriver::TapText(std::string_view text) {
    // The centre of the whole rectangle could lie in a clipped part, where a tap would miss.
    // RequireText throws when nothing is visible, so this rectangle has an area.
    const Rect r = VisibleScreenRect(RequireText(text));
    Tap(Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

std::string SceneDriver::ShownText(const Text& text) {
    if (!text.Style().richText) return text.String();
    std::string plain;
    for (const TextSpan& span : RichText::Parse(text.String(), text.Style().size, {}, true))
        plain += span.text;
    return plain;
}

Rect SceneDriver::VisibleScreenRect(const Node& node) const {
    // Rectangles are read after this, so nodes added or moved since the last frame are measured
    // where they now belong.
    _scene->Root().ResolveLayout();
    Rect visible = node.CanvasRect().Intersect(ScreenBounds());
    for (const Node* n = node.Parent(); n; n = n->Parent())
        if (n->ClipsChildren()) visible = visible.Intersect(n->CanvasRect());
    if (visible.width <= 0 || visible.height <= 0) return {visible.x, 0, 0, 0};
    // The flip uses the upper edge: on a canvas 1920 high, a rectangle from y 900 to 980 starts at
    // 1920 - 980 = 940 on screen.
    return {visible.x, Canvas::ReferenceHeight - visible.YMax(), visible.width, visible.height};
}

bool SceneDriver::IsVisible(const Node& node) const {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return false;
    const Rect r = VisibleScreenRect(node);
    if (r.width <= 0 || r.height <= 0) return false;
    float alpha = 1;
    // Group alphas multiply over the node and its ancestors, whereas a graphic's own alpha counts
    // for this node alone. A transparent image as parent therefore does not hide its child.
    for (const Node* n = &node; n; n = n->Parent()) alpha *= n->GroupAlpha();
    if (const auto* graphic = dynamic_cast<const Graphic*>(&node)) alpha *= graphic->Alpha();
    if (alpha <= 0) return false;
    // Covered: a node that blocks input (a popup's backdrop), drawn after this one, lies over
    // all of what is left of it.
    const Rect visible{r.x, Canvas::ReferenceHeight - r.y - r.height, r.width, r.height};
    std::vector<std::pair<Node*, bool>> drawn;
    CollectDrawn(_scene->Root(), true, drawn);
    bool after = false;
    for (const auto& [other, shown] : drawn) {
        if (other == &node) {
            after = true;
            continue;
        }
        if (!after || !shown || !other->BlocksInput() || IsAncestorOf(*other, node)) continue;
        // A blocking child, such as a button on a panel, is part of what the node shows and does
        // not count as a cover.
        if (IsAncestorOf(node, *other)) continue;
        const Rect cover = other->CanvasRect();
        // Two opposite corners are enough for upright rectangles. One cover must hold both: two
        // popups that each hide half leave the node visible. The cover's alpha plays no part.
        if (cover.Contains(visible.Min()) && cover.Contains(visible.Max())) return false;
    }
    return true;
}

std::vector<std::string> SceneDriver::ShownTexts() const {
    struct Line {
        Rect rect;
        std::string text;
    };
    std::vector<Line> lines;
    std::vector<std::pair<Node*, bool>> drawn;
    CollectDrawn(_scene->Root(), true, drawn);
    for (const auto& [node, shown] : drawn) {
        auto* t = dynamic_cast<Text*>(node);
        if (!t || !shown) continue;
        std::string text = ShownText(*t);
        if (text.empty() || !IsVisible(*t)) continue;
        lines.push_back({VisibleScreenRect(*t), std::move(text)});
    }
    // A row is made of texts whose visible parts have exactly equal top edges; a text one unit
    // lower comes later even if it stands further left. Full ties keep drawing order.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.rect.y != b.rect.y) return a.rect.y < b.rect.y;
        return a.rect.x < b.rect.x;
    });
    std::vector<std::string> texts;
    for (Line& line : lines) texts.push_back(std::move(line.text));
    return texts;
}

Rect SceneDriver::ScreenRect(const Node& node) const {
    _scene->Root().ResolveLayout();
    const Rect r = node.CanvasRect();
    return {r.x, Canvas::ReferenceHeight - r.YMax(), r.width, r.height};
}

// Uses the unclipped rectangle, so for a node partly scrolled away the point may fall outside what
// is seen; TapText aims at the visible part.
Vec2 SceneDriver::ScreenCenter(const Node& node) const {
    return ScreenRect(node).Center();
}

void SceneDriver::Tap(const Node& node) {
    Tap(ScreenCenter(node));
}

void SceneDriver::Tap(Vec2 p) {
    Press(p);
    Release(p);
}

void SceneDriver::Press(Vec2 p, int pointerId) {
    _scene->PointerDown(p, pointerId);
    RunFrames(1);
}

void SceneDriver::Move(Vec2 p, int pointerId) {
    _scene->PointerMove(p, pointerId);
    RunFrames(1);
}

void SceneDriver::Release(Vec2 p, int pointerId) {
    _scene->PointerUp(p, pointerId);
    RunFrames(1);
}

void SceneDriver::Drag(Vec2 from, Vec2 to, double seconds) {
    // At 60 steps a second, 0.25 s gives 15 moves, or 17 frames with press and release. Zero
    // seconds still gives one move, straight to the target, and the division below never meets a
    // zero.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * t);
    }
    Release(to);
}

void SceneDriver::Scroll(const Node& node, float notches) {
    _scene->Wheel(ScreenCenter(node), {0, notches});
    RunFrames(1);
}

void SceneDriver::TypeText(std::string_view utf8) {
    _scene->TextInput(std::string(utf8));
    _scene->RunFrames(1);
}

void SceneDriver::PressKey(Key key) {
    _scene->KeyDown(key);
    _scene->RunFrames(1);
}

void SceneDriver::PressBack() {
    _scene->PressBack();
    RunFrames(1);
}

void SceneDriver::LoseFocus() {
    // Runs no frame, nor do RegainFocus and Quit; a test that waits for something done in a frame
    // has to run it itself.
    _scene->SetFocused(false);
}
void SceneDriver::RegainFocus() {
    _scene->SetFocused(true);
}
void SceneDriver::Quit() {
    _scene->Quit();
}

void SceneDriver::DrawFrame() {
    _pixels->Draw(_scene->Root(), _background);
}

bool SceneDriver::SaveFrame(const std::string& path) {
    DrawFrame();
    return _pixels->SavePng(path);
}

int CountPixelsUnlike(const OffscreenCanvas& frame, PixelRect area, Pixel color, int tolerance) {
    int count = 0;
    for (int y = area.y; y < area.YMax(); ++y) {
        for (int x = area.x; x < area.XMax(); ++x) {
            const Pixel p = frame.ReadPixel(x, y);
            // A component may differ by exactly the tolerance: with 8, a difference of 8 passes
            // and 9 counts. Alpha is not compared, and the area's far edges are exclusive.
            if (std::abs(p.r - color.r) > tolerance || std::abs(p.g - color.g) > tolerance ||
                std::abs(p.b - color.b) > tolerance) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace Platform::Testing
