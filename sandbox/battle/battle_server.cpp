#include "sandbox/battle/battle_server.h"

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/family_chat.h"
#include "sandbox/handler.h"
#include "sandbox/handlers/league.h"
#include "sandbox/sandbox.h"
#include "sandbox/stats.h"

#include <algorithm>

namespace sandbox {

SANDBOX_SERVICE(BattleServer)

/// Where the round-trip check measures: told with the login.
SANDBOX_PROFILE_PART(battle_server_info)
{
    return Json(engine::Format("{0}:{1}", RealtimeService::kHost, world.server.Find<BattleServer>().Port()));
}

using namespace ZantoPacket;
using engine::DateTime;
using engine::TimeSpan;

namespace {

constexpr auto kSecure = engine::net::Delivery::SecureReliable;
constexpr int32_t kAllLoaded = 4531;
constexpr int32_t kBattleStart = 4503;
constexpr int32_t kBattleEnd = 4515;
constexpr engine::net::MessageId kEmote = 5003;
constexpr int kSkillFireId = 4015;
constexpr int kEndSkillId = 4016;
constexpr int32_t kLoaded = 100;
/// For joining after the match, and for being ready after loading.
const TimeSpan kWaitForMembers = TimeSpan::FromSeconds(30);
const TimeSpan kLongestInBackground = TimeSpan::FromSeconds(10);
/// How often the shooters that regenerate get their hit points back.
const TimeSpan kRegenerationStep = TimeSpan::FromSeconds(0.5);
constexpr int32_t kUnitsPerPlayer = 10;
constexpr int32_t kFriendlyTeam = 1;
constexpr int32_t kEnemyTeam = 2;
constexpr int32_t kMaxPassengers = 4;
/// The condition kind of an effect that ends after the seconds of its first value.
constexpr uint32_t kTimeOutCondition = 6;

bool SameEffect(const StatusEffectTarget& a, const StatusEffectTarget& b)
{
    return a.unit_id == b.unit_id && a.gun_idx == b.gun_idx && a.statueEffectId == b.statueEffectId;
}

bool IsPvE(int32_t type)
{
    return type == int32_t(BattleType::PVE_Story) || type == int32_t(BattleType::PVE_Sponsor) ||
           type == int32_t(BattleType::PVE_TableBattle);
}

bool HasWaves(int32_t type)
{
    return IsPvE(type) || type == int32_t(BattleType::PVP_CoOp);
}

/// The sum of one stat over every block of a stats reply: the base and each kind of bonus.
float Total(const JsonObject& stats, std::string_view key)
{
    double total = 0;
    for (const auto& [block, values] : stats) {
        if (const Json* value = values.is_object() ? values.as_object().if_contains(key) : nullptr)
            total += value->to_number<double>();
    }
    return static_cast<float>(total);
}

using GunStatMap = std::map<std::string, float, std::less<>>;

GunStatMap UserGunStats(World& world, const Account& account, uint32_t gunId)
{
    const Gun* gun = Find(account.guns, gunId);
    if (!gun)
        return {};
    const JsonObject stats = GunStats(world, account, *gun);
    GunStatMap values;
    for (const char* key : {"damage", "head_multiplier", "cri_multiplier", "char_multiplier", "driver_multiplier",
                            "engine_multiplier", "car_multiplier", "piercing"})
        values[key] = Total(stats, key);
    const Row& row = world.tables["gun_client"].Get({{"GunID", gun->id}, {"Level", gun->level}});
    values["pellets"] = std::max(1.0f, row.Real("BulletAtOnce"));
    return values;
}

GunStatMap NpcGunStats(World& world, uint32_t rowId)
{
    const Row* row = world.tables["gun_npc_client"].Find({{"ID", rowId}});
    if (!row)
        return {};
    return {{"damage", row->Real("Damage")},
            {"head_multiplier", row->Real("HeadMultiplier")},
            {"cri_multiplier", row->Real("CriMultiplier")},
            {"char_multiplier", row->Real("CharMultiplier")},
            {"driver_multiplier", row->Real("DriverMultiplier")},
            {"engine_multiplier", row->Real("EngineMultiplier")},
            {"car_multiplier", row->Real("CarMultiplier")},
            {"piercing", row->Has("Piercing") ? row->Real("Piercing") : 0.0f},
            {"pellets", std::max(1.0f, row->Has("BulletAtOnce") ? row->Real("BulletAtOnce") : 1.0f)}};
}

/// Armour softens a hit rather than soaking it up, so that a hit that lands always tells; a gun's piercing takes that
/// much of the armour out of play.
float AfterArmour(float raw, float armour, float piercing)
{
    constexpr float kArmourScale = 100;
    return raw * kArmourScale / (kArmourScale + std::max(0.0f, armour - piercing));
}

const char* MultiplierOf(DefenseTypeEnum part)
{
    switch (part) {
    case DefenseTypeEnum::DefShooterHead: return "head_multiplier";
    case DefenseTypeEnum::DefCriticalBody: return "cri_multiplier";
    case DefenseTypeEnum::DefShooterBody: return "char_multiplier";
    case DefenseTypeEnum::DefDriver: return "driver_multiplier";
    case DefenseTypeEnum::DefCarEngine: return "engine_multiplier";
    case DefenseTypeEnum::DefCarBody: return "car_multiplier";
    default: return nullptr;
    }
}

std::vector<uint32_t> NumberList(const std::string& text)
{
    std::vector<uint32_t> numbers;
    uint32_t value = 0;
    bool any = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + uint32_t(c - '0');
            any = true;
        } else if (any) {
            numbers.push_back(value);
            value = 0;
            any = false;
        }
    }
    if (any)
        numbers.push_back(value);
    return numbers;
}

bool HitsACar(DefenseTypeEnum part)
{
    return part == DefenseTypeEnum::DefCarEngine || part == DefenseTypeEnum::DefCarBody;
}

/// The shooters' and the cars' shares of one source of damage. Hits take parts of a point, so the shares add them up
/// as the hit points took them and are whole only where the end record counts them.
struct DamageSplit {
    double shooters = 0;
    double cars = 0;

