#pragma once

#include "engine/base/reflection.h"
#include "net/protocol/battle_enums.h"

#include <cstdint>
#include <string>
#include <vector>

/// The records that battle messages carry. A count field is filled when its record is read; what is written is
/// always the length of the list itself.
namespace ZantoPacket {

/// The ids of one player in a battle and of that player's units.
struct UnitIDInfo {
    std::int32_t player_id = 0;
    std::int32_t team_id = 0;
    std::int32_t shooter_id = 0;
    std::int32_t driver_id = 0;
    std::int32_t car_id = 0;

    ENGINE_RECORD(UnitIDInfo, player_id, team_id, shooter_id, driver_id, car_id)
};

/// One player or unit that has entered the battle.
struct SpawnedContextInfo {
    SpawnTypeEnum spawn_type{};
    std::uint64_t spawn_id = 0;
    UnitIDInfo unit_id_info{};

    ENGINE_RECORD(SpawnedContextInfo, spawn_type, spawn_id, unit_id_info)
};

/// The players of a battle.
struct PlayerSpawnInfos {
    std::int32_t unit_count_ = 0;
    std::vector<SpawnedContextInfo> spawns_{};

    ENGINE_RECORD(PlayerSpawnInfos, unit_count_, spawns_)
};

/// One entry of a wave.
struct SpawnInfo {
    std::int32_t spawn_table_id = 0;
    bool is_vip = false;
    SpawnedContextInfo spawned_context_info{};

    ENGINE_RECORD(SpawnInfo, spawn_table_id, is_vip, spawned_context_info)
};

/// One wave. An index of -1 means that there is none.
struct WaveInfo {
    std::int32_t wave_index = -1;
    std::int32_t spawn_count = 0;
    std::vector<SpawnInfo> spawns{};

    ENGINE_RECORD(WaveInfo, wave_index, spawn_count, spawns)
};

/// The blow that ended a battle.
struct LastDamageInfo {
    EnumLastDamageInfo FromWhere{};
    std::int32_t nId = 0;
    std::int32_t nType = 0;
    float fDamage = 0;

    ENGINE_RECORD(LastDamageInfo, FromWhere, nId, nType, fDamage)
};

/// One user's statistics. The suffixes stand for the first and the second gun.
struct BattleHistory {
    std::uint64_t nUserId = 0;
    std::int32_t nTotalDmg = 0;
    std::int32_t nGunId_1 = 0;
    std::int32_t nGunId_2 = 0;
    std::int32_t nSkillId_1 = 0;
    std::int32_t nSkillId_2 = 0;
    float fAccuracy_rate_1 = 0;
    float fAccuracy_rate_2 = 0;
    float fHeadAccuracy_rate_1 = 0;
    float fHeadAccuracy_rate_2 = 0;
    std::int32_t nTotalDmg_Shooter_1 = 0;
    std::int32_t nTotalDmg_Shooter_2 = 0;
    std::int32_t nTotalDmg_Car_1 = 0;
    std::int32_t nTotalDmg_Car_2 = 0;
    std::int32_t nTotal_Skill_dmg_Shooter_1 = 0;
    std::int32_t nTotal_Skill_dmg_Shooter_2 = 0;
    std::int32_t nTotal_Skill_dmg_Car_1 = 0;
    std::int32_t nTotal_Skill_dmg_Car_2 = 0;
    std::int32_t nTotal_GrenadeDmg_Shooter = 0;
    std::int32_t nTotal_GrenadeDmg_Car = 0;
    std::int32_t nTotal_DriverDmg_Shooter = 0;
    std::int32_t nTotal_DriverDmg_Car = 0;

    ENGINE_RECORD(BattleHistory, nUserId, nTotalDmg, nGunId_1, nGunId_2, nSkillId_1, nSkillId_2, fAccuracy_rate_1,
                  fAccuracy_rate_2, fHeadAccuracy_rate_1, fHeadAccuracy_rate_2, nTotalDmg_Shooter_1,
                  nTotalDmg_Shooter_2, nTotalDmg_Car_1, nTotalDmg_Car_2, nTotal_Skill_dmg_Shooter_1,
                  nTotal_Skill_dmg_Shooter_2, nTotal_Skill_dmg_Car_1, nTotal_Skill_dmg_Car_2, nTotal_GrenadeDmg_Shooter,
                  nTotal_GrenadeDmg_Car, nTotal_DriverDmg_Shooter, nTotal_DriverDmg_Car)
};

struct BattleEndInfo {
    std::int32_t winner_team_id = 0;
    std::int32_t loser_team_id = 0;
    BattleEndState EndState{};
    LastDamageInfo l_d_info{};
    std::int32_t BattleHistory_infos_Count = 0;
    std::vector<BattleHistory> BattleHistory_infos{};

    ENGINE_RECORD(BattleEndInfo, winner_team_id, loser_team_id, EndState, l_d_info, BattleHistory_infos_Count,
                  BattleHistory_infos)
};

/// The room and the accounts of the player and the opponent.
struct BattleStartInfo {
    std::string room_id{};
    std::uint64_t user_id = 0;
    std::uint64_t vs_user_id = 0;

    ENGINE_RECORD(BattleStartInfo, room_id, user_id, vs_user_id)
};

/// `battle_time` is in seconds.
struct BattleStartParam {
    bool is_time_limited = false;
    std::int32_t battle_time = 0;

    ENGINE_RECORD(BattleStartParam, is_time_limited, battle_time)
};

struct BattleOptionInfo {
    std::int32_t map_id = 0;
    GameMode game_mode{};

