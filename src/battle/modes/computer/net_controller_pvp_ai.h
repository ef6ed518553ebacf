#pragma once

#include "battle/modes/net_controller_base.h"

/// A PvP battle against a bot, whose profile comes from the web API and whose units the room's local host runs.
/// Entered at the web match request, after the PvP search's matchmaking asked for an AI (at the bot's profile), or
/// from the co-op search (at the match request).
class NetController_PVP_AI : public NetControllerBase {
public:
    void Req_BS_Ready() override;
    void Req_MS_Match() override;
    bool Res_MS_Match_Register() override;
    void Req_WAS_Match() override;
    void Req_Was_EndMatch() override;
    /// The bot's profile.
    void Req_WAS_GetUerInfo() override;
    virtual void Req_BS_AIJoin();

protected:
    void OnActivate() override;

    void _StartLoadingPlayerInfo(const ZantoPacket::PlayerSpawnInfos& spawninfo) override;

private:
    bool Res_MS_Attach_Reply() override;
    void Res_WAS_GetUerInfo();
    bool Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                      const std::string& server_ip, int32_t server_port, int32_t code) override;
    void Res_BS_Connect() override;
    bool Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&, int32_t userPlayerID,
                          uint64_t RoomHost_UserID, const ZantoPacket::LoadingInfo& loading_info,
                          const ZantoPacket::PlayerSpawnInfos& spawninfo, const ZantoPacket::WaveInfo& waveinfo);
    bool Res_BS_BattleStart();

    ENGINE_COMPONENT(NetController_PVP_AI, NetControllerBase)
};
