#pragma once

#include "core/prelude.h"
#include "net/protocol/battle_records.h"

#include <optional>

class Unit;

/// The one way out for a battle's actions: each call takes the action's data, adds the room and the start info that
/// the battle-server client keeps, and sends it to the battle server, or relays it to the room's other clients.
/// Nothing here looks at a send's result.
class BattlePlayerSendPacketHandler : public Component {
public:
    /// The record that names a unit in a message: its player's id and its own.
    static ZantoPacket::BattleInfo GetUnitBattleInfo(const Unit& unit);

    // Joining, readiness and leaving.

    void SendJoin(const ZantoPacket::BattleOptionInfo& battleOption);
    void SendReady();
    void SendAIJoin();
    void SendAIReady();
    /// The developer PvE join: stamps its own room id and user.
    void SendPVEJoin();
    void SendPVEReady();
    void SendLoadingState(int32_t player_id, int32_t percent);
    void SendExitBattle();
    void ChangeAppStauts(bool isBackground);
    void SendRTTCheck();
    /// The player id does not travel: the server knows whose time it is.
    void SendCheckTimeUp(int32_t player_id);

    // A unit's actions, to the battle server.

    void SendHideStart(const Unit& unit) { SendHideStart(GetUnitBattleInfo(unit)); }
    void SendHideEnd(const Unit& unit) { SendHideEnd(GetUnitBattleInfo(unit)); }
    void SendStand(const Unit& unit) { SendStand(GetUnitBattleInfo(unit)); }
    void SendReloadEnd(const Unit& unit, int32_t reloadCount) { SendReloadEnd(GetUnitBattleInfo(unit), reloadCount); }
    void SendGunSwap(const Unit& unit, int32_t gun_id) { SendGunSwap(GetUnitBattleInfo(unit), gun_id); }
    /// One frame's hits of one gun.
    void SendShoot(const Unit& unit, const ZantoPacket::BulletInfo& bullet_info)
    {
        SendShoot(GetUnitBattleInfo(unit), bullet_info);
    }
    void SendDeadPlayer(const Unit& unit) { SendDeadPlayer(GetUnitBattleInfo(unit)); }

    void SendHideStart(const ZantoPacket::BattleInfo& unit);
    void SendHideEnd(const ZantoPacket::BattleInfo& unit);
    void SendStand(const ZantoPacket::BattleInfo& unit);
    void SendReloadEnd(const ZantoPacket::BattleInfo& unit, int32_t reloadCount);
    void SendGunSwap(const ZantoPacket::BattleInfo& unit, int32_t gun_id);
    void SendShoot(const ZantoPacket::BattleInfo& unit, const ZantoPacket::BulletInfo& bullet_info);
    void SendDeadPlayer(const ZantoPacket::BattleInfo& unit);

    // Spawns, skills and status effects, to the battle server.

    void SendSpawn(int32_t team_id, ZantoPacket::SpawnTypeEnum spawn_type_enum, int32_t spawn_id);
    void SendStartStatusEffect(int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t statueEffectId);
    void SendSkillFire(int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t skillId, int32_t SpawnId,
                       const ZantoPacket::SkillTargetInfos& target_infos);
    void SendEndSkill(int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t skillId, float endValue);
    void StatusEffectFire(int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t root_StEffect,
                          const ZantoPacket::StatusEffectTargetInfos& target_infos,
                          const ZantoPacket::StatusEffectTargetInfos& delete_target_infos);

    // To the room's other clients.

    void SendSkillStart(int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t skillId);
    void SendSkillRelayInfo(int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t skillId,
                            const ZantoPacket::SkillRelayDataInfos& data);
    void SendAimDirection(const Unit& unit, float pos_x, float pos_y)
    {
        SendAimDirection(GetUnitBattleInfo(unit), pos_x, pos_y);
    }
    void SendReload(const Unit& unit) { SendReload(GetUnitBattleInfo(unit)); }
    void SendZoom(const Unit& unit, bool zoom) { SendZoom(GetUnitBattleInfo(unit), zoom); }
    void SendAimDirection(const ZantoPacket::BattleInfo& unit, float pos_x, float pos_y);
    void SendReload(const ZantoPacket::BattleInfo& unit);
    void SendZoom(const ZantoPacket::BattleInfo& unit, bool zoom);
    void SendEmoji(int32_t player_id, int32_t emoji_id);
    void SendBattleData(const ZantoPacket::BattleData& data);

private:
    /// The one target of a status effect that a skill starts, written over at each start. Held as the proxy takes
    /// it, so that a start copies no list on its way out.
    std::optional<ZantoPacket::StatusEffectTargetInfos> _started{ZantoPacket::StatusEffectTargetInfos{
        .unit_count_ = 1, .StatusEffectTarget_list = std::vector<ZantoPacket::StatusEffectTarget>(1)}};

    ENGINE_COMPONENT(BattlePlayerSendPacketHandler, Component)
};
