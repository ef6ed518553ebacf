#pragma once

#include "engine/base/small_blocks.h"

#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// A hash map that iterates in insertion order. Adding or removing invalidates references to values.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const auto& [key, value] : entries)
            Add(key, value);
    }

    /// False, and nothing changes, when the key is already there.
    bool Add(const Key& key, Value value)
    {
        // Not emplace, which makes a node before it looks for the key.
        const bool added = _positions.try_emplace(key, _entries.size()).second;
        if (added)
            _entries.emplace_back(key, std::move(value));
        return added;
    }

    /// Takes time in proportion to the size of the map.
    bool Remove(const Key& key)
    {
        const auto found = _positions.find(key);
        if (found == _positions.end())
            return false;
        const size_t position = found->second;
        _positions.erase(found);
        _entries.erase(_entries.begin() + position);
        for (size_t i = position; i < _entries.size(); ++i)
            _positions[_entries[i].first] = i;
        return true;
    }

    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const Key& key) const
    {
        if (const value_type* entry = _Scan(key))
            return &entry->second;
        if (_Scans())
            return nullptr;
        const auto found = _positions.find(key);
        return found != _positions.end() ? &_entries[found->second].second : nullptr;
    }

    Value ValueOr(const Key& key, Value fallback = {}) const
    {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    Value& operator[](const Key& key)
    {
        if (!contains(key))
            Add(key, Value{});
        return at(key);
    }

    Value& at(const Key& key) { return _entries[_positions.at(key)].second; }
    const Value& at(const Key& key) const { return _entries[_positions.at(key)].second; }
    bool contains(const Key& key) const { return _Scans() ? _Scan(key) != nullptr : _positions.contains(key); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    /// Room for so many entries, so that filling it that far allocates nothing but the keys' nodes.
    void reserve(size_t count)
    {
        _entries.reserve(count);
        _positions.reserve(count);
    }
    /// Keeps its room, for a map that is filled and emptied again and again.
    void clear()
    {
        _entries.clear();
        _positions.clear();
    }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    /// A few entries with keys of numbers are found by walking them, which reads a line or two of memory where the
    /// hash reads its buckets and a node: the battle finds its units and players by id at every message.
    static constexpr size_t kMostScanned = 16;

    bool _Scans() const { return (std::is_integral_v<Key> || std::is_enum_v<Key>) && _entries.size() <= kMostScanned; }
    const value_type* _Scan(const Key& key) const
    {
        if (!_Scans())
            return nullptr;
        for (const value_type& entry : _entries)
            if (entry.first == key)
                return &entry;
        return nullptr;
    }

    std::vector<value_type> _entries;
    /// Its nodes come from the blocks kept for reuse, so that a key taken out and put back allocates nothing.
    std::unordered_map<Key, size_t, std::hash<Key>, std::equal_to<Key>,
                       detail::BlockAllocator<std::pair<const Key, size_t>>>
        _positions;
};

} // namespace engine
