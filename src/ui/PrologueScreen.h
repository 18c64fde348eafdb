#pragma once
// What the scene flow asks of the prologue page, the title page some story positions open
// with: the root shows it instead of starting the chat when the saved chat id is a prologue
// record, and starts the chat when the player has tapped through it.
#include <cstdint>

namespace Corvane::UI {

class IPrologueScreen {
public:
    virtual ~IPrologueScreen() = default;

    // Hidden start state; at every game-screen entry.
    virtual void SetupComponent() = 0;
    // Fills and shows the page of Prologue record `index`.
    virtual void AssignData(std::int32_t index) = 0;
    // Taps are taken after the page's delay; a tap then calls the root's
    // OnPrologueDisplayComplete.
    virtual void EnableInteraction() = 0;
    // Releases the picture and hides the page (it has faded out).
    virtual void DeinitializeComponent() = 0;
};

}  // namespace Corvane::UI
