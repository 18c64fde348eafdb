#pragma once
// An asynchronous load: the file is read on a worker thread, and the resource is made and
// handed over on the main thread when Resources::Poll() runs (once a frame, through the
// updater Resources::InstallUpdater registers). Inside a routine:
//
//   auto request = Resources::LoadAnimationClipAsync("Animations/LanternGlow");
//   co_await runner.Start(WaitUntilDone(request));
//   AnimationClipPtr clip = request->Result();   // null when there is no such clip
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/routine/Routine.h"

namespace Platform {

class ResourceRequestBase {
public:
    virtual ~ResourceRequestBase() = default;
    bool IsDone() const { return _done; }

protected:
    bool _done = false;
};

// Ptr is the shared pointer the matching synchronous load returns (SpritePtr, AtlasPtr, ...).
template <class Ptr>
class ResourceRequest final : public ResourceRequestBase {
public:
    using Callback = std::function<void(const Ptr&)>;

    // Null until done, and after it when the resource is missing.
    const Ptr& Result() const { return _result; }

    // Called on the main thread when the load completes; at once when it already has.
    void OnComplete(Callback callback) {
        if (_done) {
            callback(_result);
        } else {
            _callbacks.push_back(std::move(callback));
        }
    }

    // Used by Resources when the load ends.
    void Complete(Ptr result) {
        _result = std::move(result);
        _done = true;
        auto callbacks = std::move(_callbacks);
        _callbacks.clear();
        for (auto& callback : callbacks) callback(_result);
    }

private:
    Ptr _result;
    std::vector<Callback> _callbacks;
};

// A routine that ends on the first frame the request is done.
Routine WaitUntilDone(std::shared_ptr<const ResourceRequestBase> request);

}  // namespace Platform
