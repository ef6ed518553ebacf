#pragma once

#include "core/singleton.h"
#include "net/battle/server_link.h"
#include "net/protocol/match_protocol.h"

/// The connection to the matchmaking server. It connects, asks and forwards the answers to
/// `MatchingServerReceiver`; the order of the steps and their time-outs belong to the match flows.
class MatchingServerClient : public Singleton<MatchingServerClient> {
public:
    /// Keeps trying until `Disconnect`. The callback gets the error number of each attempt that fails.
    void Connect(Callback<int32_t> connectFailureCallback = {});
    void Disconnect();

    void Req_Attach();
    /// Asks for a match of the kind of battle that is open.
    void Req_Match();
    void Req_Match(int32_t battleType);
    /// `matchID` is the chat index of the challenge.
    void Req_FriendMatch(uint64_t matchID);
    void Req_AcceptFriendMatch(uint64_t matchID);
    void Req_CancelMatchRequest();

    /// Where the matchmaker's answers arrive; a test may deliver its own there.
    MM2CL::Stub& MM2CStub() { return _MM2CStub; }

    engine::net::ConnectionState GetConnectionState() const { return _link.client.State(); }
    bool CheckSocketState(engine::net::ConnectionState state) const { return GetConnectionState() == state; }
    bool IsConnected() const { return CheckSocketState(engine::net::ConnectionState::Connected); }

    /// Makes the start of a PvP battle ask for an AI opponent.
    bool ai_battle = false;
    Callback<> onDisconnectCallback;
    /// Set from the web API's answer to a match request.
    std::string m_server_ip;
    uint16_t m_server_port = 0;

private:
    void OnCreate() override;
    void OnFrame() override { _link.Pump(); }
    void OnDestroy() override;

    /// Counts a cancellation as handled even when the flow that asked for it is gone.
    bool Res_Match() { return true; }
    void _OnJoined();

    ServerLink _link{{this, &MatchingServerClient::_OnJoined}};
    CL2MM::Proxy _C2MMProxy;
    MM2CL::Stub _MM2CStub;

    ENGINE_COMPONENT(MatchingServerClient, Component, ai_battle)
};
