/*
 * Runs the link to the battle server, or a loop-back on the device in client mode. Creation makes
 * the relay's handlers, then the link unless client mode is on, then subscribes to the server's
 * calls; after that each frame pumps the link and settles what arrived. Changes of the connection
 * end up in the log, in `P2PGroupHostId`, in popups or in the events that the match flows listen
 * to. `m_netClient` is empty until the client first leaves client mode, so code that can run in
 * client mode has to test for one or the other before touching it.
 */
#include "net/battle/battle_server_client.h"

#include "core/app_status_checker.h"
#include "core/ceo.h"
#include "core/debug.h"
#include "core/radio_station.h"
#include "core/settings.h"
#include "net/battle/battle_relay_link.h"
#include "ui/popup_manager.h"

using engine::net::HostId;

ENGINE_REGISTER(BattleServerClient)

namespace {

constexpr char kLogCategory[] = "[BattleServer]";
constexpr uint16_t kSandbox2Port = 19006;
constexpr uint16_t kSandbox3Port = 60035;

} // namespace

void BattleServerClient::OnCreate()
{
    // The handlers have to exist before `RegisterHandler`, which asks the relay to register their
    // packet functions.
    BattleRelayLink::Get().MakeHandlers(*this);

    if (clientMode)
        m_zqProxy.Start(nullptr);
    else
        _MakeLink();
    RegisterHandler();
}

void BattleServerClient::_MakeLink()
{
    // A finished join arrives at the same method that `Connect` calls directly in client mode, so
    // listeners need not tell the two modes apart.
    engine::net::Client& connection =
        m_netClient.emplace(Callback<>{this, &BattleServerClient::JoinServerComplete}).client;
    _ListenToConnection(connection);
    m_zqStub.Start(&connection);
    m_zqProxy.Start(&connection);
}

void BattleServerClient::UseClientMode(bool on)
{
    if (on == clientMode)
        return;
    clientMode = on;
    if (on) {
        // The link is disconnected but kept. Turning client mode off later finds it and only
        // switches the proxy back; the caller still has to `Connect` again.
        if (m_netClient)
            m_netClient->Disconnect();
        m_zqProxy.SetClientMode(true);
    } else if (m_netClient) {
        m_zqProxy.SetClientMode(false);
    } else {
        // Reached when the component was created in client mode, where `OnCreate` made no link.
        _MakeLink();
    }
}

void BattleServerClient::OnFrame()
{
    // Pumped before the settling, so that aims delivered by this pump are applied in the same
    // frame and not one later.
    if (m_netClient)
        m_netClient->Pump();
    BattleRelayLink::Get().SettleRelayedAims(*this);
    m_zqProxy.AnswerLoaded();
}

void BattleServerClient::OnDestroy()
{
    if (m_netClient)
        m_netClient->client.Dispose();
    UnRegisterHandler();
    Singleton::OnDestroy();
}

void BattleServerClient::RegisterHandler()
{
    BT2C::Stub& stub = S2CStub();
    stub.notifiesCalls = true;
    stub.StartLoading.Add(this, &BattleServerClient::_StartLoading);
    stub.ReRTTCheck.Add(this, &BattleServerClient::_RecvRTTCheck);
    stub.CancelBattle.Add(this, &BattleServerClient::CancleBattleByServer);
    BattleRelayLink::Get().RegisterPacketFunctions(*this);
}

void BattleServerClient::UnRegisterHandler()
{
    BT2C::Stub& stub = S2CStub();
    // Removal goes by owner, so the handlers that match flows added to these same receivers stay.
    stub.StartLoading.RemoveAll(this);
    stub.ReRTTCheck.RemoveAll(this);
    stub.CancelBattle.RemoveAll(this);
}

void BattleServerClient::_ListenToConnection(engine::net::Client& client)
{
    const auto onPeerJoined = [this](HostId member, HostId group) {
        P2PGroupHostId = group;
        Debug::LogFormat(kLogCategory, "Peer {0} joined group {1}", static_cast<int>(member), static_cast<int>(group));
    };
    const auto onPeerLeft = [this](HostId member, HostId group) {
        P2PGroupHostId = HostId::None;
        Debug::LogFormat(kLogCategory, "Peer {0} left group {1}", static_cast<int>(member), static_cast<int>(group));
    };
    client.onPeerJoined = {this, onPeerJoined};
    client.onPeerLeft = {this, onPeerLeft};
    client.onClockSynchronized = {this, &BattleServerClient::SyncServerTime};
    client.onServerLeft = {this, &BattleServerClient::_OnServerLeft};
    client.onError = {this, &BattleServerClient::_OnError};
    client.onServerOffline = [] { Debug::Log(kLogCategory, "The server is offline"); };
    client.onServerOnline = [] { Debug::Log(kLogCategory, "The server is online again"); };
}

