#pragma once
// What the board of endings asks of the timeline: after an ending the player may choose a
// checkpoint to start again from, instead of the ending's own reset node. The timeline tab
// implements it and registers with the scene as a component; until one is registered the
// board shows no checkpoint button.
namespace Corvane::UI {

class ICheckpointFlow {
public:
    virtual ~ICheckpointFlow() = default;

    // The board's checkpoint button was tapped (once; the board takes no more taps). The
    // credit music has been told to fade out and the board is still shown; the flow leads
    // the player to the checkpoints from here (the board is hidden by the next game-screen
    // entry, which sets every page up afresh).
    virtual void ShowCheckpointsFromEndings() = 0;

    // The flow registered with the current scene, or null.
    static ICheckpointFlow* Find();
};

}  // namespace Corvane::UI
