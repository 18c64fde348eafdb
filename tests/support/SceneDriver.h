#pragma once
// Drives a headless scene the way a player would: finds nodes by path or by the text they
// show, taps, drags and scrolls them, presses back, loses and regains focus, quits, runs
// frames on the manual clock and looks at the frame as pixels.
//
// Positions are screen space: canvas units from the canvas' top-left corner, y down, which is
// also the pixel grid of the saved frame (one pixel per unit).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Scene.h"
#include "platform/render/OffscreenCanvas.h"
#include "platform/ui/Text.h"

namespace Platform::Testing {

class SceneDriver {
public:
    // A fresh headless scene that becomes the current one; the frame is drawn at 1080 x 1920.
    SceneDriver();
    ~SceneDriver();

    Platform::Scene& Scene() { return *_scene; }
    Canvas& Root() { return _scene->Root(); }

    // ---- finding ----
    // A node by its path below the canvas ("Main/Demo/ClickButton"), or null.
    Node* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        return dynamic_cast<T*>(Find(path));
    }
    // The same, raising LookupError with the path when it is not there.
    Node& Require(std::string_view path) const;
    // The front-most text (the last drawn, so a popup's "OK" before the screen's "OK"
    // beneath it) that is shown (active in the hierarchy) and whose text as shown, rich-text
    // tags left out, is exactly this, or failing that contains it; null when none.
    Text* FindText(std::string_view text) const;
    // The same among the texts a player can see (IsVisible); null when none.
    Text* FindVisibleText(std::string_view text) const;
    // The same, raising LookupError with the text and the texts on screen when none is seen.
    Text& RequireText(std::string_view text) const;
    // Taps the centre of the visible part of the front-most visible text that matches.
    void TapText(std::string_view text);

    // A text as the player reads it: without the rich-text tags the text draws as markup.
    static std::string ShownText(const Text& text);
    // Whether a player can see the node: shown, with a part on the screen that no scroll view
    // (or other clipping parent) cuts away, not fully transparent, and not covered by a popup
    // (a node that blocks input, drawn after it, over all of its visible part).
    bool IsVisible(const Node& node) const;
    // The visible part of the node's rectangle on screen; empty (w or h 0) when none.
    Rect VisibleScreenRect(const Node& node) const;
    // Every visible, non-empty text as shown, from the top of the screen down (left to right
    // on one line).
    std::vector<std::string> ShownTexts() const;

    // The node's rectangle on screen (its bounds, in canvas units, y down).
    Rect ScreenRect(const Node& node) const;
    Vec2 ScreenCenter(const Node& node) const;

    // ---- input: each runs the frames that deliver it ----
    // Press and release at the centre of the node (or a point), a frame apart.
    void Tap(const Node& node);
    void Tap(Vec2 screenPoint);
    void Press(Vec2 screenPoint, int pointerId = 0);
    void Move(Vec2 screenPoint, int pointerId = 0);
    void Release(Vec2 screenPoint, int pointerId = 0);
    // Presses at from, moves to `to` in even steps over `seconds` (a frame per step), releases.
    void Drag(Vec2 from, Vec2 to, double seconds = 0.25);
    // Wheel notches over the node's centre (positive y shows what lies above).
    void Scroll(const Node& node, float notches);

    // ---- the app's life ----
    void PressBack();  // runs the frame that delivers it
    // The keyboard as SDL's text input and key events bring it: each runs the frame that
    // delivers it.
    void TypeText(std::string_view utf8);
    void PressKey(Key key);
    void LoseFocus();
    void RegainFocus();
    void Quit();

    // ---- time ----
    void RunFrames(int frames) { _scene->RunFrames(frames); }
    void RunFor(double seconds) { _scene->RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds = 10.0) {
        return _scene->RunUntil(predicate, maxSeconds);
    }

    // ---- pictures ----
    // Draws the scene as it stands (layout resolved) into the frame.
    void DrawFrame();
    // Draws, then writes the frame as PNG; false when it cannot be written.
    bool SaveFrame(const std::string& path);
    // A pixel of the last drawn frame (DrawFrame first), (0, 0) at the top-left.
    Pixel ReadPixel(int x, int y) const { return _pixels->ReadPixel(x, y); }
    OffscreenCanvas& Pixels() { return *_pixels; }
    // The colour the frame is cleared to before the tree is drawn.
    void SetBackground(Color color) { _background = color; }

private:
    static int CanvasWidth();
    static int CanvasHeight();

    std::unique_ptr<Platform::Scene> _scene;
    std::unique_ptr<OffscreenCanvas> _pixels;
    Color _background{0, 0, 0, 1};
};

// Counts the pixels of a rectangle of the frame that differ from a colour by more than a
// tolerance on any component: "something is drawn here".
int CountPixelsUnlike(const OffscreenCanvas& frame, PixelRect area, Pixel color, int tolerance = 8);

}  // namespace Platform::Testing