    void Add(DefenseTypeEnum part, float amount) { (HitsACar(part) ? cars : shooters) += amount; }
    int32_t Shooters() const { return engine::RoundToInt<int32_t>(shooters); }
    int32_t Cars() const { return engine::RoundToInt<int32_t>(cars); }
};

/// One gun's shots: the pellets fired, those that hit a target and those that hit a head.
struct Aim {
    int32_t fired = 0;
    int32_t hits = 0;
    int32_t heads = 0;

    float HitRate() const { return fired == 0 ? 0.0f : float(hits) / float(fired); }
    float HeadRate() const { return hits == 0 ? 0.0f : float(heads) / float(hits); }
};

/// What one account's damage is made of, as the end record breaks it down.
struct DamageTally {
    std::array<DamageSplit, 2> guns{};
    std::array<Aim, 2> aims{};
    /// The skills on the gunner's two skill buttons, named whether or not they were used; a slot that its loadout
    /// leaves free takes the first other skill used, and any further skill counts with the second.
    std::array<int32_t, 2> skillIds{};
    std::array<DamageSplit, 2> skills{};
    DamageSplit grenades, driver;

    DamageSplit& Skill(int32_t id)
    {
        for (size_t slot = 0; slot < skillIds.size(); ++slot) {
            if (skillIds[slot] == id)
                return skills[slot];
        }
        for (size_t slot = 0; slot < skillIds.size(); ++slot) {
            if (skillIds[slot] == 0) {
                skillIds[slot] = id;
                return skills[slot];
            }
        }
        return skills.back();
    }

    /// Fills the record's breakdown, and its total as the sum of the breakdown's rows, so that they add up.
    void Fill(BattleHistory& record) const
    {
        record.nTotalDmg = 0;
        for (const DamageSplit* source : {&guns[0], &guns[1], &skills[0], &skills[1], &grenades, &driver})
            record.nTotalDmg += source->Shooters() + source->Cars();
        record.nSkillId_1 = skillIds[0];
        record.nSkillId_2 = skillIds[1];
        record.fAccuracy_rate_1 = aims[0].HitRate();
        record.fAccuracy_rate_2 = aims[1].HitRate();
        record.fHeadAccuracy_rate_1 = aims[0].HeadRate();
        record.fHeadAccuracy_rate_2 = aims[1].HeadRate();
        record.nTotalDmg_Shooter_1 = guns[0].Shooters();
        record.nTotalDmg_Shooter_2 = guns[1].Shooters();
        record.nTotalDmg_Car_1 = guns[0].Cars();
        record.nTotalDmg_Car_2 = guns[1].Cars();
        record.nTotal_Skill_dmg_Shooter_1 = skills[0].Shooters();
        record.nTotal_Skill_dmg_Shooter_2 = skills[1].Shooters();
        record.nTotal_Skill_dmg_Car_1 = skills[0].Cars();
        record.nTotal_Skill_dmg_Car_2 = skills[1].Cars();
        record.nTotal_GrenadeDmg_Shooter = grenades.Shooters();
        record.nTotal_GrenadeDmg_Car = grenades.Cars();
        record.nTotal_DriverDmg_Shooter = driver.Shooters();
        record.nTotal_DriverDmg_Car = driver.Cars();
    }
};

/// The skill whose damage counts as the grenades'.
constexpr int32_t kGrenadeSkill = 1;

// The skill buttons of the HUD, by the skill table's button positions: the gun's and the character's.
constexpr uint32_t kGunButton = 1;
constexpr uint32_t kCharacterButton = 2;

/// The skills that the gunner brings on the gun's and the character's buttons, in that order: its character's at its
/// level, then its guns' at theirs, each skill once.
std::array<int32_t, 2> ButtonSkills(World& world, const Account& account)
{
    std::vector<std::pair<uint32_t, int32_t>> found;
    const auto consider = [&](uint32_t id) {
        const Row* skill = id == 0 ? nullptr : world.tables["skill"].Find({{"ID", id}});
        const uint32_t button = skill ? skill->Number("BTNPosition") : 0;
        if ((button == kGunButton || button == kCharacterButton) &&
            std::ranges::none_of(found, [&](const auto& f) { return f.second == int32_t(id); }))
            found.emplace_back(button, int32_t(id));
    };
    if (const Character* shooter = Find(account.characters, account.shooter)) {
        const Row& row =
            world.tables["character_client"].Get({{"CharacterID", shooter->id}, {"Level", shooter->level}});
        for (const char* column : {"SkillID1", "SkillID2", "SkillID3", "SkillID4", "SkillID5"})
            consider(row.Number(column));
    }
    for (size_t slot = 0; slot < 2 && slot < account.equippedGuns.size(); ++slot) {
        const Gun* gun = Find(account.guns, account.equippedGuns[slot]);
        const Row* row = gun ? world.tables["gun_client"].Find({{"GunID", gun->id}, {"Level", gun->level}}) : nullptr;
        if (row)
            consider(row->Number("SkillID_TSkill_ID"));
    }
    std::ranges::stable_sort(found, {}, &std::pair<uint32_t, int32_t>::first);
    std::array<int32_t, 2> skills{};
    for (size_t slot = 0; slot < skills.size() && slot < found.size(); ++slot)
        skills[slot] = found[slot].second;
    return skills;
}

// The badges of how a duel was played, by their rows of the performance table, and what earns each.
constexpr uint32_t kHeadhunter = 1;
constexpr uint32_t kWrecker = 2;
constexpr uint32_t kUntouched = 3;
constexpr uint32_t kQuick = 4;
constexpr int32_t kHeadhunterHeads = 5;
constexpr float kUntouchedHealth = 0.7f;
constexpr double kQuickWinSeconds = 60;

} // namespace

