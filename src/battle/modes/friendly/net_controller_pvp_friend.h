#pragma once

#include "battle/modes/net_controller_base.h"

class BattleSceneManager_PVP_Friend;
namespace MasterData {
struct WASObject_FamilyChat;
}

/// A friendly battle between two members of a family, met on the matchmaking server under the index of the chat row
/// that challenged. This is the side that posted the challenge.
class NetController_PVP_Friend : public NetControllerBase {
public:
    void Req_BS_Ready() override;
    void Req_MS_Match() override;
    bool Res_MS_Match_Register() override;
    void Req_WAS_Match() override;
    void Req_Was_EndMatch() override;
    void Req_WAS_GetUerInfo() override;
    bool Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                      const std::string& server_ip, int32_t server_port, int32_t code) override;
    virtual void Req_BS_Join();

    /// The challenger watches the wait counted down from the challenge's own time, and that countdown withdraws the
    /// challenge when it runs out. While it is given, this flow's wait for the other member ends through it too: both
    /// mark one expiry, and the challenge is withdrawn once whichever of them comes first. An empty one lets go.
    void EndWaitBy(Callback<> countdownEnd) { _countdownEnd = std::move(countdownEnd); }

protected:
    void OnActivate() override;

    /// Also withdraws the challenge on the web API, unless the join timed out.
    void _CancelMatch(NetErrorType type, Callback<> callback = {}) override;
    /// The chat row of the challenge.
    uint64_t _MatchID() const;
    /// The map that the challenger chose; 0 on the other side.
    uint32_t _MapID() const;

    OptionalRef<BattleSceneManager_PVP_Friend> _battleSceneManager;
    /// On the frame clock.
    float _joinDueTime = 0;

    /// Waiting for the other member, from the registration to the match reply.
    static constexpr float kWaitForOpponent = 150;
    /// Between the opponent's profile and the join.
    static constexpr float kJoinDelay = 3;

private:
    void Res_WAS_GetUerInfo();
    /// No other member came within the wait.
    void _WaitRanOut();
    void _Join();
    void _JoinTimedOut();
    void Res_BS_Connect() override;
    void _CancelMatch4WAS();
    /// A row in a reply: tells the chat server that it changed.
    void _RowChanged(const MasterData::WASObject_FamilyChat& row);
    bool Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&, int32_t userPlayerID,
                          uint64_t RoomHost_UserID, const ZantoPacket::LoadingInfo& loading_info,
                          const ZantoPacket::PlayerSpawnInfos& spawninfo, const ZantoPacket::WaveInfo& waveinfo);
    bool Res_BS_StartBattle();

    Callback<> _countdownEnd;

    ENGINE_COMPONENT(NetController_PVP_Friend, NetControllerBase)
};

/// The side that accepted the challenge: it accepts instead of asking, and withdraws nothing when it fails.
class NetController_PVP_Friend_Participant : public NetController_PVP_Friend {
public:
    void Req_MS_Match() override;

protected:
    void _CancelMatch(NetErrorType type, Callback<> callback = {}) override;

    ENGINE_COMPONENT(NetController_PVP_Friend_Participant, NetController_PVP_Friend)
};
