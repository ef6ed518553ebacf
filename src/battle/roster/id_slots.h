#pragma once

#include "core/prelude.h"

#include <array>
#include <cstdint>
#include <memory>

/// Where each entry of a map keyed by the battle's small ids last stood among the map's entries, so that finding one
/// reads a slot and that entry, where a walk over the entries or a hash reads several lines and guesses wrong where
/// the walk stops: the battle finds its units and players by id at every message. A slot is checked against the
/// entry at each look-up, so entries added, removed or cleared straight on the map are found as they are now.
template <class Value>
class IdSlots {
public:
    using Map = OrderedMap<int32_t, Value>;

    IdSlots() { _slots.fill(kNowhere); }

    /// None when the map has no entry of that id.
    [[gnu::always_inline]] const Value* Find(const Map& map, int32_t id) const
    {
        if (id < 0 || id >= int32_t(kSlots)) [[unlikely]]
            return _FindBeyond(map, id);
        if (const Value* kept = _InSlot(map, id))
            return kept;
        return _Search(map, id);
    }
    /// The entry where its slot says it stands; none when it has moved, was never found or its id has no slot. A caller
    /// that needs no call on its way asks this first and `Find` after.
    [[gnu::always_inline]] const Value* FindInSlot(const Map& map, int32_t id) const
    {
        return id >= 0 && id < int32_t(kSlots) ? _InSlot(map, id) : nullptr;
    }

private:
    using Entry = typename Map::value_type;

    [[gnu::always_inline]] const Value* _InSlot(const Map& map, int32_t id) const
    {
        // A slot holds where its entry lay in bytes from the first, weighed against the bytes that the map's ends
        // give, so that no size of an entry is multiplied or divided on the way.
        const uint32_t at = _slots[size_t(id)];
        const char* first = reinterpret_cast<const char*>(std::to_address(map.begin()));
        if (at < size_t(reinterpret_cast<const char*>(std::to_address(map.end())) - first)) {
            const Entry& entry = *reinterpret_cast<const Entry*>(first + at);
            if (entry.first == id)
                return &entry.second;
        }
        return nullptr;
    }

    /// Ids of a room start from small numbers; larger ones are found through the map itself.
    static constexpr size_t kSlots = 1024;
    static constexpr uint32_t kNowhere = UINT32_MAX;

    /// Out of line, so that the code of a look-up in line at every message holds the slots' path alone.
    [[gnu::noinline]] static const Value* _FindBeyond(const Map& map, int32_t id) { return map.Find(id); }

    [[gnu::noinline]] const Value* _Search(const Map& map, int32_t id) const
    {
        uint32_t at = 0;
        for (const Entry& entry : map) {
            if (entry.first == id) {
                _slots[size_t(id)] = at;
                return &entry.second;
            }
            at += sizeof(Entry);
        }
        return nullptr;
    }

    /// In the object, so that a look-up reads no address of them first, and whole from the start, so that a unit that
    /// comes in the middle of play allocates nothing when it is first found.
    mutable std::array<uint32_t, kSlots> _slots;
};
