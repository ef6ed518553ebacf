#include "sandbox/battle/battle_server.h"

#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "net/protocol/peer_protocol.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/skill_behaviours.h"
#include "sandbox/battle/waves.h"
#include "sandbox/family_chat.h"
#include "sandbox/handler.h"
#include "sandbox/handlers/league.h"
#include "sandbox/handlers/sponsors.h"
#include "sandbox/sandbox.h"
#include "sandbox/stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sandbox {

SANDBOX_SERVICE(BattleServer)

/// Where the round-trip check measures: told with the login.
SANDBOX_PROFILE_PART(battle_server_info)
{
    return Json(engine::Format("{0}:{1}", RealtimeService::kHost, world.server.Find<BattleServer>().Port()));
}

using namespace ZantoPacket;
using namespace battle;
using engine::DateTime;
using engine::TimeSpan;

namespace {

constexpr auto kSecure = engine::net::Delivery::SecureReliable;
constexpr int32_t kLoaded = 100;
/// For joining after the match, for loading once all have joined, and for being ready after loading.
const TimeSpan kWaitForMembers = TimeSpan::FromSeconds(30);
const TimeSpan kLongestInBackground = TimeSpan::FromSeconds(10);
/// How often the shooters that regenerate get their hit points back.
const TimeSpan kRegenerationStep = TimeSpan::FromSeconds(0.5);
constexpr int32_t kUnitsPerPlayer = 10;
LiveEffect KeyOf(const StatusEffectTarget& target)
{
    return {.unit = target.unit_id, .gun = target.gun_idx, .effect = target.statueEffectId};
}

int32_t OtherTeam(int32_t team)
{
    return team == kFriendlyTeam ? kEnemyTeam : kFriendlyTeam;
}

} // namespace

namespace {

/// What the reader finds in the clients' bundles, or none, told on the console, where they cannot be read.
template <class Rules>
Rules ReadFromBundles(const Sandbox& sandbox, Rules (*read)(const engine::Path&), const char* otherwise)
{
    try {
        return read(sandbox.options.content / "bundles");
    } catch (const engine::DataError& error) {
        std::fprintf(stderr, "sandbox: %s, as %s\n", otherwise, error.what());
        return {};
    }
}

} // namespace

BattleServer::BattleServer(Sandbox& sandbox)
    : RealtimeService(sandbox, true),
      _sandbox(sandbox),
      _criticalRefills(ReadFromBundles(sandbox, &ReadCriticalRefills, "no skill refills with critical rounds")),
      _chainStrikes(ReadFromBundles(sandbox, &ReadChainStrikes, "every skill strikes a unit once a use"))
{
    server.Attach(_send);
    server.Attach(_hear);
    server.onClientLeft = {this, &BattleServer::_Left};
    _hear.Join.Add(this, &BattleServer::_Join);
    _hear.LoadingState.Add(this, &BattleServer::_Loading);
    _hear.Ready.Add(this, &BattleServer::_Ready);
    _hear.Shoot.Add(this, &BattleServer::_Shoot);
    _hear.ReloadEnd.Add(this, &BattleServer::_ReloadEnd);
    _hear.GunSwap.Add(this, &BattleServer::_GunSwap);
    _hear.Spawn.Add(this, &BattleServer::_Spawn);
    _hear.StartStatusEffect.Add(this, &BattleServer::_StartStatusEffect);
    _hear.StatusEffectFire.Add(this, &BattleServer::_StatusEffectFire);
    _hear.SkillFire.Add(this, &BattleServer::_SkillFire);
    _hear.EndSkill.Add(this, &BattleServer::_EndSkill);
    _hear.TimeUpFromClient.Add(this, &BattleServer::_TimeUp);
    _hear.Exit.Add(this, &BattleServer::_Exit);
    _hear.IsAppBackGround.Add(this, &BattleServer::_Background);
    _hear.RTTCheck.Add(this, &BattleServer::_RTTCheck);
    // Cover is relayed to everyone in the room, with the room's id, and gives the gunner's stance: it starts to go
    // down, is down, and starts to get up.
    const auto relay = [this](auto& slot, auto send, Stance stance) {
        slot.Add(this, [this, send, stance](HostId host, Context, const BattleInfo& unit) {
            Arena* arena = _ActingUnit(host, unit.player_id, unit.unit_id);
            if (!arena)
                return true;
            Unit& moving = arena->units.at(unit.unit_id);
            moving.stance = stance;
            moving.stanceSince = _sandbox.clock.Now();
            (_send.*send)(arena->HostsBut(host), kSecure, arena->room, unit);
            return true;
        });
    };
    relay(_hear.HideStart, &BT2C::Proxy::RelayHideStart, Stance::Lowering);
    relay(_hear.HideEnd, &BT2C::Proxy::RelayHideEnd, Stance::Crouched);
    relay(_hear.Stand, &BT2C::Proxy::RelayStand, Stance::Rising);
    server.mayRelay.Add(this, &BattleServer::_MayRelay);
    _hear.profiles = true;
    _hear.beforeCall = {this, [this](const engine::net::CallSummary& call) {
                            if (notesWhatItHears)
                                heard.push_back({AccountOf(call.context.sender), static_cast<int>(call.id)});
                        }};
}

void BattleServer::Poll()
{
    RealtimeService::Poll();
    _EndAskedBattles();
    _HitAskedUnits();
    const DateTime now = _sandbox.clock.Now();
    std::vector<Arena*> due;
    for (auto& [room, arena] : _arenas)
        due.push_back(arena.get());
    for (Arena* arena : due) {
        // Before the duel nobody can lose: a room whose members have not all joined, loaded and been ready in time
        // is called off for all.
        const bool joinLate = arena->state == RoomState::Joined && arena->matched + kWaitForMembers <= now;
        const bool loadLate = arena->state == RoomState::Loading && arena->loadingAt + kWaitForMembers <= now;
        const bool readyLate = arena->state == RoomState::Loaded && arena->loadedAt + kWaitForMembers <= now;
        if (joinLate || loadLate || readyLate) {
            _Abandon(*arena, int32_t(BattleErrorCode::ErrorOverWaiting));
            continue;
        }
        if (arena->state != RoomState::Started)
            continue;
        if (arena->decided) {
            if (arena->decided->second <= now)
                _End(*arena, arena->decided->first, BattleEndState::Normal);
            continue;
        }
        _SettleEffects(*arena, now);
        _Regenerate(*arena, now);
        for (const auto& [host, since] : arena->backgroundSince) {
            if (since + kLongestInBackground <= now) {
                if (Member* member = arena->MemberOf(host))
                    member->gone = true;
            }
        }
        if (std::ranges::any_of(arena->members, [](const Member& m) { return m.gone; })) {
            const auto gone = std::ranges::find_if(arena->members, [](const Member& m) { return m.gone; });
            _End(*arena, OtherTeam(gone->team), BattleEndState::Disconnect);
            continue;
        }
        if (_OutlivedItsTime(*arena, now)) {
            ++arena->refused.overtime;
            _EndInTime(*arena);
            continue;
        }
        if (!IsPvE(arena->type) && arena->startedAt + battleTime <= now) {
            // More hit points left wins. With as many left on both sides nobody does: a seat is no reason to win,
            // and a duel in which neither side hurt the other is lost by neither.
            std::map<int32_t, float> left;
            for (const auto& [id, unit] : arena->units) {
                if (const Member* member = arena->PlayerOf(unit.player))
                    left[member->team] += unit.hp / std::max(1.0f, unit.maxHp);
            }
            arena->lastDamage.FromWhere = EnumLastDamageInfo::LDI_TIMEOVER;
            const float friendly = left[kFriendlyTeam];
            const float enemy = left[kEnemyTeam];
            const int32_t winner = friendly > enemy ? kFriendlyTeam : enemy > friendly ? kEnemyTeam : kNoTeam;
            _End(*arena, winner, BattleEndState::Normal);
        }
    }
    _ForgetEnded(now);
}