/// One room while it is fought.
struct BattleServer::Arena {
    std::string room;
    int32_t type = 0;
    size_t expected = 0;
    uint32_t map = 0;
    HostId group = HostId::None;
    uint64_t roomHost = 0;
    RoomState state = RoomState::Matched;
    DateTime matched{};
    DateTime loadedAt{};
    DateTime startedAt{};
    std::vector<Member> members;
    std::map<int32_t, Unit> units;
    std::map<HostId, DateTime> backgroundSince;
    int32_t nextPlayer = 1;
    /// The map's waves, and how far the battle has come through them.
    std::vector<uint32_t> waves;
    size_t wave = 0;
    /// What the current wave must lose, by unit id, to be done.
    std::vector<int32_t> waveTargets;
    bool finishedLoading = false;
    LastDamageInfo lastDamage{};
    /// Where each account's damage came from, as the end record tells it.
    std::map<uint64_t, DamageTally> tallies;
    /// The started effects that end by themselves after a time, and when.
    std::vector<std::pair<DateTime, StatusEffectTarget>> timedEffects;
    /// When the shooters last got hit points back.
    DateTime regeneratedAt{};
    /// The winner that a fall has decided, and when the battle ends.
    std::optional<std::pair<int32_t, DateTime>> decided;

    Member* MemberOf(HostId host)
    {
        const auto found = std::ranges::find_if(members, [&](const Member& m) { return m.host == host && !m.bot; });
        return found == members.end() ? nullptr : &*found;
    }
    Member* PlayerOf(int32_t player)
    {
        const auto found = std::ranges::find(members, player, &Member::player);
        return found == members.end() ? nullptr : &*found;
    }
    std::vector<HostId> Hosts() const
    {
        std::vector<HostId> hosts;
        for (const Member& member : members) {
            if (!member.bot && member.host != HostId::None && !member.disconnected &&
                std::ranges::find(hosts, member.host) == hosts.end())
                hosts.push_back(member.host);
        }
        return hosts;
    }
    /// Every host but the one that told.
    std::vector<HostId> HostsBut(HostId sender) const
    {
        std::vector<HostId> hosts = Hosts();
        std::erase(hosts, sender);
        return hosts;
    }
    /// The host that acts for a player: its own user's, or the room host's for bots and minions.
    HostId ActorOf(const Member& member) const
    {
        if (!member.bot)
            return member.host;
        const auto host = std::ranges::find_if(members, [&](const Member& m) { return m.account == roomHost; });
        return host == members.end() ? HostId::None : host->host;
    }
    size_t Users() const
    {
        return std::ranges::count_if(members, [](const Member& m) { return !m.bot; });
    }
};

BattleServer::BattleServer(Sandbox& sandbox) : RealtimeService(sandbox, true), _sandbox(sandbox)
{
    server.Attach(_send);
    server.Attach(_hear);
    server.onClientLeft = {this, &BattleServer::_Left};
    _hear.Join.Add(this, &BattleServer::_Join);
    _hear.LoadingState.Add(this, &BattleServer::_Loading);
    _hear.Ready.Add(this, &BattleServer::_Ready);
    _hear.Shoot.Add(this, &BattleServer::_Shoot);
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
    // Cover is relayed to everyone in the room, with the room's id.
    const auto relay = [this](auto& slot, auto send) {
        slot.Add(this, [this, send](HostId host, Context, const BattleInfo& unit) {
            if (Arena* arena = _ActingArena(host, unit.player_id, unit.unit_id))
                (_send.*send)(arena->HostsBut(host), kSecure, arena->room, unit);
            return true;
        });
    };
    relay(_hear.HideStart, &BT2C::Proxy::RelayHideStart);
    relay(_hear.HideEnd, &BT2C::Proxy::RelayHideEnd);
    relay(_hear.Stand, &BT2C::Proxy::RelayStand);
    server.mayRelay.Add(this, &BattleServer::_MayRelay);
    _hear.profiles = true;
    _hear.beforeCall = {this, [this](const engine::net::CallSummary& call) {
                            if (notesWhatItHears)
                                heard.push_back({AccountOf(call.context.sender), static_cast<int>(call.id)});
                        }};
    _hear.ReloadEnd.Add(this, [this](HostId host, Context, const BattleInfo& unit, int32_t count) {
        if (notesWhatItHears)
            reloadsHeard.push_back({AccountOf(host), unit, count});
        if (Arena* arena = _ActingArena(host, unit.player_id, unit.unit_id))
            _send.RelayReloadEnd(arena->Hosts(), kSecure, arena->room, unit, count);
        return true;
    });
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
        if (arena->state == RoomState::Joined && arena->matched + kWaitForMembers <= now) {
            _Abandon(*arena, int32_t(BattleErrorCode::ErrorOverWaiting));
            continue;
        }
        if (arena->finishedLoading && arena->state == RoomState::Loaded && arena->loadedAt + kWaitForMembers <= now) {
            // Whoever is not ready by now counts as gone, and their side loses; with both sides out, nobody wins.
            bool out[2] = {};
            for (Member& member : arena->members) {
                member.gone = member.gone || (!member.bot && !member.ready);
                out[member.team == kFriendlyTeam ? 0 : 1] |= member.gone;
            }
            _End(*arena, out[0] == out[1] ? 0 : out[0] ? kEnemyTeam : kFriendlyTeam, BattleEndState::Disconnect);
            continue;
        }
        if (arena->state != RoomState::Started)
            continue;
        if (arena->decided) {
            if (arena->decided->second <= now)
                _End(*arena, arena->decided->first, BattleEndState::Normal);
            continue;
        }
        _EndTimedEffects(*arena, now);
        _Regenerate(*arena, now);
        for (const auto& [host, since] : arena->backgroundSince) {
            if (since + kLongestInBackground <= now) {
                if (Member* member = arena->MemberOf(host))
                    member->gone = true;
            }
        }
        if (std::ranges::any_of(arena->members, [](const Member& m) { return m.gone; })) {
            const auto gone = std::ranges::find_if(arena->members, [](const Member& m) { return m.gone; });
            const int32_t team = gone->team;
            _End(*arena, team == kFriendlyTeam ? kEnemyTeam : kFriendlyTeam, BattleEndState::Disconnect);
            continue;
        }
        if (!IsPvE(arena->type) && arena->startedAt + battleTime <= now) {
            // More hit points left wins.
            std::map<int32_t, float> left;
            for (const auto& [id, unit] : arena->units) {
                if (const Member* member = arena->PlayerOf(unit.player))
                    left[member->team] += unit.hp / std::max(1.0f, unit.maxHp);
            }
            arena->lastDamage.FromWhere = EnumLastDamageInfo::LDI_TIMEOVER;
            const int32_t winner = left[kFriendlyTeam] >= left[kEnemyTeam] ? kFriendlyTeam : kEnemyTeam;
            _End(*arena, winner, BattleEndState::Normal);
        }
    }
}

