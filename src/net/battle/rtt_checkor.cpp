/*
 * Measures the round trip to a battle server in steps driven by events. A valid address and an
 * elapsed waiting period lead to a connection, the join sends the probe, and the echo ends the
 * connection and reports the time to the web API. A timer started with the connection gives up if
 * no echo comes.
 */
#include "net/battle/rtt_checkor.h"

#include "core/debug.h"
#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/text.h"
#include "engine/net/reachability.h"
#include "net/battle/battle_server_client.h"
#include "net/web/requests/server_requests.h"

ENGINE_REGISTER(RTTCheckor, DisconnectBattleServer)

void RTTCheckor::CheckRTT(const std::string& serverAddress)
{
    if (!enableRTT)
        return;
    if (serverAddress.empty()) {
        Debug::LogError("Empty battle server address for RTT Check");
        return;
    }
    const std::vector<std::string> parts = engine::Split(serverAddress, ':');
    const std::optional<uint16_t> port = parts.size() >= 2 ? engine::ParseNumber<uint16_t>(parts[1]) : std::nullopt;
    if (!port)
        Debug::LogWarning("The address for the RTT check is not host:port: " + serverAddress);
    else if (_IsDue())
        _SendRTT(parts[0], *port);
}

bool RTTCheckor::_IsDue() const
{
    const std::optional<DateTime> last =
        DateTime::Parse(ZantoPlayerPrefs::GetString(ZantoPlayerPrefs::PreRTTCheckTime));
    // A missing or unreadable saved time counts as due. With a period of 12, a report 11.5 hours
    // old still blocks the check.
    return !last || (Util::GetServerTime() - *last).TotalHours() >= checkHourPeriod;
}

void RTTCheckor::_SendRTT(const std::string& host, uint16_t port)
{
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    client->m_server_ip = host;
    client->m_server_port = port;
    // Drops every listener of this event, not just this object's own.
    client->RcvJoinServerComplete.Clear();
    client->RcvJoinServerComplete.Add(this, &RTTCheckor::_OnJoined);
    client->Connect();
    // Otherwise the timer of an earlier attempt could cut this one short.
    CancelCall(&RTTCheckor::DisconnectBattleServer);
    CallAfter(rttTimeOutSecond, &RTTCheckor::DisconnectBattleServer);
}

void RTTCheckor::_OnJoined()
{
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    client->RcvJoinServerComplete.RemoveAll(this);
    client->Proxy().SendRTTCheck(engine::net::HostId::Server, engine::net::Delivery::SecureReliable);
    _sendRttCheckTime = Util::GetServerTime();
}

void RTTCheckor::RecvRTT()
{
    // An echo that comes after the time-out finds no start time and is ignored.
    if (!_sendRttCheckTime)
        return;
    // Taken before the disconnect below clears the start time. A clock set back would give a
    // negative span, which the unsigned cast would turn into a huge one.
    const TimeSpan elapsed = std::max(Util::GetServerTime() - *_sendRttCheckTime, TimeSpan{});
    CancelCall(&RTTCheckor::DisconnectBattleServer);
    DisconnectBattleServer();

    // The time is saved only on success, so a failed report leaves the next check due.
    WAS_SEND_RTT::Create({.rtt = static_cast<uint32_t>(elapsed.ticks / TimeSpan::kTicksPerMillisecond),
                          .network_type = static_cast<uint32_t>(*engine::internetReachability)})
        .OnSuccess(
            [] { ZantoPlayerPrefs::SetString(ZantoPlayerPrefs::PreRTTCheckTime, Util::GetServerTime().ToString()); })
        .Send();
}

void RTTCheckor::DisconnectBattleServer()
{
    _sendRttCheckTime.reset();
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    client->RcvJoinServerComplete.RemoveAll(this);
    client->Disconnect();
}