/// The clients' calls to one another pass through unread but for the player and unit that they speak for: a call goes
/// on only from the client that acts for them, as the call of a battle server's own would, and an aim only at a point
/// of the board. A battle object names neither, and goes on as it came; what is none of their calls goes on to nobody.
bool BattleServer::_MayRelay(HostId sender, engine::net::ByteView call)
{
    engine::net::Message message{call};
    const engine::net::MessageId id = message.Take<engine::net::MessageId>();
    if (notesWhatItHears)
        relayed.push_back({AccountOf(sender), static_cast<int>(id)});
    BattleInfo named;
    bool read = true;
    bool finite = true;
    bool battleObject = false;
    switch (id) {
    case C2C::Common::RelayEmoji: read = ZantoMarshaler::Read(message, named.player_id); break;
    case C2C::Common::RelaySkillStart:
    case C2C::Common::RelaySkillRelayInfo:
        read = ZantoMarshaler::Read(message, named.player_id) && ZantoMarshaler::Read(message, named.unit_id);
        break;
    case C2C::Common::RelayAimDirection: {
        float x = 0;
        float y = 0;
        read = ZantoMarshaler::Read(message, named) && ZantoMarshaler::Read(message, x) &&
               ZantoMarshaler::Read(message, y);
        finite = std::isfinite(x) && std::isfinite(y);
        break;
    }
    case C2C::Common::RelayReload:
    case C2C::Common::RelayZoomInfo: read = ZantoMarshaler::Read(message, named); break;
    case C2C::Common::RelayBattleData: battleObject = true; break;
    // What is not one of the clients' calls to one another is no call that a client makes to the room: the others
    // would only drop it, each with a warning.
    default: read = false; break;
    }
    // A call that was on its way as the room ended still goes on, for the clients to drop: the room is kept a while.
    Arena* arena = _ArenaOf(sender);
    for (auto kept = _arenas.begin(); !arena && kept != _arenas.end(); ++kept)
        arena = kept->second->MemberOf(sender) ? kept->second.get() : nullptr;
    if (!arena || _Away(*arena, sender))
        return false;
    if (battleObject || (read && finite && _ActsFor(*arena, sender, named.player_id, named.unit_id)))
        return true;
    ++arena->refused.relays;
    return false;
}

BattleServer::Arena* BattleServer::_ArenaOf(HostId host)
{
    for (auto& [room, arena] : _arenas) {
        if (arena->state != RoomState::Ended && arena->MemberOf(host))
            return arena.get();
    }
    return nullptr;
}

BattleServer::Arena* BattleServer::_ActingArena(HostId host, int32_t player, int32_t unit)
{
    Arena* arena = _ArenaOf(host);
    if (!arena || arena->state == RoomState::Ended || !_ActsFor(*arena, host, player, unit))
        return nullptr;
    return _Away(*arena, host) ? nullptr : arena;
}

bool BattleServer::_Away(Arena& arena, HostId host)
{
    // A client says that it goes to the background before its game stands still, and that it is back before the game
    // goes on, over a connection that keeps its order: what it sends between the two it never sent.
    if (arena.state != RoomState::Started || !arena.backgroundSince.contains(host))
        return false;
    ++arena.refused.away;
    return true;
}

BattleServer::Arena* BattleServer::_ActingUnit(HostId host, int32_t player, int32_t unit)
{
    return unit != 0 ? _ActingArena(host, player, unit) : nullptr;
}

bool BattleServer::_ActsFor(const Arena& arena, HostId host, int32_t player, int32_t unit)
{
    const Member* member = arena.PlayerOf(player);
    if (!member || arena.ActorOf(*member) != host)
        return false;
    if (unit == 0)
        return true;
    const auto found = arena.units.find(unit);
    return found != arena.units.end() && found->second.player == player;
}

bool BattleServer::_Join(HostId host, Context, const BattleStartInfo& info, const BattleOptionInfo& option)
{
    bool accepted = false;
    std::unique_ptr<Arena> made;
    _sandbox.Transact([&](World& world) {
        BattleRoom* room = FindRoom(world, info.room_id);
        if (!room || room->Ended() || info.user_id != AccountOf(host) || !room->Expects(info.user_id) ||
            room->SeatOf(info.user_id)->bot)
            return;
        // The matchmaker hands out a story or sponsor room before its start call, which the client makes only once it
        // has the room; the battle is fought only once that call has taken what it costs.
        const bool startsOnWeb =
            room->type == int32_t(BattleType::PVE_Story) || room->type == int32_t(BattleType::PVE_Sponsor);
        if (startsOnWeb && !room->SeatOf(info.user_id)->started)
            return;
        auto existing = _arenas.find(room->id);
        if (existing != _arenas.end()) {
            Arena& arena = *existing->second;
            if (std::ranges::any_of(arena.members, [&](const Member& m) { return m.account == info.user_id; }))
                return;
            if (arena.state != RoomState::Joined)
                return;
        }
        accepted = true;
        if (existing == _arenas.end()) {
            made = std::make_unique<Arena>();
            made->room = room->id;
            made->type = room->type;
            made->matched = room->matched;
            made->state = RoomState::Joined;
            made->expected = std::ranges::count_if(room->seats, [](const RoomSeat& s) { return !s.bot; });
            // The map: what the room asks for, else a random one of its kind.
            const auto pick = [&](const char* kind, uint32_t group) {
                std::vector<uint32_t> ids;
                for (const Row& row : world.tables["map"].Rows()) {
                    if (row.Text("BattleType") == kind && (group == 0 || row.Number("MapPathGroupID") == group))
                        ids.push_back(row.Number("ID"));
                }
                return ids.empty() ? 0 : ids[world.Random(ids.size())];
            };
            const auto isMap = [&](uint32_t id, const char* kind) {
                const Row* row = world.tables["map"].Find({{"ID", id}});
                return row && row->Text("BattleType") == kind;
            };
            const uint32_t asked = uint32_t(std::max(0, option.map_id));
            switch (BattleType(room->type)) {
            case BattleType::PVP_FriendlyBattle: made->map = isMap(asked, "Friend") ? asked : pick("Friend", 0); break;
            case BattleType::PVE_Story: {
                // A map of the group asked for, or the map asked for; never one of no story, which lists no waves.
                const uint32_t group = pick("Story", asked);
                made->map = group != 0 ? group : isMap(asked, "Story") ? asked : pick("Story", 0);
                break;
            }
            case BattleType::PVE_TableBattle: made->map = room->map != 0 ? room->map : pick("Table", 0); break;
            case BattleType::PVE_Sponsor: made->map = isMap(asked, "Sponsor") ? asked : pick("Sponsor", 0); break;
            default: made->map = pick("PVP", 0); break;
            }
            if (forcedMap)
                made->map = *forcedMap;
            room->map = made->map;
            made->waves = WavesOf(world.tables, made->map);
            for (const RoomSeat& seat : room->seats) {
                if (seat.bot)
                    made->members.push_back({.account = seat.account, .bot = true});
            }
        }
        Arena& arena = made ? *made : *existing->second;
        Member joined{.host = host, .account = info.user_id};
        arena.members.insert(arena.members.begin() + arena.Users(), joined);
        room->state = RoomState::Joined;
    });
    if (!accepted) {
        _send.CancelBattle(host, kSecure, info.room_id, int32_t(BattleErrorCode::ErrorJoinRoomID));
        return true;
    }
    if (made) {
        made->group = server.CreateGroup(std::vector<HostId>{host});
        _arenas[made->room] = std::move(made);
    } else {
        server.JoinGroup(host, _arenas.at(info.room_id)->group);
    }
    Arena& arena = *_arenas.at(info.room_id);
    if (arena.Users() == arena.expected)
        _StartLoading(arena);
    return true;
}

namespace {

/// The guns that a member fights with, in the places of the main gun, the second and the driver's: a sponsor's
/// challenge issues its own, and every other battle takes those the account has equipped.
std::vector<uint32_t> FoughtGuns(World& world, Account& account, const BattleRoom& room)
{
    if (room.type == int32_t(BattleType::PVE_Sponsor) && room.sponsor != 0) {
        try {
            std::vector<uint32_t> issued = SponsorGuns(world, account, room.sponsor);
            if (std::ranges::none_of(issued, [](uint32_t gun) { return gun == 0; }))
                return issued;
        } catch (const Refusal&) {
            // The challenge ended with the day since its start: its battle goes on with what it was started with.
        }
    }
    return account.equippedGuns;
}

} // namespace

