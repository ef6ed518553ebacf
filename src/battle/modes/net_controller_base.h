#pragma once

#include "core/prelude.h"
#include "core/timers.h"
#include "data/master/defs/defs_battle.h"
#include "engine/net/protocol.h"
#include "net/protocol/battle_protocol.h"
#include "net/protocol/battle_records.h"

class BattleSceneManagerBase;
class WASPacketBase;
struct cPlayerInfo;

/// Limits that the match flows share. The matchmaking reply codes are beside the protocol (`NET_CONST` there).
namespace NET_CONST {
/// How often a web request may be tried; the web client keeps that count itself.
inline constexpr int32_t MAX_WAS_ERROR_TRY = 3;
} // namespace NET_CONST

/// The network side of one open battle: a component that runs the battle's mode from the web match request through
/// matchmaking, the battle server's join, loading and readiness to the web end request. The battle manager of the
/// battle type creates it under itself and sets `OwnerManager`; each mode derives from this and overrides its steps.
///
/// One time-out timer covers the step under way; arming it replaces the one before. A failure cancels the match: it
/// tells the player why, closes the real-time connections and clears the battle, which takes this controller along.
class NetControllerBase : public Component {
public:
    /// Why a match failed. The popup's key is "Net_Error_" and the name.
    ENGINE_NESTED_ENUM(NetErrorType, NONE = 0, WAS_MATCH_FAIL = 1, MS_CONNECT_FAIL = 2, MS_CONNECT_TIMEOUT = 3,
                       MS_ENTER_FAIL = 4, MS_REGISTER_FAIL = 5, MS_MATCH_FAIL = 6, MS_MATCH_TIMOUT = 7,
                       BS_CONNECT_FAIL = 8, BS_CONNECT_TIMEOUT = 9, WAS_LOAD_OPPONENT_FAIL = 10,
                       WAS_LOAD_SPORSOR_OPPONENET_FAIL = 11, BS_JOIN_TIMEOUT = 12);

    // The steps, which the modes override. The battle manager calls Req_WAS_Match (through the holder, once the
    // battle is open), Req_BS_Ready at the end of the intro, Req_Was_EndMatch through BattleEnd, Req_BS_Exit from the
    // in-battle options.

    /// The mode's ready message.
    virtual void Req_BS_Ready() {}
    virtual void Req_MS_Match() {}
    virtual bool Res_MS_Match_Register() { return true; }
    /// Where every match starts.
    virtual void Req_WAS_Match() {}
    /// The mode's web end request.
    virtual void Req_Was_EndMatch() {}
    /// Asks the matchmaking server to drop the match request.
    virtual void Req_Cancel_MS_Match();
    /// The matchmaking server dropped it: ends the match quietly.
    virtual bool Res_Cancel_MS_Match();
    /// The opponent's profile from the web API.
    virtual void Req_WAS_GetUerInfo() {}
    /// Leaves the battle; the server counts it as running away.
    virtual void Req_BS_Exit();

    /// Sends 100 for the local player: the battle scene is up.
    void Req_Load_End();
    /// The server's word that every player has loaded.
    bool Res_BS_Load_End();
    /// The server's next wave of a PvE battle.
    bool Res_BS_PVENewWave(engine::net::HostId, const engine::net::CallContext&,
                           const ZantoPacket::WaveInfo& wave_info);
    /// The server ended the battle: asks for the web result and tells the battle.
    bool BattleEnd(const ZantoPacket::BattleEndInfo& battleEndInfo);
    /// One tick of the time-out timer.
    void UpdateTimer();

    /// The battle manager that made this controller.
    OptionalRef<BattleSceneManagerBase> OwnerManager;

    static constexpr float _TCPtimOutDuration = 10;
    static constexpr float _WAStimOutDuration = 25;

protected:
    void OnDeactivate() override { _StopListening(); }
    void OnDestroy() override;

    // The steps of a match through the matchmaking server and a battle server, heard by `_ListenForMatch`. Each flow
    // overrides those that its way takes.

