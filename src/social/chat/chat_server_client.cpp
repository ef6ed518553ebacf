/*
 * Keeps the connection to the chat server and passes notices between it and the rest of the
 * client. Logging in is a chain in which each reply triggers the next request: the duplicate login
 * check, entering a channel, entering the family's channel, then loading the recent rows. Notices
 * about rows carry only an index, and the row itself is then fetched through ChatManager. One
 * routine at a time connects or disconnects, and OnFrame drives both the network and the queue of
 * delayed donation notices.
 */
#include "social/chat/chat_server_client.h"

#include "core/ceo.h"
#include "lobby/shell/system_alarm_manager.h"
#include "net/battle/game_network.h"
#include "net/protocol/protocol_version.h"
#include "net/web/local_user_data.h"
#include "net/web/reply_keys.h"
#include "net/web/was_client.h"
#include "platform/accounts/base_platform.h"
#include "platform/native_manager.h"
#include "platform/platform_manager.h"
#include "social/chat/chat_manager.h"

#include <algorithm>

using engine::net::ConnectionState;
using ZANTO::Chat::ChatManager;

ENGINE_REGISTER(ChatServerClient)

namespace {
// The constant exists for its initialiser, which registers the two reply keys, so that a web reply
// carrying them fills in the address that _Connect uses.
[[maybe_unused]] const bool kKeys = AddReplyKeys({
    {"f_ip", ReplyKeys::Store<ChatServerClient, &ChatServerClient::server_ip>},
    {"f_port", ReplyKeys::Store<ChatServerClient, &ChatServerClient::server_port>},
});
} // namespace

namespace {

constexpr auto kServer = engine::net::HostId::Server;
constexpr auto kSecure = engine::net::Delivery::SecureReliable;

} // namespace

ChatServerClient::ChatServerClient() : _netClient(GameNetwork::Current()) {}

void ChatServerClient::OnCreate()
{
    _netClient.Attach(_proxy);
    _netClient.Attach(_stub);
    _netClient.onJoinCompleted = {this, &ChatServerClient::_OnJoinCompleted};
    _netClient.onServerLeft = {this, &ChatServerClient::_OnServerLeft};

    _stub.S2CReFail.Add(this, &ChatServerClient::RecvFailToDuplicatedLogin);
    _stub.S2CReEnterCh.Add(this, &ChatServerClient::RecvEnterChanel);
    _stub.S2CReEnterGuild_Channel.Add(this, &ChatServerClient::RecvEnterGuildChanel);
    _stub.S2CReMakeGuild.Add(this, &ChatServerClient::RecvMakeGuild);
    _stub.S2CUpdate_GuildInfo.Add(this, &ChatServerClient::RecvUpdateGuildInfo);
    _stub.S2C_Update_GuildUserIDxInfo.Add(this, &ChatServerClient::RecvUpdateGuildUserInfo);
    _stub.S2CReOut_of_Guild_Channel.Add(this, &ChatServerClient::RecvOutGuildChanel);
    _stub.S2CReOut_of_Guild_ChannelForGuildMember.Add(this, &ChatServerClient::RecvOutGuildChanelForAll);
    _stub.S2CKickUser.Add(this, &ChatServerClient::RecvKickUser);
    _stub.S2CLogout.Add(this, &ChatServerClient::RecvUserLogOut);
    _stub.S2CWasUpdateDone.Add(this, &ChatServerClient::RecvWASUpdateDone);
    _stub.S2CDonatedWASUpdateDone.Add(this, &ChatServerClient::RecvDonatedWASUpdate);
    _stub.S2CSuccInsertFriendMatch.Add(this, &ChatServerClient::RecvSuccInsertFriendlyMatch);
    _stub.S2CSystemMsg.Add(this, &ChatServerClient::RecvSystemMessage);
}

// Due notices are sent first and removed afterwards in one pass, so the queue does not change
// while it is being walked.
void ChatServerClient::OnFrame()
{
    _netClient.Pump();

    const auto isDue = [](const DelayedDonationUpdate& notice) { return notice.sendTime <= engine::Time::Now(); };
    for (const DelayedDonationUpdate& notice : _delayedDonationWASUpdate) {
        if (isDue(notice))
            _SendDonationWASUpdateDone(notice);
    }
    std::erase_if(_delayedDonationWASUpdate, isDue);
}