void BattleServer::_StartLoading(Arena& arena)
{
    PlayerSpawnInfos spawns;
    WaveInfo firstWave;
    _sandbox.Transact([&](World& world) {
        BattleRoom& room = *FindRoom(world, arena.room);
        room.state = RoomState::Loading;
        for (Member& member : arena.members) {
            member.player = arena.nextPlayer++;
            Account& account = world.Load(member.account);
            member.team = HasWaves(arena.type) || arena.type == int32_t(BattleType::PVP_CoOp) ? kFriendlyTeam
                          : member.player == 1                                                ? kFriendlyTeam
                                                                                              : kEnemyTeam;
            member.spawnType = member.bot ? SpawnTypeEnum::User_ai : SpawnTypeEnum::User;
            member.spawnId = account.idx;
            const int32_t base = member.player * kUnitsPerPlayer;
            member.units = {.player_id = member.player,
                            .team_id = member.team,
                            .shooter_id = base + 3,
                            .driver_id = base + 2,
                            .car_id = base + 1};
            const std::vector<uint32_t> guns = FoughtGuns(world, account, room);
            member.guns = {int32_t(guns.at(0)), int32_t(guns.at(1))};
            member.loadout = AccountLoadout(world, account, member.units, guns);
            arena.tallies[member.account].skillIds = ButtonSkills(world, account, guns);
        }
        // An effect that another player lays on a member's unit raises its guns as the member's own does.
        for (Member& member : arena.members) {
            for (const Member& other : arena.members) {
                if (&other != &member)
                    TakeEffectsOf(world.tables, member.loadout, other.loadout, other.team == member.team);
            }
        }
        for (Member& member : arena.members) {
            Account& account = world.Load(member.account);
            const std::vector<uint32_t> guns = FoughtGuns(world, account, room);
            const auto unitOf = [&](int32_t id, DefenseTypeEnum body, const JsonObject& stats,
                                    std::vector<uint32_t> guns) {
                Unit unit{.player = member.player, .body = body};
                unit.maxHp = unit.hp = StatTotal(stats, "hp");
                unit.armor = StatTotal(stats, "armor");
                for (const uint32_t gun : guns) {
                    if (gun == 0)
                        continue;
                    unit.guns[int32_t(gun)] = AccountGun(world, account, gun, member.loadout);
                    const Gun* owned = Find(account.guns, gun);
                    if (const Row* row =
                            owned ? world.tables["gun_client"].Find({{"GunID", owned->id}, {"Level", owned->level}})
                                  : nullptr)
                        unit.gunRows[int32_t(row->Number("ID"))] = int32_t(gun);
                }
                unit.gun = guns.empty() ? 0 : int32_t(guns.front());
                arena.units[id] = unit;
            };
            if (const Character* shooter = Find(account.characters, account.shooter)) {
                const JsonObject stats = CharacterStats(world, account, *shooter);
                unitOf(member.units.shooter_id, DefenseTypeEnum::DefShooterBody, stats, {guns.at(0), guns.at(1)});
                Unit& unit = arena.units[member.units.shooter_id];
                unit.regen = StatTotal(stats, "hp_regen");
                unit.regenCap = unit.maxHp * std::clamp(StatTotal(stats, "hp_regen_max_ratio"), 0.0f, 1.0f);
                unit.regenDelay = StatTotal(stats, "hp_regen_start_time");
            }
            if (const Character* driver = Find(account.characters, account.driver)) {
                unitOf(member.units.driver_id, DefenseTypeEnum::DefDriver, CharacterStats(world, account, *driver),
                       {guns.at(2)});
                // A driver's gun gets a fresh magazine, endless for its turn, each time the driver rises.
                for (auto& [id, gun] : arena.units[member.units.driver_id].guns)
                    gun.infiniteMagazine = true;
            }
            if (const Car* car = Find(account.cars, account.car))
                unitOf(member.units.car_id, DefenseTypeEnum::DefCarBody, CarStats(world, account, *car), {});
            spawns.spawns_.push_back(
                {.spawn_type = member.spawnType, .spawn_id = member.spawnId, .unit_id_info = member.units});
        }
        // Who runs the AI.
        // Users come first, in the order they joined.
        const Member& first = arena.members.front();
        const Member& last = arena.members.at(arena.Users() - 1);
        arena.roomHost = arena.type == int32_t(BattleType::PVP_CoOp) ? last.account : first.account;
        // The first wave goes with the loading.
        if (HasWaves(arena.type) && !arena.waves.empty())
            firstWave = MakeWave(world, arena);
    });
    arena.state = RoomState::Loading;
    arena.loadingAt = _sandbox.clock.Now();
    if (HasWaves(arena.type) && !arena.waves.empty()) {
        if (arena.type == int32_t(BattleType::PVP_CoOp)) {
            for (const Member& member : arena.members) {
                if (member.spawnType == SpawnTypeEnum::User)
                    firstWave.spawns.push_back({.spawned_context_info = {.spawn_type = SpawnTypeEnum::User,
                                                                         .spawn_id = member.spawnId,
                                                                         .unit_id_info = member.units}});
            }
        }
        firstWave.spawn_count = int32_t(firstWave.spawns.size());
    }
    spawns.unit_count_ = int32_t(spawns.spawns_.size());
    for (const Member& member : arena.members) {
        if (!member.bot && member.spawnType == SpawnTypeEnum::User && !withheld.contains(BT2C::Common::StartLoading))
            _send.StartLoading(member.host, kSecure, member.player, arena.roomHost,
                               {.start_point = 0, .battle_map_id = int32_t(arena.map)}, spawns, firstWave);
    }
}

void BattleServer::_AddMinion(Arena& arena, uint32_t spawnRow, int32_t team)
{
    SpawnInfo spawn;
    _sandbox.Transact([&](World& world) { spawn = AddMinion(world, arena, spawnRow, team, false); });
    _send.SpawnFromServer(arena.Hosts(), kSecure, arena.room, spawn);
}

void BattleServer::_NextWave(Arena& arena)
{
    if (arena.wave + 1 >= arena.waves.size())
        return _End(arena, kFriendlyTeam, BattleEndState::Normal);
    ++arena.wave;
    WaveInfo wave;
    _sandbox.Transact([&](World& world) { wave = MakeWave(world, arena); });
    // Co-op does not hear of waves, only of what they spawn.
    if (arena.type == int32_t(BattleType::PVP_CoOp)) {
        for (const SpawnInfo& spawn : wave.spawns)
            _send.SpawnFromServer(arena.Hosts(), kSecure, arena.room, spawn);
    } else {
        _send.PVENewWave(arena.Hosts(), kSecure, wave);
    }
}

bool BattleServer::_Loading(HostId host, Context, int32_t player, int32_t percent)
{
    Arena* arena = _ActingArena(host, player);
    if (!arena || arena->state != RoomState::Loading)
        return true;
    Member* member = arena->PlayerOf(player);
    member->loading = std::clamp(percent, 0, kLoaded);
    _send.ReLoadingState(arena->Hosts(), kSecure, player, member->loading);
    // A bot loads with the room's host.
    if (member->host == HostId::None)
        return true;
    for (Member& bot : arena->members) {
        if (bot.bot)
            bot.loading = member->loading;
    }
    const bool all = std::ranges::all_of(arena->members, [](const Member& m) { return m.bot || m.loading >= kLoaded; });
    if (all && !arena->finishedLoading) {
        arena->finishedLoading = true;
        arena->state = RoomState::Loaded;
        arena->loadedAt = _sandbox.clock.Now();
        _sandbox.Transact([&](World& world) { FindRoom(world, arena->room)->state = RoomState::Loaded; });
        if (!withheld.contains(BT2C::Common::FinishLoadingAllUser))
            _send.FinishLoadingAllUser(arena->Hosts(), kSecure);
    }
    return true;
}

bool BattleServer::_Ready(HostId host, Context, const BattleStartInfo&)
{
    Arena* arena = _ArenaOf(host);
    if (!arena || !arena->finishedLoading || arena->state != RoomState::Loaded)
        return true;
    arena->MemberOf(host)->ready = true;
    if (std::ranges::all_of(arena->members, [](const Member& m) { return m.bot || m.ready; }))
        _Start(*arena);
    return true;
}

