#pragma once

#include "core/singleton.h"
#include "net/battle/server_link.h"
#include "net/battle/zq_proxy_server.h"
#include "net/web/was_client_packet_manager.h"

class BattlePlayerRcvPacketHandler;
class BattlePlayerSendPacketHandler;

/// The connection to the battle server, with the server's clock and the room's peer group. A match flow sets the
/// address, connects, and adds its handlers to the receivers. A lost connection and a cancelled battle become popups.
class BattleServerClient : public Singleton<BattleServerClient> {
public:
    using ConnectionState = engine::net::ConnectionState;

    /// Keeps trying until `Disconnect`, and raises `RcvJoinServerComplete` once connected, if need be at once.
    /// The callback gets the error number of each attempt that fails.
    void Connect(Callback<int32_t> connectionFailureCallback = {});
    void Disconnect();
    void CancelConnect() { Disconnect(); }

    /// Always connected in client mode.
    ConnectionState GetConnectionState() const;
    bool CheckSocketState(ConnectionState state) const { return GetConnectionState() == state; }
    bool IsConnected() const { return CheckSocketState(ConnectionState::Connected); }
    bool IsDisconnecting() const { return CheckSocketState(ConnectionState::Disconnecting); }
    bool IsDisconnected() const { return CheckSocketState(ConnectionState::Disconnected); }

    zqProxyServer& Proxy() { return m_zqProxy; }
    BT2C::Stub& S2CStub() { return m_zqStub.m_BT2CStub; }
    C2C::Stub& C2CStub() { return m_zqStub.m_C2CStub; }

    /// The battle server's clock, in seconds.
    int64_t Time() const;
    /// Seconds since the server told this battle to start loading.
    int64_t BattleTime() const { return Time() - battleStartTime; }
    /// The last round trip in milliseconds; once the server has kept the client waiting for longer than a ping's
    /// interval, or through a recovery, how long it has been silent when that is longer, since that is how long a round
    /// trip takes now. 0 until it has been measured, and once the connection has gone.
    int32_t Latency() const;
    /// The server has gone quiet and the connection is being recovered.
    bool IsRecovering() const;

    /// The callback gets the comment of every error and every leave.
    void SetErrorHandler(Callback<const std::string&> errorFn) { _serverErrorFn = std::move(errorFn); }
    void JoinServerComplete() { RcvJoinServerComplete.Raise(); }

    /// In the web client's local test mode, the recorded message of this type if there is one; otherwise `origin`.
    template <class Record>
    Record LoadPaket(Record origin) const
    {
        return _IsReplaying() ? WASClientPacketManager::LoadBSPacket<Record>().value_or(origin) : origin;
    }

    /// Records a message, in that mode only.
    template <class Record>
    void SavePaket(const Record& data) const
    {
        if (_IsReplaying())
            WASClientPacketManager::SaveBSPacket(data);
    }

    // What the matchmaking server answered.
    std::string m_server_ip;
    uint16_t m_server_port = 0;
    BattleType m_BattleType = BattleType::NONE;
    ZantoPacket::BattleStartInfo battleStartInfo;

    int64_t battleStartTime = 0;
    engine::net::HostId P2PGroupHostId = engine::net::HostId::None;
    OptionalRef<BattlePlayerRcvPacketHandler> rcvPacketHandler;
    OptionalRef<BattlePlayerSendPacketHandler> sendPacketHandler;

    Event<> RcvJoinServerComplete;
    Event<> RcvSynchronizeServerTimeDelegate;
    /// The dialog that says that the server called the battle off has been closed.
    Event<> RcvCancelBattleClosed;

    /// Runs battles without a server: nothing is sent, and the send facade answers on the device. Set in the
    /// configuration; the developer's local battle switches it for its own length (`UseClientMode`).
    bool clientMode = false;

    /// Switches between the battle server and the loop-back. Turning it on leaves a server that stands.
    void UseClientMode(bool on);

private:
    void SyncServerTime() { RcvSynchronizeServerTimeDelegate.Raise(); }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void RegisterHandler();
    void UnRegisterHandler();
    void _ListenToConnection(engine::net::Client& client);
    /// Makes the connection and attaches the facades to it.
    void _MakeLink();
    engine::net::ConnectOptions _Address() const;

    bool _StartLoading();
    bool _RecvRTTCheck();
    bool CancleBattleByServer();
    void _OnServerLeft(const engine::net::Error& reason, bool requested);
    void _OnError(const engine::net::Error& error);

    static bool _IsReplaying();

    /// Absent until the client first leaves client mode.
    std::optional<ServerLink> m_netClient;
    zqStubServer m_zqStub;
    zqProxyServer m_zqProxy{m_zqStub};
    Callback<const std::string&> _serverErrorFn;

    ENGINE_COMPONENT(BattleServerClient, Component, clientMode)
};