/// The clients' calls to one another pass through unread, but for an emote, which names the player it shows over: it
/// goes on only from the client that acts for that player.
bool BattleServer::_MayRelay(HostId sender, engine::net::ByteView call)
{
    engine::net::Message message{call};
    const engine::net::MessageId id = message.Take<engine::net::MessageId>();
    if (notesWhatItHears)
        relayed.push_back({AccountOf(sender), static_cast<int>(id)});
    if (id != kEmote)
        return true;
    int32_t player = 0;
    return ZantoMarshaler::Read(message, player) && _ActingArena(sender, player) != nullptr;
}

size_t BattleServer::CountHeard(uint64_t account, int id) const
{
    return static_cast<size_t>(
        std::ranges::count_if(heard, [&](const Heard& each) { return each.account == account && each.id == id; }));
}

size_t BattleServer::CountRelayed(uint64_t account, int id) const
{
    return static_cast<size_t>(
        std::ranges::count_if(relayed, [&](const Heard& each) { return each.account == account && each.id == id; }));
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
    if (!arena || arena->state == RoomState::Ended)
        return nullptr;
    Member* member = arena->PlayerOf(player);
    if (!member || arena->ActorOf(*member) != host)
        return nullptr;
    if (unit != 0) {
        const auto found = arena->units.find(unit);
        if (found == arena->units.end() || found->second.player != player)
            return nullptr;
    }
    return arena;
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
                const uint32_t group = pick("Story", asked);
                made->map = group != 0 ? group : asked;
                break;
            }
            case BattleType::PVE_TableBattle: made->map = room->map != 0 ? room->map : pick("Table", 0); break;
            case BattleType::PVE_Sponsor: made->map = isMap(asked, "Sponsor") ? asked : pick("Sponsor", 0); break;
            default: made->map = pick("PVP", 0); break;
            }
            if (forcedMap)
                made->map = *forcedMap;
            room->map = made->map;
            if (const Row* row = world.tables["map"].Find({{"ID", made->map}}))
                made->waves = NumberList(row->Text("Spawn_TBattleWave_ID"));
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
            member.guns = {int32_t(account.equippedGuns.at(0)), int32_t(account.equippedGuns.at(1))};
            arena.tallies[member.account].skillIds = ButtonSkills(world, account);
            const auto unitOf = [&](int32_t id, DefenseTypeEnum body, const JsonObject& stats,
                                    std::vector<uint32_t> guns) {
                Unit unit{.player = member.player, .body = body};
                unit.maxHp = unit.hp = Total(stats, "hp");
                unit.armor = Total(stats, "armor");
                for (const uint32_t gun : guns) {
                    if (gun != 0)
                        unit.gunStats[int32_t(gun)] = UserGunStats(world, account, gun);
                }
                unit.gun = guns.empty() ? 0 : int32_t(guns.front());
                arena.units[id] = unit;
            };
            if (const Character* shooter = Find(account.characters, account.shooter)) {
                const JsonObject stats = CharacterStats(world, account, *shooter);
                unitOf(member.units.shooter_id, DefenseTypeEnum::DefShooterBody, stats,
                       {account.equippedGuns[0], account.equippedGuns[1]});
                Unit& unit = arena.units[member.units.shooter_id];
                unit.regen = Total(stats, "hp_regen");
                unit.regenCap = unit.maxHp * std::clamp(Total(stats, "hp_regen_max_ratio"), 0.0f, 1.0f);
                unit.regenDelay = Total(stats, "hp_regen_start_time");
            }
            if (const Character* driver = Find(account.characters, account.driver))
                unitOf(member.units.driver_id, DefenseTypeEnum::DefDriver, CharacterStats(world, account, *driver),
                       {account.equippedGuns[2]});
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
            firstWave = _MakeWave(world, arena);
    });
    arena.state = RoomState::Loading;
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

ZantoPacket::SpawnInfo BattleServer::_AddMinion(World& world, Arena& arena, uint32_t spawnRow, int32_t team, bool vip)
{
    const Row& spawn = world.tables["spawn"].Get(spawnRow);
    const uint32_t playerRow = spawn.Number("Player_TPlayer_ID");
    const Row& player = world.tables["player"].Get(playerRow);
    Member minion{
        .bot = true, .team = team, .spawnType = SpawnTypeEnum::Minion, .spawnId = playerRow, .spawnRow = spawnRow};
    minion.player = arena.nextPlayer++;
    const int32_t base = minion.player * kUnitsPerPlayer;
    minion.units = {
        .player_id = minion.player, .team_id = team, .shooter_id = base + 3, .driver_id = base + 2, .car_id = base + 1};
    const auto npc = [&](int32_t id, uint32_t row, DefenseTypeEnum body) {
        const Row* character = world.tables["character_npc_client"].Find({{"ID", row}});
        if (!character)
            return;
        Unit unit{.player = minion.player, .body = body};
        unit.maxHp = unit.hp = character->Real("HP");
        unit.armor = character->Real("Armor");
        if (body == DefenseTypeEnum::DefShooterBody) {
            unit.regen = character->Real("HPRegen");
            unit.regenCap = unit.maxHp * std::clamp(character->Real("HPRegenMaxRatio"), 0.0f, 1.0f);
            unit.regenDelay = character->Real("HPRegenStartTime");
        }
        unit.gun = int32_t(character->Number("GunID1"));
        unit.gunStats[unit.gun] = NpcGunStats(world, uint32_t(unit.gun));
        arena.units[id] = unit;
    };
    npc(minion.units.driver_id, player.Number("Driver"), DefenseTypeEnum::DefDriver);
    for (int passenger = 1; passenger <= kMaxPassengers; ++passenger) {
        const uint32_t row = player.Number("Passenger" + std::to_string(passenger));
        if (row != 0)
            npc(minion.units.shooter_id + passenger - 1, row, DefenseTypeEnum::DefShooterBody);
    }
    if (const Row* car = world.tables["car_npc_client"].Find({{"ID", player.Number("CarID")}}))
        arena.units[minion.units.car_id] = {.player = minion.player,
                                            .body = DefenseTypeEnum::DefCarBody,
                                            .hp = car->Real("HP"),
                                            .maxHp = car->Real("HP"),
                                            .armor = car->Real("Armor")};
    arena.waveTargets.push_back(spawn.Text("DeathCondition") == "CAR" ? minion.units.car_id : minion.units.shooter_id);
    arena.members.push_back(minion);
    return {.spawn_table_id = int32_t(spawnRow),
            .is_vip = vip,
            .spawned_context_info = {
                .spawn_type = SpawnTypeEnum::Minion, .spawn_id = playerRow, .unit_id_info = minion.units}};
}

