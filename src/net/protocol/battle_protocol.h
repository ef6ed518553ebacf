#pragma once

#include "engine/net/protocol.h"
#include "net/protocol/zanto_marshaler.h"

/// From a client to the battle server.
namespace C2BT {

using namespace ZantoPacket;

// clang-format off
#define C2BT_MESSAGES(MESSAGE) \
    MESSAGE(4001, CMD_Order, std::int32_t order_num) \
    MESSAGE(4002, Join, BattleStartInfo battle_start_info, BattleOptionInfo battle_option_info) \
    MESSAGE(4003, Ready, BattleStartInfo battle_start_info) \
    MESSAGE(4004, HideStart, BattleInfo battle_info) \
    MESSAGE(4005, HideEnd, BattleInfo battle_info) \
    MESSAGE(4006, Stand, BattleInfo battle_info) \
    MESSAGE(4007, ReloadEnd, BattleInfo battle_info, std::int32_t reload_count) \
    MESSAGE(4008, GunSwap, BattleInfo battle_info, std::int32_t gun_index) \
    MESSAGE(4009, Shoot, BattleInfo battle_info, BulletInfo bullet_info) \
    MESSAGE(4010, Taunt, BattleInfo battle_info, BattleInfo vs_battle_info) \
    MESSAGE(4011, Spawn, std::string room_id, std::int32_t team_id, std::int32_t spawn_type_enum, \
            std::int32_t spawn_id) \
    MESSAGE(4012, StartStatusEffect, std::int32_t player_id, std::int32_t unit_id, std::int32_t gun_idx, \
            std::int32_t statueEffectId) \
    MESSAGE(4013, OneShootOneKill, BattleInfo battle_info) \
    MESSAGE(4014, SkillStart, std::int32_t player_id, std::int32_t unit_id, std::int32_t gun_idx, \
            std::int32_t skillId) \
    MESSAGE(4015, SkillFire, std::int32_t player_id, std::int32_t unit_id, std::int32_t gun_idx, \
            std::int32_t skillId, std::int32_t SpawnId, SkillTargetInfos target_infos) \
    MESSAGE(4016, EndSkill, std::int32_t player_id, std::int32_t unit_id, std::int32_t gun_idx, \
            std::int32_t skillId, float Damage_percent) \
    MESSAGE(4017, StatusEffectFire, std::int32_t player_id, std::int32_t unit_id, std::int32_t gun_idx, \
            std::int32_t root_StEffect, StatusEffectTargetInfos target_infos, \
            StatusEffectTargetInfos delete_target_infos) \
    MESSAGE(4018, TimeUpFromClient) \
    MESSAGE(4019, Exit) \
    MESSAGE(4020, LoadingState, std::int32_t player_id, std::int32_t Percentage) \
    MESSAGE(4021, IsAppBackGround, bool bBack) \
    MESSAGE(4199, RTTCheck)
// clang-format on

ENGINE_PROTOCOL(C2BT_MESSAGES, ZantoMarshaler, AnyHost, Unnamed)

} // namespace C2BT

/// From the battle server to a client. A battle without a server starts with no `BattleStartParam`.
namespace BT2C {

using namespace ZantoPacket;

// clang-format off
#define BT2C_MESSAGES(MESSAGE) \
    MESSAGE(4501, ReplyCMD_Order, std::string OrderMsg) \
    MESSAGE(4502, StartLoading, std::int32_t userPlayerID, std::uint64_t RoomHost_UserID, LoadingInfo loading_info, \
            PlayerSpawnInfos spawninfo, WaveInfo waveinfo) \
    MESSAGE(4503, BattleStart, BattleStartInfo battle_start_info, \
            std::optional<BattleStartParam> battle_start_param) \
    MESSAGE(4504, ChangeRoomHost, std::int32_t RoomHost_UserID) \
    MESSAGE(4505, RelayHideStart, std::string room_id, BattleInfo battle_info) \
    MESSAGE(4506, RelayHideEnd, std::string room_id, BattleInfo battle_info) \
    MESSAGE(4507, RelayStand, std::string room_id, BattleInfo battle_info) \
    MESSAGE(4508, RelayReloadEnd, std::string room_id, BattleInfo battle_info, std::int32_t reload_count) \
    MESSAGE(4509, RelayGunSwap, std::string room_id, BattleInfo battle_info, std::int32_t gun_index) \
    MESSAGE(4510, RelayShoot, std::string room_id, BattleInfo battle_info, BulletInfo bullet_info) \
    MESSAGE(4511, RelayTaunt, std::string room_id, BattleInfo battle_info, BattleInfo vs_battle_info) \
    MESSAGE(4512, DisconnectFromServer, std::uint64_t user_id, std::uint64_t vs_user_id, std::string room_id, \
            std::int32_t code) \
    MESSAGE(4513, BuffStart, std::int32_t user_id, std::string room_id, std::int32_t type, std::int32_t level) \
    MESSAGE(4514, BuffEnd, std::int32_t user_id, std::string room_id, std::int32_t type, std::int32_t level) \
    MESSAGE(4515, BattleEnd, BattleEndInfo end_info) \
    MESSAGE(4516, HPSync, std::string room_id, HPInfo hp_info) \
    MESSAGE(4517, SpawnFromServer, std::string room_id, SpawnInfo spawn_info) \
    MESSAGE(4518, DespawnFromServer, std::string room_id, SpawnedContextInfo spawn_info) \
    MESSAGE(4519, PVEEnd, BattleEndInfo end_info) \
    MESSAGE(4520, PVENewWave, WaveInfo wave_info) \
    MESSAGE(4521, CancelBattle, std::string room_id, std::int32_t code) \
    MESSAGE(4522, ReStartStatusEffect, StatusEffectTargetInfos statustargetInfos) \
    MESSAGE(4523, ReEndStatusEffect, StatusEffectTargetInfos statustargetInfos) \
    MESSAGE(4524, ReSkillStart, std::int32_t player_id, std::int32_t unit_id, std::int32_t gun_idx, \
            std::int32_t skillId) \
    MESSAGE(4525, ReEndSkill, std::int32_t player_id, std::int32_t unit_id, std::int32_t gun_idx, \
            std::int32_t skillId) \
    MESSAGE(4526, PlayerDead, std::int32_t player_id) \
    MESSAGE(4527, PlayerRunaway, std::int32_t player_id) \
    MESSAGE(4528, ServerErrorInfo, std::int32_t error_code, std::string error_message) \
    MESSAGE(4529, AchievementCount, std::int32_t _id, std::int32_t count) \
    MESSAGE(4530, ReLoadingState, std::int32_t player_id, std::int32_t Percentage) \
    MESSAGE(4531, FinishLoadingAllUser) \
    MESSAGE(4599, ReRTTCheck)
// clang-format on

ENGINE_PROTOCOL(BT2C_MESSAGES, ZantoMarshaler, ServerOnly, Unnamed)

} // namespace BT2C