    ENGINE_RECORD(BattleOptionInfo, map_id, game_mode)
};

struct LoadingInfo {
    std::int32_t start_point = 0;
    std::int32_t battle_map_id = 0;

    ENGINE_RECORD(LoadingInfo, start_point, battle_map_id)
};

/// Names the unit that acts.
struct BattleInfo {
    std::int32_t player_id = 0;
    std::int32_t unit_id = 0;

    ENGINE_RECORD(BattleInfo, player_id, unit_id)
};

struct UnitInfo {
    std::int32_t unit_id = 0;

    ENGINE_RECORD(UnitInfo, unit_id)
};

/// A unit's hit points after one hit, and where that hit landed.
struct DamageTypeUnit {
    float hp = 0;
    float hp_regen_max = 0;
    AttackTypeEnum attack_type{};
    DefenseTypeEnum defense_type{};
    std::int32_t hp_effect = 0;
    float target_x = 0;
    float target_y = 0;
    float target_z = 0;
    float shot_time = 0;

    ENGINE_RECORD(DamageTypeUnit, hp, hp_regen_max, attack_type, defense_type, hp_effect, target_x, target_y, target_z,
                  shot_time)
};

struct HPInfoUnit {
    /// A sync lists one entry for each hit, and a hit comes from a shot report, so no unit takes more in one sync.
    static constexpr std::size_t kUsualDamages = 30;

    UnitInfo unit_info{};
    std::int32_t damage_type_list_count = 0;
    std::vector<DamageTypeUnit> damage_type_list{};

    ENGINE_RECORD(HPInfoUnit, unit_info, damage_type_list_count, damage_type_list)
};

/// The server's word on hit points.
struct HPInfo {
    /// A shot hits one crew, and a wrecked crew goes down together: a player's units.
    static constexpr std::size_t kUsualUnits = 10;

    std::int32_t hpinfo_unit_count = 0;
    std::vector<HPInfoUnit> hpinfo_unit_list{};

    ENGINE_RECORD(HPInfo, hpinfo_unit_count, hpinfo_unit_list)
};

/// What one bullet hit or aimed at. The point is relative to that unit.
struct BulletUnit {
    std::int32_t player_id = 0;
    std::int32_t unit_id = 0;
    AttackTypeEnum attack_type{};
    DefenseTypeEnum defense_type{};
    float shot_time = 0;
    float bullet_checker_x = 0;
    float bullet_checker_y = 0;
    std::int32_t bullet_index = 0;
    float fChargingTimeRate = 0;
    bool bCritical = false;
    float target_x = 0;
    float target_y = 0;
    float target_z = 0;

    ENGINE_RECORD(BulletUnit, player_id, unit_id, attack_type, defense_type, shot_time, bullet_checker_x,
                  bullet_checker_y, bullet_index, fChargingTimeRate, bCritical, target_x, target_y, target_z)
};

/// The bullets fired since the last report.
struct BulletInfo {
    /// The bullets a gun reports in one frame, which its reports of a frame have room for from the start.
    static constexpr std::size_t kUsualUnits = HPInfoUnit::kUsualDamages;

    std::int32_t spend_count = 0;
    std::int32_t unit_count = 0;
    std::vector<BulletUnit> unit_list{};

    ENGINE_RECORD(BulletInfo, spend_count, unit_count, unit_list)
};

/// One status effect on one unit.
struct StatusEffectTarget {
    std::int32_t player_id = 0;
    std::int32_t unit_id = 0;
    std::int32_t gun_idx = 0;
    std::int32_t statueEffectId = 0;

    ENGINE_RECORD(StatusEffectTarget, player_id, unit_id, gun_idx, statueEffectId)
};

struct StatusEffectTargetInfos {
    /// A skill's effect reaches a side of a duel at most: two players' units.
    static constexpr std::size_t kUsualTargets = 2 * HPInfo::kUsualUnits;

    std::int32_t unit_count_ = 0;
    std::vector<StatusEffectTarget> StatusEffectTarget_list{};

    ENGINE_RECORD(StatusEffectTargetInfos, unit_count_, StatusEffectTarget_list)
};

struct SkillTarget {
    std::int32_t player_id_ = 0;
    std::int32_t unit_id_ = 0;
    std::int32_t skill_id_ = 0;
    std::int32_t gun_id_ = 0;
    std::int32_t nDamageId_ = 0;
    float fDamage_Percent_ = 0;
    std::int32_t nSeid_ = 0;

    ENGINE_RECORD(SkillTarget, player_id_, unit_id_, skill_id_, gun_id_, nDamageId_, fDamage_Percent_, nSeid_)
};

struct SkillTargetInfos {
    std::int32_t unit_count_ = 0;
    std::vector<SkillTarget> SkillTarget_list{};

    ENGINE_RECORD(SkillTargetInfos, unit_count_, SkillTarget_list)
};

struct SkillRelayData {
    std::string skey{};
    std::string sdata{};

    ENGINE_RECORD(SkillRelayData, skey, sdata)
};

/// One step of a running skill as keys and values, for the other players.
struct SkillRelayDataInfos {
    std::int32_t datatype = 0;
    std::int32_t unit_count_ = 0;
    std::vector<SkillRelayData> SkillRelayData_list_{};

    ENGINE_RECORD(SkillRelayDataInfos, datatype, unit_count_, SkillRelayData_list_)
};

/// A blob that only the players understand.
struct BattleData {
    std::int32_t battle_data_type = 0;
    std::int32_t dummy_data_count = 0;
    std::vector<std::uint8_t> dummy_data{};

    ENGINE_RECORD(BattleData, battle_data_type, dummy_data_count, dummy_data)
};

} // namespace ZantoPacket