ZantoPacket::WaveInfo BattleServer::_MakeWave(World& world, Arena& arena)
{
    const uint32_t waveId = arena.waves.at(arena.wave);
    WaveInfo wave{.wave_index = int32_t(waveId)};
    arena.waveTargets.clear();
    const Row* row = world.tables["battle_wave"].Find({{"ID", waveId}});
    const Row* map = world.tables["map"].Find({{"ID", arena.map}});
    const uint32_t special = map && map->Has("Special_TPlayer_ID") ? map->Number("Special_TPlayer_ID") : 0;
    // A wave spawns from all eight of its slots, as the client prepares the assets of all eight.
    for (const char* slot : {"M1", "M2", "M3", "M4", "F1", "F2", "F3", "F4"}) {
        const uint32_t spawn = row ? row->Number(std::string(slot) + "_TSpawn_ID") : 0;
        if (spawn == 0)
            continue;
        const uint32_t player = world.tables["spawn"].Get(spawn).Number("Player_TPlayer_ID");
        wave.spawns.push_back(_AddMinion(world, arena, spawn, kEnemyTeam, special != 0 && player == special));
    }
    wave.spawn_count = int32_t(wave.spawns.size());
    return wave;
}

void BattleServer::_NextWave(Arena& arena)
{
    if (arena.wave + 1 >= arena.waves.size())
        return _End(arena, kFriendlyTeam, BattleEndState::Normal);
    ++arena.wave;
    WaveInfo wave;
    _sandbox.Transact([&](World& world) { wave = _MakeWave(world, arena); });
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
        if (!withheld.contains(kAllLoaded))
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
    if (withheld.contains(kBattleStart))
        return;
    std::optional<BattleStartParam> param;
    if (IsPvE(arena.type) && arena.type != int32_t(BattleType::PVE_TableBattle))
        param = BattleStartParam{.is_time_limited = true, .battle_time = pveTimeLimitSeconds};
    else if (!IsPvE(arena.type))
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
    Arena* arena = _ActingArena(host, shooter.player_id, shooter.unit_id);
    if (!arena || arena->state != RoomState::Started)
        return true;
    const Unit& firing = arena->units.at(shooter.unit_id);
    const Member& attacker = *arena->PlayerOf(shooter.player_id);
    const auto gun = firing.gunStats.find(firing.gun);
    DamageTally& tally = arena->tallies[attacker.account];
    const bool fromDriver = shooter.unit_id == attacker.units.driver_id;
    const size_t slot = attacker.guns.size() > 1 && firing.gun == attacker.guns[1] ? 1 : 0;
    HPInfo sync;
    for (const BulletUnit& bullet : bullets.unit_list) {
        if (!fromDriver)
            ++tally.aims[slot].fired;
        if (bullet.attack_type != AttackTypeEnum::AtkNormal || bullet.defense_type == DefenseTypeEnum::DefInitial)
            continue;
        const auto target = arena->units.find(bullet.unit_id);
        if (target == arena->units.end() || target->second.hp <= 0 || gun == firing.gunStats.end())
            continue;
        const Member* victim = arena->PlayerOf(target->second.player);
        if (!victim || victim->team == attacker.team)
            continue;
        const char* multiplier = MultiplierOf(bullet.defense_type);
        const GunStatMap& stats = gun->second;
        // A round that its magazine made critical strikes harder wherever it lands.
        const float critical = bullet.bCritical ? stats.at("cri_multiplier") : 1;
        const float raw = multiplier ? stats.at("damage") / stats.at("pellets") * stats.at(multiplier) * critical : 0;
        const auto piercing = stats.find("piercing");
        const float amount = AfterArmour(raw, target->second.armor, piercing == stats.end() ? 0 : piercing->second);
        (fromDriver ? tally.driver : tally.guns[slot]).Add(bullet.defense_type, amount);
        if (!fromDriver) {
            ++tally.aims[slot].hits;
            tally.aims[slot].heads += bullet.defense_type == DefenseTypeEnum::DefShooterHead ? 1 : 0;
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
    if (!sync.hpinfo_unit_list.empty()) {
        sync.hpinfo_unit_count = int32_t(sync.hpinfo_unit_list.size());
        _send.HPSync(arena->Hosts(), kSecure, arena->room, sync);
    }
    _send.RelayShoot(arena->Hosts(), kSecure, arena->room, shooter, bullets);
    _CheckDeaths(*arena);
    return true;
}

void BattleServer::_Damage(Arena& arena, HPInfo& sync, int32_t unitId, float amount, const DamageTypeUnit& entry)
{
    Unit& unit = arena.units.at(unitId);
    unit.hp = std::clamp(unit.hp - amount, 0.0f, unit.maxHp);
    if (amount > 0)
        unit.lastHit = _sandbox.clock.Now();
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
    if (sync.hpinfo_unit_list.empty())
        return;
    sync.hpinfo_unit_count = int32_t(sync.hpinfo_unit_list.size());
    _send.HPSync(arena.Hosts(), kSecure, arena.room, sync);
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
            return _EndAfterFall(arena, team == kFriendlyTeam ? kEnemyTeam : kFriendlyTeam);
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
    Arena* arena = _ActingArena(host, unit.player_id, unit.unit_id);
    if (!arena)
        return true;
    Unit& swapping = arena->units.at(unit.unit_id);
    // Clients name a gun by its master row, one a gun and level; the unit's stats are kept by the gun's own id.
    const Row* row = swapping.gunStats.contains(gun)
                         ? nullptr
                         : _sandbox.tables["gun_client"].Find({{"ID", static_cast<uint32_t>(gun)}});
    const int32_t taken = row ? int32_t(row->Number("GunID")) : gun;
    if (swapping.gunStats.contains(taken))
        swapping.gun = taken;
    _send.RelayGunSwap(arena->Hosts(), kSecure, arena->room, unit, gun);
    return true;
}

bool BattleServer::_Spawn(HostId host, Context, const std::string&, int32_t team, int32_t spawnType, int32_t spawnId)
{
    Arena* arena = _ArenaOf(host);
    if (!arena || arena->state != RoomState::Started || arena->MemberOf(host)->account != arena->roomHost)
        return true;
    if (SpawnTypeEnum(spawnType) != SpawnTypeEnum::Minion)
        return true;
    SpawnInfo spawn;
    _sandbox.Transact([&](World& world) {
        if (world.tables["spawn"].Find({{"ID", uint32_t(spawnId)}}))
            spawn = _AddMinion(world, *arena, uint32_t(spawnId), team, false);
    });
    if (spawn.spawn_table_id != 0)
        _send.SpawnFromServer(arena->Hosts(), kSecure, arena->room, spawn);
    return true;
}

bool BattleServer::_StartStatusEffect(HostId host, Context, int32_t player, int32_t unit, int32_t gun, int32_t effect)
{
    if (Arena* arena = _ActingArena(host, player, unit)) {
        StatusEffectTargetInfos targets{.unit_count_ = 1};
        targets.StatusEffectTarget_list.push_back(
            {.player_id = player, .unit_id = unit, .gun_idx = gun, .statueEffectId = effect});
        _StartEffects(*arena, targets);
    }
    return true;
}

bool BattleServer::_StatusEffectFire(HostId host, Context, int32_t player, int32_t unit, int32_t, int32_t,
                                     const StatusEffectTargetInfos& targets, const StatusEffectTargetInfos& deletions)
{
    if (Arena* arena = _ActingArena(host, player, unit)) {
        if (!targets.StatusEffectTarget_list.empty())
            _StartEffects(*arena, targets);
        if (!deletions.StatusEffectTarget_list.empty())
            _send.ReEndStatusEffect(arena->Hosts(), kSecure, deletions);
    }
    return true;
}

void BattleServer::_StartEffects(Arena& arena, const StatusEffectTargetInfos& targets)
{
    _send.ReStartStatusEffect(arena.Hosts(), kSecure, targets);
    const DateTime now = _sandbox.clock.Now();
    _sandbox.Transact([&](World& world) {
        for (const StatusEffectTarget& target : targets.StatusEffectTarget_list) {
            const Row* effect =
                world.tables["skill_status_effect"].Find({{"StatusEffectID", uint32_t(target.statueEffectId)}});
            const Row* end =
                effect ? world.tables["skill_condition"].Find({{"ConditionID", effect->Number("EndConditionID")}})
                       : nullptr;
            if (!end || end->Number("Condition") != kTimeOutCondition)
                continue;
            // A start of an effect that is counting down begins its time again.
            std::erase_if(arena.timedEffects, [&](const auto& timed) { return SameEffect(timed.second, target); });
            arena.timedEffects.emplace_back(now + engine::TimeSpan::FromSeconds(end->Real("Value1")), target);
        }
    });
}

void BattleServer::_EndTimedEffects(Arena& arena, DateTime now)
{
    StatusEffectTargetInfos ended;
    std::erase_if(arena.timedEffects, [&](const auto& timed) {
        if (timed.first > now)
            return false;
        ended.StatusEffectTarget_list.push_back(timed.second);
        return true;
    });
    if (ended.StatusEffectTarget_list.empty())
        return;
    ended.unit_count_ = int32_t(ended.StatusEffectTarget_list.size());
    _send.ReEndStatusEffect(arena.Hosts(), kSecure, ended);
}

namespace {

/// The column of a skill's damage row for a unit whose body is of that kind.
const char* DamageColumn(DefenseTypeEnum body)
{
    switch (body) {
    case DefenseTypeEnum::DefDriver: return "DriverDamage";
    case DefenseTypeEnum::DefCarBody:
    case DefenseTypeEnum::DefCarEngine: return "CarDamage";
    default: return "ShooterDamage";
    }
}

} // namespace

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
    if (sync.hpinfo_unit_list.empty())
        return;
    sync.hpinfo_unit_count = int32_t(sync.hpinfo_unit_list.size());
    _send.HPSync(arena.Hosts(), kSecure, arena.room, sync);
}

bool BattleServer::_SkillFire(HostId host, Context, int32_t player, int32_t unit, int32_t gun, int32_t skill,
                              int32_t spawn, const SkillTargetInfos& targets)
{
    if (notesWhatItHears)
        skillsHeard.push_back({AccountOf(host), kSkillFireId, player, unit, skill, targets.SkillTarget_list.size()});
    Arena* arena = _ActingArena(host, player, unit);
    if (!arena || arena->state != RoomState::Started)
        return true;
    _NoteSkill(*arena, player, unit, skill);
    HPInfo sync;
    StatusEffectTargetInfos effects;
    for (const SkillTarget& target : targets.SkillTarget_list) {
        const auto hit = arena->units.find(target.unit_id_);
        if (hit == arena->units.end() || hit->second.hp <= 0)
            continue;
        if (target.nDamageId_ != 0 && target.fDamage_Percent_ > 0) {
            // The skill's damage row gives the damage for each kind of target; the share scales it.
            float damage = 0;
            _sandbox.Transact([&](World& world) {
                if (const Row* row = world.tables["skill_damage"].Find({{"ID", uint32_t(target.nDamageId_)}}))
                    damage = row->Real(DamageColumn(hit->second.body));
            });
            const float amount = damage * std::min(target.fDamage_Percent_, 1.0f);
            if (const Member* attacker = arena->PlayerOf(player); attacker && amount > 0) {
                DamageTally& tally = arena->tallies[attacker->account];
                DamageSplit& source = skill == kGrenadeSkill              ? tally.grenades
                                      : unit == attacker->units.driver_id ? tally.driver
                                                                          : tally.Skill(skill);
                source.Add(hit->second.body, amount);
            }
            if (damage > 0)
                _Damage(*arena, sync, target.unit_id_, amount,
                        {.attack_type = AttackTypeEnum::AtkNormal, .defense_type = hit->second.body});
        }
        if (target.nSeid_ != 0)
            effects.StatusEffectTarget_list.push_back({.player_id = target.player_id_,
                                                       .unit_id = target.unit_id_,
                                                       .gun_idx = target.gun_id_,
                                                       .statueEffectId = target.nSeid_});
    }
    if (!sync.hpinfo_unit_list.empty()) {
        sync.hpinfo_unit_count = int32_t(sync.hpinfo_unit_list.size());
        _send.HPSync(arena->Hosts(), kSecure, arena->room, sync);
    }
    if (!effects.StatusEffectTarget_list.empty()) {
        effects.unit_count_ = int32_t(effects.StatusEffectTarget_list.size());
        _StartEffects(*arena, effects);
    }
    if (spawn != 0) {
        SpawnInfo spawned;
        _sandbox.Transact([&](World& world) {
            if (world.tables["spawn"].Find({{"ID", uint32_t(spawn)}}))
                spawned = _AddMinion(world, *arena, uint32_t(spawn), arena->PlayerOf(player)->team, false);
        });
        if (spawned.spawn_table_id != 0)
            _send.SpawnFromServer(arena->Hosts(), kSecure, arena->room, spawned);
    }
    _CheckDeaths(*arena);
    return true;
}

bool BattleServer::_EndSkill(HostId host, Context, int32_t player, int32_t unit, int32_t gun, int32_t skill, float)
{
    if (notesWhatItHears)
        skillsHeard.push_back({AccountOf(host), kEndSkillId, player, unit, skill, 0});
    if (Arena* arena = _ActingArena(host, player, unit)) {
        if (arena->state == RoomState::Started)
            _NoteSkill(*arena, player, unit, skill);
        _send.ReEndSkill(arena->Hosts(), kSecure, player, unit, gun, skill);
    }
    return true;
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
        _End(*arena, kEnemyTeam, BattleEndState::Normal);
    return true;
}

bool BattleServer::_Exit(HostId host, Context)
{
    Arena* arena = _ArenaOf(host);
    if (!arena)
        return true;
    Member& leaving = *arena->MemberOf(host);
    leaving.out = true;
    std::vector<HostId> others;
    for (const HostId other : arena->Hosts()) {
        if (other != host)
            others.push_back(other);
    }
    _send.PlayerRunaway(others, kSecure, leaving.player);
    _End(*arena, leaving.team == kFriendlyTeam ? kEnemyTeam : kFriendlyTeam, BattleEndState::Disconnect);
    return true;
}

bool BattleServer::_Background(HostId host, Context, bool background)
{
    if (Arena* arena = _ArenaOf(host)) {
        if (background)
            arena->backgroundSince[host] = _sandbox.clock.Now();
        else
            arena->backgroundSince.erase(host);
    }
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
    if (arena->state == RoomState::Joined) {
        std::erase_if(arena->members, [&](const Member& m) { return m.host == host; });
        return;
    }
    const int32_t team = arena->MemberOf(host) ? arena->MemberOf(host)->team : kFriendlyTeam;
    _End(*arena, team == kFriendlyTeam ? kEnemyTeam : kFriendlyTeam, BattleEndState::Disconnect);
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
    const int32_t loserTeam = winnerTeam == kFriendlyTeam ? kEnemyTeam : kFriendlyTeam;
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
                    performances[member.account] = _Badges(world, arena, member, member.team == winnerTeam);
        RecordOutcome(world, *room, winnerTeam, loserTeam, int32_t(state), winners, performances);
        _SettleForTheGone(world, arena, *room);
        if (room->chatRow != 0) {
            const bool ownerWon = std::ranges::find(winners, room->seats.front().account) != winners.end();
            EndFriendlyBattle(world, room->chatRow, ownerWon);
        }
    });
    const std::vector<HostId> hosts = arena.Hosts();
    if (withheld.contains(kBattleEnd))
        return;
    if (HasWaves(arena.type) && arena.type != int32_t(BattleType::PVP_CoOp))
        _send.PVEEnd(hosts, kSecure, end);
    else
        _send.BattleEnd(hosts, kSecure, end);
}

