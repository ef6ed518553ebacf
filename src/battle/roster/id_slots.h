#pragma once

#include "core/prelude.h"

#include <cstdint>
#include <memory>
#include <vector>

/// Where each entry of a map keyed by the battle's small ids last stood among the map's entries, so that finding one
/// reads a slot and that entry, where a walk over the entries or a hash reads several lines and guesses wrong where
/// the walk stops: the battle finds its units and players by id at every message. A slot is checked against the
/// entry at each look-up, so entries added, removed or cleared straight on the map are found as they are now.
template <class Value>
class IdSlots {
public:
    using Map = OrderedMap<int32_t, Value>;

    IdSlots() : _slots(kSlots, kNowhere) {}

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
    [[gnu::always_inline]] const Value* _InSlot(const Map& map, int32_t id) const
    {
        // The slot is weighed against the entries' bytes, which the map's ends give with no division by the size of
        // an entry, and the entry found at its place from the first.
        const uint32_t at = _slots[size_t(id)];
        const auto* first = std::to_address(map.begin());
        const size_t bytes =
            size_t(reinterpret_cast<const char*>(std::to_address(map.end())) - reinterpret_cast<const char*>(first));
        if (size_t(at) * sizeof(*first) < bytes) {
            const auto& entry = first[at];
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
        for (const auto& entry : map) {
            if (entry.first == id) {
                _slots[size_t(id)] = at;
                return &entry.second;
            }
            ++at;
        }
        return nullptr;
    }

    /// Made whole at once, so that a unit that comes in the middle of play allocates nothing when it is first found.
    mutable std::vector<uint32_t> _slots;
};