    /// The web API named the matchmaking server: connects to it, under the connect time-out.
    virtual void Res_WAS_Match_Reply();
    /// Enters the matchmaking server, under the enter time-out.
    virtual void Res_MS_Connect();
    /// Entered: the mode's match request.
    virtual bool Res_MS_Attach_Reply();
    virtual bool Res_MS_Match(uint64_t /*user_id*/, uint64_t /*vs_user_id*/, const std::string& /*room_id*/,
                              int32_t /*type*/, const std::string& /*server_ip*/, int32_t /*server_port*/,
                              int32_t /*code*/)
    {
        return false;
    }
    virtual void Res_BS_Connect() {}
    /// The battle server ended the duel: the battle end above.
    virtual bool Res_BS_BattleEnd(engine::net::HostId, const engine::net::CallContext&,
                                  const ZantoPacket::BattleEndInfo& battle_end_info);
    /// Connects to the battle server that the match named; a failure cancels the match. `timeOut` arms the connect
    /// time-out as well.
    void Req_BS_Connect(bool timeOut = true);

    /// Hears what every match through the matchmaking server and a battle server hears: the web match reply, the
    /// matchmaking server's connection, attach reply, registration, match and cancel, the battle server's connection
    /// and its word that everyone has loaded, with the handlers above; the start of loading and of the battle with the
    /// flow's own. The flow adds the battle's end and what else its way takes; `_StopListening` drops them all.
    void _ListenForMatch(const BT2C::Stub::StartLoadingDelegate& startLoading,
                         const BT2C::Stub::BattleStartDelegate& battleStart);

    /// The loading page's rows from the server's spawn list.
    virtual void _StartLoadingPlayerInfo(const ZantoPacket::PlayerSpawnInfos& spawninfo);
    /// Arms the one time-out, replacing any before it.
    virtual void _ResetTimeOutTimer(Callback<> timeOutFunc, float duration);
    virtual void _CancelTimOutTimer();
    /// Ends the match. Except for NONE the player is told why, and `callback` runs when the popup is confirmed.
    virtual void _CancelMatch(NetErrorType type, Callback<> callback = {});

    /// What a cancel does once its popup is confirmed.
    virtual Callback<> _AfterCancel() { return {}; }
    /// Cancels the match, and then does what `_AfterCancel` says.
    void _Cancel(NetErrorType type) { _CancelMatch(type, _AfterCancel()); }
    /// Arms the time-out with a cancel of that type.
    void _ArmTimeOut(float duration, NetErrorType onExpiry);
    /// Arms the time-out of a join that the battle server has taken and must answer with the start of loading: silence
    /// past the start's time limit is told as an unstable connection and ends the match as the mode's other faults do.
    void _ArmJoinTimeOut();
    /// Takes the controller off every web, matchmaking and battle-server slot that a mode listens on.
    void _StopListening();
    /// What the end requests share: the reply's "battle_result", a refusal that lets the result screen go on, and a
    /// lost connection that is told and leads back to the lobby, as is a reply that brings no result.
    void _WithGameResult(WASPacketBase& request);
    /// After a reply that succeeded: without its result the result screen would wait for it for good.
    void _ExpectGameResult();
    /// The web end request of a battle against the computer's crew.
    void _SendEndAIMatch();
    /// The web start request of a duel, which says whether the opponent is the computer.
    static void _SendStartPvP(bool againstAI);
    /// The player is told that the server is unreachable, and the battle is left for the lobby.
    void _LeaveOnNetError();
    /// The server called the battle off before its duel, and the dialog that says so was closed: a battle that has
    /// loaded goes back to the lobby.
    void _LeaveCalledOffBattle();

    void _SetMapInfo();
    void _PreparePlayers();
    void _PrepareContextPlayers();
    void _PrepareWavePlayers() { _PrepareWavePlayer(); }
    void _PrepareWaveInfoPlayer();
    void _AddPreLoadPlayer(uint32_t mapId);
    void _AddEnemyWave(const ZantoPacket::WaveInfo& wave);

