/*
 * Plays a game client's part in battle tests over two connections, one to the matchmaker and one
 * to the battle server. Calls go out through _toMatch, _toBattle and _toPeers; what comes back is
 * noted by Listener, as text lines and partly as decoded values. Nothing arrives by itself: the
 * waiting methods poll the sandbox and pump the clients until a note appears or patience runs out.
 * The usual order is EnterMatchServer, Search, WaitForMatch, Join, loading and Ready, as in
 * StartStoryBattle. Most battle calls carry the player number that StartLoading brings, so they
 * belong after it.
 */
#include "support/battle_peer.h"

#include "net/protocol/protocol_version.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "support/sandbox_peer.h"
#include "support/web_asks.h"

#include <boost/json/serialize.hpp>

using namespace engine::net;
using namespace ZantoPacket;

namespace {

constexpr HostId kServer = HostId::Server;
constexpr Delivery kSecure = Delivery::SecureReliable;
// Counted in pumps, not in time. It bounds each wait, so that an answer that does not come ends
// the wait instead of hanging the test run.
constexpr int kPatience = 5000;

// Server and client share this thread, so the handshake advances only while both are driven in
// turn. The ticket is asked for anew at each connection.
void ConnectTo(sandbox::Sandbox& sandbox, Client& client, uint16_t port, uint64_t account)
{
    client.Connect({.host = sandbox::RealtimeService::kHost,
                    .port = port,
                    .version = kProtocolVersion,
                    .credential = TicketOf(sandbox, account)});
    for (int pump = 0; pump < kPatience && client.State() != ConnectionState::Connected; ++pump) {
        sandbox.Poll();
        client.Pump();
    }
    if (client.State() != ConnectionState::Connected)
        throw std::runtime_error("A battle peer could not connect");
}

} // namespace

/// Notes what the servers tell the peer.
struct BattlePeer::Listener {
    // Writes each call as its id, a space and its arguments. CountIn relies on that form to find a
    // message by its id.
    struct Notes : MM2CL::Stub {
        explicit Notes(BattlePeer& peer) : peer(peer) { notifiesCalls = true; }
        void NotifyCall(MessageId id, std::string_view, const std::string& arguments) override
        {
            peer.heardFromMatchmaker.push_back(std::to_string(id) + " " + arguments);
        }
        BattlePeer& peer;
    };
    struct BattleNotes : BT2C::Stub {
        explicit BattleNotes(BattlePeer& peer) : peer(peer) { notifiesCalls = true; }
        void NotifyCall(MessageId id, std::string_view, const std::string& arguments) override
        {
            peer.heard.push_back(std::to_string(id) + " " + arguments);
        }
        BattlePeer& peer;
    };
    // Calls from other clients go into the same list as the battle server's, so Count and WaitFor
    // look through both, in the order of arrival.
    struct PeerNotes : C2C::Stub {
        explicit PeerNotes(BattlePeer& peer) : peer(peer) { notifiesCalls = true; }
        void NotifyCall(MessageId id, std::string_view, const std::string& arguments) override
        {
            peer.heard.push_back(std::to_string(id) + " " + arguments);
        }
        BattlePeer& peer;
    };

    explicit Listener(BattlePeer& peer) : match(peer), battle(peer), peers(peer)
    {
        // Keeps the latest reply only. Whoever asks for a new match clears it first, or
        // WaitForMatch would return the old one.
        match.MatchReply.Add(
            engine::Unowned([&peer](HostId, const CallContext&, uint64_t, uint64_t vs, const std::string& room,
                                    int32_t type, const std::string& host, int32_t port, int32_t code) {
                peer.match = Match{vs, room, type, host, port, code};
                return true;
            }));
        // From here on the peer knows its player number, which the later calls send, and the
        // spawns that UnitsOf searches.
        battle.StartLoading.Add(
            engine::Unowned([&peer](HostId, const CallContext&, int32_t player, uint64_t roomHost, const LoadingInfo&,
                                    const PlayerSpawnInfos& spawns, const WaveInfo& wave) {
                peer.player = player;
                peer.roomHost = roomHost;
                peer.spawns = spawns;
                peer.firstWave = wave;
                return true;
            }));
        battle.HPSync.Add(engine::Unowned([&peer](HostId, const CallContext&, const std::string&, const HPInfo& info) {
            peer.hitPoints.push_back(info);
            return true;
        }));
        battle.ReStartStatusEffect.Add(
            engine::Unowned([&peer](HostId, const CallContext&, const StatusEffectTargetInfos& effects) {
                peer.effectsStarted.push_back(effects);
                return true;
            }));
        // One handler serves both endings, so a test reads ends in the same way after a battle
        // against players or against the game.
        const auto ended = engine::Unowned([&peer](HostId, const CallContext&, const BattleEndInfo& end) {
            peer.ends.push_back(end);
            return true;
        });
        peers.RelayBattleData.Add(engine::Unowned([&peer](HostId, const CallContext&, const BattleData& data) {
            peer.battleData.push_back(data);
            return true;
        }));
        battle.BattleEnd.Add(ended);
        battle.PVEEnd.Add(ended);
    }

