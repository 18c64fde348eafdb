#pragma once
// Laid-out and rendered texts by everything that decides them, least recently used evicted
// first: a widget asks for the preferred size, the layout and the pixels of the same text.
#include <algorithm>
#include <cstddef>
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

template <typename Value>
class TextCache {
public:
    explicit TextCache(std::size_t capacity) : _capacity(capacity) {}

    const Value* Find(const std::string& key) {
        auto found = _index.find(key);
        if (found == _index.end()) return nullptr;
        _entries.splice(_entries.begin(), _entries, found->second);
        return &found->second->second;
    }

    // Hands back the stored value; with a capacity of 0 it is kept until the next store.
    const Value& Store(const std::string& key, Value value) {
        auto found = _index.find(key);
        if (found != _index.end()) {
            found->second->second = std::move(value);
            _entries.splice(_entries.begin(), _entries, found->second);
        } else {
            _entries.emplace_front(key, std::move(value));
            _index[key] = _entries.begin();
            Trim(1);
        }
        return _entries.front().second;
    }

    void SetCapacity(std::size_t capacity) {
        _capacity = capacity;
        Trim(0);
    }
    std::size_t Size() const { return _entries.size(); }
    std::size_t Capacity() const { return _capacity; }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

private:
    // Keeps the `keep` newest entries even beyond the capacity.
    void Trim(std::size_t keep) {
        while (_entries.size() > std::max(_capacity, keep)) {
            _index.erase(_entries.back().first);
            _entries.pop_back();
        }
    }

    using Entry = std::pair<std::string, Value>;
    std::size_t _capacity;
    std::list<Entry> _entries;  // most recent first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> _index;
};

}  // namespace Platform
