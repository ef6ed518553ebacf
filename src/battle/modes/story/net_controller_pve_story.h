#pragma once

#include "battle/modes/net_controller_base.h"

class BattleSceneManager_PVE_Story;
struct PVE_Story_BattleInfo;

/// A story battle: the server's waves on the step's map, opened by the story scenario. The sponsor battle and the
/// tutorial's table battle differ from it in a few steps.
class NetController_PVE_Story : public NetController_PVE_Base {
public:
    void Req_BS_Ready() override;
    void Req_MS_Match() override;
    bool Res_MS_Match_Register() override;
    void Req_WAS_Match() override;
    void Req_Was_EndMatch() override;
    void Res_BS_Connect() override;

protected:
    void OnActivate() override;

    // The steps that the other PvE flows share.

    bool Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                      const std::string& server_ip, int32_t server_port, int32_t code) override;
    bool Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&, int32_t userPlayerID,
                          uint64_t RoomHost_UserID, const ZantoPacket::LoadingInfo& loading_info,
                          const ZantoPacket::PlayerSpawnInfos& spawninfo, const ZantoPacket::WaveInfo& waveinfo);
    virtual bool Res_BS_BattleStart(engine::net::HostId, const engine::net::CallContext&,
                                    const ZantoPacket::BattleStartInfo& battle_start_info,
                                    const std::optional<ZantoPacket::BattleStartParam>& battle_start_param);
    /// Joins the battle room as a PvE battle on that map, unless the developer settings name one.
    void _SendPVEJoin(int32_t mapId);
    /// Whether a battle-server connection that neither completes nor fails is given up after a while.
    virtual bool _ConnectTimesOut() const { return true; }
    /// Lets the result screen go on with what it has.
    void _ResultIsIn();

private:
    void Req_WAS_PVEStart();
    void Req_BS_StroyJoin();
    /// What the story battle was opened with; empty when the owner is no story battle.
    PVE_Story_BattleInfo _BattleInfo() const;
    /// The end request's reply: the story learns the outcome, and a won first play completes its step.
    void _OnStoryEnded();

    OptionalRef<BattleSceneManager_PVE_Story> OwnerStoryManager;

    ENGINE_COMPONENT(NetController_PVE_Story, NetController_PVE_Base)
};
