/*
 * Fetches the game, death or end screen through its cached component, with the message of the
 * error raised when none is found.
 */
#include "chat/ChatScreens.h"

#include "platform/app/Scene.h"

namespace Corvane::UI {

IGameScreen& IGameScreen::Get() {
    return _component.Get("No object in the scene carries the GameUIComponent");
}

IDeathScreen& IDeathScreen::Get() {
    return _component.Get("No object in the scene carries the DeathUIComponent");
}

IEndScreen& IEndScreen::Get() {
    return _component.Get("No object in the scene carries the EndUIComponent");
}

}  // namespace Corvane::UI
