#pragma once

#include <cstdint>
#include <tuple>

/// What lists of add-ons and accessories are sorted by.
struct CardOrder {
    uint32_t rarity;
    bool upgradeable;
    uint32_t level;
    uint32_t id;

    /// Negative when this one comes first: the rarer, then the upgradeable, then the higher level, then the lower id.
    int Compare(const CardOrder& other) const
    {
        const auto order = std::tie(other.rarity, other.upgradeable, other.level, id) <=>
                           std::tie(rarity, upgradeable, level, other.id);
        return order < 0 ? -1 : order > 0;
    }
};
