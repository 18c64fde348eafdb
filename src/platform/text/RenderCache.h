/*
 * Keeps a limited number of rendered texts under string keys. The list holds the entries in order
 * of use, and the hash map leads from a key to its place in the list, so a lookup needs no walk.
 */
#pragma once
// Rendered texts by everything that decides their pixels, least recently used evicted first.
#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/text/TextSystem.h"

namespace Platform {

class RenderCache {
public:
    explicit RenderCache(std::size_t capacity) : _capacity(capacity) {}

    static std::string Key(std::string_view text, const TextStyle& style, float width, float height,
                           float pixelsPerUnit, std::string_view locale);

    std::optional<RenderedText> Find(const std::string& key);
    void Store(const std::string& key, RenderedText rendered);
    void SetCapacity(std::size_t capacity);
    std::size_t Size() const { return _entries.size(); }
    void Clear();

private:
    using Entry = std::pair<std::string, RenderedText>;
    void Trim();

    std::size_t _capacity;
    std::list<Entry> _entries;  // most recent first
    // List iterators survive changes to other entries. An entry and its index item must be removed
    // together, or the iterator left behind would dangle.
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
};

}  // namespace Platform
