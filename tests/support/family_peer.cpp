/*
 * Plays a second family member by script, and gives journeys the helpers to use one. Each action
 * first asks the web API, which changes the server's state, and then sends the chat server the
 * messages by which other members learn of it. Chat row ids returned by one action are the keys
 * that later ones take, as from Challenge to TakeUp to EndBattle. The chat connection only
 * advances when pumped, which the journey does on each of the player's frames once a peer exists.
 */
#include "support/family_peer.h"

#include "net/protocol/protocol_version.h"
#include "sandbox/chat/chat_server.h"
#include "support/sandbox_peer.h"
#include "support/seasoned_player.h"
#include "support/web_asks.h"

#include <boost/json/serialize.hpp>

using namespace engine::net;

namespace {

constexpr HostId kServer = HostId::Server;
constexpr Delivery kSecure = Delivery::SecureReliable;
constexpr int32_t kAnyChannel = -1;
// Bounds the wait for the join, so that an unreachable server ends in an exception and not in an
// endless loop.
constexpr int kJoinPumps = 1000;

} // namespace

/// Notes what the chat server tells the peer.
struct FamilyPeer::Listener : S2C::Stub {
    explicit Listener(FamilyPeer& peer) : peer(peer) { notifiesCalls = true; }

    void NotifyCall(MessageId id, std::string_view, const std::string& arguments) override
    {
        // Stored in the format of HeardLine, on which the prefix search in Heard relies.
        peer.heard.push_back(sandbox_peer::HeardLine(id, arguments));
    }

    FamilyPeer& peer;
};

// Members are initialised in the order of their declaration: the account is made from `name`
// before `nickname` moves it away. `_send` is declared after `_client`, so it is attached in the
// body, once it exists.
FamilyPeer::FamilyPeer(sandbox::Sandbox& sandbox, std::string name)
    : sandbox(sandbox),
      account(sandbox_peer::NewAccount(sandbox, name)),
      nickname(std::move(name)),
      _listener(std::make_unique<Listener>(*this)),
      _client(sandbox_peer::NetworkTo(sandbox, sandbox.Find<sandbox::ChatServer>()))
{
    _client.Attach(_send);
    _client.Attach(*_listener);
    _client.onWarning = [] {};
}

// Disposes of the connection while the proxy and listener attached to it still exist; `_send`
// would otherwise be destroyed before `_client`.
FamilyPeer::~FamilyPeer()
{
    _client.Dispose();
}

// An "error" in the reply becomes an exception, so callers read their results without checking,
// and the chat messages after a refused request are not sent.
boost::json::object FamilyPeer::Ask(WASAPI api, boost::json::object body)
{
    boost::json::object reply = AskAs(sandbox, account, api, std::move(body));
    if (reply.contains("error"))
        throw std::runtime_error(nickname + " was refused " + engine::EnumName(api) + ": " +
                                 boost::json::serialize(reply.at("error")));
    return reply;
}

void FamilyPeer::Connect()
{
    _client.Connect({.host = sandbox::RealtimeService::kHost,
                     .port = sandbox.Find<sandbox::ChatServer>().Port(),
                     .version = kProtocolVersion,
                     .credential = TicketOf(sandbox, account)});
    // What is sent before the join completes is lost.
    for (int pump = 0; pump < kJoinPumps && _client.State() != ConnectionState::Connected; ++pump) {
        // Server and client both run on this thread, so each round must advance both for the
        // handshake to proceed.
        sandbox.Poll();
        _client.Pump();
    }
    if (_client.State() != ConnectionState::Connected)
        throw std::runtime_error(nickname + " could not reach the chat server");
    _send.C2SDupli_Login(kServer, kSecure, account);
    _send.C2SEnterCh(kServer, kSecure, "", "en", kAnyChannel, account, nickname);
    // Covers a family founded before connecting, as JoinPeersFamily does. The last argument is
    // false here, but true in Found and Join, where the peer has just become a member.
    if (family != 0)
        _send.C2SEnterGuild_Channel(kServer, kSecure, family, account, nickname, false);
}

