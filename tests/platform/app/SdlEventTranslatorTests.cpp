/*
 * Feeds hand-made SDL events to the translator and checks what they do to a scene that runs frames
 * only when told to. Focus, quit and back reach the fixture's listeners, which write them to one
 * list so that their order can be compared; clicks, text and keys are checked on widgets and key
 * listeners once a frame has run. The canvas is 1080 x 1920 and the window starts at half that, so
 * window positions double on their way to the canvas.
 */
#include "platform/app/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/Scene.h"
#include "platform/core/AssetDirectory.h"
#include "platform/text/TextSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

// A nonzero repeat marks the events SDL goes on sending while a key is held down.
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event TextInput(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so snprintf bounds the copy and keeps the
    // terminating zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    return e;
}

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

// The value of which tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events
// it makes out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

class Translator : public testing::Test {
protected:
    Translator() {
        scene.onFocusLost.AddListener([this] { events.push_back("focus lost"); });
        scene.onFocusRegained.AddListener([this] { events.push_back("focus regained"); });
        scene.onQuit.AddListener([this] { events.push_back("quit"); });
        scene.onBackKey.AddListener([this] { events.push_back("back"); });
        translator.SetWindowSize(540, 960);
    }
    void Send(const SDL_Event& e) { translator.Handle(e); }

    // Declared before the translator, which is constructed from it.
    Scene scene{SceneClock::Manual};
    SdlEventTranslator translator{scene};
    std::vector<std::string> events;
};

TEST_F(Translator, ClosingTheWindowLosesFocusBeforeQuitting) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_EQ(events, (std::vector<std::string>{"focus lost", "quit"}));
}

TEST_F(Translator, CtrlQQuitsAndAPlainQDoesNot) {
    Send(KeyDown(SDLK_q));
    EXPECT_FALSE(scene.QuitRequested());
    Send(KeyDown(SDLK_q, KMOD_LCTRL));
    // Ctrl+Q gives the same two entries in the same order as closing the window, so listeners see
    // focus go before either kind of quit.
    EXPECT_EQ(events, (std::vector<std::string>{"focus lost", "quit"}));
}

TEST_F(Translator, EscapeAndTheAndroidBackKeyAreTheBackKeyButRepeatsAreNot) {
    // A frame runs after each key, so each press is taken by itself: the first and third are
    // logged, the second is a repeat and is not.
    Send(KeyDown(SDLK_ESCAPE));
    scene.RunFrames(1);
    Send(KeyDown(SDLK_ESCAPE, KMOD_NONE, 1));
    scene.RunFrames(1);
    Send(KeyDown(SDLK_AC_BACK));
    scene.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"back", "back"}));
}

TEST_F(Translator, WindowFocusAndMinimisingPauseTheScene) {
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(scene.IsPaused());
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(scene.IsPaused());
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(scene.IsPaused());
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(scene.IsPaused());
    // Four window events leave one pair of entries: minimising and restoring change the pause but
    // are not expected to be announced as focus changes.
    EXPECT_EQ(events, (std::vector<std::string>{"focus lost", "focus regained"}));
}

