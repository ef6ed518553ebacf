#pragma once

#include "net/protocol/chat_protocol.h"

#include <functional>
#include <map>

namespace engine::net {
class Server;
}

namespace sandbox {

/// What the chat server asks the rest of the servers before it acts.
struct ChatFacts {
    /// The account whose ticket the client joined with.
    std::function<std::uint64_t(engine::net::HostId)> accountOf;
    /// The account's grade in the family, or 0 when it is no member.
    std::function<std::uint32_t(std::uint64_t family, std::uint64_t account)> gradeIn;
    std::function<std::string(std::uint64_t family)> familyName;
    std::function<std::string(std::uint64_t account)> nickname;
    /// Who wrote a family's challenge row, and who took it up (0 while nobody has); both 0 when there is no such row.
    struct Challenge {
        std::uint64_t owner = 0;
        std::uint64_t opponent = 0;
    };
    std::function<Challenge(std::uint64_t row)> challenge;
};

/// The chat server's rules: who is online in which family, and who hears which notice. It keeps no chat rows;
/// those live on the web server. Who a client is comes from its ticket, and what it may do from the families'
/// state: a client's own words name neither.
class ChatRelay : public engine::Object {
public:
    static constexpr std::int32_t kChannel = 1;
    /// From this grade on a member may send others away.
    static constexpr std::uint32_t kCoLeader = 3;

    ChatRelay(engine::net::Server& server, ChatFacts facts);

    /// Sends a system message to everyone who has logged in.
    void Announce(std::int32_t systemIndex, const std::string& text);
    bool IsOnline(std::uint64_t account) const { return _HostOf(account) != HostId::None; }
    /// The accounts in a family's channel.
    std::vector<std::uint64_t> OnlineMembers(std::uint64_t family) const;

private:
    using HostId = engine::net::HostId;
    using Context = const engine::net::CallContext&;

    struct User {
        std::uint64_t account = 0;
        std::string name{};
        /// The family whose channel the user is in, or 0.
        std::uint64_t family = 0;
        /// The family whose channel the user has just left: its leaving row is still to be announced there.
        std::uint64_t left = 0;
    };

    template <class Slot, class Method>
    void _OnceLoggedIn(Slot& slot, Method method);

    bool _Login(HostId host, Context, std::uint64_t account);
    void _EnterChannel(HostId host, const std::string& platform, const std::string& country, std::int32_t channel,
                       std::uint64_t account, const std::string& name);
    void _MakeFamily(HostId host, std::uint64_t family, const std::string& familyName, std::uint64_t account,
                     const std::string& name);
    void _EnterFamily(HostId host, std::uint64_t family, std::uint64_t account, const std::string& name, bool isNew);
    void _LeaveFamily(HostId host, std::uint64_t family, std::uint64_t account, const std::string& name);
    void _Kick(HostId host, std::uint64_t family, std::uint64_t expelled);
    void _FamilyChanged(HostId host, std::uint64_t family);
    void _RowChanged(HostId host, std::uint64_t family, std::uint64_t row);
    void _Donated(HostId host, std::uint64_t family, std::uint64_t row, std::uint64_t receiver, std::int32_t gun,
                  std::int32_t count, const std::string& donor);
    void _OpenMatch(HostId host, std::uint64_t match);
    void _AcceptMatch(HostId host, std::uint64_t match);
    void _Logout(HostId host);

    HostId _HostOf(std::uint64_t account) const;
    /// Everyone in a family's channel, and `sender` even while just outside it.
    std::vector<HostId> _Channel(std::uint64_t family, HostId sender = HostId::None) const;
    void _MoveToFamily(HostId host, std::uint64_t family);
    void _SendPresence(std::uint64_t family);

    bool _IsMember(HostId host, std::uint64_t family) const;

    engine::net::Server& _server;
    ChatFacts _facts;
    C2S::Stub _stub;
    S2C::Proxy _proxy;
    std::map<HostId, User> _users;
    /// The account that waits in each friendly battle.
    std::map<std::uint64_t, std::uint64_t> _matchOwners;
};

} // namespace sandbox