    Notes match;
    BattleNotes battle;
    PeerNotes peers;
};

BattlePeer::BattlePeer(sandbox::Sandbox& sandbox, std::string nickname)
    : BattlePeer(sandbox, sandbox_peer::NewAccount(sandbox, nickname))
{
}

// The lambda keeps its own copy of the handle and reads the value behind it at each call, so a
// change made after construction still takes effect.
BattlePeer::BattlePeer(sandbox::Sandbox& sandbox, uint64_t account)
    : sandbox(sandbox),
      account(account),
      _listener(std::make_unique<Listener>(*this)),
      _matchClient(sandbox_peer::NetworkTo(sandbox, sandbox.Find<sandbox::BattleServer>())),
      _battleClient(sandbox_peer::NetworkTo(sandbox, sandbox.Find<sandbox::BattleServer>(),
                                            [heldBack = _battleServerHeldBack] { return *heldBack; }))
{
    _matchClient.Attach(_toMatch);
    _matchClient.Attach(_listener->match);
    // The battle connection carries two protocols, one with the server and one with the other
    // clients, and so needs a sender and a listener for each.
    _battleClient.Attach(_toBattle);
    _battleClient.Attach(_toPeers);
    _battleClient.Attach(_listener->battle);
    _battleClient.Attach(_listener->peers);
    // Warnings of the match connection are dropped, while those of the battle connection are kept
    // for the test to inspect.
    _matchClient.onWarning = [] {};
    _battleClient.onWarning = engine::Unowned([this](const std::string& warning) { warnings.push_back(warning); });
    // What it says to the other clients goes to the room's group.
    _battleClient.onPeerJoined = engine::Unowned([this](HostId, HostId group) { _group = group; });
}

BattlePeer::~BattlePeer()
{
    // Both clients are closed while the listener and the lists their callbacks write to still
    // exist.
    _matchClient.Dispose();
    _battleClient.Dispose();
}

// Turns an error reply into an exception, so a setup step that is refused stops the test there. A
// test that expects a refusal should call AskAs itself and look at the reply.
boost::json::object BattlePeer::Ask(WASAPI api, boost::json::object body)
{
    boost::json::object reply = AskAs(sandbox, account, api, std::move(body));
    if (reply.contains("error"))
        throw std::runtime_error("A battle peer was refused " + engine::EnumName(api) + ": " +
                                 boost::json::serialize(reply.at("error")));
    return reply;
}

// Drives this peer's clients and leaves the sandbox alone, unlike _Pump, so a caller with several
// peers can poll the servers once for all of them.
void BattlePeer::Pump()
{
    _matchClient.Pump();
    _battleClient.Pump();
}

void BattlePeer::_Pump()
{
    // The servers go first, so that what they send in this turn can already be read by the pump
    // after it.
    sandbox.Poll();
    Pump();
}

void BattlePeer::EnterMatchServer()
{
    ConnectTo(sandbox, _matchClient, sandbox.Find<sandbox::MatchServer>().Port(), account);
    _toMatch.EnterMatchServer(kServer, kSecure, account, 0, 0);
    WaitForMatchmaker(MM2CL::Common::Res_EnterMatchServer);
}

// Repeats the entry call on the open connection, without connecting or waiting for the reply.
void BattlePeer::EnterAgain()
{
    _toMatch.EnterMatchServer(kServer, kSecure, account, 0, 0);
}

void BattlePeer::Search(BattleType type)
{
    // An earlier reply must go before the new request, or WaitForMatch would take it for the
    // answer.
    match.reset();
    _toMatch.MatchRequest(kServer, kSecure, account, 0, static_cast<int32_t>(type));
}

