/*
 * Moves a panel horizontally with one tween wrapped in a sequence, and keeps that sequence as the
 * record of whether a slide is running. The node is held by handle, so its destruction can be
 * noticed. In and Out don't check for a running slide themselves: callers ask IsShown and
 * IsRunning first.
 */
#include "collections/PanelSlide.h"

#include "platform/core/Errors.h"

namespace Corvane::UI {

PanelSlide::PanelSlide(Platform::Node& panel, Platform::TweenManager& tweens)
    : _panel(&panel), _tweens(tweens) {}

// The completion callback set in Out captures `this`, so the sequence must not outlive this
// object.
PanelSlide::~PanelSlide() {
    _animationSequence.Kill();
}

Platform::Node& PanelSlide::Panel() const {
    Platform::Node* panel = _panel.Get();
    if (!panel) throw Platform::NullReference("The panel has been destroyed");
    return *panel;
}

// A destroyed panel counts as not shown, where Panel() would throw. The answer stays true during a
// slide out, since the node is deactivated only at its end.
bool PanelSlide::IsShown() const {
    const Platform::Node* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

void PanelSlide::Hide() {
    _animationSequence.Kill();
    Panel().SetActive(false);
}

void PanelSlide::In(float startX, double seconds, Platform::Ease ease) {
    Platform::Node& panel = Panel();
    // Placed before the first frame as well as at the sequence's start, so that the panel
    // never shows for a frame where it was left.
    panel.SetAnchoredPosition({startX, 0});
    panel.SetActive(true);
    Platform::Tween slide = _tweens.To(&panel, &Platform::Node::AnchoredPosition,
                                       &Platform::Node::SetAnchoredPosition, {0, 0}, seconds);
    _animationSequence = _tweens.MakeSequence();
    _animationSequence.OnStart([&panel, startX] {
                          panel.SetAnchoredPosition({startX, 0});
                      })
        .SetEase(ease);
    _animationSequence.Append(slide);
}

void PanelSlide::Out(double seconds, Platform::Ease ease, std::function<void()> done) {
    Platform::Node& panel = Panel();
    Platform::Tween slide =
        _tweens.To(&panel, &Platform::Node::AnchoredPosition, &Platform::Node::SetAnchoredPosition,
                   {panel.Width(), 0}, seconds);
    _animationSequence = _tweens.MakeSequence();
    // The sequence is dropped and the panel hidden before `done` runs, so `done` can change the
    // panel's contents without the player seeing it.
    _animationSequence.SetEase(ease).OnComplete([this, done = std::move(done)] {
        _animationSequence = {};
        if (Platform::Node* shown = _panel.Get()) shown->SetActive(false);
        if (done) done();
    });
    _animationSequence.Append(slide);
}

}  // namespace Corvane::UI
