#pragma once

#include "net/protocol/battle_enums.h"

/// Names a player that the server may spawn: an account, or a row of the player table.
struct SpawnInfoId {
    ZantoPacket::SpawnTypeEnum spawn_type = ZantoPacket::SpawnTypeEnum::SpawnInitial;
    int32_t spawn_id = 0;

    auto operator<=>(const SpawnInfoId&) const = default;
};

template <>
struct std::hash<SpawnInfoId> {
    size_t operator()(const SpawnInfoId& key) const noexcept
    {
        return static_cast<size_t>(key.spawn_type) << 32 | static_cast<uint32_t>(key.spawn_id);
    }
};