void FamilyPeer::Pump()
{
    _client.Pump();
}

// Tells the family that a chat row was written, by the row's id. Replies without a "family_chat"
// object send nothing. The message carries `family`, so that must be set beforehand.
void FamilyPeer::_Announce(const boost::json::object& reply)
{
    if (const auto* row = reply.if_contains("family_chat"); row && row->is_object())
        _send.C2SWasUpdateDone(kServer, kSecure, family, row->at("family_chat_idx").to_number<uint64_t>());
}

uint64_t FamilyPeer::Found(const std::string& name)
{
    const auto reply = Ask(WASAPI::MAKE_FAMILY, {{"family_name", name},
                                                 {"family_desc", "Night drives and loud engines."},
                                                 {"family_mark_master_id", 4},
                                                 {"family_join_type", 1},
                                                 {"family_join_fame", 0}});
    // Set before the messages below, which carry it, and kept for a later Connect.
    family = reply.at("family").at("family_idx").to_number<uint64_t>();
    _send.C2SMakeGuild(kServer, kSecure, family, name, account, nickname);
    _send.C2SEnterGuild_Channel(kServer, kSecure, family, account, nickname, true);
    return family;
}

void FamilyPeer::Join(uint64_t familyIndex)
{
    const auto reply = Ask(WASAPI::JOIN_FAMILY_REQUEST, {{"family_idx", familyIndex}, {"request_msg", " "}});
    // Only reached when the request was accepted, and needed before _Announce, which sends this
    // id.
    family = familyIndex;
    // As the client does: the join's row first, then the channel.
    _Announce(reply);
    _send.C2SEnterGuild_Channel(kServer, kSecure, family, account, nickname, true);
}

// The returned row id is the one that other calls refer to. Unlike _Announce, the final lookup
// throws when the reply holds no chat row.
uint64_t FamilyPeer::Say(const std::string& text)
{
    const auto reply = Ask(WASAPI::SEND_FAMILY_CHAT,
                           {{"chat_type", 1}, {"chat_msg", text}, {"chat_gun_master_id", 0}, {"chat_match_id", 0}});
    _Announce(reply);
    return reply.at("family_chat").at("family_chat_idx").to_number<uint64_t>();
}

uint64_t FamilyPeer::AskForGun(uint32_t gun)
{
    const auto reply = Ask(WASAPI::DONATION_REQUEST, {{"gun_master_id", gun}});
    _Announce(reply);
    return reply.at("family_chat").at("family_chat_idx").to_number<uint64_t>();
}

uint64_t FamilyPeer::Challenge(const std::string& message)
{
    const auto reply = Ask(WASAPI::FAMILY_BATTLE_REQUEST, {{"request_msg", message}});
    _Announce(reply);
    const uint64_t challenge = reply.at("family_chat").at("family_chat_idx").to_number<uint64_t>();
    // Opens the match under the chat row's id; TakeUp later sends its own message with the same
    // id, which ties the two sides together.
    _send.C2SMakeFriendMatch(kServer, kSecure, challenge);
    return challenge;
}

void FamilyPeer::TakeUp(uint64_t challenge)
{
    _Announce(Ask(WASAPI::FAMILY_BATTLE_ACCEPT, {{"family_chat_idx", challenge}}));
    _send.C2SSuccInsertFriendMatch(kServer, kSecure, challenge);
}

boost::json::object FamilyPeer::EndBattle(uint64_t challenge)
{
    const auto reply = Ask(WASAPI::FAMILY_BATTLE_RESULT, {{"family_chat_idx", challenge}});
    _Announce(reply);
    return reply.at("battle_result").as_object();
}

// The web request names only the chat row, while the receiver and the gun travel just in the chat
// message. The caller must therefore pass those that belong to the row, as nothing here compares
// them.
void FamilyPeer::Donate(uint64_t chatIndex, uint64_t toAccount, uint32_t gun)
{
    Ask(WASAPI::DONATE, {{"family_chat_idx", chatIndex}});
    _send.C2SDonatedWASUpdateDone(kServer, kSecure, family, chatIndex, toAccount, static_cast<int32_t>(gun), 1,
                                  nickname);
}