std::vector<uint32_t> BattleServer::_Badges(const World& world, const Arena& arena, const Member& member,
                                            bool won) const
{
    const auto tally = arena.tallies.find(member.account);
    const int32_t heads = tally == arena.tallies.end() ? 0 : tally->second.aims[0].heads + tally->second.aims[1].heads;
    const bool wrecked = std::ranges::any_of(arena.members, [&](const Member& other) {
        const auto car = arena.units.find(other.units.car_id);
        return other.team != member.team && car != arena.units.end() && car->second.hp <= 0;
    });
    // A fallen gunner's hit points are marked as told; it has none left either way.
    const auto shooter = arena.units.find(member.units.shooter_id);
    const bool untouched = shooter != arena.units.end() && shooter->second.maxHp > 0 &&
                           shooter->second.hp >= shooter->second.maxHp * kUntouchedHealth;
    const bool quick = arena.startedAt + engine::TimeSpan::FromSeconds(kQuickWinSeconds) >= _sandbox.clock.Now();

    std::vector<uint32_t> badges;
    const auto earn = [&](uint32_t badge, bool earned) {
        if (earned && world.tables["pvp_performance"].Find({{"ID", badge}}))
            badges.push_back(badge);
    };
    earn(kHeadhunter, heads >= kHeadhunterHeads);
    earn(kWrecker, wrecked);
    earn(kUntouched, won && untouched);
    earn(kQuick, won && quick);
    return badges;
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
                  [&](bool won) { return LeagueBattleResult(world, account, won, againstComputer); });
    }
}

