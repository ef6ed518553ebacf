#pragma once

#include "data/battle/spawn_info_id.h"
#include "data/master/rows/battles.h"
#include "data/master/tables/csv_table_base.h"

class MapTable : public RowTable<MasterData::MasterMapInfo> {
public:
    static constexpr char fileName[] = "Map";
    MapTable() : RowTable{&MasterTable::master_map, {"FriendBattlePlate"}} {}

    /// Every player that the waves of a map spawn, in order and as often as each is spawned.
    std::vector<SpawnInfoId> GetAllSpawnInfoId(uint32_t mapId) const;
    /// One of the group's maps at random; 0 when it has none.
    uint32_t GetMapIDFromMapGroupID(uint32_t mapGroupID) const;

private:
    static SpawnInfoId _GetSpawnID(uint32_t spawnId);
};

class Battle_WaveTable : public RowTable<MasterData::MasterBattleWaveInfo> {
public:
    static constexpr char fileName[] = "Battle_Wave";
    Battle_WaveTable() : RowTable{&MasterTable::master_battle_wave} {}
};

class SpawnTable : public RowTable<MasterData::MasterSpawnInfo> {
public:
    static constexpr char fileName[] = "Spawn";
    SpawnTable() : RowTable{&MasterTable::master_spawn} {}
};

class SpawnTypeTable : public RowTable<MasterData::MasterSpawnTypeInfo> {
public:
    static constexpr char fileName[] = "Spawn_Type";
    SpawnTypeTable() : RowTable{&MasterTable::master_spawn_type} {}
};
