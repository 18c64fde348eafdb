#pragma once
// Copies of one template node handed out and taken back, so a list that is filled again and
// again (the tiles of a window opened every day) reuses its nodes instead of building them anew.
// A free copy is held by the pool, inactive and outside every tree; a spawned copy belongs to
// the parent it was spawned into, and the pool only remembers it weakly: a copy destroyed with
// its parent is simply forgotten.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/Node.h"

namespace Platform {

class ObjectPool {
public:
    // The pool keeps its own copy of the template; `prepared` copies are made at once.
    explicit ObjectPool(const Node& original, std::size_t prepared = 0);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A free copy (or a new one) as the last child of `parent`, active.
    Node& Spawn(Node& parent);
    template <class T>
    T* Spawn(Node& parent) {
        return dynamic_cast<T*>(&Spawn(parent));
    }
    // Takes back a copy this pool spawned: inactive and out of its parent. False for any other
    // node (or one already taken back), which is left alone.
    bool Despawn(Node& node);
    // Takes back every spawned copy that still exists.
    void DespawnAll();

    std::size_t SpawnedCount() const;
    std::size_t FreeCount() const { return _free.size(); }
    const Node& Template() const { return *_template; }

private:
    std::unique_ptr<Node> _template;
    std::vector<std::unique_ptr<Node>> _free;
    std::vector<NodeHandle> _spawned;

    void ForgetDestroyed();
    void Take(Node& node);
};

}  // namespace Platform
