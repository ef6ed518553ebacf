/*
 * Turns the raw columns of battle rows into typed values: names into enum values, a bracketed text
 * into wave ids, and eight spawn columns into one array.
 */
#include "data/master/rows/battles.h"

#include "data/master/rows/columns.h"

namespace MasterData {

ZANTO::MAP_START_DIRECTION MasterMapInfo::StartDirectionType() const
{
    return EnumColumn<ZANTO::MAP_START_DIRECTION>(StartDirection);
}

std::vector<uint32_t> MasterMapInfo::WaveIDs() const
{
    std::string list = Spawn_TBattleWave_ID;
    // Brackets become separators too, so "[31,32]" turns into ",31,32," and the empty pieces at
    // both ends drop out as non-numbers.
    std::ranges::replace_if(list, [](char letter) { return letter == '[' || letter == ']'; }, ',');
    return IdsIn(list, ',');
}

std::array<uint32_t, 8> MasterBattleWaveInfo::SpawnIDs() const
{
    return {M1_TSpawn_ID, M2_TSpawn_ID, M3_TSpawn_ID, M4_TSpawn_ID,
            F1_TSpawn_ID, F2_TSpawn_ID, F3_TSpawn_ID, F4_TSpawn_ID};
}

BATTLE_TEAM MasterSpawnInfo::WaveDirection() const
{
    return EnumColumn<BATTLE_TEAM>(Direction);
}

ZANTO::SPAWN_DEATH_CONDITION MasterSpawnInfo::DeathDeathCondition() const
{
    return EnumColumn<ZANTO::SPAWN_DEATH_CONDITION>(DeathCondition);
}

ZANTO::SPAWN_WAVE_TYPE MasterSpawnInfo::SpawnWaveType() const
{
    return EnumColumn<ZANTO::SPAWN_WAVE_TYPE>(SpawnType);
}

ZANTO::TRACK_POSITION_ZONE MasterSpawnInfo::GetPosition(bool backPosition) const
{
    // Widened to a signed type before the minus: zone 3 gives -3, where negating the unsigned
    // column would wrap round to 4294967293.
    const int64_t zone = Position;
    return static_cast<ZANTO::TRACK_POSITION_ZONE>(backPosition ? -zone : zone);
}

ZantoPacket::SpawnTypeEnum MasterPlayerInfo::GetPlayerType() const
{
    return EnumColumn<ZantoPacket::SpawnTypeEnum>(PlayerType);
}

} // namespace MasterData