void BattleServer::_Start(Arena& arena)
{
    arena.state = RoomState::Started;
    arena.startedAt = _sandbox.clock.Now();
    _sandbox.Transact([&](World& world) { FindRoom(world, arena.room)->state = RoomState::Started; });
    if (withheld.contains(BT2C::Common::BattleStart))
        return;
    std::optional<BattleStartParam> param;
    if (IsPvE(arena.type) && arena.type != int32_t(BattleType::PVE_TableBattle)) {
        param = BattleStartParam{.is_time_limited = true, .battle_time = pveTimeLimitSeconds};
        arena.timeLimit = TimeSpan::FromSeconds(std::max(0, pveTimeLimitSeconds));
    } else if (!IsPvE(arena.type))
        param = BattleStartParam{.is_time_limited = true, .battle_time = int32_t(battleTime.TotalSeconds())};
    for (const Member& member : arena.members) {
        if (!member.bot)
            _send.BattleStart(member.host, kSecure, {.room_id = arena.room, .user_id = member.account}, param);
    }
}

bool BattleServer::_Shoot(HostId host, Context, const BattleInfo& shooter, const BulletInfo& bullets)
{
    if (notesWhatItHears)
        shotsHeard.push_back({AccountOf(host), shooter, bullets});
    Arena* arena = _ActingUnit(host, shooter.player_id, shooter.unit_id);
    if (!arena || arena->state != RoomState::Started)
        return true;
    Unit& firing = arena->units.at(shooter.unit_id);
    Member& attacker = *arena->PlayerOf(shooter.player_id);
    const auto gun = firing.guns.find(firing.gun);
    if (gun == firing.guns.end()) {
        arena->refused.targets += int32_t(bullets.unit_list.size());
        return true;
    }
    const battle::GunStats& stats = gun->second;
    // A shot may leave an interval and the gun's look-ahead before it is heard: one heard later than that after its
    // unit's fall, or its gunner's, left from a body that was down.
    if (_FellBefore(*arena, attacker, shooter.unit_id, stats.shotInterval + kShotLookAheadSeconds)) {
        ++arena->refused.fallen;
        return true;
    }
    // The report is held to what the gun could have fired since its last: the rest is dropped, and counted.
    const ShotsTaken taken =
        TakeShots(stats, firing.rounds[firing.gun], _sandbox.clock.Now(), ShotsIn(stats, bullets.unit_list.size()));
    const size_t kept = std::min(bullets.unit_list.size(), size_t(taken.fired) * size_t(stats.mostPellets));
    const int32_t dropped = int32_t(bullets.unit_list.size() - kept);
    const int32_t early = std::min(dropped, taken.early * stats.mostPellets);
    arena->refused.early += early;
    arena->refused.empty += dropped - early;
    if (kept == 0)
        return true;

    DamageTally& tally = arena->tallies[attacker.account];
    const bool fromDriver = shooter.unit_id == attacker.units.driver_id;
    const size_t slot = attacker.guns.size() > 1 && firing.gun == attacker.guns[1] ? 1 : 0;
    BulletInfo relayed{.spend_count = bullets.spend_count, .unit_count = bullets.unit_count};
    relayed.unit_list.assign(bullets.unit_list.begin(), bullets.unit_list.begin() + std::ptrdiff_t(kept));
    // A gun resolves each pellet on a hit box of the unit it struck, at a point of the board: one that names a part
    // which its target's body has not, or a point or time that is no number, is no pellet of any gun. It is neither
    // taken nor shown to the others.
    arena->refused.parts += int32_t(
        std::erase_if(relayed.unit_list, [&](const BulletUnit& bullet) { return !_Resolvable(*arena, bullet); }));
    if (relayed.unit_list.empty())
        return true;
    arena->refused.criticals += _HoldCriticals(stats, firing.rounds[firing.gun], taken.fired, relayed);
    // Each hit is reckoned with the effects in force on the gun and its target when the shot could have left: an
    // interval and the gun's look-ahead before it was heard.
    const DateTime now = _sandbox.clock.Now();
    _SettleEffects(*arena, now);
    const double slack = stats.shotInterval + kShotLookAheadSeconds;
    HPInfo sync;
    for (const BulletUnit& bullet : relayed.unit_list) {
        if (!fromDriver)
            ++tally.aims[slot].fired;
        if (bullet.attack_type != AttackTypeEnum::AtkNormal || bullet.defense_type == DefenseTypeEnum::DefInitial)
            continue;
        // Only a living unit of the other side of this room takes a hit; a pellet that reached a body after its fall
        // is no fault.
        const auto target = arena->units.find(bullet.unit_id);
        if (target == arena->units.end() || arena->TeamOf(bullet.unit_id) == attacker.team) {
            ++arena->refused.targets;
            continue;
        }
        if (target->second.hp <= 0)
            continue;
        const float amount =
            PelletDamage(GunInForce(*arena, shooter.unit_id, firing.gun, stats, now, slack, bullet.unit_id),
                         bullet.defense_type, bullet.bCritical, ArmourInForce(*arena, bullet.unit_id, now, slack));
        (fromDriver ? tally.driver : tally.guns[slot]).Add(bullet.defense_type, amount);
        if (!fromDriver) {
            ++tally.aims[slot].hits;
            tally.aims[slot].heads += bullet.defense_type == DefenseTypeEnum::DefShooterHead ? 1 : 0;
        }
        for (auto& [id, skill] : attacker.loadout.skills) {
            CoolByHit(skill, attacker.casts[id], stats.shotInterval);
            CoolByHit(skill, attacker.refills[id], stats.shotInterval);
        }
        arena->lastDamage = {.FromWhere = EnumLastDamageInfo::LDI_GUN, .nId = firing.gun, .fDamage = amount};
        _Damage(*arena, sync, bullet.unit_id, amount,
                {.attack_type = bullet.attack_type,
                 .defense_type = bullet.defense_type,
                 .target_x = bullet.target_x,
                 .target_y = bullet.target_y,
                 .target_z = bullet.target_z,
                 .shot_time = bullet.shot_time});
    }
    _SendHitPoints(*arena, sync);
    _send.RelayShoot(arena->Hosts(), kSecure, arena->room, shooter, relayed);
    _CheckDeaths(*arena);
    return true;
}

bool BattleServer::_FellBefore(const Arena& arena, const Member& member, int32_t unit, double slack) const
{
    const DateTime before = _sandbox.clock.Now() - engine::TimeSpan::FromSeconds(std::max(0.0, slack));
    for (const int32_t id : {unit, member.units.shooter_id}) {
        const auto found = arena.units.find(id);
        if (found != arena.units.end() && found->second.fellAt && *found->second.fellAt < before)
            return true;
    }
    return false;
}

bool BattleServer::_Resolvable(const Arena& arena, const BulletUnit& bullet)
{
    for (const float value : {bullet.shot_time, bullet.bullet_checker_x, bullet.bullet_checker_y,
                              bullet.fChargingTimeRate, bullet.target_x, bullet.target_y, bullet.target_z}) {
        if (!std::isfinite(value))
            return false;
    }
    if (bullet.attack_type != AttackTypeEnum::AtkNormal || bullet.defense_type == DefenseTypeEnum::DefInitial)
        return true;
    const auto target = arena.units.find(bullet.unit_id);
    return target == arena.units.end() || HasPart(target->second.body, bullet.defense_type);
}

/// A shot's pellets share its round, critical or not: the report's critical pellets are held to the critical shots
/// that the gun's odds and refills allow, and those past them strike as plain ones.
int32_t BattleServer::_HoldCriticals(const battle::GunStats& gun, GunState& state, int32_t fired, BulletInfo& bullets)
{
    const size_t pellets = size_t(std::max(1, gun.mostPellets));
    const size_t claimed = size_t(std::ranges::count_if(bullets.unit_list, &BulletUnit::bCritical));
    const int32_t shots = int32_t((claimed + pellets - 1) / pellets);
    size_t allowed = size_t(TakeCriticals(gun, state, fired, shots)) * pellets;
    int32_t plain = 0;
    for (BulletUnit& bullet : bullets.unit_list) {
        if (!bullet.bCritical)
            continue;
        if (allowed > 0) {
            --allowed;
            continue;
        }
        bullet.bCritical = false;
        ++plain;
    }
    return plain;
}

