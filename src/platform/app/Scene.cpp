#include "platform/app/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/ServiceSlot.h"
#include "platform/routine/ManualFrames.h"

namespace Platform {
namespace {

std::uint64_t g_epoch = 1;

// The scene that Get searches. A slot like every other single service, so the tests' one
// reset forgets it too; forgetting it also forgets every cached component.
class CurrentScene final : public ServiceSlot<Scene> {
public:
    using ServiceSlot::ServiceSlot;
    void Reset() override {
        ServiceSlot::Reset();
        ++g_epoch;
    }
};

CurrentScene g_current{"There is no current scene"};

}  // namespace

std::uint64_t ComponentEpoch() {
    return g_epoch;
}

// Engine time that stands still while the scene is paused, so a routine waiting 1.5 s is not
// over the moment the player comes back after an hour.
class Scene::PausableClock final : public FrameClock {
public:
    explicit PausableClock(const FrameClock& source) : _source(source) {}
    Micros Read() const override { return (_paused ? _pausedAt : _source.Read()) - _pausedTotal; }
    void SetPaused(bool paused) {
        if (paused == _paused) return;
        if (paused) {
            _pausedAt = _source.Read();
        } else {
            _pausedTotal += _source.Read() - _pausedAt;
        }
        _paused = paused;
    }

private:
    const FrameClock& _source;
    bool _paused = false;
    Micros _pausedAt = 0;
    Micros _pausedTotal = 0;
};

namespace {

std::unique_ptr<FrameClock> MakeSource(SceneClock kind) {
    if (kind == SceneClock::Manual) return std::make_unique<ManualClock>();
    return std::make_unique<RealClock>();
}

}  // namespace

Scene::Scene(SceneClock clock) : Scene(MakeSource(clock), nullptr) {}

Scene::Scene(const FrameClock& clock) : Scene(nullptr, &clock) {}

Scene::Scene(std::unique_ptr<FrameClock> owned, const FrameClock* external)
    : _ownedSource(std::move(owned)),
      // Only the scene's own manual clock makes it headless.
      _manual(dynamic_cast<ManualClock*>(_ownedSource.get())),
      _clock(std::make_unique<PausableClock>(external ? *external : *_ownedSource)),
      _loop(*_clock),
      // Made before the canvas update is registered, so a tween's frame is laid out in it.
      _tweens(std::make_unique<TweenManager>(_loop)),
      _previous(g_current.Find()),
      _canvas(std::make_unique<Canvas>()),
      _input(std::make_unique<InputSystem>(*_canvas)) {
    g_current.Set(*this);
    ++g_epoch;
    _loop.AddUpdater(FramePhase::Input, [this](FrameLoop&) { BeginFrameInput(); });
    _loop.AddUpdater(
        FramePhase::Late,
        [this](FrameLoop& loop) {
            if (_drawsNothing) {
                Node::CollectDestroyed();
                return;
            }
            _canvas->Update(static_cast<float>(loop.DeltaSeconds()));
        },
        [this] { return !_drawsNothing && _canvas->FrameRequested(); });
}

Scene::~Scene() {
    // Owned components go first, newest first, while the scene can still take their
    // unregistration; then the ones owned elsewhere are let go.
    while (!_owned.empty()) _owned.pop_back();
    for (Component* component : _components) component->_scene = nullptr;
    _components.clear();
    _input.reset();
    _canvas.reset();
    Node::CollectDestroyed();
    if (g_current.Find() == this) {
        if (_previous) {
            g_current.Set(*_previous);
        } else {
            g_current.Reset();
        }
    }
    ++g_epoch;
}

const FrameClock& Scene::Clock() const {
    return *_clock;
}

Scene& Scene::Current() {
    return g_current.Get();
}

Scene* Scene::CurrentOrNull() {
    return g_current.Find();
}

void Scene::Register(Component& component) {
    if (component._scene == this) return;
    if (component._scene) throw std::logic_error("component already belongs to another scene");
    component._scene = this;
    _components.push_back(&component);
}

void Scene::Unregister(Component& component) {
    if (component._scene != this) return;
    component._scene = nullptr;
    std::erase(_components, &component);
    ++g_epoch;
}

void Scene::SetFocused(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    _clock->SetPaused(IsPaused());
    // The first frame back shows the game as it is now.
    _loop.RequestFrame();
    if (focused) {
        onFocusRegained.Invoke();
    } else {
        // A finger that was down when the app went away must not click when it comes back.
        _pointerQueue.clear();
        _backPending = false;
        _input->CancelAll();
        onFocusLost.Invoke();
    }
}

void Scene::SetMinimised(bool minimised) {
    _minimised = minimised;
    _clock->SetPaused(IsPaused());
    _loop.RequestFrame();
    if (minimised) {
        _pointerQueue.clear();
        _backPending = false;
    }
}

void Scene::PressBack() {
    if (IsPaused()) return;
    _backPending = true;
    _loop.RequestFrame();
}

void Scene::Quit() {
    if (_quit) return;
    _quit = true;
    SetFocused(false);
    onQuit.Invoke();
}

void Scene::Queue(PointerCommand command) {
    if (IsPaused()) return;
    _pointerQueue.push_back(std::move(command));
    _loop.RequestFrame();
}

void Scene::PointerDown(Vec2 p, int id) {
    Queue({PointerCommand::Kind::Down, p, id, {}});
}
void Scene::PointerMove(Vec2 p, int id) {
    Queue({PointerCommand::Kind::Move, p, id, {}});
}
void Scene::PointerUp(Vec2 p, int id) {
    Queue({PointerCommand::Kind::Up, p, id, {}});
}
void Scene::Wheel(Vec2 p, Vec2 notches) {
    Queue({PointerCommand::Kind::Wheel, p, 0, notches});
}

void Scene::KeyDown(Key key) {
    PointerCommand command{PointerCommand::Kind::KeyDown, {}, 0, {}};
    command.key = key;
    Queue(std::move(command));
}
void Scene::TextInput(std::string utf8) {
    PointerCommand command{PointerCommand::Kind::TextInput, {}, 0, {}};
    command.text = std::move(utf8);
    Queue(std::move(command));
}

void Scene::BeginFrameInput() {
    _backDown = _backPending;
    _backPending = false;
    // Handlers may queue more input (a test tapping from a listener): that waits a frame.
    std::vector<PointerCommand> commands;
    commands.swap(_pointerQueue);
    // Hit tests need this frame's rectangles, as the player saw them.
    if (!_drawsNothing || !commands.empty()) _canvas->ResolveLayout();
    for (const PointerCommand& c : commands) {
        switch (c.kind) {
            case PointerCommand::Kind::Down:
                _input->PointerDown(c.position, c.pointerId);
                break;
            case PointerCommand::Kind::Move:
                _input->PointerMove(c.position, c.pointerId);
                break;
            case PointerCommand::Kind::Up:
                _input->PointerUp(c.position, c.pointerId);
                break;
            case PointerCommand::Kind::Wheel:
                _input->Wheel(c.position, c.notches);
                break;
            case PointerCommand::Kind::KeyDown:
                if (!_input->KeyDown(c.key)) onKeyDown.Invoke(c.key);
                break;
            case PointerCommand::Kind::TextInput:
                _input->TextInput(c.text);
                break;
        }
    }
    if (_backDown) onBackKey.Invoke();
}

std::optional<Micros> Scene::NextFrameTime() const {
    if (IsPaused()) return std::nullopt;
    return _loop.NextWake();
}

bool Scene::RunFrame() {
    if (IsPaused()) return false;
    _loop.RunFrame();
    return true;
}

ManualClock& Scene::Manual() {
    if (!_manual) throw std::logic_error("only a headless scene steps its clock by hand");
    return *_manual;
}

void Scene::StepManual() {
    Manual().Advance(FrameMicros);
    RunFrame();
}

void Scene::RunFrames(int frames) {
    Manual();
    for (int i = 0; i < frames; ++i) StepManual();
}

void Scene::RunFor(double seconds) {
    StepFor(Manual(), seconds, [this] { StepManual(); });
}

bool Scene::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    return StepUntil(Manual(), predicate, maxSeconds, [this] { StepManual(); });
}

}  // namespace Platform
