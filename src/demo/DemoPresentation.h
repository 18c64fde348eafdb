#pragma once
// The presentation services on the widget demo: a button that fades the screen out, shows a
// two-button popup above the fade and an achievement toast. "OK" fades back in, "Cancel"
// sends another toast, which waits in the queue until the first has slid out. The popup's
// texts are the game's own UI strings, so the demo loads the start-up tables first.
#include <memory>

#include "platform/audio/AudioChannel.h"
#include "presentation/ButtonClickSound.h"
#include "tables/TableLoad.h"

namespace Platform {
class Node;
class Scene;
}  // namespace Platform

namespace Corvane::UIExtension {
class Button;
}

namespace App {

class DemoPresentation : public Corvane::UIExtension::ButtonClickSound {
public:
    DemoPresentation(Platform::Scene& scene, Platform::Node& screen);
    ~DemoPresentation() override;

    // The demo's own click channel is what its buttons sound with.
    void PlayButtonClick() override;

    // Whether the UI strings are loaded and the button takes taps.
    bool Ready() const { return _ready; }
    Corvane::UIExtension::Button& ShowButton() const { return *_button; }
    void Show();

private:
    void AddButton(Platform::Node& screen);

    TableLoad _tables;
    Platform::AudioChannel _click;
    Corvane::UIExtension::Button* _button = nullptr;
    bool _ready = false;
};

}  // namespace App
