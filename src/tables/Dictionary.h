#pragma once
// One dictionary of the Table registry: records by number, enumerated in the order they
// were registered (file order), which the credits, the timeline and the character list
// rely on. Records sit in a deque so that a reference stays valid while a later chapter
// is added beside them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Errors.h"

namespace Tables {

// Record number to position, open addressing with linear probing: one allocation for the
// whole index instead of a node per record, which halves the cost of parsing a table.
class RecordIndex {
public:
    std::size_t Size() const { return _size; }
    // Slots allocated, used or not: what the index costs whatever it holds.
    std::size_t Capacity() const { return _slots.size(); }

    const std::size_t* Find(std::int32_t key) const {
        if (_slots.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & _mask) {
            const Slot& slot = _slots[i];
            if (!slot.used) return nullptr;
            if (slot.key == key) return &slot.position;
        }
    }

    // False when the key is already present.
    bool Insert(std::int32_t key, std::size_t position) {
        if ((_size + 1) * 4 > _slots.size() * 3) Grow(std::max<std::size_t>(16, _slots.size() * 2));
        for (std::size_t i = Home(key);; i = (i + 1) & _mask) {
            Slot& slot = _slots[i];
            if (slot.used && slot.key == key) return false;
            if (!slot.used) {
                slot = {key, true, position};
                ++_size;
                return true;
            }
        }
    }

    void Reserve(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity * 3 < count * 4) capacity *= 2;
        if (capacity > _slots.size()) Grow(capacity);
    }

    void Clear() {
        _slots = {};
        _mask = 0;
        _size = 0;
    }

private:
    struct Slot {
        std::int32_t key = 0;
        bool used = false;
        std::size_t position = 0;
    };

    std::size_t Home(std::int32_t key) const {
        // Fibonacci hashing spreads the runs of consecutive chat ids over the table.
        return static_cast<std::size_t>(
                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) *
                    0x9E3779B97F4A7C15ull) >>
                   32) &
               _mask;
    }

    void Grow(std::size_t capacity) {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(capacity, Slot{});
        _mask = capacity - 1;
        _size = 0;
        for (const Slot& slot : old) {
            if (slot.used) Insert(slot.key, slot.position);
        }
    }

    std::vector<Slot> _slots;
    std::size_t _mask = 0;
    std::size_t _size = 0;
};

template <class T>
class Dictionary {
public:
    explicit Dictionary(const char* name) : _name(name) {}

    const char* Name() const { return _name; }
    std::size_t Count() const { return _records.size(); }
    bool ContainsKey(std::int32_t key) const { return _index.Find(key) != nullptr; }

    // The record numbered `key`; a missing number is the caller's error.
    const T& operator[](std::int32_t key) const { return _records[IndexOf(key)]; }
    T& operator[](std::int32_t key) { return _records[IndexOf(key)]; }
    const T* Find(std::int32_t key) const {
        const std::size_t* position = _index.Find(key);
        return position == nullptr ? nullptr : &_records[*position];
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
        if (!_index.Insert(key, _records.size())) {
            throw Platform::DataError("duplicate record number " + std::to_string(key) +
                                      " in Table." + _name);
        }
        _records.push_back(std::move(record));
    }

    // Replaces the dictionary with a new empty one; its records are destroyed.
    void Clear() {
        _records = {};
        _index.Clear();
    }

    void Reserve(std::size_t count) { _index.Reserve(count); }
    std::size_t IndexCapacity() const { return _index.Capacity(); }

private:
    std::size_t IndexOf(std::int32_t key) const {
        const std::size_t* position = _index.Find(key);
        if (position == nullptr) {
            throw Platform::LookupError("The given key '" + std::to_string(key) +
                                        "' was not present in Table." + _name);
        }
        return *position;
    }

    const char* _name;
    std::deque<T> _records;
    RecordIndex _index;
};

}  // namespace Tables