void BattleServer::_Abandon(Arena& arena, int32_t code)
{
    for (const HostId host : arena.Hosts())
        _send.CancelBattle(host, kSecure, arena.room, code);
    arena.state = RoomState::Ended;
    _sandbox.Transact([&](World& world) {
        if (BattleRoom* room = FindRoom(world, arena.room))
            RecordOutcome(world, *room, 0, 0, int32_t(BattleEndState::Disconnect), {});
    });
}

void BattleServer::EndRoom(const std::string& room, int32_t winnerTeam)
{
    if (const auto arena = _arenas.find(room); arena != _arenas.end())
        _End(*arena->second, winnerTeam, BattleEndState::Normal);
}

void BattleServer::EndBattleOf(uint64_t account, bool won)
{
    const std::scoped_lock lock(_askedMutex);
    _askedEnds.push_back({account, won});
}

void BattleServer::_EndAskedBattles()
{
    std::vector<AskedEnd> asked;
    {
        const std::scoped_lock lock(_askedMutex);
        asked.swap(_askedEnds);
    }
    for (const AskedEnd& end : asked) {
        const Playing playing = _StartedBattleOf(end.account);
        if (!playing.arena)
            continue;
        const int32_t team = playing.member->team;
        _End(*playing.arena, end.won ? team : (team == kFriendlyTeam ? kEnemyTeam : kFriendlyTeam),
             BattleEndState::Normal);
    }
}

