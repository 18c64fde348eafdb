#pragma once
// One dictionary of the Table registry: records by number, enumerated in the order they
// were registered (file order), which the credits, the timeline and the character list
// rely on. Records sit in a deque so that a reference stays valid while a later chapter
// is added beside them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Errors.h"

namespace Tables {

template <class T>
class Dictionary {
public:
    explicit Dictionary(const char* name) : _name(name) {}

    const char* Name() const { return _name; }
    std::size_t Count() const { return _records.size(); }
    bool ContainsKey(std::int32_t key) const { return _index.contains(key); }

    // The record numbered `key`; a missing number is the caller's error.
    const T& operator[](std::int32_t key) const { return _records[IndexOf(key)]; }
    T& operator[](std::int32_t key) { return _records[IndexOf(key)]; }
    const T* Find(std::int32_t key) const {
        const auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_records[it->second];
    }

    // The k-th record in registration order.
    const T& ElementAt(std::size_t k) const {
        if (k >= _records.size()) {
            throw Platform::ArgumentOutOfRange("index: " + std::to_string(k) + " is not below " +
                                               std::to_string(_records.size()) +
                                               " entries of Table." + _name);
        }
        return _records[k];
    }

    std::vector<std::int32_t> Keys() const {
        std::vector<std::int32_t> keys;
        keys.reserve(_records.size());
        for (const T& record : _records) keys.push_back(record.NUM());
        return keys;
    }

    auto begin() const { return _records.begin(); }
    auto end() const { return _records.end(); }

    // Enters a record; a number that is already present is a data error, never an overwrite.
    void Add(std::int32_t key, T record) {
        const auto [it, added] = _index.try_emplace(key, _records.size());
        if (!added) {
            throw Platform::DataError("duplicate record number " + std::to_string(key) +
                                      " in Table." + _name);
        }
        _records.push_back(std::move(record));
    }

    // Replaces the dictionary with a new empty one; its records are destroyed.
    void Clear() {
        _records = {};
        _index = {};
    }

    void Reserve(std::size_t count) { _index.reserve(count); }

private:
    std::size_t IndexOf(std::int32_t key) const {
        const auto it = _index.find(key);
        if (it == _index.end()) {
            throw Platform::LookupError("The given key '" + std::to_string(key) +
                                        "' was not present in Table." + _name);
        }
        return it->second;
    }

    const char* _name;
    std::deque<T> _records;
    std::unordered_map<std::int32_t, std::size_t> _index;
};

}  // namespace Tables