void ChatServerClient::OnDestroy()
{
    _netClient.Dispose();
    Singleton::OnDestroy();
}

// Copies the player's identity out of the profile. The requests below send these copies, so the
// profile has to be filled in before this runs.
void ChatServerClient::Init()
{
    _myUserID = LocalUserData::Instance()->account_idx;
    _myUserName = LocalUserData::Instance()->user_nickname();
}

// Zero stands for having no family, and callers test for it before they send or fetch.
uint64_t ChatServerClient::FamilyIndex() const
{
    const auto& family = LocalUserData::Instance()->family;
    return family ? family->family_idx : 0;
}

// The connection.

void ChatServerClient::Connect()
{
    // An explicit connect lifts the ban that Disconnect(false) put on reconnecting.
    _staysOffline = false;
    _connection.Stop();
    _connection = StartRoutine(_Connect(true));
}

// A running routine counts as busy even while it only waits between two attempts, so this does not
// restart its count of attempts.
void ChatServerClient::ConnectIfIdle()
{
    if (!IsConnected() && !_connection.IsRunning() && !_staysOffline)
        Connect();
}

void ChatServerClient::Disconnect(bool reconnetable)
{
    // Set before the connection closes, so that _OnServerLeft does not start a reconnect when the
    // player is meant to stay offline.
    _staysOffline = !reconnetable;
    _connection.Stop();
    _connection = StartRoutine(_Disconnect(reconnetable));
}

// Makes up to maxConnectCount attempts. If that were 3, attempts 1 and 2 would each be followed by
// the delay, attempt 3 only by the wait for its outcome, and the fourth pass would report the
// failure and end without raising onReconnect. When already connected, the loop is skipped.
Routine ChatServerClient::_Connect(bool first)
{
    const auto isSettled = [this] { return IsConnected() || _netClient.State() == ConnectionState::Disconnected; };
    if (!first)
        co_await engine::Seconds(connectingDelay);
    // A connection that is still being set up or closed is neither connected nor disconnected.
    // Waiting for one of the two keeps Connect from being called in between.
    co_await engine::Until(isSettled);

    for (int attempt = 1; !IsConnected(); ++attempt) {
        if (attempt > maxConnectCount) {
            CEO::Instance()->ShowFaiedToConnectToChatServer();
            co_return;
        }
        // The address and the ticket are read again for each attempt, so a retry uses the current
        // values.
        _netClient.Connect({.host = server_ip,
                            .port = server_port,
                            .version = kProtocolVersion,
                            .credential = WASClient::Instance()->Ticket()});
        if (attempt < maxConnectCount)
            co_await engine::Seconds(connectingDelay);
        co_await engine::Until(isSettled);
    }
    if (!first)
        onReconnect.Raise();
}

// While connected, closing is put off by one frame. The reconnect then runs inside this same
// routine, so stopping _connection stops both.
Routine ChatServerClient::_Disconnect(bool reconnectable)
{
    if (IsConnected())
        co_await engine::NextFrame();
    _netClient.Disconnect();
    if (reconnectable)
        co_await _Connect(false);
}

// A failed join needs nothing here, because the loop in _Connect watches the connection state and
// tries again.
void ChatServerClient::_OnJoinCompleted(const engine::net::Error& error)
{
    if (!error)
        JoinServerComplete();
}

void ChatServerClient::_OnServerLeft(const engine::net::Error&, bool requested)
{
    // A drop that the client did not ask for goes through the same path as a deliberate reconnect,
    // including the delay before the first attempt and onReconnect at the end.
    if (!requested && !_staysOffline)
        Disconnect(true);
}

// The login.

void ChatServerClient::SendCheckDupliLogin()
{
    _proxy.C2SDupli_Login(kServer, kSecure, _myUserID);
}

// This is the answer to SendCheckDupliLogin for success as well as failure: any code but
// Error_Already_Login lets the login go on.
bool ChatServerClient::RecvFailToDuplicatedLogin(HostId, Context, int32_t code)
{
    if (!IsErrorMessage(code))
        SendEnterChanel();
    return true;
}