    void _StartLoading();
    /// Opens the dialogue of the story step being played, if there is one and it has one, with the battle frozen
    /// behind it until the dialogue closes.
    void _OpenStepDialogue();
    /// Reports the scenes' loading to the server while the loading page is open, never more than 99.
    Routine _StartLodingState();

    /// The match is made: says so, keeps the reply's room and battle server in the battle-server client, and leaves
    /// the matchmaking server.
    static void _TakeMatch(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                           const std::string& server_ip, int32_t server_port);
    /// The matchmaking server's match reply: one that has not made the match asks for it again, with the mode's
    /// `Req_MS_Match`, and answers false; a made one is taken as `_TakeMatch` takes it and answers true.
    bool _TakeMatchOrAskAgain(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                              const std::string& server_ip, int32_t server_port, int32_t code);
    /// The developer flows' request for the computer opponent's profile, with no time-out: its reply is announced,
    /// and a refusal shuts the game down. The caller adds what else it wants and sends it.
    WASPacketBase& _DeveloperBotProfileRequest();
    /// The request for the rival's profile that the match named: its reply stops the time-out and is announced, and a
    /// lost connection cancels the match for it. The caller adds what a refusal does, sends it and arms the time-out.
    WASPacketBase& _RivalProfileRequest();
    /// The server's loading data, into the received-data holder and the owner manager.
    void _StoreStartLoad(int32_t userPlayerID, uint64_t RoomHost_UserID, const ZantoPacket::LoadingInfo& loading_info,
                         const ZantoPacket::PlayerSpawnInfos& spawninfo, const ZantoPacket::WaveInfo& waveinfo);
    /// What the server's start-loading word sets off in every mode: the data stored, the map looked up, the players
    /// prepared and the loading started.
    void _BeginLoading(int32_t userPlayerID, uint64_t RoomHost_UserID, const ZantoPacket::LoadingInfo& loading_info,
                       const ZantoPacket::PlayerSpawnInfos& spawninfo, const ZantoPacket::WaveInfo& waveinfo);

    /// Stores the battle's start parameters in the owner manager.
    void _KeepStartParam(const std::optional<ZantoPacket::BattleStartParam>& battle_start_param);

    /// Whose rows the loading routine sends.
    static int32_t _MyPlayerId();

private:
    void _JoinUnanswered();
    void _SetLocalHostData();
    void _PrepareMyPlayer();
    void _PrepareGamePlayers();
    void _PrepareWavePlayer();
    void _PrepareSpawnPlayer(const ZantoPacket::SpawnedContextInfo& entry);
    /// The record of another player's entry, or empty.
    Shared<cPlayerInfo> _GetPlayerInfo(const ZantoPacket::SpawnedContextInfo& entry) const;
    /// Only the room's host runs the computer's players. `serverIds` says whether the record has the ids that the
    /// server gave it.
    void _SetHostAIData(cPlayerInfo& record, bool serverIds = true) const;
    /// The player table's record of that row, or none.
    static Shared<cPlayerInfo> _TableRecord(uint64_t playerTableId);
    /// The table's record of a computer's player of the map or the waves, made ready to enter on `team`, or none.
    Shared<cPlayerInfo> _WaveRecord(uint64_t playerTableId, BATTLE_TEAM team,
                                    ZantoPacket::SpawnTypeEnum spawnType) const;
    /// The side of a team as this client sees it.
    static BATTLE_TEAM _SideOf(int32_t teamId);
    void _Queue(const ZantoPacket::SpawnedContextInfo& entry, const Shared<cPlayerInfo>& record, bool immediate,
                bool withUnitIds);

    ZANTO::zqRealTimTimer _timer;

    ENGINE_COMPONENT(NetControllerBase, Component)
};

/// The base of the player-versus-environment flows, which know their battle type themselves.
class NetController_PVE_Base : public NetControllerBase {
public:
    BattleType battleType = BattleType::NONE;

protected:
    /// The battle server ended the battle: the battle end.
    virtual bool Res_BS_PVEEnd(engine::net::HostId, const engine::net::CallContext&,
                               const ZantoPacket::BattleEndInfo& battle_end_info);

    ENGINE_COMPONENT(NetController_PVE_Base, NetControllerBase)
};