void BattleServerClient::Connect(Callback<int32_t> connectionFailureCallback)
{
    RadioStation::BattleStepChange(BattleStep::BattleServer_Connecting);
    // In client mode the join is raised before this method returns, so subscribers to
    // `RcvJoinServerComplete` must be in place beforehand, and the failure callback is dropped
    // unused.
    if (!clientMode)
        m_netClient->Connect(_Address(), std::move(connectionFailureCallback));
    else
        JoinServerComplete();
}

void BattleServerClient::Disconnect()
{
    if (m_netClient)
        m_netClient->Disconnect();
}

engine::net::ConnectOptions BattleServerClient::_Address() const
{
    const Settings& settings = Settings::Current();
    // The two sandbox builds ignore the address that matchmaking stored. The others read it here,
    // at the moment of connecting, so it has to be set before `Connect`.
    switch (settings.buildType) {
    case BuildType::DEV_SANDBOX2:
        return {.host = settings.sandbox2BattleHost, .port = kSandbox2Port, .autoRecover = true};
    case BuildType::DEV_SANDBOX3:
        return {.host = settings.sandbox3BattleHost, .port = kSandbox3Port, .autoRecover = true};
    default: return {.host = m_server_ip, .port = m_server_port, .autoRecover = true};
    }
}

engine::net::ConnectionState BattleServerClient::GetConnectionState() const
{
    return clientMode ? ConnectionState::Connected : m_netClient->client.State();
}

int64_t BattleServerClient::Time() const
{
    if (clientMode)
        return static_cast<int64_t>(engine::Time::RealNow());
    // The cast drops the fraction: 12,999 ms on the server's clock is 12 s.
    return std::chrono::duration_cast<std::chrono::seconds>(m_netClient->client.ServerTime()).count();
}

int32_t BattleServerClient::Latency() const
{
    if (clientMode)
        return 0;
    const engine::net::Client& client = m_netClient->client;
    // A connection that has been given up has no round trip, however fast its last one was.
    if (client.State() != engine::net::ConnectionState::Connected)
        return 0;
    // The last round trip, until the server has kept the client waiting for longer than a ping's interval, or through
    // a recovery: from then on it is silent for ever longer. A ping in flight is no silence: read each second, its
    // wait would be a part of a frame one time and nothing the next.
    const engine::net::Milliseconds silence = client.Silence();
    const bool silent = client.IsRecovering() || silence > engine::net::Client::kPingInterval;
    // With a last ping of 80 ms, a recovery that has been silent for 2500 ms gives 2500, and one
    // silent for 50 ms still gives 80. Outside both cases the silence counts as zero and the ping
    // stands.
    return static_cast<int32_t>(std::max(client.LastPing(), silent ? silence : engine::net::Milliseconds{}).count());
}

bool BattleServerClient::IsRecovering() const
{
    return !clientMode && m_netClient && m_netClient->client.IsRecovering();
}

bool BattleServerClient::_StartLoading()
{
    // `BattleTime` counts from here: loading told at 1000 and asked about at 1012 gives 12. Both
    // readings must come from the same mode, since client mode uses the device's clock.
    battleStartTime = Time();
    return true;
}

bool BattleServerClient::_RecvRTTCheck()
{
    AppStatusChecker::Instance()->RecvRTTCheck();
    return true;
}

bool BattleServerClient::CancleBattleByServer()
{
    // Leaving first makes the hang-up that follows count as asked for in `_OnServerLeft`, so no
    // low network signal joins this dialog.
    Disconnect();
    RadioStation::MatchCanceled();
    PopupManager::InfoOK("Net_Error_CANCEL_BATTLE", {this, [this] { RcvCancelBattleClosed.Raise(); }});
    return true;
}

void BattleServerClient::_OnServerLeft(const engine::net::Error& reason, bool requested)
{
    // The group is forgotten and the error handler told before the test below, so both happen for
    // a requested leave too.
    P2PGroupHostId = HostId::None;
    _serverErrorFn(reason.comment);
    // A server may well hang up in the frame between our asking to leave and our leaving.
    if (requested || m_netClient->IsLeaving())
        return;
    // The link keeps trying until it is disconnected, so without this it would go on behind the
    // signal.
    Disconnect();
    CEO::Instance()->ShowLowNetworkSignal();
}

void BattleServerClient::_OnError(const engine::net::Error& error)
{
    _serverErrorFn(error.comment);
    Debug::Log(kLogCategory, error.comment);
    PopupManager::InfoOK_Text("sever Error.\n" + error.comment);
}

bool BattleServerClient::_IsReplaying()
{
    return Settings::Current().localTestMode;
}
