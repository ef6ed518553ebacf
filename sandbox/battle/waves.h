#pragma once

#include "net/protocol/battle_records.h"
#include "sandbox/world.h"

#include <string>
#include <vector>

// The waves of a battle against the computer: what each map's waves spawn, and the computer's crews that join the
// room with them. A room gets members only as its waves list them.

namespace sandbox::battle {

struct Arena;

/// The numbers in a list such as "3001|3002".
std::vector<uint32_t> NumberList(const std::string& text);

/// The waves of a map, in order.
std::vector<uint32_t> WavesOf(const Tables& tables, uint32_t map);

/// The spawn rows of the arena's current wave, one for each of its slots that spawns.
std::vector<uint32_t> WaveSpawns(const Tables& tables, const Arena& arena);

/// Whether the current wave lists that spawn row more often than it has spawned it.
bool WaveListsSpawn(const Arena& arena, uint32_t spawnRow);

/// Spawns a spawn row's crew into the arena as members of `team`, with its units and their guns.
ZantoPacket::SpawnInfo AddMinion(World& world, Arena& arena, uint32_t spawnRow, int32_t team, bool vip);

/// The arena's current wave, spawned.
ZantoPacket::WaveInfo MakeWave(World& world, Arena& arena);

} // namespace sandbox::battle