void FamilyPeer::PostNotice(const std::string& subject, const std::string& text)
{
    Ask(WASAPI::ADD_FAMILY_NOTICE, {{"family_notice_subject", subject}, {"family_notice_text", text}});
    _send.C2SUpdate_GuildInfo(kServer, kSecure, family);
}

// The web request comes first, so the member is already removed at the server when the chat
// messages go out.
void FamilyPeer::Kick(uint64_t member)
{
    _Announce(Ask(WASAPI::KICK_FAMILY_MEMBER, {{"family_account_idx", member}}));
    _send.C2SKickUser(kServer, kSecure, family, member);
    _send.C2SUpdate_GuildInfo(kServer, kSecure, family);
}

void FamilyPeer::LogInAs(uint64_t someoneElse)
{
    // The connection was opened with the ticket of `account`, so only the account named in this
    // message differs. The peer's own `account` stays as it is for later requests.
    _send.C2SDupli_Login(kServer, kSecure, someoneElse);
}

bool FamilyPeer::Heard(int messageId) const
{
    // With empty arguments the line is just the part that all messages of this id start with.
    const std::string prefix = sandbox_peer::HeardLine(messageId, "");
    return std::ranges::any_of(heard, [&](const std::string& line) { return line.starts_with(prefix); });
}

// The base has launched the client but run no frame yet, so the account is prepared before the
// client can log in.
FamilyJourneyBase::FamilyJourneyBase(engine::Path content) : Journey(std::move(content))
{
    seasoned_player::Give(sandbox);
    _PumpThePeer();
}

FamilyJourneyBase::FamilyJourneyBase(Recorded recorded, engine::Path content) : Journey(recorded, std::move(content))
{
    seasoned_player::Give(sandbox);
    _PumpThePeer();
}

void FamilyJourneyBase::_PumpThePeer()
{
    // Looks at `peer` on each frame, because it is empty here and is filled later, if at all.
    player.eachFrame = [this] {
        if (peer)
            peer->Pump();
    };
}

void FamilyJourneyBase::OpenFamily()
{
    player.EnterLobby().Tap("Family").WaitFor("FamilyPopup");
}

// Founding needs only the web API, so it can precede the connection; Connect then enters the
// channel because `family` is set. The player is written straight into the member list with
// default values, without a join request or its chat row.
void FamilyJourneyBase::JoinPeersFamily(const std::string& peerName, const std::string& familyName)
{
    peer.emplace(sandbox, peerName);
    const uint64_t family = peer->Found(familyName);
    sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        sandbox::FamilyById(world, family).members.push_back({.id = me.idx});
    });
    peer->Connect();
}

uint32_t FamilyJourneyBase::GradeOf(uint64_t account)
{
    uint32_t grade = 0;
    sandbox.Transact([&](sandbox::World& world) {
        // An account without a family leaves the grade at 0.
        if (sandbox::Family* family = sandbox::FamilyOf(world, world.Load(account)))
            grade = family->Member(account)->grade;
    });
    return grade;
}

uint32_t FamilyJourneyBase::CardsOf(uint32_t gun)
{
    const sandbox::Account me = sandbox.Account();
    const sandbox::Gun* owned = sandbox::Find(me.guns, gun);
    return owned ? owned->cards : 0;
}

// Needs a peer, since the rows are picked by the peer's family id. They are copied out within the
// transaction and keep the server's order.
std::vector<sandbox::ChatRow> FamilyJourneyBase::ChatRowsOnServer()
{
    std::vector<sandbox::ChatRow> rows;
    sandbox.Transact([&](sandbox::World& world) {
        for (const sandbox::ChatRow& row : world.State<sandbox::ChatRows>().all) {
            if (row.family == peer->family)
                rows.push_back(row);
        }
    });
    return rows;
}