bool BattleServer::_ReloadEnd(HostId host, Context, const BattleInfo& unit, int32_t count)
{
    if (notesWhatItHears)
        reloadsHeard.push_back({AccountOf(host), unit, count});
    Arena* arena = _ActingUnit(host, unit.player_id, unit.unit_id);
    if (!arena)
        return true;
    Unit& reloading = arena->units.at(unit.unit_id);
    // A reload takes its time after the gun's last shot: an end that comes sooner than the quickest reload could is
    // neither taken nor shown to the others.
    if (const auto gun = reloading.guns.find(reloading.gun);
        gun != reloading.guns.end() &&
        !TakeReload(gun->second, reloading.rounds[reloading.gun], _sandbox.clock.Now(), count)) {
        ++arena->refused.reloads;
        return true;
    }
    _send.RelayReloadEnd(arena->Hosts(), kSecure, arena->room, unit, count);
    return true;
}

void BattleServer::_Damage(Arena& arena, HPInfo& sync, int32_t unitId, float amount, const DamageTypeUnit& entry)
{
    Unit& unit = arena.units.at(unitId);
    unit.hp = std::clamp(unit.hp - amount, 0.0f, unit.maxHp);
    if (amount > 0)
        unit.lastHit = _sandbox.clock.Now();
    if (unit.hp <= 0 && !unit.fellAt)
        unit.fellAt = _sandbox.clock.Now();
    auto listed =
        std::ranges::find_if(sync.hpinfo_unit_list, [&](const HPInfoUnit& u) { return u.unit_info.unit_id == unitId; });
    if (listed == sync.hpinfo_unit_list.end()) {
        sync.hpinfo_unit_list.push_back({.unit_info = {.unit_id = unitId}});
        listed = std::prev(sync.hpinfo_unit_list.end());
    }
    DamageTypeUnit damage = entry;
    damage.hp = unit.hp;
    // How far the unit can still get back: its gauge shows it.
    damage.hp_regen_max = unit.regen > 0 && unit.hp > 0 ? std::max(unit.hp, unit.regenCap) : unit.hp;
    listed->damage_type_list.push_back(damage);
    listed->damage_type_list_count = int32_t(listed->damage_type_list.size());
}

void BattleServer::_SendHitPoints(const Arena& arena, HPInfo& sync)
{
    if (sync.hpinfo_unit_list.empty())
        return;
    sync.hpinfo_unit_count = int32_t(sync.hpinfo_unit_list.size());
    _send.HPSync(arena.Hosts(), kSecure, arena.room, sync);
}

void BattleServer::_TakeDownWreckedCrews(Arena& arena)
{
    HPInfo sync;
    for (const Member& member : arena.members) {
        const auto car = arena.units.find(member.units.car_id);
        if (member.spawnType != SpawnTypeEnum::Minion || car == arena.units.end() || car->second.hp > 0)
            continue;
        for (auto& [id, unit] : arena.units)
            if (unit.player == member.player && unit.hp > 0)
                _Damage(arena, sync, id, unit.hp,
                        {.attack_type = AttackTypeEnum::AtkNormal, .defense_type = unit.body});
    }
    _SendHitPoints(arena, sync);
}

void BattleServer::_CheckDeaths(Arena& arena)
{
    // A wave's wrecked car takes its crew down with it: on the clients the crew's fall is what blows the wreck up.
    if (HasWaves(arena.type))
        _TakeDownWreckedCrews(arena);
    for (auto& [id, unit] : arena.units) {
        if (unit.hp > 0 || unit.maxHp < 0)
            continue;
        // Marks a unit whose death was told.
        unit.maxHp = -1;
        _send.PlayerDead(arena.Hosts(), kSecure, id);
        if (Member* member = arena.PlayerOf(unit.player); member && id == member->units.shooter_id)
            member->out = true;
    }
    if (arena.state != RoomState::Started || arena.decided)
        return;
    if (HasWaves(arena.type)) {
        const bool usersOut = std::ranges::all_of(
            arena.members, [](const Member& m) { return m.spawnType != SpawnTypeEnum::User || m.out; });
        if (usersOut)
            return _EndAfterFall(arena, kEnemyTeam);
        const auto fallen = [&](int32_t id) {
            const auto unit = arena.units.find(id);
            return unit != arena.units.end() && unit->second.hp <= 0;
        };
        // A wrecked car takes its crew out of the fight, and a fallen gunner's car blows up: either ends that
        // crew, whichever its spawn names.
        const bool waveDone = std::ranges::all_of(arena.waveTargets, [&](int32_t target) {
            const auto unit = arena.units.find(target);
            if (unit == arena.units.end())
                return true;
            const Member* crew = arena.PlayerOf(unit->second.player);
            return fallen(target) || (crew && (fallen(crew->units.car_id) || fallen(crew->units.shooter_id)));
        });
        if (waveDone && arena.wave + 1 >= arena.waves.size())
            return _EndAfterFall(arena, kFriendlyTeam);
        if (waveDone)
            _NextWave(arena);
        return;
    }
    for (const int32_t team : {kFriendlyTeam, kEnemyTeam}) {
        const bool sideOut =
            std::ranges::all_of(arena.members, [&](const Member& m) { return m.team != team || m.out; });
        if (sideOut)
            return _EndAfterFall(arena, OtherTeam(team));
    }
}

void BattleServer::_EndAfterFall(Arena& arena, int32_t winnerTeam)
{
    if (fallShownFor <= engine::TimeSpan{})
        return _End(arena, winnerTeam, BattleEndState::Normal);
    arena.decided = {winnerTeam, _sandbox.clock.Now() + fallShownFor};
}

bool BattleServer::_GunSwap(HostId host, Context, const BattleInfo& unit, int32_t gun)
{
    Arena* arena = _ActingUnit(host, unit.player_id, unit.unit_id);
    if (!arena)
        return true;
    Unit& swapping = arena->units.at(unit.unit_id);
    // Clients name a gun by its master row, one a gun and level; the unit's stats are kept by the gun's own id.
    const Row* row = swapping.guns.contains(gun)
                         ? nullptr
                         : _sandbox.tables["gun_client"].Find({{"ID", static_cast<uint32_t>(gun)}});
    const int32_t taken = row ? int32_t(row->Number("GunID")) : gun;
    // A client swaps only to the other gun that the unit brought, so a swap to one it does not hold is not told to the
    // others, whose clients would look for a gun that is not there.
    // Nor does it put a gun away before the swap that took it up has made it ready, and the gun that it takes up fires
    // only once this swap can have made that one ready.
    const DateTime now = _sandbox.clock.Now();
    const auto inHand = swapping.guns.find(swapping.gun);
    if (!swapping.guns.contains(taken) ||
        (inHand != swapping.guns.end() && !MayPutAway(inHand->second, swapping.swappedAt, now))) {
        ++arena->refused.swaps;
        return true;
    }
    if (inHand != swapping.guns.end())
        PutAway(inHand->second, swapping.rounds[swapping.gun], now);
    swapping.gun = taken;
    swapping.swappedAt = now;
    TakeUp(swapping.guns.at(taken), swapping.rounds[taken], now);
    _send.RelayGunSwap(arena->Hosts(), kSecure, arena->room, unit, gun);
    return true;
}

/// The room host may ask for a spawn, but a room gets members only as its waves list them.
bool BattleServer::_Spawn(HostId host, Context, const std::string&, int32_t team, int32_t spawnType, int32_t spawnId)
{
    Arena* arena = _ArenaOf(host);
    if (!arena || arena->state != RoomState::Started || arena->MemberOf(host)->account != arena->roomHost ||
        _Away(*arena, host))
        return true;
    const bool listed = SpawnTypeEnum(spawnType) == SpawnTypeEnum::Minion && spawnId > 0 &&
                        (team == kFriendlyTeam || team == kEnemyTeam) && WaveListsSpawn(*arena, uint32_t(spawnId));
    if (!listed) {
        ++arena->refused.spawns;
        return true;
    }
    _AddMinion(*arena, uint32_t(spawnId), team);
    return true;
}

