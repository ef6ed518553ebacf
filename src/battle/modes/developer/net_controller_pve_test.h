#pragma once

#include "battle/modes/net_controller_base.h"

/// The developer's battle against the computer's crews in a room of the battle server, joined directly, with no web
/// match and no time-outs. It also answers the match server's steps and the bot's profile as the duel test does,
/// though its own flow never raises them.
class NetController_PVE_Test : public NetController_PVE_Base {
public:
    void Req_BS_Ready() override;
    void Req_MS_Match() override;
    /// Goes straight to the battle server.
    void Req_WAS_Match() override;
    void Req_Was_EndMatch() override;
    void Req_WAS_GetUerInfo() override;

    /// How long after the bot's profile the join is sent.
    static constexpr float kJoinDelay = 3;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Res_WAS_Match_Reply() override;
    void Res_MS_Connect() override;
    bool Res_MS_Attach_Reply() override;
    bool Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                      const std::string& server_ip, int32_t server_port, int32_t code) override;
    void Req_BS_Connect();
    void Res_BS_Connect() override;
    void Req_BS_PVEJoin();
    void Res_WAS_GetUerInfo();
    bool Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&, int32_t userPlayerID,
                          uint64_t RoomHost_UserID, const ZantoPacket::LoadingInfo& loading_info,
                          const ZantoPacket::PlayerSpawnInfos& spawninfo, const ZantoPacket::WaveInfo& waveinfo);
    bool Res_BS_BattleStart(engine::net::HostId, const engine::net::CallContext&,
                            const ZantoPacket::BattleStartInfo& battle_start_info,
                            const std::optional<ZantoPacket::BattleStartParam>& battle_start_param);

    ENGINE_COMPONENT(NetController_PVE_Test, NetController_PVE_Base)
};