void BattlePeer::CancelSearch()
{
    _toMatch.CancelMatchRequest(kServer, kSecure, account);
}

void BattlePeer::AskForFriendlyMatch(uint64_t chatRow, bool challenger)
{
    match.reset();
    const auto type = static_cast<int32_t>(BattleType::PVP_FriendlyBattle);
    // The two sides send different calls but name the same chat row: the challenger requests the
    // match and the other player accepts it.
    if (challenger)
        _toMatch.FriendlMatchRequest(kServer, kSecure, chatRow, account, 0, type);
    else
        _toMatch.FriendMatchOk(kServer, kSecure, chatRow, account, 0, type);
}

// The callback runs before each pump, which lets a test drive a second peer whose moves this one
// is waiting for. Without a match it throws once patience runs out. The reply stays in match after
// it is returned.
BattlePeer::Match BattlePeer::WaitForMatch(const std::function<void()>& eachPump)
{
    for (int pump = 0; pump < kPatience && !match; ++pump) {
        if (eachPump)
            eachPump();
        _Pump();
    }
    if (!match)
        throw std::runtime_error("The matchmaker did not answer the battle peer");
    return *match;
}

void BattlePeer::Join(const Match& found, GameMode mode, int32_t map)
{
    // A connection that is still up is used again, and the found port is then not looked at.
    if (_battleClient.State() != ConnectionState::Connected)
        ConnectTo(sandbox, _battleClient, static_cast<uint16_t>(found.port), account);
    // Kept because Ready and AskForSpawn must name the room again.
    _room = found.room;
    _toBattle.Join(kServer, kSecure, {.room_id = found.room, .user_id = account, .vs_user_id = found.vs},
                   {.map_id = map, .game_mode = mode});
}

void BattlePeer::SendLoading(int32_t percent)
{
    _toBattle.LoadingState(kServer, kSecure, player, percent);
}

void BattlePeer::Ready()
{
    _toBattle.Ready(kServer, kSecure, {.room_id = _room, .user_id = account});
}

BattlePeer::Match BattlePeer::StartStoryBattle(int32_t map)
{
    EnterMatchServer();
    Search(BattleType::PVE_Story);
    const Match found = WaitForMatch();
    // The story step is started by a web request between finding the match and joining its room; a
    // refusal throws here, before the battle connection is opened.
    Ask(WASAPI::START_STORY_BATTLE,
        {{"story_difficulty", 1}, {"story_chapter", 1}, {"story_spot", 1}, {"story_step", 1}});
    Join(found, GameMode::PVE, map);
    // Each wait guards the next call: StartLoading brings the player number that SendLoading
    // sends, and Ready follows once everyone has loaded.
    WaitFor(BT2C::Common::StartLoading);
    SendLoading(100);
    WaitFor(BT2C::Common::FinishLoadingAllUser);
    Ready();
    WaitFor(BT2C::Common::BattleStart);
    return found;
}

// Sends a single call with count equal hits on one unit: a count of 3 gives three entries and a
// unit_count of 3. For shots that each need their own moment on the clock, use ShootInTime.
void BattlePeer::Shoot(int32_t unit, DefenseTypeEnum part, int32_t count, bool critical)
{
    BulletInfo bullets;
    for (int i = 0; i < count; ++i)
        bullets.unit_list.push_back({.player_id = player,
                                     .unit_id = unit,
                                     .attack_type = AttackTypeEnum::AtkNormal,
                                     .defense_type = part,
                                     .bCritical = critical});
    bullets.unit_count = count;
    _toBattle.Shoot(kServer, kSecure, {.player_id = player, .unit_id = MyUnits().shooter_id}, bullets);
}

void BattlePeer::ShootInTime(int32_t unit, DefenseTypeEnum part, int32_t shots, bool critical)
{
    // Longer than any gun's interval, and short of the time a gunner takes to start regenerating.
    const auto kBetweenShots = engine::TimeSpan::FromSeconds(1.5);
    constexpr int32_t kAnyMagazine = 1000;
    for (int32_t shot = 0; shot < shots; ++shot) {
        // Moves the sandbox's clock, not real time: ten shots take fifteen seconds of battle.
        sandbox.clock.Advance(kBetweenShots);
        // Refills before each shot, so that a long series does not stop at an empty magazine.
        ReloadEnd(MyUnits().shooter_id, kAnyMagazine);
        // Taken before the shot is sent, so that the wait below looks for one echo more than
        // before. A shot without an echo uses up the patience and the series goes on, with no
        // exception.
        const size_t relayed = Count(BT2C::Common::RelayShoot);
        Shoot(unit, part, 1, critical);
        // Each shot on the server's clock of its own: the server echoes a shot that it took.
        for (int pump = 0; pump < kPatience && Count(BT2C::Common::RelayShoot) == relayed; ++pump)
            _Pump();
    }
}