// Also shows the notice to the player when it returns true, so it is more than a test.
bool ChatServerClient::IsErrorMessage(int32_t code)
{
    if (ZANTO::Chat::ChatServerError{code} != ZANTO::Chat::ChatServerError::Error_Already_Login)
        return false;
    CEO::Instance()->ShowAlreadyLogin();
    return true;
}

void ChatServerClient::SendEnterChanel()
{
    const auto platform = PlatformManager::Instance()->GetNowPlatform();
    _proxy.C2SEnterCh(kServer, kSecure, platform ? EnumName(platform->PlatformType()) : "",
                      NativeManager::Instance()->GetLanguageCode(), _chanelIndex, _myUserID, _myUserName);
}

bool ChatServerClient::RecvEnterChanel(HostId, Context, uint64_t, int32_t ch)
{
    // The channel that the server assigned is kept, and SendEnterChanel names it the next time the
    // player enters.
    _chanelIndex = ch;
    SendEnterGuildChanel(false);
    return true;
}

// Without a family the login chain ends here, and no rows are requested.
void ChatServerClient::SendEnterGuildChanel(bool isNewUser)
{
    if (FamilyIndex() != 0)
        _proxy.C2SEnterGuild_Channel(kServer, kSecure, FamilyIndex(), _myUserID, _myUserName, isNewUser);
}

bool ChatServerClient::RecvEnterGuildChanel()
{
    ChatManager::Instance()->RequestPrevChatList();
    return true;
}

// What the player has done.

void ChatServerClient::SendMakeGuild(uint64_t guildID, const std::string& guildName)
{
    _proxy.C2SMakeGuild(kServer, kSecure, guildID, guildName, _myUserID, _myUserName);
}

// The family index is read from the profile at this moment, so call this while the profile still
// holds the family being left.
void ChatServerClient::SendOutGuildChanel()
{
    _proxy.C2SOut_of_Guild_Channel(kServer, kSecure, FamilyIndex(), _myUserID, _myUserName);
}

void ChatServerClient::SendKickUser(uint64_t targetUserIndex)
{
    _proxy.C2SKickUser(kServer, kSecure, FamilyIndex(), targetUserIndex);
}

void ChatServerClient::SendGuildInfoUpdate()
{
    _proxy.C2SUpdate_GuildInfo(kServer, kSecure, FamilyIndex());
}

void ChatServerClient::SendWASUpdateDone(uint64_t infoIndex)
{
    _proxy.C2SWasUpdateDone(kServer, kSecure, FamilyIndex(), infoIndex);
}

void ChatServerClient::SendMakeFriendlyMatch(uint64_t matchIndex)
{
    _proxy.C2SMakeFriendMatch(kServer, kSecure, matchIndex);
}

void ChatServerClient::SendSuccInsertFriendlyMatch(uint64_t matchIndex)
{
    _proxy.C2SSuccInsertFriendMatch(kServer, kSecure, matchIndex);
}

// Donations to the same row are gathered into one notice, and each new one restarts the wait. With
// a delay of 3 seconds, 1 copy at second 10 and 2 more at second 12 go out as a single notice of 3
// at second 15. The receiver, gun and sender name come from the first call.
void ChatServerClient::SendDonatedWASUpdateDone(uint64_t infoIndex, uint64_t to, uint32_t gunID, uint32_t count,
                                                const std::string& from, float delay)
{
    auto& queue = _delayedDonationWASUpdate;
    auto notice = std::ranges::find(queue, infoIndex, &DelayedDonationUpdate::messageIndex);
    if (notice == queue.end())
        notice =
            queue.insert(notice, {.messageIndex = infoIndex, .toUserIndex = to, .gunID = gunID, .fromUserName = from});
    notice->count += count;
    notice->sendTime = engine::Time::Now() + delay;
}

void ChatServerClient::_SendDonationWASUpdateDone(const DelayedDonationUpdate& delayed)
{
    _proxy.C2SDonatedWASUpdateDone(kServer, kSecure, FamilyIndex(), delayed.messageIndex, delayed.toUserIndex,
                                   static_cast<int32_t>(delayed.gunID), static_cast<int32_t>(delayed.count),
                                   delayed.fromUserName);
}