/// A unit may ask for an effect on itself, of those that the passive skills that it brings lay, or on its gun, of those
/// that the gun's own skill lays. An active skill's effects come with the reports of its use, on its charges: a client
/// never asks for them.
bool BattleServer::_StartStatusEffect(HostId host, Context, int32_t player, int32_t unit, int32_t gun, int32_t effect)
{
    Arena* arena = _ActingArena(host, player, unit);
    if (!arena)
        return true;
    const LiveEffect on{.unit = unit, .gun = gun, .effect = effect};
    if (!arena->PlayerOf(player)->loadout.AsksFor(unit, effect) ||
        (gun != 0 && !GunLays(_sandbox.tables, *arena, on))) {
        ++arena->refused.effects;
        return true;
    }
    StatusEffectTargetInfos targets{.unit_count_ = 1};
    targets.StatusEffectTarget_list.push_back(
        {.player_id = player, .unit_id = unit, .gun_idx = gun, .statueEffectId = effect});
    _StartEffects(*arena, player, std::move(targets));
    return true;
}

/// An effect's own work, on the client of the unit that bears it, lays further effects and ends others. The effect at
/// work is one that the player can lay or that one of its units bears; it lays only what the effect leads on to (what
/// else its player's skills lay comes with their own reports), on the side that each is for, and ends only an effect
/// that its bearer or its layer ends.
bool BattleServer::_StatusEffectFire(HostId host, Context, int32_t player, int32_t unit, int32_t, int32_t root,
                                     const StatusEffectTargetInfos& targets, const StatusEffectTargetInfos& deletions)
{
    Arena* arena = _ActingArena(host, player, unit);
    if (!arena)
        return true;
    const Member& sender = *arena->PlayerOf(player);
    std::optional<int32_t> layer;
    for (const LaidEffect& live : arena->effects) {
        const auto bearer = arena->units.find(live.on.unit);
        if (live.Live() && live.on.effect == root && bearer != arena->units.end() && bearer->second.player == player)
            layer = live.layer;
    }
    if (!layer && sender.loadout.MayLay(root))
        layer = player;
    const std::optional<EffectRules> working = EffectRulesOf(_sandbox.tables, uint32_t(root));
    if (!layer || !working) {
        arena->refused.effects +=
            int32_t(targets.StatusEffectTarget_list.size() + deletions.StatusEffectTarget_list.size());
        return true;
    }
    const Member* layerMember = arena->PlayerOf(*layer);
    const int32_t layerTeam = layerMember ? layerMember->team : sender.team;
    StatusEffectTargetInfos laid;
    std::set<LiveEffect> named;
    for (const StatusEffectTarget& target : targets.StatusEffectTarget_list) {
        const Unit* bearer = arena->Living(target.unit_id);
        if (!bearer || !_LaysOnce(*bearer, KeyOf(target), named)) {
            ++arena->refused.effects;
            continue;
        }
        const std::optional<EffectRules> effect = EffectRulesOf(_sandbox.tables, uint32_t(target.statueEffectId));
        const bool leadsOn = std::ranges::find(working->next, uint32_t(target.statueEffectId)) != working->next.end();
        if (!effect || !leadsOn || !MayLay(effect->bane, layerTeam, arena->TeamOf(target.unit_id))) {
            ++arena->refused.effects;
            continue;
        }
        StatusEffectTarget& added = laid.StatusEffectTarget_list.emplace_back(target);
        added.player_id = bearer->player;
    }
    std::vector<StatusEffectTarget> ended;
    for (const StatusEffectTarget& target : deletions.StatusEffectTarget_list) {
        const LaidEffect* live = LiveEffectOn(*arena, KeyOf(target));
        const auto bearer = arena->units.find(target.unit_id);
        const bool owner =
            live && bearer != arena->units.end() && (bearer->second.player == player || live->layer == player);
        if (!owner) {
            ++arena->refused.effects;
            continue;
        }
        ended.push_back(target);
        ended.back().player_id = bearer->second.player;
    }
    if (!laid.StatusEffectTarget_list.empty()) {
        laid.unit_count_ = int32_t(laid.StatusEffectTarget_list.size());
        _StartEffects(*arena, *layer, std::move(laid));
    }
    _EndEffects(*arena, std::move(ended));
    return true;
}

bool BattleServer::_LaysOnce(const Unit& bearer, const LiveEffect& on, std::set<LiveEffect>& named) const
{
    if (on.gun != 0 && !bearer.guns.contains(on.gun) && !bearer.gunRows.contains(on.gun)) {
        const Row* row = _sandbox.tables["gun_client"].Find({{"ID", static_cast<uint32_t>(on.gun)}});
        if (!row || !bearer.guns.contains(int32_t(row->Number("GunID"))))
            return false;
    }
    return named.insert(on).second;
}

void BattleServer::_StartEffects(Arena& arena, int32_t layer, StatusEffectTargetInfos targets)
{
    _send.ReStartStatusEffect(arena.Hosts(), kSecure, targets);
    const DateTime now = _sandbox.clock.Now();
    for (const StatusEffectTarget& target : targets.StatusEffectTarget_list) {
        const uint32_t id = uint32_t(target.statueEffectId);
        LayEffect(arena, KeyOf(target), layer, EffectRulesOf(_sandbox.tables, id).value_or(EffectRules{.id = id}), now);
    }
}

void BattleServer::_EndEffects(Arena& arena, std::vector<StatusEffectTarget> ended)
{
    if (ended.empty())
        return;
    const DateTime now = _sandbox.clock.Now();
    for (const StatusEffectTarget& target : ended)
        EndEffect(arena, KeyOf(target), now);
    const StatusEffectTargetInfos told{.unit_count_ = int32_t(ended.size()),
                                       .StatusEffectTarget_list = std::move(ended)};
    _send.ReEndStatusEffect(arena.Hosts(), kSecure, told);
}

void BattleServer::_SettleEffects(Arena& arena, DateTime now)
{
    // The clients end an effect by its other conditions themselves; one that has run out of time the server ends.
    std::vector<StatusEffectTarget> timedOut;
    for (const LiveEffect& on : SettleEffects(arena, now)) {
        const auto bearer = arena.units.find(on.unit);
        timedOut.push_back({.player_id = bearer == arena.units.end() ? 0 : bearer->second.player,
                            .unit_id = on.unit,
                            .gun_idx = on.gun,
                            .statueEffectId = on.effect});
    }
    if (timedOut.empty())
        return;
    const StatusEffectTargetInfos told{.unit_count_ = int32_t(timedOut.size()),
                                       .StatusEffectTarget_list = std::move(timedOut)};
    _send.ReEndStatusEffect(arena.Hosts(), kSecure, told);
}

/// A shooter left alone for a while gets hit points back, a step at a time, as its stats say.
void BattleServer::_Regenerate(Arena& arena, DateTime now)
{
    const DateTime last = arena.regeneratedAt;
    if (last != DateTime{} && now - last < kRegenerationStep)
        return;
    arena.regeneratedAt = now;
    if (last == DateTime{})
        return;
    HPInfo sync;
    for (auto& [id, unit] : arena.units) {
        if (unit.regen <= 0 || unit.hp <= 0 || unit.hp >= unit.regenCap)
            continue;
        const DateTime from = std::max(last, unit.lastHit + TimeSpan::FromSeconds(unit.regenDelay));
        if (from >= now)
            continue;
        const float gained = std::min(unit.regenCap - unit.hp, unit.regen * float((now - from).TotalSeconds()));
        _Damage(arena, sync, id, -gained, {.attack_type = AttackTypeEnum::AtkInitial, .defense_type = unit.body});
    }
    _SendHitPoints(arena, sync);
}

