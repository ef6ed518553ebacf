#pragma once

#include "battle/modes/net_controller_base.h"

/// The developer's duel against the server's computer opponent, through the real servers but with no time-outs: it
/// asks for the match with the AI battle type itself, asks for the bot only once the battle server is connected, and
/// joins three seconds after the bot's profile is in.
class NetController_PVP_AI_Test : public NetControllerBase {
public:
    void Req_BS_Ready() override;
    void Req_MS_Match() override;
    /// Asks the web API for the match server, after a short random wait.
    void Req_WAS_Match() override;
    void Req_Was_EndMatch() override;
    /// The bot's profile.
    void Req_WAS_GetUerInfo() override;

    /// How long after the bot's profile the join is sent.
    static constexpr float kJoinDelay = 3;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Res_WAS_Match_Reply() override;
    void Req_MS_Connect();
    void Res_MS_Connect() override;
    void Req_MS_Attach();
    bool Res_MS_Attach_Reply() override;
    bool Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                      const std::string& server_ip, int32_t server_port, int32_t code) override;
    void Req_BS_Connect();
    void Res_BS_Connect() override;
    void Res_WAS_GetUerInfo();
    void _Join();
    void Req_BS_AIJoin();
    bool Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&, int32_t userPlayerID,
                          uint64_t RoomHost_UserID, const ZantoPacket::LoadingInfo& loading_info,
                          const ZantoPacket::PlayerSpawnInfos& spawninfo, const ZantoPacket::WaveInfo& waveinfo);
    bool Res_BS_BattleStart();

    ENGINE_COMPONENT(NetController_PVP_AI_Test, NetControllerBase)
};