void BattlePeer::Fire(const std::vector<Shot>& shots)
{
    // One bullet spent, however many units it hits: two entries give a spend_count of 1 and a
    // unit_count of 2, both with the same bullet_index. Unlike Shoot, each hit has its own part
    // and position.
    BulletInfo bullets{.spend_count = 1, .unit_count = static_cast<int32_t>(shots.size())};
    for (const Shot& shot : shots) {
        bullets.unit_list.push_back({.player_id = player,
                                     .unit_id = shot.unit,
                                     .attack_type = AttackTypeEnum::AtkNormal,
                                     .defense_type = shot.part,
                                     .shot_time = 0,
                                     .bullet_checker_x = shot.x,
                                     .bullet_checker_y = shot.y,
                                     .bullet_index = 1});
    }
    _toBattle.Shoot(kServer, kSecure, {.player_id = player, .unit_id = MyUnits().shooter_id}, bullets);
}

void BattlePeer::Reload(int32_t unit)
{
    // The start of a reload goes to the room's group, while its end, in ReloadEnd, goes to the
    // server. _group is set when a peer joins, so relayed calls belong after that.
    _toPeers.RelayReload(_group, kSecure, {.player_id = player, .unit_id = unit});
}

void BattlePeer::ReloadEnd(int32_t unit, int32_t count)
{
    _toBattle.ReloadEnd(kServer, kSecure, {.player_id = player, .unit_id = unit}, count);
}

void BattlePeer::Zoom(int32_t unit, bool on)
{
    _toPeers.RelayZoomInfo(_group, kSecure, {.player_id = player, .unit_id = unit}, on);
}

void BattlePeer::Aim(int32_t unit, float x, float y)
{
    _toPeers.RelayAimDirection(_group, kSecure, {.player_id = player, .unit_id = unit}, x, y);
}

void BattlePeer::Swap(int32_t unit, int32_t gun)
{
    _toBattle.GunSwap(kServer, kSecure, {.player_id = player, .unit_id = unit}, gun);
}

void BattlePeer::Emote(int32_t index, int32_t over)
{
    // Zero means over the peer's own player; another number places the emote over that player.
    _toPeers.RelayEmoji(_group, kSecure, over != 0 ? over : player, index);
}

void BattlePeer::StartSkill(int32_t unit, int32_t gun, int32_t skill)
{
    _toPeers.RelaySkillStart(_group, kSecure, player, unit, gun, skill);
}

void BattlePeer::RelaySkill(int32_t unit, int32_t gun, int32_t skill, const SkillRelayDataInfos& decision)
{
    _toPeers.RelaySkillRelayInfo(_group, kSecure, player, unit, gun, skill, decision);
}

void BattlePeer::EndSkill(int32_t unit, int32_t gun, int32_t skill)
{
    // The end is told to the server, whereas StartSkill and RelaySkill speak to the room's group.
    _toBattle.EndSkill(kServer, kSecure, player, unit, gun, skill, 1);
}

void BattlePeer::RelayBattleData(const BattleData& data)
{
    _toPeers.RelayBattleData(_group, kSecure, data);
}

void BattlePeer::HideStart(int32_t unit)
{
    _toBattle.HideStart(kServer, kSecure, {.player_id = player, .unit_id = unit});
}

void BattlePeer::HideEnd(int32_t unit)
{
    _toBattle.HideEnd(kServer, kSecure, {.player_id = player, .unit_id = unit});
}

void BattlePeer::Stand(int32_t unit)
{
    _toBattle.Stand(kServer, kSecure, {.player_id = player, .unit_id = unit});
}

void BattlePeer::StartStatusEffect(int32_t unit, int32_t gun, int32_t effect)
{
    _toBattle.StartStatusEffect(kServer, kSecure, player, unit, gun, effect);
}

