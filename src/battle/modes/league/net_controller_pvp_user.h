#pragma once

#include "battle/modes/net_controller_base.h"

/// A PvP battle against another player, found by the matchmaking server. When nobody is found the server asks for an
/// AI, and the match goes on as a battle against a bot.
class NetController_PVP_User : public NetControllerBase {
public:
    void Req_BS_Ready() override;
    void Req_MS_Match() override;
    bool Res_MS_Match_Register() override;
    void Req_WAS_Match() override;
    void Req_Was_EndMatch() override;
    /// The opponent's profile.
    void Req_WAS_GetUerInfo() override;
    /// Hands the match to a battle against a bot.
    virtual void Req_AI_Match();
    virtual void Req_BS_Join();

protected:
    void OnActivate() override;

    /// What the web start request says of the opponent: 2 for a bot, else 1.
    void Res_WAS_GetUerInfo();
    bool Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                      const std::string& server_ip, int32_t server_port, int32_t code) override;
    void Res_BS_Connect() override;
    virtual bool Res_BS_Join_StartLoad(engine::net::HostId, const engine::net::CallContext&, int32_t userPlayerID,
                                       uint64_t RoomHost_UserID, const ZantoPacket::LoadingInfo& loading_info,
                                       const ZantoPacket::PlayerSpawnInfos& spawninfo,
                                       const ZantoPacket::WaveInfo& waveinfo);
    virtual bool Res_BS_BattleStart();

    /// Sends the end request; `withIndicator` shows the loading indicator meanwhile.
    void _SendEndPvP(bool withIndicator);

private:
    ENGINE_COMPONENT(NetController_PVP_User, NetControllerBase)
};
