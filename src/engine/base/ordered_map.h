#pragma once

#include "engine/base/small_blocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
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
        if ((_entries.size() + 1) * kRoomPerEntry > _slots.size())
            _Rehash(_entries.size() + 1);
        uint32_t& slot = _slots[_SlotOf(key)];
        if (slot != kEmpty)
            return false;
        _entries.emplace_back(key, std::move(value));
        slot = static_cast<uint32_t>(_entries.size());
        return true;
    }

    /// Takes time in proportion to the size of the map.
    bool Remove(const Key& key)
    {
        const value_type* entry = _Lookup(key);
        if (!entry)
            return false;
        _entries.erase(_entries.begin() + (entry - _entries.data()));
        _Rehash(_entries.size());
        return true;
    }

    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const Key& key) const
    {
        const value_type* entry = _Lookup(key);
        return entry ? &entry->second : nullptr;
    }

    Value ValueOr(const Key& key, Value fallback = {}) const
    {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    Value& operator[](const Key& key)
    {
        if (Value* value = Find(key))
            return *value;
        Add(key, Value{});
        return _entries.back().second;
    }

    /// Throws std::out_of_range when the key is not there.
    Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
    const Value& at(const Key& key) const
    {
        if (const Value* value = Find(key))
            return *value;
        throw std::out_of_range("The map has no such key");
    }
    bool contains(const Key& key) const { return _Lookup(key) != nullptr; }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    /// Room for so many entries, so that filling it that far allocates nothing.
    void reserve(size_t count)
    {
        _entries.reserve(count);
        if (count * kRoomPerEntry > _slots.size())
            _Rehash(count);
    }
    /// Keeps its room, for a map that is filled and emptied again and again.
    void clear()
    {
        _entries.clear();
        std::ranges::fill(_slots, kEmpty);
    }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    /// A few entries with keys of numbers are found by walking them, which reads a line or two of memory where the
    /// index reads its slot and then the entry: the battle finds its units and players by id at every message.
    static constexpr size_t kMostScanned = 16;
    /// The index has at least twice as many slots as there are entries, so that a look-up seldom reads more than one.
    static constexpr size_t kRoomPerEntry = 2;
    static constexpr size_t kFewestSlots = 16;
    static constexpr uint32_t kEmpty = 0;

    bool _Scans() const { return (std::is_integral_v<Key> || std::is_enum_v<Key>) && _entries.size() <= kMostScanned; }

    const value_type* _Lookup(const Key& key) const
    {
        if (_Scans()) {
            for (const value_type& entry : _entries)
                if (entry.first == key)
                    return &entry;
            return nullptr;
        }
        if (_slots.empty())
            return nullptr;
        const uint32_t slot = _slots[_SlotOf(key)];
        return slot != kEmpty ? &_entries[slot - 1] : nullptr;
    }

    /// The slot that holds the key, else the empty one where it would go. Slots are probed one after another from
    /// where the key's hash points.
    size_t _SlotOf(const Key& key) const
    {
        // Spread over the high bits, since many keys are ids that differ only in their low bits, or the same multiple.
        constexpr uint64_t kSpread = 0x9E3779B97F4A7C15;
        const size_t mask = _slots.size() - 1;
        size_t slot = static_cast<size_t>((uint64_t(std::hash<Key>{}(key)) * kSpread) >> _shift);
        while (_slots[slot] != kEmpty && !(_entries[_slots[slot] - 1].first == key))
            slot = (slot + 1) & mask;
        return slot;
    }

    /// Rebuilds the index with room for `count` entries, keeping its room when that is enough.
    void _Rehash(size_t count)
    {
        const size_t wanted = std::bit_ceil(std::max(count * kRoomPerEntry, kFewestSlots));
        if (wanted > _slots.size()) {
            _slots.assign(wanted, kEmpty);
            _shift = 64 - std::countr_zero(wanted);
        } else {
            std::ranges::fill(_slots, kEmpty);
        }
        for (size_t position = 0; position < _entries.size(); ++position)
            _slots[_SlotOf(_entries[position].first)] = static_cast<uint32_t>(position + 1);
    }

    std::vector<value_type> _entries;
    /// The index: for each slot, the position of its entry plus one, or `kEmpty`. Its size is a power of two.
    std::vector<uint32_t> _slots;
    /// Takes the hash's bits that pick a slot.
    int _shift = 64;
};

} // namespace engine