void BattlePeer::SkillFire(int32_t skill, const std::vector<SkillTarget>& targets, int32_t spawn)
{
    // The count is taken from the list itself, so the two cannot disagree.
    _toBattle.SkillFire(kServer, kSecure, player, MyUnits().shooter_id, 0, skill, spawn,
                        {.unit_count_ = static_cast<int32_t>(targets.size()), .SkillTarget_list = targets});
}

void BattlePeer::EffectFire(int32_t root, const std::vector<StatusEffectTarget>& laid,
                            const std::vector<StatusEffectTarget>& ended)
{
    // Both lists travel in the same form, each with a count of its own; an empty list is sent with
    // a count of 0.
    const auto list = [](const std::vector<StatusEffectTarget>& targets) {
        return StatusEffectTargetInfos{.unit_count_ = static_cast<int32_t>(targets.size()),
                                       .StatusEffectTarget_list = targets};
    };
    _toBattle.StatusEffectFire(kServer, kSecure, player, MyUnits().shooter_id, 0, root, list(laid), list(ended));
}

void BattlePeer::AskForSpawn(int32_t team, int32_t spawnRow)
{
    _toBattle.Spawn(kServer, kSecure, _room, team, static_cast<int32_t>(SpawnTypeEnum::Minion), spawnRow);
}

void BattlePeer::Exit()
{
    _toBattle.Exit(kServer, kSecure);
}

// Closes the battle connection without sending Exit first, as a player who drops out would. The
// match connection stays open.
void BattlePeer::Vanish()
{
    _battleClient.Dispose();
}

void BattlePeer::CheckRoundTrip()
{
    _toBattle.RTTCheck(kServer, kSecure);
}

void BattlePeer::SendAsIs(ByteView call, bool toRoom)
{
    // The bytes skip the typed senders, so a test can send a call that those would not write,
    // either to the server or to the room's group. The list points at this local, which outlives
    // the send.
    const HostId target = toRoom ? _group : kServer;
    _battleClient.Send(HostList(&target, 1), kSecure, Message(call));
}

void BattlePeer::SendToMatchmakerAsIs(ByteView call)
{
    _matchClient.Send(HostList(&kServer, 1), kSecure, Message(call));
}

void BattlePeer::ToTheBackground(bool away)
{
    _toBattle.IsAppBackGround(kServer, kSecure, away);
}

// A message heard earlier satisfies the wait at once, as the notes are not cleared here. To wait
// for another of the same kind, compare Count before and after, as ShootInTime does.
void BattlePeer::WaitFor(int messageId, const std::function<void()>& eachPump)
{
    for (int pump = 0; pump < kPatience && !Heard(messageId); ++pump) {
        if (eachPump)
            eachPump();
        _Pump();
    }
    // Looked up again, since the loop also ends when patience runs out; a message that came in the
    // very last pump still counts.
    if (!Heard(messageId))
        throw std::runtime_error("The battle peer never heard " + std::to_string(messageId));
}

namespace {

size_t CountIn(const std::vector<std::string>& heard, int messageId)
{
    // The space closes the id: looking for 12 must not count a line that begins with 123.
    const std::string prefix = std::to_string(messageId) + " ";
    return std::ranges::count_if(heard, [&](const std::string& line) { return line.starts_with(prefix); });
}

} // namespace

size_t BattlePeer::Count(int messageId) const
{
    return CountIn(heard, messageId);
}

bool BattlePeer::HeardFromMatchmaker(int messageId) const
{
    return CountFromMatchmaker(messageId) > 0;
}

size_t BattlePeer::CountFromMatchmaker(int messageId) const
{
    return CountIn(heardFromMatchmaker, messageId);
}

// The same wait over the matchmaker's own list, since ids noted from the battle connection are
// kept apart.
void BattlePeer::WaitForMatchmaker(int messageId)
{
    for (int pump = 0; pump < kPatience && !HeardFromMatchmaker(messageId); ++pump)
        _Pump();
    if (!HeardFromMatchmaker(messageId))
        throw std::runtime_error("The battle peer never heard " + std::to_string(messageId) + " from the matchmaker");
}

UnitIDInfo BattlePeer::UnitsOf(int32_t playerId) const
{
    for (const SpawnedContextInfo& spawn : spawns.spawns_) {
        if (spawn.unit_id_info.player_id == playerId)
            return spawn.unit_id_info;
    }
    // An unknown player, or a call before the spawns have arrived, gives a default record and no
    // error.
    return {};
}
