#pragma once

#include <cstdint>

/// What a friendly battle is opened with: the chat row of the challenge, and for its owner the map.
struct FriendlyBattleInfo {
    uint64_t matchID = 0;
    bool matchOwner = false;
    uint32_t mapID = 0;
};
