/*
 * Resumes suspended coroutines once the wait recorded in their promise is over, and frees their
 * frames when they end. Start and Step both go through Resume, which hands a completed coroutine
 * to Finish and so to End; Stop and StopAll call End directly. A routine's code may call back into
 * the runner while it is being resumed, so ended entries are only marked at first and are erased
 * when _stepping is back at zero.
 */
#include "platform/routine/RoutineRunner.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/routine/FrameLoop.h"

namespace Platform {
namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

RoutineRunner::RoutineRunner(FrameLoop& loop) : _loop(loop) {
    _loop.AddRunner(this);
}

RoutineRunner::~RoutineRunner() {
    StopAll();
    _loop.RemoveRunner(this);
}

RoutineHandle RoutineRunner::Start(Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    handle.promise().runner = this;
    auto owned = std::make_unique<Entry>();
    owned->handle = handle;
    owned->state = std::make_shared<RoutineState>();
    // The vector holds pointers, so this reference stays good when the routine starts others and
    // _entries grows.
    Entry& entry = *owned;
    _entries.push_back(std::move(owned));
    RoutineHandle result(entry.state);
    // While this is above zero, a Stop made by the routine's code marks entries without erasing
    // them, so a Step further up the stack keeps its indices and references.
    ++_stepping;
    Resume(entry);
    --_stepping;
    if (_stepping == 0) RemoveEnded();
    return result;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    for (auto& entry : _entries) {
        if (entry->state == handle.State()) End(*entry, RoutineState::Status::Stopped);
    }
    if (_stepping == 0) RemoveEnded();
}

void RoutineRunner::StopAll() {
    // Index loop: ending a frame may destroy objects that start routines here.
    for (std::size_t i = 0; i < _entries.size(); ++i)
        End(*_entries[i], RoutineState::Status::Stopped);
    if (_stepping == 0) RemoveEnded();
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->ended; }));
}

bool RoutineRunner::IsReady(const Entry& entry) const {
    const auto& wait = entry.handle.promise().wait;
    if (std::holds_alternative<Routine::WaitFrame>(wait)) {
        return _loop.FrameCount() > std::get<Routine::WaitFrame>(wait).suspendedAtFrame;
    }
    if (std::holds_alternative<Routine::WaitUntil>(wait)) {
        const auto& until = std::get<Routine::WaitUntil>(wait);
        // Both tests are needed: a wait of 0 seconds set in frame 7 has met its deadline at once,
        // yet goes on in frame 8 at the earliest.
        return _loop.FrameCount() > until.suspendedAtFrame && _loop.Time() >= until.deadline;
    }
    if (std::holds_alternative<Routine::WaitChild>(wait)) {
        const auto& child = std::get<Routine::WaitChild>(wait).child;
        return !child || child->status != RoutineState::Status::Running;
    }
    return true;
}

std::optional<Micros> RoutineRunner::NextWake() const {
    std::optional<Micros> wake;
    for (const auto& entry : _entries) {
        if (entry->ended || entry->executing) continue;
        const auto& wait = entry->handle.promise().wait;
        Micros due = _loop.Time();
        if (std::holds_alternative<Routine::WaitChild>(wait)) continue;
        // A deadline is met in a frame after the one that set it, even one already past.
        if (const auto* until = std::get_if<Routine::WaitUntil>(&wait))
            due = std::max(due, until->deadline);
        // At time 1,000,000 with deadlines 1,500,000 and 1,200,000 the result is 1,200,000; a
        // routine waiting a frame brings it down to 1,000,000.
        if (!wake || due < *wake) wake = due;
    }
    return wake;
}

void RoutineRunner::Step() {
    ++_stepping;
    // Entries started during this step ran their first step in Start() and wait for a
    // later frame, so one pass in order serves every routine once.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (!entry.ended && !entry.executing && IsReady(entry)) Resume(entry);
    }
    // A parent whose child ended in this step goes on in the same frame.
    for (bool resumed = true; resumed;) {
        // Parents usually stand before their children, so one pass is not enough. If A waits for B
        // and B for C, and C ends, the first pass resumes B, the second A if B ended, and the loop
        // stops after a pass that resumes nothing.
        resumed = false;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            Entry& entry = *_entries[i];
            if (entry.ended || entry.executing) continue;
            if (!std::holds_alternative<Routine::WaitChild>(entry.handle.promise().wait)) continue;
            if (!IsReady(entry)) continue;
            Resume(entry);
            resumed = true;
        }
    }
    --_stepping;
    if (_stepping == 0) RemoveEnded();
}

void RoutineRunner::Resume(Entry& entry) {
    if (entry.ended) return;
    // Must come before resume(), during which the next co_await records the new wait.
    entry.handle.promise().wait = Routine::WaitNone{};
    entry.executing = true;
    entry.handle.resume();
    entry.executing = false;
    if (entry.ended) {
        // Stopped while it ran: its frame can only go now that it is suspended.
        entry.handle.destroy();
        entry.handle = {};
        return;
    }
    if (entry.handle.done()) Finish(entry);
}

void RoutineRunner::Finish(Entry& entry) {
    auto& promise = entry.handle.promise();
    if (promise.error) {
        // Copied out first, because the promise lives in the coroutine frame that End destroys.
        entry.state->error = promise.error;
        // Equal pointers mean the child's own exception passed through, logged when the child
        // failed; a different one thrown after catching it is logged here.
        if (promise.error != promise.rethrownChildError) {
            Log::Error("a routine ended with an exception: " + Describe(promise.error));
        }
        End(entry, RoutineState::Status::Failed);
    } else {
        End(entry, RoutineState::Status::Finished);
    }
}

void RoutineRunner::End(Entry& entry, RoutineState::Status status) {
    if (entry.ended) return;
    // Set before the frame is destroyed, so that a destructor in it that stops this routine again
    // returns at the check above.
    entry.ended = true;
    entry.state->status = status;
    if (!entry.executing) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineRunner::RemoveEnded() {
    std::erase_if(_entries, [](const auto& e) { return e->ended && !e->executing; });
}

}  // namespace Platform
