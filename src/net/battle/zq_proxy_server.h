#pragma once

#include "net/battle/zq_stub_server.h"

/// The sender of messages to the battle server, which notes each in the `NetStatViewer`.
class zqProxy : public C2BT::Proxy {
    void NotifySend(engine::net::HostList, const engine::net::CallSummary& call, engine::net::Delivery,
                    const engine::net::Message&) override;
};

/// Every battle message that the client sends goes through here.
///
/// In client mode there is no connection and every send counts as done. An action sent to one host is then
/// answered at once, as the server or a peer would have, by calling the local receiver's slot; the room id that some
/// actions take serves only that. The loaded report is answered with the word that everyone has loaded, since this
/// client is the only one and a battle waits for that word before its intro; as from a server, it comes on a later
/// frame (`AnswerLoaded`), once the scene that reported has finished coming up.
class zqProxyServer {
public:
    using Targets = engine::net::Targets;
    using Delivery = engine::net::Delivery;

    explicit zqProxyServer(zqStubServer& stubs) : _stubs(stubs) {}

    /// No connection means client mode.
    void Start(engine::net::Host* connection);
    /// Once started with a connection, client mode can be switched without attaching again.
    void SetClientMode(bool on) { clientMode = on; }
    /// In client mode, answers a loaded report sent since the last call. Called once a frame.
    void AnswerLoaded();

    // To the battle server.

    bool Join(Targets to, Delivery delivery, const ZantoPacket::BattleStartInfo& battle_start_info,
              const ZantoPacket::BattleOptionInfo& battle_option_info);
    bool Ready(Targets to, Delivery delivery, const ZantoPacket::BattleStartInfo& battle_start_info);
    bool HideStart(Targets to, Delivery delivery, const std::string& room_id,
                   const ZantoPacket::BattleInfo& battle_info);
    bool HideEnd(Targets to, Delivery delivery, const std::string& room_id, const ZantoPacket::BattleInfo& battle_info);
    bool Stand(Targets to, Delivery delivery, const std::string& room_id, const ZantoPacket::BattleInfo& battle_info);
    bool ReloadEnd(Targets to, Delivery delivery, const std::string& room_id,
                   const ZantoPacket::BattleInfo& battle_info, int32_t reload_count);
    bool GunSwap(Targets to, Delivery delivery, const std::string& room_id, const ZantoPacket::BattleInfo& battle_info,
                 int32_t gun_index);
    bool Shoot(Targets to, Delivery delivery, const std::string& room_id, const ZantoPacket::BattleInfo& battle_info,
               const ZantoPacket::BulletInfo& bullet_info);
    bool Taunt(Targets to, Delivery delivery, const std::string& room_id, const ZantoPacket::BattleInfo& battle_info,
               const ZantoPacket::BattleInfo& vs_battle_info);
    bool Spawn(Targets to, Delivery delivery, const std::string& room_id, int32_t team_id, int32_t spawn_type_enum,
               int32_t spawn_id);
    bool OneShootOneKill(Targets to, Delivery delivery, const std::string& room_id,
                         const ZantoPacket::BattleInfo& battle_info);
    bool SkillFire(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t skillId,
                   int32_t SpawnId, const ZantoPacket::SkillTargetInfos& target_infos);
    bool EndSkill(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t skillId,
                  float Damage_percent);
    bool StartStatusEffect(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx,
                           int32_t statueEffectId);
    /// The message carries one status effect, so only the list's first entry is sent. False without a list.
    bool StartStatusEffect(Targets to, Delivery delivery,
                           const std::optional<ZantoPacket::StatusEffectTargetInfos>& statustargetInfos);
    bool StatusEffectFire(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx,
                          int32_t root_StEffect, const ZantoPacket::StatusEffectTargetInfos& target_infos,
                          const ZantoPacket::StatusEffectTargetInfos& delete_target_infos);
    bool TimeUpFromClient(Targets to, Delivery delivery, int32_t player_id);
    bool Exit(Targets to, Delivery delivery);
    bool LodaingState(Targets to, Delivery delivery, int32_t player_id, int32_t percent);
    bool ChangeAppStutus(Targets to, Delivery delivery, bool isBackground);
    bool SendRTTCheck(Targets to, Delivery delivery);

    // To the room's peer group.

    bool SkillStart(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx,
                    int32_t skillId);
    bool Reload(Targets to, Delivery delivery, const std::string& room_id, const ZantoPacket::BattleInfo& battle_info);
    bool RelayReload(Targets to, Delivery delivery, const ZantoPacket::BattleInfo& battle_info);
    bool RelayAimDirection(Targets to, Delivery delivery, const ZantoPacket::BattleInfo& battle_info, float pos_x,
                           float pos_y);
    bool RelayBattleData(Targets to, Delivery delivery, const ZantoPacket::BattleData& battle_data);
    bool RelayEmoji(Targets to, Delivery delivery, int32_t player_id, int32_t Emoji_Id);
    bool RelaySkillRelayInfo(Targets to, Delivery delivery, int32_t player_id, int32_t unit_id, int32_t gun_idx,
                             int32_t skillId, const ZantoPacket::SkillRelayDataInfos& data);
    bool RelayZoomInfo(Targets to, Delivery delivery, const ZantoPacket::BattleInfo& battle_info, bool bZoom);

private:
    template <class Slot, class... Args>
    static bool _LoopBack(const Slot& slot, Targets to, Delivery delivery, const Args&... arguments);

    zqStubServer& _stubs;
    C2C::Proxy m_C2CProxy;
    zqProxy m_C2BTProxy;
    bool clientMode = false;
    bool _loadedAnswerDue = false;
};
