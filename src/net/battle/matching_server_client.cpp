/*
 * Sends the player's requests to the matchmaking server and routes its answers on. OnCreate ties
 * the proxy for outgoing calls and the stub for incoming ones to the same client, and the stub's
 * handlers pass each answer to MatchingServerReceiver. Requests go out as secure, reliable calls,
 * and their results come back later through those handlers, not as return values.
 */
#include "net/battle/matching_server_client.h"

#include "core/battle_link.h"
#include "core/radio_station.h"
#include "net/battle/matching_server_receiver.h"
#include "net/protocol/battle_enums.h"
#include "net/web/local_user_data.h"

ENGINE_REGISTER(MatchingServerClient)

namespace {

constexpr auto kServer = engine::net::HostId::Server;
constexpr auto kSecure = engine::net::Delivery::SecureReliable;
constexpr auto kFriendly = static_cast<int32_t>(BattleType::PVP_FriendlyBattle);

uint64_t Account()
{
    return LocalUserData::Instance()->account_idx;
}

// A player without a league counts as having no fame.
int32_t Fame()
{
    const auto& league = LocalUserData::Instance()->league;
    return league ? static_cast<int32_t>(league->user_fame) : 0;
}

BattleType OpenBattleType()
{
    return BattleLink::Get().battleType();
}

} // namespace

void MatchingServerClient::OnCreate()
{
    _link.client.Attach(_C2MMProxy);
    _link.client.Attach(_MM2CStub);
    // The lambda looks up onDisconnectCallback when the server leaves, so a callback set after
    // OnCreate still takes effect.
    _link.client.onServerLeft = {this, [this] { onDisconnectCallback(); }};

    _MM2CStub.Res_EnterMatchServer.Add(&MatchingServerReceiver::EnterMatchServer);
    _MM2CStub.MatchReply.Add(&MatchingServerReceiver::MatchReply);
    _MM2CStub.Res_CancelMatchRequest.Add(&MatchingServerReceiver::CancelMatchReply);
    _MM2CStub.Res_MatchRequest.Add(&MatchingServerReceiver::MatchRequestRegister);
    MatchingServerReceiver::RcvCancelMatchReply.Add(this, &MatchingServerClient::Res_Match);
}

void MatchingServerClient::OnDestroy()
{
    _link.client.Dispose();
    Singleton::OnDestroy();
}

// The address is read at this call, so m_server_ip and m_server_port must be set before it.
void MatchingServerClient::Connect(Callback<int32_t> connectFailureCallback)
{
    RadioStation::BattleStepChange(BattleStep::MatchServer_Connecting);
    _link.Connect({.host = m_server_ip, .port = m_server_port}, std::move(connectFailureCallback));
}

void MatchingServerClient::Disconnect()
{
    RadioStation::BattleStepChange(BattleStep::MatchServer_Disconnect);
    _link.Disconnect();
}

// Only announces the join. Req_Attach is left to whoever listens.
void MatchingServerClient::_OnJoined()
{
    MatchingServerReceiver::JoinServerComplete();
}

void MatchingServerClient::Req_Attach()
{
    RadioStation::BattleStepChange(BattleStep::MatchServer_Connected_Enter);
    const LocalUserData& player = *LocalUserData::Instance();
    // One number serves for both streaks, the winning one first: 3 wins send 3, while 0 wins and 2
    // losses send 2.
    const uint32_t streak = player.user_win_streak != 0 ? player.user_win_streak : player.user_lose_streak;
    _C2MMProxy.EnterMatchServer(kServer, kSecure, Account(), Fame(), static_cast<int32_t>(streak));
}

void MatchingServerClient::Req_Match()
{
    RadioStation::BattleStepChange(BattleStep::MatchServer_MatchRequest);
    Req_Match(static_cast<int32_t>(OpenBattleType()));
}

// Unlike the overload without a parameter, this one does not announce a battle step.
void MatchingServerClient::Req_Match(int32_t battleType)
{
    _C2MMProxy.MatchRequest(kServer, kSecure, Account(), Fame(), battleType);
}

// Sends the friendly type whatever battle is open. Here and in Req_AcceptFriendMatch, the match ID
// goes before the account; both are uint64_t, so the compiler would not notice a swap.
void MatchingServerClient::Req_FriendMatch(uint64_t matchID)
{
    _C2MMProxy.FriendlMatchRequest(kServer, kSecure, matchID, Account(), Fame(), kFriendly);
}

void MatchingServerClient::Req_AcceptFriendMatch(uint64_t matchID)
{
    _C2MMProxy.FriendMatchOk(kServer, kSecure, matchID, Account(), Fame(), kFriendly);
}

// The answer arrives through RcvCancelMatchReply, where Res_Match also listens.
void MatchingServerClient::Req_CancelMatchRequest()
{
    _C2MMProxy.CancelMatchRequest(kServer, kSecure, Account());
}
