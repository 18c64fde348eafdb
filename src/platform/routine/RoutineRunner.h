#pragma once
// A RoutineRunner owns the routines of one component. The frame loop steps every runner
// once a frame in a stable order; StopAll() ends them all wherever they are suspended.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/routine/Routine.h"

namespace Platform {

class FrameLoop;

class RoutineRunner {
public:
    explicit RoutineRunner(FrameLoop& loop);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait now, then once a frame until it ends.
    RoutineHandle Start(Routine routine);
    // Ends one routine. Its children go on: a child may be work that must finish on its own
    // (a fade the stopped one was waiting for), and StopAll is there to end everything. A
    // routine that stops itself runs on to its next wait and ends there, since its frame
    // cannot be freed while its own code runs.
    void Stop(const RoutineHandle& handle);
    // Ends every routine of this runner, children included.
    void StopAll();

    // Routines that have not ended.
    std::size_t Count() const;
    FrameLoop& Loop() const { return _loop; }

    // Called by the frame loop once a frame: resumes every routine whose wait is over.
    void Step();
    // The engine time of the first frame a routine waits for: the loop's Time() for one that
    // waits a frame, the deadline of a timed wait; nullopt when none waits on the clock (a
    // routine waiting for a child waits on the child's own wait).
    std::optional<Micros> NextWake() const;

private:
    struct Entry {
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
        bool executing = false;
        bool ended = false;
    };

    bool IsReady(const Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void End(Entry& entry, RoutineState::Status status);
    void RemoveEnded();

    FrameLoop& _loop;
    std::vector<std::unique_ptr<Entry>> _entries;
    int _stepping = 0;
};

}  // namespace Platform