/// A skill's report counts only for a skill that the reporting unit brought and that is not cooling down; each target
/// takes the damage rows and effects that the skill's own rows list, on the side that each is for.
bool BattleServer::_SkillFire(HostId host, Context, int32_t player, int32_t unit, int32_t, int32_t skill, int32_t spawn,
                              const SkillTargetInfos& targets)
{
    if (notesWhatItHears)
        skillsHeard.push_back(
            {AccountOf(host), C2BT::Common::SkillFire, player, unit, skill, targets.SkillTarget_list.size()});
    Arena* arena = _ActingArena(host, player, unit);
    if (!arena || arena->state != RoomState::Started)
        return true;
    Member& user = *arena->PlayerOf(player);
    if (!user.loadout.Owns(unit, skill)) {
        ++arena->refused.skills;
        return true;
    }
    const SkillRules& rules = user.loadout.skills.at(skill);
    SkillState& cast = user.casts[skill];
    const DateTime now = _sandbox.clock.Now();
    // A report that strikes again what the open cast has struck as often as one use may is another use of the skill,
    // on a charge of its own.
    const int32_t strikes = _StrikesEach(rules);
    const bool again = std::ranges::any_of(targets.SkillTarget_list, [&](const SkillTarget& target) {
        const auto struck = cast.struck.find({target.unit_id_, uint32_t(target.nDamageId_)});
        return struck != cast.struck.end() && struck->second >= strikes;
    });
    if ((!CastOpen(cast, now) || again) && !OpenCast(rules, cast, now) && !CastOpen(cast, now)) {
        ++arena->refused.skills;
        return true;
    }
    _NoteSkill(*arena, player, unit, skill);
    HPInfo sync;
    StatusEffectTargetInfos effects;
    std::set<LiveEffect> named;
    for (const SkillTarget& target : targets.SkillTarget_list) {
        Unit* hit = arena->Living(target.unit_id_);
        if (!hit) {
            arena->refused.skillTargets += arena->units.contains(target.unit_id_) ? 0 : 1;
            continue;
        }
        if (target.nDamageId_ != 0 && target.fDamage_Percent_ > 0)
            _SkillDamage(*arena, user, unit, rules, target, sync);
        if (target.nSeid_ == 0)
            continue;
        if (!_LaysOnce(*hit, {.unit = target.unit_id_, .gun = target.gun_id_, .effect = target.nSeid_}, named)) {
            ++arena->refused.effects;
            continue;
        }
        const std::optional<EffectRules> effect = EffectRulesOf(_sandbox.tables, uint32_t(target.nSeid_));
        if (!effect || std::ranges::find(rules.effects, uint32_t(target.nSeid_)) == rules.effects.end() ||
            !MayLay(effect->bane, user.team, arena->TeamOf(target.unit_id_))) {
            ++arena->refused.effects;
            continue;
        }
        effects.StatusEffectTarget_list.push_back({.player_id = hit->player,
                                                   .unit_id = target.unit_id_,
                                                   .gun_idx = target.gun_id_,
                                                   .statueEffectId = target.nSeid_});
    }
    _SendHitPoints(*arena, sync);
    if (!effects.StatusEffectTarget_list.empty()) {
        effects.unit_count_ = int32_t(effects.StatusEffectTarget_list.size());
        _StartEffects(*arena, player, std::move(effects));
    }
    if (spawn != 0) {
        // A skill spawns only what its rows list, once a cast.
        const bool listed = std::ranges::find(rules.spawns, uint32_t(spawn)) != rules.spawns.end();
        if (listed && cast.spawned.insert(uint32_t(spawn)).second)
            _AddMinion(*arena, uint32_t(spawn), user.team);
        else
            ++arena->refused.spawns;
    }
    _CheckDeaths(*arena);
    return true;
}

void BattleServer::_SkillDamage(Arena& arena, Member& user, int32_t unit, const SkillRules& rules,
                                const SkillTarget& target, HPInfo& sync)
{
    // The skill's damage row gives the damage for each kind of target, once a cast; the share scales it.
    SkillState& cast = user.casts[rules.id];
    const uint32_t row = uint32_t(target.nDamageId_);
    const std::optional<SkillDamageRow> damage = SkillDamageOf(_sandbox.tables, row);
    const bool listed = std::ranges::find(rules.damageRows, row) != rules.damageRows.end();
    int32_t& struck = cast.struck[{target.unit_id_, row}];
    // A chain never strikes the unit that it leaves: a unit struck again by one use was left for another in between.
    const bool comesBack = struck == 0 || cast.lastStruck != target.unit_id_;
    if (!damage || !listed || arena.TeamOf(target.unit_id_) == user.team || struck >= _StrikesEach(rules) ||
        !comesBack) {
        ++arena.refused.skillTargets;
        return;
    }
    ++struck;
    cast.lastStruck = target.unit_id_;
    const Unit& hit = arena.units.at(target.unit_id_);
    const float amount = SkillDamage(*damage, hit.body, target.fDamage_Percent_);
    if (amount <= 0)
        return;
    DamageTally& tally = arena.tallies[user.account];
    DamageSplit& source = rules.id == kGrenadeSkill      ? tally.grenades
                          : unit == user.units.driver_id ? tally.driver
                                                         : tally.Skill(rules.id);
    source.Add(hit.body, amount);
    _Damage(arena, sync, target.unit_id_, amount, {.attack_type = AttackTypeEnum::AtkNormal, .defense_type = hit.body});
}

/// The end of a skill's use closes its cast. A skill may refill its gun's magazine as it ends (critical rounds do), so
/// an end fills the magazine of the gun in hand, no more often than the skill's cool allows.
bool BattleServer::_EndSkill(HostId host, Context, int32_t player, int32_t unit, int32_t gun, int32_t skill, float)
{
    if (notesWhatItHears)
        skillsHeard.push_back({AccountOf(host), C2BT::Common::EndSkill, player, unit, skill, 0});
    Arena* arena = _ActingArena(host, player, unit);
    if (!arena)
        return true;
    Member& user = *arena->PlayerOf(player);
    if (!user.loadout.Owns(unit, skill)) {
        ++arena->refused.skills;
        return true;
    }
    const SkillRules& rules = user.loadout.skills.at(skill);
    if (arena->state == RoomState::Started) {
        _NoteSkill(*arena, player, unit, skill);
        EndCast(user.casts[skill]);
        SkillState& refill = user.refills[skill];
        if (OpenCast(rules, refill, _sandbox.clock.Now())) {
            EndCast(refill);
            Unit& ending = arena->units.at(unit);
            if (const auto inHand = ending.guns.find(ending.gun); inHand != ending.guns.end()) {
                GunState& rounds = ending.rounds[ending.gun];
                Reload(inHand->second, rounds, inHand->second.magazine);
                // Only a skill whose behaviour makes critical rounds refills with them.
                if (const auto critical = _criticalRefills.find(rules.behaviour); critical != _criticalRefills.end())
                    RefillCritical(inHand->second, rounds, critical->second);
            }
        }
    }
    _send.ReEndSkill(arena->Hosts(), kSecure, player, unit, gun, skill);
    return true;
}

int32_t BattleServer::_StrikesEach(const SkillRules& rules) const
{
    const auto chain = _chainStrikes.find(rules.behaviour);
    return chain == _chainStrikes.end() ? 1 : std::max(1, chain->second);
}

void BattleServer::_NoteSkill(Arena& arena, int32_t player, int32_t unit, int32_t skill)
{
    // A skill that was used shows in the end record even when it did no damage; the grenades and the driver's
    // skill have rows of their own.
    const Member* user = arena.PlayerOf(player);
    if (user && skill != 0 && skill != kGrenadeSkill && unit != user->units.driver_id)
        arena.tallies[user->account].Skill(skill);
}

bool BattleServer::_TimeUp(HostId host, Context)
{
    Arena* arena = _ArenaOf(host);
    if (arena && IsPvE(arena->type) && arena->state == RoomState::Started)
        _EndInTime(*arena);
    return true;
}

void BattleServer::_EndInTime(Arena& arena)
{
    _End(arena, kEnemyTeam, BattleEndState::Normal);
}

bool BattleServer::_OutlivedItsTime(const Arena& arena, DateTime now) const
{
    if (!arena.timeLimit)
        return false;
    // The first client whose clock runs out says so; a client in the background now holds its clock still.
    std::optional<TimeSpan> counted;
    for (const Member& member : arena.members) {
        if (member.bot || member.host == HostId::None)
            continue;
        TimeSpan away = TimeSpan{};
        if (const auto held = arena.backgroundFor.find(member.host); held != arena.backgroundFor.end())
            away = held->second;
        if (const auto since = arena.backgroundSince.find(member.host); since != arena.backgroundSince.end())
            away = away + (now - std::max(since->second, arena.startedAt));
        const TimeSpan own = now - arena.startedAt - away;
        counted = counted ? std::max(*counted, own) : own;
    }
    return counted && *counted >= *arena.timeLimit + timeUpWait;
}

