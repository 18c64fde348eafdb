#pragma once
// A list of listeners a widget calls when something happens (a click, a new value). Listeners
// run in the order they were added; one added or removed while the event runs takes effect
// from the next call, so a listener may safely remove itself or clear the list. Listener
// order and ids belong to one event; copies start empty.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy starts with no listeners: a widget copied from a template must not call what
    // was wired to the template (a listener often captures its owner).
    Event(const Event&) {}
    Event& operator=(const Event&) {
        _listeners.clear();
        return *this;
    }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = _nextId++;
        _listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }

    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }

    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot) (*entry.listener)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
};

}  // namespace Platform
