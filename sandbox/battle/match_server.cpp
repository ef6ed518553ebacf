/*
 * Turns a client's search into a battle room and tells the client where that battle is fought. A
 * connection must enter first, which ties its host to an account in `_attached`; requests and
 * cancels that name another account are dropped unanswered. Searches for a partner wait in
 * `_queue` until their match arrives, while solo battles get a room at once. Rooms are made inside
 * a `Transact`, and `_Reply` sends the outcome after it. `_MayRead` meters entries and requests
 * before any of this, and `_Left` clears what a host leaves behind.
 */
#include "sandbox/battle/match_server.h"

#include "net/protocol/battle_enums.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/family_chat.h"
#include "sandbox/handler.h"
#include "sandbox/sandbox.h"

#include <algorithm>

namespace sandbox {

SANDBOX_SERVICE(MatchServer)

namespace {

constexpr auto kSecure = engine::net::Delivery::SecureReliable;
constexpr int32_t kPvP = static_cast<int32_t>(BattleType::PVP_User);
constexpr int32_t kAI = static_cast<int32_t>(BattleType::PVP_AI);
constexpr int32_t kFriendly = static_cast<int32_t>(BattleType::PVP_FriendlyBattle);
constexpr int32_t kCoOp = static_cast<int32_t>(BattleType::PVP_CoOp);
// The two answers that `withheld` can silence. Only the message is held back: the host is attached
// and its search goes on all the same.
constexpr int32_t kAttach = MM2CL::Common::Res_EnterMatchServer;
constexpr int32_t kRegister = MM2CL::Common::Res_MatchRequest;
// The one refusal code here, sent for a battle type that is not offered, a challenge that does not
// check out and a call past its allowance alike.
constexpr int32_t kRefused = static_cast<int32_t>(ZantoPacket::MatchErrorCode::FriendMatch_No_Room);

bool IsSolo(int32_t type)
{
    return type == static_cast<int32_t>(BattleType::PVE_TableBattle) ||
           type == static_cast<int32_t>(BattleType::PVE_Story) || type == static_cast<int32_t>(BattleType::PVE_Sponsor);
}

} // namespace

MatchServer::MatchServer(Sandbox& sandbox) : RealtimeService(sandbox), _sandbox(sandbox)
{
    server.Attach(_send);
    server.Attach(_hear);
    server.onClientLeft = {this, &MatchServer::_Left};
    _hear.mayRead.Add(this, &MatchServer::_MayRead);
    _hear.EnterMatchServer.Add(this, &MatchServer::_Enter);
    _hear.MatchRequest.Add(this, &MatchServer::_Request);
    _hear.CancelMatchRequest.Add(this, &MatchServer::_Cancel);
    // The two sides of a challenge arrive as different messages but share `_Friendly`, whose last
    // argument tells the challenger from the challenged.
    _hear.FriendlMatchRequest.Add(this, [this](HostId host, Context, uint64_t match, uint64_t user, int32_t,
                                               int32_t type) { return _Friendly(host, match, user, type, true); });
    _hear.FriendMatchOk.Add(this, [this](HostId host, Context, uint64_t match, uint64_t user, int32_t, int32_t type) {
        return _Friendly(host, match, user, type, false);
    });
}

void MatchServer::Poll()
{
    RealtimeService::Poll();
    const engine::DateTime now = _sandbox.clock.Now();
    // Alone past the wait: the matchmaker asks the client to fight an AI instead.
    std::vector<Search> alone;
    std::erase_if(_queue, [&](const Search& search) {
        // Only a plain PvP search runs out. Co-op and friendly searches carry types of their own,
        // so they stay until they are met, replaced, cancelled or their host leaves. With the
        // default wait of 3 seconds, a search made at 10:00:00 is late from 10:00:03 on, that
        // instant included.
        const bool late = search.type == kPvP && search.since + pairingWait <= now;
        if (late)
            alone.push_back(search);
        return late;
    });
    for (const Search& search : alone)
        _Reply(search, 0, {}, NET_CONST::MATCH_SERVER_REQUEST_AI);
}

void MatchServer::Cut(uint64_t account)
{
    for (const auto& [host, attached] : _attached) {
        if (attached == account) {
            // `_Left` erases from `_attached`, the map this loop walks, so the loop ends with the
            // cut instead of stepping on.
            server.Cut(host);
            return;
        }
    }
}

bool MatchServer::IsSearching(uint64_t account) const
{
    return std::ranges::any_of(_queue, [&](const Search& search) { return search.account == account; });
}

bool MatchServer::_ActsFor(HostId host, uint64_t account) const
{
    // A host that has not entered has no entry and acts for nobody, so a successful `_Enter` is
    // the precondition of requests and cancels.
    const auto attached = _attached.find(host);
    return attached != _attached.end() && attached->second == account;
}

bool MatchServer::_Enter(HostId host, Context, uint64_t user_id, int32_t, int32_t)
{
    // Only the account of the ticket that the host joined with.
    if (user_id != AccountOf(host))
        return true;
    if (_ActsFor(host, user_id)) {
        // Entered already: nothing to look up again.
        if (!withheld.contains(kAttach))
            _send.Res_EnterMatchServer(host, kSecure);
        return true;
    }
    bool exists = false;
    _sandbox.Transact([&](World& world) { exists = world.HasAccount(user_id); });
    // An account that the world does not know gets no answer and stays unattached, so its later
    // requests fail `_ActsFor`.
    if (!exists)
        return true;
    _attached[host] = user_id;
    if (!withheld.contains(kAttach))
        _send.Res_EnterMatchServer(host, kSecure);
    return true;
}

void MatchServer::_Registered(HostId host)
{
    if (!withheld.contains(kRegister))
        _send.Res_MatchRequest(host, kSecure);
}

// A bucket that refills with time: it starts with five calls, regains one a second and never holds
// more than five. Five calls at one instant empty it and a sixth is refused; half a second later
// it holds 0.5 and still refuses, and after another half second it holds 1 and lets one through.
bool MatchServer::Allowance::Take(engine::DateTime now)
{
    if (at != engine::DateTime{}) {
        const double regained = (now - at).TotalSeconds() / kRequestEvery.TotalSeconds();
        // A clock that went back regains nothing rather than taking calls away.
        calls = std::min(kRequestBurst, calls + std::max(0.0, regained));
    }
    // Moved on even when the call is then refused. The fraction regained so far is kept in
    // `calls`, so no time is counted twice and a refusal loses none.
    at = now;
    if (calls < 1)
        return false;
    calls -= 1;
    return true;
}

bool MatchServer::_MayRead(const engine::net::CallSummary& call)
{
    const HostId host = call.context.sender;
    const bool entry = call.id == CL2MM::Common::EnterMatchServer;
    const bool request = call.id == CL2MM::Common::MatchRequest || call.id == CL2MM::Common::FriendlMatchRequest ||
                         call.id == CL2MM::Common::FriendMatchOk;
    // Other calls, cancels among them, are not metered and leave no record of the host.
    if (!entry && !request)
        return true;
    Allowances& allowances = _allowances[host];
    if ((entry ? allowances.entries : allowances.requests).Take(_sandbox.clock.Now()))
        return true;
    _RefuseAsOverAllowance(host);
    return false;
}

void MatchServer::_RefuseAsOverAllowance(HostId host)
{
    engine::DateTime& refused = _allowances[host].refusedAt;
    const engine::DateTime now = _sandbox.clock.Now();
    if (refused != engine::DateTime{} && now < refused + kRequestEvery)
        return;
    // Stamped only when an answer goes out. Refusals at 0, 0.4 and 1 second are answered at 0 and
    // at 1; stamping the silent one too would push the next answer back for as long as the flood
    // lasts.
    refused = now;
    _send.Res_Error(host, kSecure, kRefused);
}

bool MatchServer::_Request(HostId host, Context, uint64_t user_id, int32_t, int32_t type)
{
    if (!_ActsFor(host, user_id))
        return true;
    // With co-op rooms on, a PvP request is queued under the co-op type, which keeps it from
    // pairing with plain PvP searches and from running out in `Poll`. `_Reply` turns the type back
    // into the one the client asked for.
    const bool coOp = type == kPvP && _sandbox.Find<BattleServer>().coOpRooms;
    if (type != kPvP && type != kAI && !IsSolo(type)) {
        _send.Res_Error(host, kSecure, kRefused);
        return true;
    }
    // Sent before the search is handled, because pairing or a solo room may send the `MatchReply`
    // within this same call.
    _Registered(host);
    const Search search{.host = host, .account = user_id, .type = coOp ? kCoOp : type, .since = _sandbox.clock.Now()};
    if (type == kPvP) {
        // A repeated request replaces the host's earlier search, so a host has one search at most
        // and finding it by host is unambiguous. The wait starts afresh.
        _Drop(host);
        _queue.push_back(search);
        _PairSearches();
    } else {
        _OfferSolo(search);
    }
    return true;
}

void MatchServer::_PairSearches()
{
    for (auto first = _queue.begin(); first != _queue.end(); ++first) {
        // Scanning from the front gives the longest waiting search the first chance. An account
        // that searches over two connections is not paired with itself.
        const auto second = std::find_if(std::next(first), _queue.end(), [&](const Search& other) {
            return other.type == first->type && other.account != first->account;
        });
        if (second == _queue.end())
            continue;
        // Copied first, as erasing from a deque invalidates its iterators. For the same reason
        // `first` is looked up again by host after `second` is gone, and the method returns after
        // one pair instead of continuing the loop.
        const Search a = *first;
        const Search b = *second;
        _queue.erase(second);
        _queue.erase(std::ranges::find(_queue, a.host, &Search::host));
        std::string room;
        _sandbox.Transact([&](World& world) { room = AddRoom(world, a.type, {a.account, b.account}).id; });
        _Reply(a, b.account, room, NET_CONST::MATCH_SERVER_MATCH_COMPLETE);
        _Reply(b, a.account, room, NET_CONST::MATCH_SERVER_MATCH_COMPLETE);
        return;
    }
}

void MatchServer::_OfferSolo(const Search& search)
{
    std::string room;
    uint64_t vs = 0;
    _sandbox.Transact([&](World& world) {
        if (search.type == kAI) {
            // The room that the bot's request reserved, or else a new bot.
            if (BattleRoom* reserved = MatchedRoomOf(world, search.account); reserved && reserved->type == kAI) {
                room = reserved->id;
                // The bot is the opponent to report, and it is taken from the last seat of the
                // reserved room.
                vs = reserved->seats.back().account;
                return;
            }
            const Account& bot = MakeBot(world, world.Load(search.account));
            vs = bot.idx;
            room = AddRoom(world, kAI, {search.account}, vs).id;
            return;
        }
        BattleRoom& solo = AddRoom(world, search.type, {search.account});
        // A table battle is fought on the map kept in the player's own state, so it has to be set
        // on the room here.
        if (search.type == int32_t(BattleType::PVE_TableBattle))
            solo.map = world.Load(search.account).State<TableBattleMap>().map;
        room = solo.id;
    });
    _Reply(search, vs, room, NET_CONST::MATCH_SERVER_MATCH_COMPLETE);
}

bool MatchServer::_Friendly(HostId host, uint64_t match_idx, uint64_t user_id, int32_t type, bool challenger)
{
    if (!_ActsFor(host, user_id))
        return true;
    bool allowed = false;
    _sandbox.Transact([&](World& world) {
        for (const ChatRow& row : world.State<ChatRows>().all) {
            if (row.id != match_idx || row.visible != ChatRow::kShown)
                continue;
            // The challenger must have written the row, which may be still a request or already
            // opened. The challenged side must be the row's opponent and can come in only once the
            // row is opened.
            if (challenger)
                allowed = row.account == user_id &&
                          (row.type == ChatRowType::BattleRequest || row.type == ChatRowType::BattleOpened);
            else
                allowed = row.opponent == user_id && row.type == ChatRowType::BattleOpened;
        }
    });
    if (type != kFriendly || !allowed) {
        _send.Res_Error(host, kSecure, kRefused);
        return true;
    }
    _Registered(host);
    _Drop(host);
    _queue.push_back({.host = host,
                      .account = user_id,
                      .type = kFriendly,
                      .since = _sandbox.clock.Now(),
                      .chatRow = match_idx,
                      .challenger = challenger});
    // Either side may come first: the first one's search stays queued, and the second one's call
    // finds both and makes the room.
    _MeetFriends(match_idx);
    return true;
}

bool MatchServer::_MeetFriends(uint64_t chatRow)
{
    const auto side = [&](bool challenger) {
        return std::ranges::find_if(_queue, [&](const Search& search) {
            return search.type == kFriendly && search.chatRow == chatRow && search.challenger == challenger;
        });
    };
    const auto owner = side(true);
    const auto opponent = side(false);
    if (owner == _queue.end() || opponent == _queue.end())
        return false;
    // Copies again, since the erase below invalidates both iterators and the replies still need
    // the hosts and accounts.
    const Search a = *owner;
    const Search b = *opponent;
    std::erase_if(_queue, [&](const Search& search) { return search.host == a.host || search.host == b.host; });
    std::string room;
    _sandbox.Transact([&](World& world) {
        BattleRoom& made = AddRoom(world, kFriendly, {a.account, b.account});
        made.chatRow = chatRow;
        room = made.id;
    });
    _Reply(a, b.account, room, NET_CONST::MATCH_SERVER_MATCH_COMPLETE);
    _Reply(b, a.account, room, NET_CONST::MATCH_SERVER_MATCH_COMPLETE);
    return true;
}

// Sends either a full match or, for any other code, blanks: account, type and port are 0, and room
// and address are empty. The address is that of the battle server, to which the client goes next,
// not of this one.
void MatchServer::_Reply(const Search& search, uint64_t vs, const std::string& room, int32_t code)
{
    const bool matched = code == NET_CONST::MATCH_SERVER_MATCH_COMPLETE;
    const int32_t type = search.type == kCoOp ? kPvP : search.type;
    const std::string host = matched ? RealtimeService::kHost : "";
    const int32_t port = matched ? _sandbox.Find<BattleServer>().Port() : 0;
    _send.MatchReply(search.host, kSecure, matched ? search.account : 0, vs, room, matched ? type : 0, host, port,
                     code);
}

bool MatchServer::_Cancel(HostId host, Context, uint64_t user_id)
{
    if (!_ActsFor(host, user_id))
        return true;
    _Drop(host);
    // Confirmed even when no search was queued, for instance when the pairing came just before the
    // cancel.
    _send.Res_CancelMatchRequest(host, kSecure);
    return true;
}

void MatchServer::_Drop(HostId host)
{
    std::erase_if(_queue, [&](const Search& search) { return search.host == host; });
}

// All three records go together, so a host id that is used again starts unattached, without a
// search and with full allowances.
void MatchServer::_Left(HostId host)
{
    _Drop(host);
    _attached.erase(host);
    _allowances.erase(host);
}

SANDBOX_HANDLER(GET_MATCH_SERVER_INFO)
{
    call.reply["ip"] = MatchServer::kHost;
    // The port goes out as text, like the address beside it.
    call.reply["port"] = std::to_string(call.server.Find<MatchServer>().Port());
}

} // namespace sandbox
