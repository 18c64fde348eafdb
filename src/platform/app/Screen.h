#pragma once
// The screen the game is shown on and the part of it that nothing covers (the safe area): on
// a phone the notch and the rounded corners take some of the screen, and panels that carry
// buttons or text keep out of them. On the desktop the screen is the canvas as the window
// shows it (the letterboxed 1080 x 1920 area, in window pixels) and a notch can be simulated,
// so that the safe area can be seen and tested without a phone.
#include <optional>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace Platform {

// What a notch takes from each edge of the screen, in canvas units (1080 x 1920).
struct ScreenInsets {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

class Screen {
public:
    // The screen in pixels; 1080 x 1920 until a host says otherwise.
    static int Width();
    static int Height();
    // The window host tells the size of the canvas area whenever the window changes.
    static void SetSize(int widthPixels, int heightPixels);

    // The safe area in pixels, origin at the bottom-left corner of the screen (y up).
    static Rect SafeArea();

    // The simulated notch; none by default.
    static void SetNotch(ScreenInsets insets);
    static ScreenInsets Notch();
    // "top,bottom" or "top,bottom,left,right", each a number of canvas units >= 0; blank
    // parts are refused. Empty text means no notch.
    static std::optional<ScreenInsets> ParseNotch(std::string_view text);

    // Tests: 1080 x 1920 without a notch.
    static void ResetForTests();
};

}  // namespace Platform
