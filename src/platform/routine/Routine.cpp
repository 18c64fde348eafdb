/*
 * A frame or timed wait only writes into the promise what the routine waits for, stamped with the
 * current frame; the runner reads that record to decide when to resume.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/FrameLoop.h"
#include "platform/routine/RoutineRunner.h"

namespace Platform {

void Routine::promise_type::FrameAwaiter::await_suspend(Handle h) const noexcept {
    auto& promise = h.promise();
    promise.wait = WaitFrame{promise.runner->Loop().FrameCount()};
}

void Routine::promise_type::SecondsAwaiter::await_suspend(Handle h) const noexcept {
    auto& promise = h.promise();
    const FrameLoop& loop = promise.runner->Loop();
    promise.wait = WaitUntil{loop.FrameCount(), loop.Time() + SecondsToMicros(seconds)};
}

void Routine::promise_type::ChildAwaiter::await_resume() const {
    if (child && child->status == RoutineState::Status::Failed && child->error) {
        // Kept before the rethrow: if this exception goes on to end the waiting routine too,
        // RoutineRunner::Finish recognises it and does not log it again.
        self->rethrownChildError = child->error;
        std::rethrow_exception(child->error);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

}  // namespace Platform
