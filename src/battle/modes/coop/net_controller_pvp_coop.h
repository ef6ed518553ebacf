#pragma once

#include "battle/modes/league/net_controller_pvp_user.h"

/// Two players on one team against the map's AI, which the one of them with the greater player id runs. Matched
/// like a PvP battle; when nobody is found it goes on as a battle against a bot.
class NetController_PVP_CoOp : public NetController_PVP_User {
public:
    void Req_BS_Ready() override;
    void Req_WAS_Match() override;
    void Req_Was_EndMatch() override;
    void Req_AI_Match() override;

protected:
    bool Res_BS_Join_StartLoad(engine::net::HostId, const engine::net::CallContext&, int32_t userPlayerID,
                               uint64_t RoomHost_UserID, const ZantoPacket::LoadingInfo& loading_info,
                               const ZantoPacket::PlayerSpawnInfos& spawninfo,
                               const ZantoPacket::WaveInfo& waveinfo) override;
    bool Res_BS_BattleStart() override;
    bool Res_BS_BattleEnd(engine::net::HostId, const engine::net::CallContext&,
                          const ZantoPacket::BattleEndInfo& battle_end_info) override;

    /// Both players as one team, from the first wave; decides which client runs the AI.
    void _SetPlayerInfos();

private:
    ENGINE_COMPONENT(NetController_PVP_CoOp, NetController_PVP_User)
};
