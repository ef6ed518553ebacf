#pragma once

#include "core/singleton.h"
#include "engine/net/client.h"
#include "net/protocol/chat_protocol.h"

/// A notice of donations to one request that waits for more to follow.
struct DelayedDonationUpdate {
    uint64_t messageIndex = 0;
    uint64_t toUserIndex = 0;
    uint32_t gunID = 0;
    uint32_t count = 0;
    std::string fromUserName;
    /// In game time.
    float sendTime = 0;
};

/// The connection to the chat server, which carries no text: only who is online, and notices that something has
/// changed on the web API. It logs in by itself, and reconnects when the server drops it. What is sent while it is
/// not connected is lost.
class ChatServerClient : public Singleton<ChatServerClient> {
public:
    ChatServerClient();

    /// Takes the player's account and nickname from the profile.
    void Init();
    /// Tries `maxConnectCount` times, then offers a restart.
    void Connect();
    /// `Connect`, unless the chat is connected, on its way or asked to stay offline: for a screen that waits for it
    /// after an earlier attempt has given up.
    void ConnectIfIdle();
    void Disconnect(bool reconnetable);
    bool IsConnected() const { return _netClient.State() == engine::net::ConnectionState::Connected; }

    void SendMakeGuild(uint64_t guildID, const std::string& guildName);
    /// Sends nothing while the player has no family.
    void SendEnterGuildChanel(bool isNewUser);
    void SendOutGuildChanel();
    void SendKickUser(uint64_t targetUserIndex);
    /// Makes every member fetch the family again.
    void SendGuildInfoUpdate();
    /// Makes every member fetch that chat row.
    void SendWASUpdateDone(uint64_t infoIndex);
    /// Goes out `delay` seconds after the last donation to the same request, with the counts added up.
    void SendDonatedWASUpdateDone(uint64_t infoIndex, uint64_t to, uint32_t gunID, uint32_t count,
                                  const std::string& from, float delay);
    void SendMakeFriendlyMatch(uint64_t matchIndex);
    void SendSuccInsertFriendlyMatch(uint64_t matchIndex);

    int OnlineMemberCount() const { return static_cast<int>(onlineMembers.size()); }

    /// Set from the web API's answer at the end of the login.
    std::string server_ip;
    uint16_t server_port = 0;
    float connectingDelay = 3;
    int maxConnectCount = 3;

    /// Account indexes.
    std::vector<uint64_t> onlineMembers;

    Event<> onReconnect;
    Event<> onSuccessFriendlyBattleMatch;
    Event<int> onChangeOnlineMemberCount;

private:
    /// 0 while the player has no family.
    uint64_t FamilyIndex() const;
    using HostId = engine::net::HostId;
    using Context = const engine::net::CallContext&;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    Routine _Connect(bool first);
    Routine _Disconnect(bool reconnectable);
    void _OnJoinCompleted(const engine::net::Error& error);
    void _OnServerLeft(const engine::net::Error&, bool requested);

    // The login: each answer sets off the next step.
    void JoinServerComplete() { SendCheckDupliLogin(); }
    void SendCheckDupliLogin();
    bool RecvFailToDuplicatedLogin(HostId, Context, int32_t code);
    bool IsErrorMessage(int32_t code);
    void SendEnterChanel();
    bool RecvEnterChanel(HostId, Context, uint64_t user_id, int32_t ch);
    bool RecvEnterGuildChanel();

    bool RecvMakeGuild();
    bool RecvUpdateGuildInfo();
    bool RecvUpdateGuildUserInfo(HostId, Context, const engine::net::Bytes& UserIDxArray);
    bool RecvOutGuildChanel() { return true; }
    bool RecvOutGuildChanelForAll(HostId, Context, uint64_t Guild_idx, uint64_t user_id, const std::string& user_name);
    bool RecvKickUser(HostId, Context, uint64_t Guild_idx, uint64_t user_id);
    bool RecvUserLogOut(HostId, Context, uint64_t Guild_idx, uint64_t user_id);
    bool RecvWASUpdateDone(HostId, Context, uint64_t Guild_idx, uint64_t info_idx);
    bool RecvDonatedWASUpdate(HostId, Context, uint64_t info_idx, uint64_t receive_user_idx, int32_t ngunMasterID,
                              int32_t ncount, const std::string& Send_user_name);
    bool RecvSuccInsertFriendlyMatch();
    bool RecvSystemMessage(HostId, Context, int32_t nSystemIdx, const std::string& msg);

    void _FetchRow(uint64_t chatIndex);
    void _SendDonationWASUpdateDone(const DelayedDonationUpdate& delayed);

    int32_t _chanelIndex = -1;
    uint64_t _myUserID = 0;
    std::string _myUserName;
    engine::net::Client _netClient;
    C2S::Proxy _proxy;
    S2C::Stub _stub;
    std::vector<DelayedDonationUpdate> _delayedDonationWASUpdate;
    /// At most one routine connects or disconnects at a time.
    engine::RoutineHandle _connection;
    bool _staysOffline = false;

    ENGINE_COMPONENT(ChatServerClient, Component, server_ip, server_port, connectingDelay, maxConnectCount)
};