TEST_F(Translator, AMouseClickInTheScaledWindowPressesTheButtonUnderIt) {
    // A 200 x 100 button whose top-left corner is at canvas (100, 200), y down.
    auto* button = scene.MainLayer().Add<PushButton>("Button");
    // Anchors and pivot at {0, 1} measure from the parent's top-left corner with y up, so an
    // anchored y of -200 lies 200 below the top.
    button->SetAnchors({0, 1}, {0, 1});
    button->SetPivot({0, 1});
    button->SetSizeDelta({200, 100});
    button->SetAnchoredPosition({100, -200});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // A 540 x 1200 window: scale 0.5, a 120-pixel bar at the top. Canvas (150, 250) is at
    // window (75, 120 + 125).
    translator.SetWindowSize(540, 1200);
    // The width allows a scale of 540 / 1080 = 0.5 and the height 1200 / 1920 = 0.625. The smaller
    // one fits, and the 1200 - 960 = 240 pixels left over are split between top and bottom.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 75, 245));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 75, 245));
    scene.RunFrames(1);
    EXPECT_EQ(clicks, 1);

    // Just above the button (canvas y 190): no click. Same for a click on the bar.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 75, 215));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 75, 215));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 75, 60));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 75, 60));
    scene.RunFrames(1);
    // The counter is not reset, so 1 here means that neither of the two pairs added a click.
    EXPECT_EQ(clicks, 1);

    // SDL's mouse copy of a touch is not a second press.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 75, 245, SDL_TOUCH_MOUSEID));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 75, 245, SDL_TOUCH_MOUSEID));
    scene.RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Translator, ATouchIsAPointerInWindowFractions) {
    auto* button = scene.MainLayer().Add<PushButton>("Button");
    button->FillParent();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    // SDL reports fingers as fractions of the window from 0 to 1, so this is the middle at any
    // window size.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    Send(finger);
    // The same event is sent again with its type changed, so the release carries the finger id of
    // the press.
    finger.type = SDL_FINGERUP;
    Send(finger);
    scene.RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Translator, APressOutstandingWhenFocusGoesDoesNotClickOnReturn) {
    auto* button = scene.MainLayer().Add<PushButton>("Button");
    button->FillParent();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    // Lets the button take the press before focus goes, so that the test covers a press already
    // held and not one still waiting for a frame.
    scene.RunFrames(1);
    EXPECT_TRUE(button->IsPressed());
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 100, 100));
    scene.RunFrames(1);
    // The release lands where the press did, which would normally complete a click; losing focus
    // has to cancel the press for this to stay 0.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

// Typing reaches the field being edited through the scene: SDL's text input events bring the
// characters, its key events the editing keys (which repeat while held, unlike F12); a key
// the field does not use, and any key while nothing is edited, goes to the scene's listeners.
TEST_F(Translator, TextInputAndEditingKeysReachTheFieldBeingEdited) {
    AssetDirectory::SetRoot(LF_ASSETS_DIR);
    TextSystem system;
    auto* field = scene.MainLayer().Add<InputField>("Field");
    field->TextComponent()->SetTextSystem(&system);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    std::vector<Key> heard;
    scene.onKeyDown.AddListener([&](Key key) { heard.push_back(key); });

    Send(KeyDown(SDLK_F12));
    Send(TextInput("lost"));
    scene.RunFrames(1);
    EXPECT_EQ(heard, (std::vector<Key>{Key::F12}));

    // Window (270, 480) is the middle of the canvas, where the field is.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 270, 480));
    Send(TextInput("12"));
    Send(TextInput("한"));
    // The field holds "12한" here. The first Backspace removes the whole Korean character, three
    // bytes in UTF-8, and the repeat removes the 2; the "3" typed later makes "13".
    Send(KeyDown(SDLK_BACKSPACE));
    Send(KeyDown(SDLK_BACKSPACE, KMOD_NONE, 1));  // held: repeats
    Send(KeyDown(SDLK_F12));
    Send(KeyDown(SDLK_F12, KMOD_NONE, 1));  // held: once
    Send(TextInput("3"));
    Send(KeyDown(SDLK_KP_ENTER));
    scene.RunFrames(1);
    EXPECT_EQ(field->String(), "13");
    EXPECT_EQ(ended, (std::vector<std::string>{"13"}));
    // One F12 from before the editing and one from during it; the held repeat adds none. Backspace
    // and Enter are missing because the field used them.
    EXPECT_EQ(heard, (std::vector<Key>{Key::F12, Key::F12}));
    EXPECT_TRUE(events.empty());  // Backspace and Enter are not the back key
}

TEST_F(Translator, KeysThatComeWhilePausedAreDropped) {
    std::vector<Key> heard;
    scene.onKeyDown.AddListener([&](Key key) { heard.push_back(key); });
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(KeyDown(SDLK_F12));
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // This frame runs with focus back, so a key that had merely been put off would be heard now.
    scene.RunFrames(1);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace Platform