// What the family has done.

bool ChatServerClient::RecvMakeGuild()
{
    SendEnterGuildChanel(false);
    return true;
}

bool ChatServerClient::RecvUpdateGuildInfo()
{
    if (FamilyIndex() != 0)
        ChatManager::Instance()->GetFamilyInfo(FamilyIndex());
    return true;
}

// The server sends the whole list each time, as account indices packed one after another, and
// reading stops when no further one can be read. ChatManager hides the challenges of absent
// members before the listeners hear the new count.
bool ChatServerClient::RecvUpdateGuildUserInfo(HostId, Context, const engine::net::Bytes& UserIDxArray)
{
    onlineMembers.clear();
    engine::net::Message list(UserIDxArray);
    for (uint64_t account = 0; list.Read(account);)
        onlineMembers.push_back(account);
    ChatManager::Instance()->OnUpdateChanelUser(onlineMembers);
    onChangeOnlineMemberCount.Raise(OnlineMemberCount());
    return true;
}

bool ChatServerClient::RecvOutGuildChanelForAll(HostId, Context, uint64_t, uint64_t user_id, const std::string&)
{
    ChatManager::Instance()->InvisibleRequestDonationList(user_id);
    return true;
}

bool ChatServerClient::RecvKickUser(HostId, Context, uint64_t Guild_idx, uint64_t user_id)
{
    // Zero is ruled out separately, because a player without a family has index 0 too and the
    // comparison alone would let it match.
    if (Guild_idx == 0 || Guild_idx != FamilyIndex() || user_id != _myUserID)
        return true;
    // Any member can send this notice: only the web API's list of members says whether it is true.
    const auto confirm = [this, Guild_idx](const ChatManager::Family&, const ChatManager::Members& members) {
        const bool stillIn = std::ranges::any_of(
            members, [this](const auto& member) { return member && member->account_idx == _myUserID; });
        if (!stillIn)
            ChatManager::Instance()->LeaveFromFamily(Guild_idx, true);
    };
    // The answer comes later, so the callback keeps the index from the notice instead of reading
    // the profile again.
    ChatManager::Instance()->GetFamilyInfo(Guild_idx, {this, confirm});
    return true;
}

bool ChatServerClient::RecvUserLogOut(HostId, Context, uint64_t, uint64_t user_id)
{
    ChatManager::Instance()->LogOutUser(user_id);
    return true;
}

bool ChatServerClient::RecvWASUpdateDone(HostId, Context, uint64_t, uint64_t info_idx)
{
    _FetchRow(info_idx);
    return true;
}

// The row is refreshed for whoever gets the notice, but only the receiver of the guns is shown the
// alarm.
bool ChatServerClient::RecvDonatedWASUpdate(HostId, Context, uint64_t info_idx, uint64_t receive_user_idx,
                                            int32_t ngunMasterID, int32_t ncount, const std::string& Send_user_name)
{
    _FetchRow(info_idx);
    if (receive_user_idx == _myUserID)
        SystemAlarmManager::Instance()->AddDonationAlarm(static_cast<uint32_t>(ngunMasterID),
                                                         static_cast<uint32_t>(ncount), Send_user_name);
    return true;
}

// Rows belong to a family, so a notice that arrives when the player has none is dropped.
void ChatServerClient::_FetchRow(uint64_t chatIndex)
{
    if (FamilyIndex() != 0)
        ChatManager::Instance()->ReqestChatMessage(chatIndex);
}

bool ChatServerClient::RecvSuccInsertFriendlyMatch()
{
    onSuccessFriendlyBattleMatch.Raise();
    return true;
}

bool ChatServerClient::RecvSystemMessage(HostId, Context, int32_t nSystemIdx, const std::string& msg)
{
    // Only message 0 brings its own text; the others have one in the alarm table.
    SystemAlarmManager::Instance()->AddSystemServerAlarm(static_cast<uint32_t>(nSystemIdx), nSystemIdx == 0 ? msg : "");
    return true;
}