/// A side that leaves once the duel has begun loses; one that leaves before calls the battle off.
bool BattleServer::_Exit(HostId host, Context)
{
    Arena* arena = _ArenaOf(host);
    if (!arena)
        return true;
    Member& leaving = *arena->MemberOf(host);
    leaving.out = true;
    if (arena->state != RoomState::Started) {
        _Abandon(*arena, int32_t(BattleErrorCode::ErrorOverWaiting));
        return true;
    }
    _send.PlayerRunaway(arena->HostsBut(host), kSecure, leaving.player);
    _End(*arena, OtherTeam(leaving.team), BattleEndState::Disconnect);
    return true;
}

bool BattleServer::_Background(HostId host, Context, bool background)
{
    Arena* arena = _ArenaOf(host);
    if (!arena)
        return true;
    const DateTime now = _sandbox.clock.Now();
    // Away is away since it first said so: saying it again starts no new wait.
    if (background) {
        arena->backgroundSince.try_emplace(host, now);
        return true;
    }
    const auto since = arena->backgroundSince.find(host);
    if (since == arena->backgroundSince.end())
        return true;
    // Only the duel's time counts toward its limit: what was spent away before it began held nothing.
    if (arena->state == RoomState::Started && now > arena->startedAt)
        arena->backgroundFor[host] = arena->backgroundFor[host] + (now - std::max(since->second, arena->startedAt));
    arena->backgroundSince.erase(since);
    return true;
}

bool BattleServer::_RTTCheck(HostId host, Context)
{
    _send.ReRTTCheck(host, kSecure);
    return true;
}

void BattleServer::_Left(HostId host)
{
    Arena* arena = _ArenaOf(host);
    if (!arena)
        return;
    Member& member = *arena->MemberOf(host);
    member.gone = true;
    member.disconnected = true;
    // One who is cut off while the others are still to join may join again; once the loading has begun, the battle
    // is called off until its duel begins, and lost after.
    if (arena->state == RoomState::Joined) {
        std::erase_if(arena->members, [&](const Member& m) { return m.host == host; });
        return;
    }
    if (arena->state != RoomState::Started)
        return _Abandon(*arena, int32_t(BattleErrorCode::ErrorOverWaiting));
    _End(*arena, OtherTeam(member.team), BattleEndState::Disconnect);
}

void BattleServer::_End(Arena& arena, int32_t winnerTeam, BattleEndState state)
{
    if (arena.state == RoomState::Ended)
        return;
    // A fall decided it: leaving, being cut off or running out of time while it is shown changes nothing.
    if (arena.decided) {
        if (_sandbox.clock.Now() < arena.decided->second)
            return;
        winnerTeam = arena.decided->first;
        state = BattleEndState::Normal;
    }
    arena.state = RoomState::Ended;
    arena.endedAt = _sandbox.clock.Now();
    const int32_t loserTeam = winnerTeam == kNoTeam ? kNoTeam : OtherTeam(winnerTeam);
    BattleEndInfo end{
        .winner_team_id = winnerTeam, .loser_team_id = loserTeam, .EndState = state, .l_d_info = arena.lastDamage};
    std::vector<uint64_t> winners;
    for (const Member& member : arena.members) {
        if (member.spawnType != SpawnTypeEnum::User && member.spawnType != SpawnTypeEnum::User_ai)
            continue;
        if (member.team == winnerTeam)
            winners.push_back(member.account);
        BattleHistory& record = end.BattleHistory_infos.emplace_back(
            BattleHistory{.nUserId = member.account,
                          .nGunId_1 = member.guns.empty() ? 0 : member.guns[0],
                          .nGunId_2 = member.guns.size() < 2 ? 0 : member.guns[1]});
        arena.tallies[member.account].Fill(record);
    }
    end.BattleHistory_infos_Count = int32_t(end.BattleHistory_infos.size());
    _sandbox.Transact([&](World& world) {
        BattleRoom* room = FindRoom(world, arena.room);
        if (!room)
            return;
        std::map<uint64_t, std::vector<uint32_t>> performances;
        if (!IsPvE(arena.type))
            for (const Member& member : arena.members)
                if (!member.bot)
                    performances[member.account] =
                        Badges(world, arena, member, member.team == winnerTeam, _sandbox.clock.Now());
        RecordOutcome(world, *room, winnerTeam, loserTeam, int32_t(state), winners, performances);
        _SettleForTheGone(world, arena, *room);
        if (room->chatRow != 0) {
            const bool ownerWon = std::ranges::find(winners, room->seats.front().account) != winners.end();
            EndFriendlyBattle(world, room->chatRow, ownerWon);
        }
    });
    const Refusals& refused = arena.refused;
    if (refused.Total() > 0)
        engine::Log::Info(engine::Format(
            "Room {0} ended with reports dropped past their bounds: {1} pellets early, {2} past the magazine, {3} at "
            "no enemy unit, {4} critical pellets taken as plain, {5} skill reports, {6} skill targets, {7} effects, "
            "{8} spawns, {9} pellets at no part of their target, {10} gun swaps, {11} relayed calls, {12} reports "
            "of the fallen, {13} ends past the time limit with no time-up, {14} reloads ended too soon, {15} calls "
            "made from the background",
            arena.room, refused.early, refused.empty, refused.targets, refused.criticals, refused.skills,
            refused.skillTargets, refused.effects, refused.spawns, refused.parts, refused.swaps, refused.relays,
            refused.fallen, refused.overtime, refused.reloads, refused.away));
    const std::vector<HostId> hosts = arena.Hosts();
    if (withheld.contains(BT2C::Common::BattleEnd))
        return;
    if (HasWaves(arena.type) && arena.type != int32_t(BattleType::PVP_CoOp))
        _send.PVEEnd(hosts, kSecure, end);
    else
        _send.BattleEnd(hosts, kSecure, end);
}

void BattleServer::_SettleForTheGone(World& world, const Arena& arena, BattleRoom& room)
{
    const bool againstComputer = room.type == int32_t(BattleType::PVP_AI);
    if (room.type != int32_t(BattleType::PVP_User) && !againstComputer)
        return;
    // A client whose connection is gone never sends the end request, and a loss left unclaimed would cost nothing:
    // it is answered here as that request would be, and a client that comes back later is given the same answer.
    for (const Member& member : arena.members) {
        if (member.bot || !member.disconnected || !room.SeatOf(member.account))
            continue;
        Account& account = world.Load(member.account);
        AnswerEnd(world, room, member.account,
                  [&](bool won) { return LeagueBattleResult(world, account, won, againstComputer, room.Drawn()); });
    }
}

void BattleServer::_Abandon(Arena& arena, int32_t code)
{
    for (const HostId host : arena.Hosts())
        _send.CancelBattle(host, kSecure, arena.room, code);
    arena.state = RoomState::Ended;
    arena.endedAt = _sandbox.clock.Now();
    _sandbox.Transact([&](World& world) {
        if (BattleRoom* room = FindRoom(world, arena.room))
            RecordOutcome(world, *room, 0, 0, int32_t(BattleEndState::Disconnect), {});
    });
}

void BattleServer::_ForgetEnded(DateTime now)
{
    std::vector<std::string> settled;
    for (const auto& [room, arena] : _arenas) {
        if (arena->state == RoomState::Ended && arena->endedAt + keptAfterEnd <= now)
            settled.push_back(room);
    }
    for (const std::string& room : settled)
        _Forget(room);
}

/// The room's end is recorded with the room, where the end requests are answered: the server lets its battle go.
void BattleServer::_Forget(const std::string& room)
{
    const auto arena = _arenas.find(room);
    if (arena == _arenas.end())
        return;
    for (const Member& member : arena->second->members) {
        if (!member.bot && !member.disconnected && member.host != HostId::None)
            server.LeaveGroup(member.host, arena->second->group);
    }
    _arenas.erase(arena);
}

} // namespace sandbox
