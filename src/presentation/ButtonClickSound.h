#pragma once
// How the game's buttons make their click heard. The sound player implements it and plugs
// itself into Button::clickSound at start-up; a tree without sound leaves the slot empty and
// its buttons release silently.
namespace Corvane::UIExtension {

class ButtonClickSound {
public:
    virtual ~ButtonClickSound() = default;
    // Plays the button-click channel from its start.
    virtual void PlayButtonClick() = 0;
};

}  // namespace Corvane::UIExtension
