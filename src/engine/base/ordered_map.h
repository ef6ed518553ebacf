#pragma once

#include <initializer_list>
#include <stdexcept>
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
        const bool added = _positions.emplace(key, _entries.size()).second;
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
    bool contains(const Key& key) const { return _positions.contains(key); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { *this = OrderedMap{}; }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    std::vector<value_type> _entries;
    std::unordered_map<Key, size_t> _positions;
};

} // namespace engine
