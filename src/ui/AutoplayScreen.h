#pragma once
// A full-screen story screen as the headless autoplay sees it: the death and end screens,
// the ending credits with their board, and the prologue page. While one of them is up, play
// waits under it; the autoplay taps what a player would tap to go on, once the screen takes
// taps (after its delay, after its fades, after the credit roll).
#include <string>

namespace Platform {
class Node;
}

namespace Corvane::UI {

class IAutoplayScreen {
public:
    virtual ~IAutoplayScreen() = default;

    // The transcript's name of what the screen shows now ("death", "dream", "end",
    // "credits", "endings", "prologue").
    virtual std::string AutoplayName() const = 0;
    // The screen is up and play waits for it (from its Show until it hands over).
    virtual bool AutoplayHolds() const = 0;
    // What a player taps now to go on, or null while the screen takes no tap yet.
    virtual Platform::Node* AutoplayTapTarget() const = 0;
};

}  // namespace Corvane::UI
