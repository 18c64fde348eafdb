#include "support/SceneDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"

namespace Platform::Testing {
namespace {

Text* SearchText(Node& node, std::string_view text, bool exact) {
    if (!node.ActiveSelf()) return nullptr;
    if (auto* t = dynamic_cast<Text*>(&node)) {
        const std::string& shown = t->String();
        if (exact ? shown == text : shown.find(text) != std::string::npos) return t;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Text* found = SearchText(*node.Child(i), text, exact)) return found;
    }
    return nullptr;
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
    if (Text* exact = SearchText(_scene->Root(), text, true)) return exact;
    return SearchText(_scene->Root(), text, false);
}

Rect SceneDriver::ScreenRect(const Node& node) const {
    _scene->Root().ResolveLayout();
    const Rect r = node.CanvasRect();
    return {r.x, Canvas::ReferenceHeight - r.YMax(), r.width, r.height};
}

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

void SceneDriver::PressBack() {
    _scene->PressBack();
    RunFrames(1);
}

void SceneDriver::LoseFocus() {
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
            if (std::abs(p.r - color.r) > tolerance || std::abs(p.g - color.g) > tolerance ||
                std::abs(p.b - color.b) > tolerance) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace Platform::Testing