BattleServer::Playing BattleServer::_StartedBattleOf(uint64_t account)
{
    for (auto& [room, arena] : _arenas) {
        const auto member =
            std::ranges::find_if(arena->members, [&](const Member& m) { return m.account == account && !m.bot; });
        if (member != arena->members.end() && arena->state == RoomState::Started)
            return {&room, arena.get(), &*member};
    }
    return {};
}

void BattleServer::HitUnitOf(uint64_t account, bool ownSide, Aimed unit, float share)
{
    const std::scoped_lock lock(_askedMutex);
    _askedHits.push_back({account, ownSide, unit, share});
}

void BattleServer::_HitAskedUnits()
{
    std::vector<AskedHit> asked;
    {
        const std::scoped_lock lock(_askedMutex);
        asked.swap(_askedHits);
    }
    for (const AskedHit& hit : asked) {
        const auto [room, arena, asking] = _StartedBattleOf(hit.account);
        if (!arena)
            continue;
        // The asked unit of the first member on that side whose unit still stands: a wave's fallen cars stay members
        // of the room, and the newer wave is the one to be struck.
        const auto AskedOf = [&](const Member& m) {
            const auto found = arena->units.find(hit.unit == Aimed::Car ? m.units.car_id : m.units.shooter_id);
            return found != arena->units.end() ? &*found : nullptr;
        };
        const auto target = std::ranges::find_if(arena->members, [&](const Member& m) {
            const auto* unit = AskedOf(m);
            return (m.team == asking->team) == hit.ownSide && m.units.car_id != 0 && unit && unit->second.hp > 0;
        });
        if (target == arena->members.end())
            continue;
        const auto& [unit, held] = *AskedOf(*target);
        SetHitPoints(*room, unit, held.maxHp * std::clamp(hit.share, 0.0f, 1.0f));
    }
}

void BattleServer::SendNextWave(const std::string& room)
{
    if (const auto arena = _arenas.find(room); arena != _arenas.end() && HasWaves(arena->second->type))
        _NextWave(*arena->second);
}

void BattleServer::Cut(uint64_t account)
{
    for (const auto& [room, arena] : _arenas) {
        for (const Member& member : arena->members) {
            if (member.account == account && !member.bot && !member.disconnected)
                return server.Cut(member.host);
        }
    }
}

bool BattleServer::SetHitPoints(const std::string& room, int32_t unitId, float hp, DamageTypeUnit entry)
{
    const auto arena = _arenas.find(room);
    if (arena == _arenas.end())
        return false;
    const auto unit = arena->second->units.find(unitId);
    if (unit == arena->second->units.end() || unit->second.maxHp < 0)
        return false;
    // Unless told otherwise, the record reads as a plain hit where the unit is hit most.
    if (entry.attack_type == AttackTypeEnum::AtkInitial)
        entry.attack_type = AttackTypeEnum::AtkNormal;
    if (entry.defense_type == DefenseTypeEnum::DefInitial)
        entry.defense_type = unit->second.body;
    HPInfo sync;
    const float target = std::clamp(hp, 0.0f, unit->second.maxHp);
    _Damage(*arena->second, sync, unitId, unit->second.hp - target, entry);
    sync.hpinfo_unit_count = int32_t(sync.hpinfo_unit_list.size());
    _send.HPSync(arena->second->Hosts(), kSecure, arena->second->room, sync);
    _CheckDeaths(*arena->second);
    return true;
}

std::optional<float> BattleServer::HitPoints(const std::string& room, int32_t unit) const
{
    const auto arena = _arenas.find(room);
    if (arena == _arenas.end() || !arena->second->units.contains(unit))
        return std::nullopt;
    return arena->second->units.at(unit).hp;
}

std::optional<BattleServer::Shots> BattleServer::ReportedShots(const std::string& room, int32_t player) const
{
    const auto arena = _arenas.find(room);
    const Member* member = arena == _arenas.end() ? nullptr : arena->second->PlayerOf(player);
    if (!member)
        return std::nullopt;
    Shots shots;
    if (const auto tally = arena->second->tallies.find(member->account); tally != arena->second->tallies.end()) {
        for (const Aim& aim : tally->second.aims) {
            shots.fired += aim.fired;
            shots.hits += aim.hits;
        }
    }
    return shots;
}

std::vector<std::string> BattleServer::LiveRooms() const
{
    std::vector<std::string> rooms;
    for (const auto& [room, arena] : _arenas) {
        if (arena->state != RoomState::Ended)
            rooms.push_back(room);
    }
    return rooms;
}

} // namespace sandbox
