#pragma once

#include "core/prelude.h"
#include "data/assets/prepare_asset.h"
#include "data/master/defs/defs_battle.h"

#include <array>

namespace engine {
class Texture;
}

// Where a battle is fought and against whom: a map lists waves, a wave spawns, and a spawn places a player.
namespace MasterData {

struct MasterMapInfo {
    ZANTO::MAP_START_DIRECTION StartDirectionType() const;
    /// The waves in the order they come. Entries that are not numbers are left out.
    std::vector<uint32_t> WaveIDs() const;
    Shared<engine::Texture> GetMapThumbnail() const;

    uint32_t ID = 0;
    uint32_t MapPathGroupID = 0;
    std::string BattleType; ///< "Friend" marks the maps of friendly battles.
    std::string Name;       ///< A text key.
    std::string Desc;
    std::string PathName; ///< The road that the cars follow.
    std::string SceneName;
    uint32_t Win_TWinCondition_ID = 0;
    std::string Spawn_TBattleWave_ID; ///< As "[31,32]".
    std::string StartDirection;       ///< Names a `MAP_START_DIRECTION`.
    uint32_t Special_TPlayer_ID = 0;
    std::string BGM_TBGM_Name;
    std::string Cutscene_AssetBundleName;
    std::string StartCutsceneName;
    std::string PlayCutsceneName;
    std::string EndCutsceneName;
    std::string FriendBattlePlate;

    ENGINE_RECORD(MasterMapInfo, ID, MapPathGroupID, BattleType, Name, Desc, PathName, SceneName, Win_TWinCondition_ID,
                  Spawn_TBattleWave_ID, StartDirection, Special_TPlayer_ID, BGM_TBGM_Name, Cutscene_AssetBundleName,
                  StartCutsceneName, PlayCutsceneName, EndCutsceneName, FriendBattlePlate)
};

struct MasterBattleMap {
    int32_t ID = 0;
    std::string Map;

    ENGINE_RECORD(MasterBattleMap, ID, Map)
};

struct MasterBattleWaveInfo {
    /// The eight slots, M1 to M4 and then F1 to F4. An empty slot is 0.
    std::array<uint32_t, 8> SpawnIDs() const;
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    uint32_t ID = 0;
    std::string Desc;
    uint32_t M1_TSpawn_ID = 0;
    uint32_t M2_TSpawn_ID = 0;
    uint32_t M3_TSpawn_ID = 0;
    uint32_t M4_TSpawn_ID = 0;
    uint32_t F1_TSpawn_ID = 0;
    uint32_t F2_TSpawn_ID = 0;
    uint32_t F3_TSpawn_ID = 0;
    uint32_t F4_TSpawn_ID = 0;
    std::string WavePlate_RSprite;
    std::string WaveLocal1;
    std::string WaveLocal2;
    std::string WaveGoal_Name; ///< A text key.
    std::string WaveGoal_Desc; ///< A text key.

    ENGINE_RECORD(MasterBattleWaveInfo, ID, Desc, M1_TSpawn_ID, M2_TSpawn_ID, M3_TSpawn_ID, M4_TSpawn_ID, F1_TSpawn_ID,
                  F2_TSpawn_ID, F3_TSpawn_ID, F4_TSpawn_ID, WavePlate_RSprite, WaveLocal1, WaveLocal2, WaveGoal_Name,
                  WaveGoal_Desc)
};

struct MasterSpawnInfo {
    BATTLE_TEAM WaveDirection() const;
    ZANTO::SPAWN_DEATH_CONDITION DeathDeathCondition() const;
    ZANTO::SPAWN_WAVE_TYPE SpawnWaveType() const;
    /// The zone in front, or the same zone counted from the back.
    ZANTO::TRACK_POSITION_ZONE GetPosition(bool backPosition) const;
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    uint32_t ID = 0;
    std::string Desc;
    uint32_t Player_TPlayer_ID = 0;
    std::string SpawnType; ///< Names a `SPAWN_WAVE_TYPE`.
    uint32_t WaveEnd = 0;
    uint32_t WaveStay = 0;
    uint32_t Position = 0;
    std::string Direction;      ///< Names a `BATTLE_TEAM`.
    std::string DeathCondition; ///< Names a `SPAWN_DEATH_CONDITION`.
    float DelayTime = 0;

    ENGINE_RECORD(MasterSpawnInfo, ID, Desc, Player_TPlayer_ID, SpawnType, WaveEnd, WaveStay, Position, Direction,
                  DeathCondition, DelayTime)
};

/// A preset of spawn timings for four players.
struct MasterSpawnTypeInfo {
    uint32_t ID = 0;
    std::string Desc;
    std::string P1_PlayerType;
    std::string P1_SpawnType;
    double P1_SpawnTime = 0;
    std::string P2_PlayerType;
    std::string P2_SpawnType;
    double P2_SpawnTime = 0;
    std::string P3_PlayerType;
    std::string P3_SpawnType;
    double P3_SpawnTime = 0;
    std::string P4_PlayerType;
    std::string P4_SpawnType;
    double P4_SpawnTime = 0;

    ENGINE_RECORD(MasterSpawnTypeInfo, ID, Desc, P1_PlayerType, P1_SpawnType, P1_SpawnTime, P2_PlayerType, P2_SpawnType,
                  P2_SpawnTime, P3_PlayerType, P3_SpawnType, P3_SpawnTime, P4_PlayerType, P4_SpawnType, P4_SpawnTime)
};

/// A player that the computer controls: a car, a driver and up to four shooters.
struct MasterPlayerInfo {
    ZantoPacket::SpawnTypeEnum GetPlayerType() const;
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    uint32_t ID = 0;
    std::string Name;
    std::string PlayerType; ///< Names a `SpawnTypeEnum`.
    std::string Desc;
    uint32_t CarID = 0; ///< Row ids of the tables of non-player cars and characters; 0 for none.
    uint32_t Driver = 0;
    uint32_t Passenger1 = 0;
    uint32_t Passenger2 = 0;
    uint32_t Passenger3 = 0;
    uint32_t Passenger4 = 0;
    std::string PlayerCutsceneName;

    ENGINE_RECORD(MasterPlayerInfo, ID, Name, PlayerType, Desc, CarID, Driver, Passenger1, Passenger2, Passenger3,
                  Passenger4, PlayerCutsceneName)
};

/// The personality of an AI shooter. Opponents draw theirs from the rows of a pool.
struct MasterAIPoolInfo {
    uint32_t ID = 0;
    uint32_t PoolID = 0;
    std::string Notes;
    std::string BehaviourTreePrefab;
    float Sensitivity = 0;
    float CrouchFrequencyTime = 0;
    float Aggresiveness = 0;
    float Accuracy = 0;
    float CoreTargetRate = 0;
    float AimSpeed = 0;
    float Careful = 0;
    float FireTermSecMin = 0;
    float FireTermSecMax = 0;
    float FireSequentialMin = 0;
    float FireSequentialMax = 0;

    ENGINE_RECORD(MasterAIPoolInfo, ID, PoolID, Notes, BehaviourTreePrefab, Sensitivity, CrouchFrequencyTime,
                  Aggresiveness, Accuracy, CoreTargetRate, AimSpeed, Careful, FireTermSecMin, FireTermSecMax,
                  FireSequentialMin, FireSequentialMax)
};

} // namespace MasterData
