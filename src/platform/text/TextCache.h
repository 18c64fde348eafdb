#pragma once
// Laid-out and rendered texts by everything that decides them, least recently used evicted
// first: a widget asks for the preferred size, the layout and the pixels of the same text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/text/TextStyle.h"

namespace Platform {

// The key of a text's input; pixelsPerUnit is 0 for layouts.
std::string TextCacheKey(std::string_view text, const TextStyle& style, float width, float height,
                         float pixelsPerUnit, std::string_view locale);

// Bounded by a count and by a total cost (bytes of pixels for rendered texts).
template <typename Value>
class TextCache {
public:
    explicit TextCache(std::size_t capacity, std::size_t budget = SIZE_MAX)
        : _capacity(capacity), _budget(budget) {}

    const Value* Find(const std::string& key) {
        auto found = _index.find(key);
        if (found == _index.end()) return nullptr;
        _entries.splice(_entries.begin(), _entries, found->second);
        return &found->second->value;
    }

    // Hands back the stored value; it stays at least until the next store, whatever the
    // capacity and budget.
    const Value& Store(const std::string& key, Value value, std::size_t cost = 0) {
        auto found = _index.find(key);
        if (found != _index.end()) {
            _cost -= found->second->cost;
            _entries.erase(found->second);
            _index.erase(found);
        }
        _entries.push_front({key, std::move(value), cost});
        _index[key] = _entries.begin();
        _cost += cost;
        Trim(1);
        return _entries.front().value;
    }

    void SetCapacity(std::size_t capacity) {
        _capacity = capacity;
        Trim(0);
    }
    std::size_t Size() const { return _entries.size(); }
    std::size_t Capacity() const { return _capacity; }
    std::size_t Cost() const { return _cost; }
    void Clear() {
        _entries.clear();
        _index.clear();
        _cost = 0;
    }

private:
    struct Entry {
        std::string key;
        Value value;
        std::size_t cost;
    };

    // Drops the oldest entries, keeping the `keep` newest whatever the limits.
    void Trim(std::size_t keep) {
        while (_entries.size() > keep && (_entries.size() > _capacity || _cost > _budget)) {
            _cost -= _entries.back().cost;
            _index.erase(_entries.back().key);
            _entries.pop_back();
        }
    }

    std::size_t _capacity;
    std::size_t _budget;
    std::size_t _cost = 0;
    std::list<Entry> _entries;  // most recent first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> _index;
};

}  // namespace Platform
