/*
 * Moves ownership of nodes between the free list and the trees they are spawned into. Spawn pops a
 * free copy or clones the template; Despawn and DespawnAll find copies through weak handles and
 * pass them to Take, which puts them back. The handles are the only record of what is out, so dead
 * ones are swept before each spawn and left out of the count.
 */
#include "platform/ui/ObjectPool.h"

#include <algorithm>

namespace Platform {

ObjectPool::ObjectPool(const Node& original, std::size_t prepared) : _template(original.Clone()) {
    _free.reserve(prepared);
    for (std::size_t i = 0; i < prepared; ++i) {
        _free.push_back(_template->Clone());
        _free.back()->SetActive(false);
    }
}

Node& ObjectPool::Spawn(Node& parent) {
    ForgetDestroyed();
    std::unique_ptr<Node> copy;
    if (_free.empty()) {
        copy = _template->Clone();
    } else {
        // A reused copy keeps the state its last user left, apart from the active flag, so the
        // caller must set it up afresh.
        copy = std::move(_free.back());
        _free.pop_back();
    }
    Node* node = parent.AddChild(std::move(copy));
    node->SetActive(true);
    _spawned.emplace_back(node);
    return *node;
}

bool ObjectPool::Despawn(Node& node) {
    auto it = std::find_if(_spawned.begin(), _spawned.end(),
                           [&node](const NodeHandle& handle) { return handle.Get() == &node; });
    if (it == _spawned.end()) return false;
    _spawned.erase(it);
    Take(node);
    return true;
}

void ObjectPool::DespawnAll() {
    // Take can run node hooks through SetActive, so the loop walks a local list that a spawn from
    // such a hook cannot disturb.
    std::vector<NodeHandle> spawned = std::move(_spawned);
    _spawned.clear();
    // From the newest, so each copy leaves its parent from the back of the child list.
    for (auto it = spawned.rbegin(); it != spawned.rend(); ++it) {
        if (Node* node = it->Get()) Take(*node);
    }
}

void ObjectPool::Take(Node& node) {
    std::unique_ptr<Node> taken = node.Detach();
    if (!taken) return;
    taken->SetActive(false);
    _free.push_back(std::move(taken));
}

std::size_t ObjectPool::SpawnedCount() const {
    return static_cast<std::size_t>(std::count_if(
        _spawned.begin(), _spawned.end(), [](const NodeHandle& handle) { return bool(handle); }));
}

void ObjectPool::ForgetDestroyed() {
    std::erase_if(_spawned, [](const NodeHandle& handle) { return !handle; });
}

}  // namespace Platform
