#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"

namespace Platform {

namespace {

// In the order they were made. Never freed: targets freed by static destructors at exit
// (the UI tree's destroyed nodes) still ask it for their tweens after the statics of this
// file may have gone.
std::vector<TweenManager*>& Managers() {
    static auto* managers = new std::vector<TweenManager*>;
    return *managers;
}

}  // namespace

TweenManager::TweenManager(FrameLoop& loop) : _loop(loop) {
    _updateId = _loop.AddUpdater(FramePhase::Update, [this](FrameLoop&) { Update(); });
    _lateId = _loop.AddUpdater(FramePhase::Late, [this](FrameLoop&) { ShowStarts(); });
    Managers().push_back(this);
}

TweenManager::~TweenManager() {
    _loop.RemoveUpdater(_updateId);
    _loop.RemoveUpdater(_lateId);
    std::erase(Managers(), this);
}

Sequence TweenManager::MakeSequence() {
    auto core = std::make_shared<SequenceCore>();
    Sequence handle{std::weak_ptr<TweenCore>(core)};
    Register(std::move(core));
    return handle;
}

void TweenManager::Register(std::shared_ptr<TweenCore> core) {
    core->createdFrame = _loop.FrameCount();
    _tweens.push_back(std::move(core));
    _loop.RequestFrame();
}

static bool IsTopLevelRunning(const TweenCore& core) {
    return !core.ended && !core.parent;
}

// A playing tween moves in every frame, so it asks for the next one; a paused one waits
// for its Play, which comes from something that runs in a frame.
void TweenManager::RequestFrameWhilePlaying() {
    for (const auto& core : _tweens) {
        if (IsTopLevelRunning(*core) && !core->paused) {
            _loop.RequestFrame();
            return;
        }
    }
}

// Collected first, and checked again one by one: completion callbacks may make or kill
// tweens.
static void EndEach(const std::vector<std::shared_ptr<TweenCore>>& cores, bool complete) {
    for (const auto& core : cores) {
        if (core->ended) continue;
        if (complete) core->Finish();
        core->ended = true;
    }
}

void TweenManager::Update() {
    const Micros delta = _loop.DeltaTime();
    const std::uint64_t frame = _loop.FrameCount();
    ++_stepping;
    // Tweens made by callbacks during this loop are appended and wait for the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> core = _tweens[i];
        if (!IsTopLevelRunning(*core) || core->paused || core->createdFrame >= frame) continue;
        RunGuarded(core, [&core, delta] { core->Advance(delta); });
    }
    --_stepping;
    Sweep();
    RequestFrameWhilePlaying();
}

// Runs at the end of the frame a tween was made in: the tween takes its start state (and
// runs its start callback) without moving, so what is drawn this frame is where it starts.
// A tween of no length is left to end in the next frame, like any other.
void TweenManager::ShowStarts() {
    const std::uint64_t frame = _loop.FrameCount();
    ++_stepping;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> core = _tweens[i];
        if (!IsTopLevelRunning(*core) || core->paused || core->createdFrame != frame) continue;
        if (core->Started() || core->Span() == 0) continue;
        RunGuarded(core, [&core] { core->MoveTo(0); });
    }
    --_stepping;
    Sweep();
    // What the frame's routines played after the tweens moved.
    RequestFrameWhilePlaying();
}

// A callback that throws ends its tween and is reported, as a routine's would be; the other
// tweens go on.
void TweenManager::RunGuarded(const std::shared_ptr<TweenCore>& core,
                              const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        core->ended = true;
        Log::Error(std::string("A tween callback failed: ") + e.what());
    }
}

void TweenManager::Sweep() {
    if (_stepping > 0) return;
    // The ended tweens are freed only once the list is whole again: freeing a tween's
    // callbacks may free a node, whose destruction kills tweens of this manager.
    std::vector<std::shared_ptr<TweenCore>> ended;
    auto firstEnded = std::stable_partition(
        _tweens.begin(), _tweens.end(),
        [](const std::shared_ptr<TweenCore>& core) { return IsTopLevelRunning(*core); });
    std::move(firstEnded, _tweens.end(), std::back_inserter(ended));
    _tweens.erase(firstEnded, _tweens.end());
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::Matching(const void* target) const {
    std::vector<std::shared_ptr<TweenCore>> found;
    for (const auto& core : _tweens) {
        if (IsTopLevelRunning(*core) && core->Drives(target)) found.push_back(core);
    }
    return found;
}

int TweenManager::Kill(const void* target, bool complete) {
    const auto found = Matching(target);
    EndEach(found, complete);
    Sweep();
    return static_cast<int>(found.size());
}

void TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> all;
    for (const auto& core : _tweens) {
        if (IsTopLevelRunning(*core)) all.push_back(core);
    }
    EndEach(all, complete);
    Sweep();
}

void TweenManager::KillTargetEverywhere(const void* target) {
    // A copy, checked again before each use: freeing a killed tween's callbacks may free
    // what owns a manager.
    const std::vector<TweenManager*> managers = Managers();
    for (TweenManager* manager : managers) {
        if (std::find(Managers().begin(), Managers().end(), manager) != Managers().end())
            manager->Kill(target);
    }
}

bool TweenManager::IsTweening(const void* target) const {
    return !Matching(target).empty();
}

std::size_t TweenManager::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        _tweens.begin(), _tweens.end(),
        [](const std::shared_ptr<TweenCore>& core) { return IsTopLevelRunning(*core); }));
}

}  // namespace Platform
