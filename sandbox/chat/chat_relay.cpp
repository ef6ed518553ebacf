#include "sandbox/chat/chat_relay.h"

#include "engine/net/server.h"

#include <utility>

namespace sandbox {

namespace {

constexpr auto kSecure = engine::net::Delivery::SecureReliable;
constexpr std::int32_t kLoginAccepted = 0;

} // namespace

template <class Slot, class Method>
void ChatRelay::_OnceLoggedIn(Slot& slot, Method method)
{
    slot.Add(this, [this, method](HostId host, Context, const auto&... arguments) {
        if (!_users.contains(host))
            return false;
        (this->*method)(host, arguments...);
        return true;
    });
}

ChatRelay::ChatRelay(engine::net::Server& server, ChatFacts facts) : _server(server), _facts(std::move(facts))
{
    server.Attach(_stub);
    server.Attach(_proxy);
    server.onClientLeft = {this, &ChatRelay::_Logout};

    _stub.C2SDupli_Login.Add(this, &ChatRelay::_Login);
    _OnceLoggedIn(_stub.C2SEnterCh, &ChatRelay::_EnterChannel);
    _OnceLoggedIn(_stub.C2SMakeGuild, &ChatRelay::_MakeFamily);
    _OnceLoggedIn(_stub.C2SEnterGuild_Channel, &ChatRelay::_EnterFamily);
    _OnceLoggedIn(_stub.C2SOut_of_Guild_Channel, &ChatRelay::_LeaveFamily);
    _OnceLoggedIn(_stub.C2SKickUser, &ChatRelay::_Kick);
    _OnceLoggedIn(_stub.C2SUpdate_GuildInfo, &ChatRelay::_FamilyChanged);
    _OnceLoggedIn(_stub.C2SWasUpdateDone, &ChatRelay::_RowChanged);
    _OnceLoggedIn(_stub.C2SDonatedWASUpdateDone, &ChatRelay::_Donated);
    _OnceLoggedIn(_stub.C2SMakeFriendMatch, &ChatRelay::_OpenMatch);
    _OnceLoggedIn(_stub.C2SSuccInsertFriendMatch, &ChatRelay::_AcceptMatch);
}

void ChatRelay::Announce(std::int32_t systemIndex, const std::string& text)
{
    for (const auto& [host, user] : _users)
        _proxy.S2CSystemMsg(host, kSecure, systemIndex, text);
}

std::vector<std::uint64_t> ChatRelay::OnlineMembers(std::uint64_t family) const
{
    std::vector<std::uint64_t> accounts;
    for (const HostId host : _Channel(family))
        accounts.push_back(_users.at(host).account);
    return accounts;
}

bool ChatRelay::_Login(HostId host, Context, std::uint64_t account)
{
    const HostId holder = _HostOf(account);
    if ((holder != HostId::None && holder != host) || account != _facts.accountOf(host)) {
        _proxy.S2CReFail(host, kSecure, static_cast<std::int32_t>(ZANTO::Chat::ChatServerError::Error_Already_Login));
        return true;
    }
    _Logout(host);
    _users[host] = {.account = account, .name = _facts.nickname(account)};
    _proxy.S2CReFail(host, kSecure, kLoginAccepted);
    return true;
}

void ChatRelay::_EnterChannel(HostId host, const std::string&, const std::string&, std::int32_t, std::uint64_t,
                              const std::string&)
{
    User& user = _users.at(host);
    user.name = _facts.nickname(user.account);
    _proxy.S2CReEnterCh(host, kSecure, user.account, kChannel);
}

void ChatRelay::_MakeFamily(HostId host, std::uint64_t family, const std::string&, std::uint64_t, const std::string&)
{
    if (!_IsMember(host, family))
        return;
    _proxy.S2CReMakeGuild(host, kSecure, kChannel, family, _users.at(host).account, true);
}

void ChatRelay::_EnterFamily(HostId host, std::uint64_t family, std::uint64_t, const std::string&, bool isNew)
{
    if (!_IsMember(host, family))
        return;
    // A newcomer changes the family's member count and fame, and no client announces that: the members already in
    // the channel are told to fetch the family again. The newcomer has it from its own join.
    if (isNew)
        _proxy.S2CUpdate_GuildInfo(_Channel(family), kSecure, family);
    _proxy.S2CReEnterGuild_Channel(host, kSecure, _users.at(host).account, family, _facts.familyName(family));
    _MoveToFamily(host, family);
}

void ChatRelay::_LeaveFamily(HostId host, std::uint64_t family, std::uint64_t, const std::string&)
{
    const std::uint64_t account = _users.at(host).account;
    const std::string name = _users.at(host).name;
    const bool inChannel = family != 0 && _users.at(host).family == family;
    if (inChannel)
        _users.at(host).left = family;
    _MoveToFamily(host, 0);
    _proxy.S2CReOut_of_Guild_Channel(host, kSecure, family, account, name);
    // Only one who was in the family's channel is told to it: anyone else would name a member it never had.
    if (!inChannel)
        return;
    _proxy.S2CReOut_of_Guild_ChannelForGuildMember(_Channel(family), kSecure, family, account, name);
    // As with a newcomer, those who stay have a family with one member less.
    _proxy.S2CUpdate_GuildInfo(_Channel(family), kSecure, family);
}

void ChatRelay::_Kick(HostId host, std::uint64_t family, std::uint64_t expelled)
{
    const HostId target = _HostOf(expelled);
    if (target == HostId::None || _users.at(host).family != family || _users.at(target).family != family ||
        _facts.gradeIn(family, _users.at(host).account) < kCoLeader)
        return;
    _proxy.S2CKickUser(target, kSecure, family, expelled);
    _MoveToFamily(target, 0);
}

void ChatRelay::_FamilyChanged(HostId host, std::uint64_t family)
{
    if (!_IsMember(host, family))
        return;
    _proxy.S2CUpdate_GuildInfo(_Channel(family, host), kSecure, family);
}

void ChatRelay::_RowChanged(HostId host, std::uint64_t family, std::uint64_t row)
{
    // One who has just left is no member any more, and announces the row that says so after leaving the channel.
    if (!_IsMember(host, family) && std::exchange(_users.at(host).left, 0) != family)
        return;
    _proxy.S2CWasUpdateDone(_Channel(family, host), kSecure, family, row);
}

void ChatRelay::_Donated(HostId host, std::uint64_t family, std::uint64_t row, std::uint64_t receiver, std::int32_t gun,
                         std::int32_t count, const std::string&)
{
    if (!_IsMember(host, family))
        return;
    _proxy.S2CDonatedWASUpdateDone(_Channel(family, host), kSecure, row, receiver, gun, count, _users.at(host).name);
}

void ChatRelay::_OpenMatch(HostId host, std::uint64_t match)
{
    // The challenge is the one who wrote its row: nobody else can stand in to be told of its taker.
    const std::uint64_t account = _users.at(host).account;
    if (_facts.challenge(match).owner == account)
        _matchOwners[match] = account;
}

void ChatRelay::_AcceptMatch(HostId host, std::uint64_t match)
{
    // Only the member whom the web server has recorded as taking the challenge up, within its family.
    const User& challenger = _users.at(host);
    if (_facts.challenge(match).opponent != challenger.account || !_IsMember(host, challenger.family))
        return;
    if (const auto owner = _matchOwners.extract(match))
        _proxy.S2CSuccInsertFriendMatch(_HostOf(owner.mapped()), kSecure, challenger.family, challenger.name, match);
}

void ChatRelay::_Logout(HostId host)
{
    const auto gone = _users.extract(host);
    if (!gone)
        return;
    const User& user = gone.mapped();
    _proxy.S2CLogout(_Channel(user.family), kSecure, user.family, user.account);
    _SendPresence(user.family);
}

/// Whether the web server counts the client's account among the family's members: it has just joined, or has
/// been in it all along.
bool ChatRelay::_IsMember(HostId host, std::uint64_t family) const
{
    return family != 0 && _facts.gradeIn(family, _users.at(host).account) > 0;
}

engine::net::HostId ChatRelay::_HostOf(std::uint64_t account) const
{
    // Asking the server leaves out a connection that has ended in this very pump.
    for (const HostId host : _server.Clients()) {
        if (const auto user = _users.find(host); user != _users.end() && user->second.account == account)
            return host;
    }
    return HostId::None;
}

std::vector<engine::net::HostId> ChatRelay::_Channel(std::uint64_t family, HostId sender) const
{
    std::vector<HostId> hosts;
    for (const auto& [host, user] : _users) {
        if (host == sender || (family != 0 && user.family == family))
            hosts.push_back(host);
    }
    return hosts;
}

void ChatRelay::_MoveToFamily(HostId host, std::uint64_t family)
{
    const std::uint64_t before = std::exchange(_users.at(host).family, family);
    if (before != family)
        _SendPresence(before);
    _SendPresence(family);
}

void ChatRelay::_SendPresence(std::uint64_t family)
{
    engine::net::Message accounts;
    for (const std::uint64_t account : OnlineMembers(family))
        accounts.Write(account);
    _proxy.S2C_Update_GuildUserIDxInfo(_Channel(family), kSecure, {accounts.Data().begin(), accounts.Data().end()});
}

} // namespace sandbox
