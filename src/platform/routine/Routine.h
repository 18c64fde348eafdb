#pragma once
// Frame-timed routines: C++20 coroutines that a RoutineRunner steps once a frame.
//
//   Routine Blink(Node& n) {
//       while (true) { n.SetActive(!n.ActiveSelf()); co_await Seconds{0.5}; }
//   }
//   runner.Start(Blink(node));
//
// Inside a routine: `co_await NextFrame{}`, `co_await Seconds{t}` (engine time) and
// `co_await runner.Start(Child())` to wait for a child. A routine runs up to its first wait
// inside Start(), so what its first step does (a panel placed, a timer begun) happens in the
// frame that started it, before that frame is drawn, and not one frame late.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

#include "platform/core/FrameClock.h"

namespace Platform {

class RoutineRunner;

// What a routine's handle shares with the runner: whether it still runs and how it ended.
struct RoutineState {
    enum class Status { Running, Finished, Failed, Stopped };
    Status status = Status::Running;
    std::exception_ptr error;
};

// The result of RoutineRunner::Start. Copyable; awaiting it inside a routine waits until
// that routine has ended (an exception that ended it is raised again in the waiter).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsRunning() const { return _state && _state->status == RoutineState::Status::Running; }
    bool Failed() const { return _state && _state->status == RoutineState::Status::Failed; }
    bool operator==(const RoutineHandle& other) const { return _state == other._state; }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<RoutineState> _state;
};

// Waits until the next frame.
struct NextFrame {};

// Waits until the first frame whose engine time has reached now + seconds (at least one frame).
struct Seconds {
    double seconds = 0.0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitNone {};
    struct WaitFrame {
        std::uint64_t suspendedAtFrame;
    };
    struct WaitUntil {
        std::uint64_t suspendedAtFrame;
        Micros deadline;
    };
    struct WaitChild {
        std::shared_ptr<RoutineState> child;
    };
    using Wait = std::variant<WaitNone, WaitFrame, WaitUntil, WaitChild>;

    struct promise_type {
        RoutineRunner* runner = nullptr;
        Wait wait;
        std::exception_ptr error;
        // The child's exception that await_resume raised here; not reported twice.
        std::exception_ptr rethrownChildError;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        struct FrameAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle h) const noexcept;
            void await_resume() const noexcept {}
        };
        struct SecondsAwaiter {
            double seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle h) const noexcept;
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            std::shared_ptr<RoutineState> child;
            promise_type* self;
            bool await_ready() const noexcept {
                return !child || child->status != RoutineState::Status::Running;
            }
            void await_suspend(Handle h) const noexcept { h.promise().wait = WaitChild{child}; }
            void await_resume() const;
        };

        FrameAwaiter await_transform(NextFrame) noexcept { return {}; }
        SecondsAwaiter await_transform(Seconds s) noexcept { return {s.seconds}; }
        ChildAwaiter await_transform(const RoutineHandle& h) noexcept { return {h.State(), this}; }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is destroyed with its object.
    ~Routine();

    // Hands the coroutine over to a runner.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

}  // namespace Platform
