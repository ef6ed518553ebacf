#pragma once

#include "engine/base/date_time.h"
#include "engine/base/ref.h"
#include "net/protocol/battle_protocol.h"
#include "sandbox/battle/arena.h"
#include "sandbox/battle/skill_behaviours.h"
#include "sandbox/realtime_service.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace sandbox {

class World;

/// The battle server: it keeps each room's players, units and hit points, computes damage from the reported hits
/// and the tables, relays what players do, sends the waves of a PvE battle and ends the battle.
class BattleServer : public RealtimeService, public engine::Object {
public:
    using HostId = engine::net::HostId;

    explicit BattleServer(Sandbox& sandbox);

    void Poll() override;

    // Settings, which tests may change.

    /// How long a duel lasts on the server; then more hit points left wins.
    engine::TimeSpan battleTime = engine::TimeSpan::FromSeconds(180);
    /// How long a battle that a fall has decided runs on before it ends, so that every client shows the fall.
    engine::TimeSpan fallShownFor = engine::TimeSpan::FromSeconds(2.5);
    /// The time limit that a PvE battle is started with.
    int32_t pveTimeLimitSeconds = 300;
    /// How long past a PvE battle's time limit the server waits for its client to say that the time is up before it
    /// ends the battle as that would. The client starts its clock after its count-down, holds it while it is in the
    /// background (which the server adds), ends it up to a second late and tells of it over the network: this covers
    /// all of that many times over.
    engine::TimeSpan timeUpWait = engine::TimeSpan::FromSeconds(30);
    /// Makes PvP searches meet as partners on one team.
    bool coOpRooms = false;
    /// A map id to use in place of the random one.
    std::optional<uint32_t> forcedMap;
    /// Answers of this message id are not sent: the start of loading (`StartLoading`), everyone loaded
    /// (`FinishLoadingAllUser`), the start (`BattleStart`) and the end (`BattleEnd`; the room still ends).
    std::set<int> withheld;

    // For tests.

    /// Ends a room as if the team had won.
    void EndRoom(const std::string& room, int32_t winnerTeam);
    /// Ends the running battle of the account on the next poll, won by its side or by the other. Safe on any
    /// thread, so that a page of the web server may ask it.
    void EndBattleOf(uint64_t account, bool won);
    /// Which unit of a side a hit asked for by hand lands on.
    enum class Aimed { Car, Gunner };
    /// Leaves a unit of the account's side, or of the other side, with that share of its hit points on the next
    /// poll, as a hit would. Safe on any thread, like `EndBattleOf`.
    void HitUnitOf(uint64_t account, bool ownSide, Aimed unit, float share);
    /// Sends a wave room its next wave now, as if the one before had fallen; past the last one it ends the room.
    void SendNextWave(const std::string& room);
    /// Breaks a player's connection, as a failing network would.
    void Cut(uint64_t account);
    /// Gives a unit of the room these hit points as a hit would (the record carries `entry`'s kinds of attack and
    /// defence) and tells the room, and its death at 0. False for an unknown room or unit or one already dead.
    bool SetHitPoints(const std::string& room, int32_t unit, float hp, ZantoPacket::DamageTypeUnit entry = {});
    /// Hit points of a unit of the room, or nothing.
    std::optional<float> HitPoints(const std::string& room, int32_t unit) const;
    /// The rooms being fought on this server.
    std::vector<std::string> LiveRooms() const;
    /// While set, every message that reaches the server is noted in `heard`, oldest first, with its sender's account,
    /// and every call that it passes on between the clients of a room in `relayed`.
    bool notesWhatItHears = false;
    struct Heard {
        uint64_t account = 0;
        int id = 0;
    };
    std::vector<Heard> heard;
    std::vector<Heard> relayed;
    /// How many messages of that id the account has sent while they were noted.
    size_t CountHeard(uint64_t account, int id) const;
    /// How many calls of that id the account has had passed on to the other clients while they were noted.
    size_t CountRelayed(uint64_t account, int id) const;
    /// The shot reports and the refilled magazines among them, as they were sent.
    struct HeardShot {
        uint64_t account = 0;
        ZantoPacket::BattleInfo shooter{};
        ZantoPacket::BulletInfo bullets{};
    };
    std::vector<HeardShot> shotsHeard;
    struct HeardReload {
        uint64_t account = 0;
        ZantoPacket::BattleInfo unit{};
        int32_t count = 0;
    };
    std::vector<HeardReload> reloadsHeard;
    /// The skills' claims and ends: SkillFire with its targets, or EndSkill with none.
    struct HeardSkill {
        uint64_t account = 0;
        int id = 0;
        int32_t player = 0;
        int32_t unit = 0;
        int32_t skill = 0;
        size_t targets = 0;
    };
    std::vector<HeardSkill> skillsHeard;

    /// What the hosts have reported of a player's gunner: the bullets it fired and those that hit the other team.
    struct Shots {
        int32_t fired = 0;
        int32_t hits = 0;
    };
    /// Nothing for an unknown room or player.
    std::optional<Shots> ReportedShots(const std::string& room, int32_t player) const;

    /// What the server dropped of the room's reports, by bound; nothing for a room it no longer keeps.
    std::optional<battle::Refusals> RefusedIn(const std::string& room) const;
    /// How many rooms it keeps: those fought, and those ended a short while ago.
    size_t KeptRooms() const { return _arenas.size(); }
    /// A room as the server keeps it, or null for one that it does not keep.
    const battle::Arena* KeptRoom(const std::string& room) const;
    /// Puts a kept room back as a copy of it had it, so that a test may play one room from the same start many times;
    /// false for a room that it no longer keeps.
    bool PutBack(const battle::Arena& copy);

    /// How long an ended room is kept, for what a client still says of it, before it goes.
    engine::TimeSpan keptAfterEnd = engine::TimeSpan::FromSeconds(10);

private:
    using Context = const engine::net::CallContext&;

    using Arena = battle::Arena;
    using Member = battle::Member;

    bool _Join(HostId host, Context, const ZantoPacket::BattleStartInfo& info,
               const ZantoPacket::BattleOptionInfo& option);
    bool _Loading(HostId host, Context, int32_t player, int32_t percent);
    bool _Ready(HostId host, Context, const ZantoPacket::BattleStartInfo&);
    bool _Shoot(HostId host, Context, const ZantoPacket::BattleInfo& shooter, const ZantoPacket::BulletInfo& bullets);
    bool _GunSwap(HostId host, Context, const ZantoPacket::BattleInfo& unit, int32_t gun);
    bool _Spawn(HostId host, Context, const std::string&, int32_t team, int32_t spawnType, int32_t spawnId);
    bool _StartStatusEffect(HostId host, Context, int32_t player, int32_t unit, int32_t gun, int32_t effect);
    bool _StatusEffectFire(HostId host, Context, int32_t player, int32_t unit, int32_t gun, int32_t root,
                           const ZantoPacket::StatusEffectTargetInfos& targets,
                           const ZantoPacket::StatusEffectTargetInfos& deletions);
    bool _SkillFire(HostId host, Context, int32_t player, int32_t unit, int32_t gun, int32_t skill, int32_t spawn,
                    const ZantoPacket::SkillTargetInfos& targets);
    bool _EndSkill(HostId host, Context, int32_t player, int32_t unit, int32_t gun, int32_t skill, float);
    bool _ReloadEnd(HostId host, Context, const ZantoPacket::BattleInfo& unit, int32_t count);
    /// Whether a pellet is one that a gun could have resolved: finite numbers, and a part that its target has.
    static bool _Resolvable(const Arena& arena, const ZantoPacket::BulletUnit& bullet);
    /// Whether the unit, or the gunner of its crew, fell more than `slack` seconds ago.
    bool _FellBefore(const Arena& arena, const Member& member, int32_t unit, double slack) const;
    /// Takes as plain the critical pellets of `fired` shots past what the gun could make critical; says how many.
    static int32_t _HoldCriticals(const battle::GunStats& gun, battle::GunState& state, int32_t fired,
                                  ZantoPacket::BulletInfo& bullets);
    /// A skill's damage on one living target: a damage row of the skill's own, on the other side, once a cast for
    /// each unit and row.
    void _SkillDamage(Arena& arena, Member& user, int32_t unit, const battle::SkillRules& skill,
                      const ZantoPacket::SkillTarget& target, ZantoPacket::HPInfo& sync);
    /// Counts a skill as one of its user's in the end record, in the order the skills were first used.
    void _NoteSkill(Arena& arena, int32_t player, int32_t unit, int32_t skill);
    /// How often one use of the skill may strike one unit with each of its damage rows.
    int32_t _StrikesEach(const battle::SkillRules& rules) const;
    bool _TimeUp(HostId host, Context);
    /// Ends a PvE battle as its time-up does: the other side wins.
    void _EndInTime(Arena& arena);
    /// Whether a time-limited battle has outlived its limit and the wait for a time-up, on the clock of each of its
    /// clients, which stops while that client is in the background.
    bool _OutlivedItsTime(const Arena& arena, engine::DateTime now) const;
    bool _Exit(HostId host, Context);
    bool _Background(HostId host, Context, bool background);
    bool _RTTCheck(HostId host, Context);
    bool _MayRelay(HostId sender, engine::net::ByteView call);
    void _Left(HostId host);

    /// The arena and member of a host that acts for the named player and unit; null when the message is to be
    /// dropped, as it is while the host is away in the duel.
    Arena* _ActingArena(HostId host, int32_t player, int32_t unit = 0);
    /// Whether the host said that it went to the background in the duel and has not said that it is back; such a
    /// host's report is dropped and counted.
    static bool _Away(Arena& arena, HostId host);
    /// The same for a message about one of the player's units, which it must name: null for one that names none.
    Arena* _ActingUnit(HostId host, int32_t player, int32_t unit);
    /// Whether the host acts for the player in that room, and the unit, unless it is 0, is the player's.
    static bool _ActsFor(const Arena& arena, HostId host, int32_t player, int32_t unit);
    Arena* _ArenaOf(HostId host);
    void _StartLoading(Arena& arena);
    void _Start(Arena& arena);
    void _Damage(Arena& arena, ZantoPacket::HPInfo& sync, int32_t unit, float amount,
                 const ZantoPacket::DamageTypeUnit& entry);
    /// Tells every client of the room the hit points that `sync` lists, unless it lists none.
    void _SendHitPoints(const Arena& arena, ZantoPacket::HPInfo& sync);
    void _CheckDeaths(Arena& arena);
    /// The crew of a wave's wrecked car falls with it, and its fall blows the car up.
    void _TakeDownWreckedCrews(Arena& arena);
    /// Ends the battle once its last fall has been shown, won by that team, whatever happens meanwhile.
    void _EndAfterFall(Arena& arena, int32_t winnerTeam);
    /// Whether a report may lay the effect on that unit and gun: a gun of the unit's own, or none, which is the unit
    /// itself, and no more than once a report, as `named` keeps. A client names a gun by its row, the computer's by
    /// its own id.
    bool _LaysOnce(const battle::Unit& bearer, const battle::LiveEffect& on, std::set<battle::LiveEffect>& named) const;
    /// Tells every client, and keeps each with who laid it, from now by the server's clock.
    void _StartEffects(Arena& arena, int32_t layer, ZantoPacket::StatusEffectTargetInfos targets);
    /// Ends those of the effects that have started, for every client.
    void _EndEffects(Arena& arena, std::vector<ZantoPacket::StatusEffectTarget> ended);
    /// Brings the room's effects to the time, and tells every client of those that ran out of time.
    void _SettleEffects(Arena& arena, engine::DateTime now);
    void _Regenerate(Arena& arena, engine::DateTime now);
    /// The next wave, or the end after the last.
    void _NextWave(Arena& arena);
    /// Spawns a spawn row into the arena for `team`, and tells the room.
    void _AddMinion(Arena& arena, uint32_t spawnRow, int32_t team);
    void _End(Arena& arena, int32_t winnerTeam, ZantoPacket::BattleEndState state);
    /// Answers the end request for the players of a league battle whose connection is gone.
    void _SettleForTheGone(World& world, const Arena& arena, BattleRoom& room);
    /// Calls the battle off for everyone before its duel began: nobody wins or loses.
    void _Abandon(Arena& arena, int32_t code);
    /// Drops the rooms whose end is settled.
    void _ForgetEnded(engine::DateTime now);
    void _Forget(const std::string& room);

    void _EndAskedBattles();

    Sandbox& _sandbox;
    /// The skills' behaviours that refill the gun in hand with critical rounds, read once from the clients' bundle.
    const battle::CriticalRefills _criticalRefills;
    /// The behaviours whose chain objects may strike one unit more than once a use, read once from the same bundles.
    const battle::ChainStrikes _chainStrikes;
    BT2C::Proxy _send;
    C2BT::Stub _hear;
    std::map<std::string, std::unique_ptr<Arena>> _arenas;
    struct AskedEnd {
        uint64_t account = 0;
        bool won = false;
    };
    struct AskedHit {
        uint64_t account = 0;
        bool ownSide = false;
        Aimed unit = Aimed::Car;
        float share = 0;
    };
    void _HitAskedUnits();
    /// The started battle in which the account plays as a person, with its room and its member; none without one.
    struct Playing {
        const std::string* room = nullptr;
        Arena* arena = nullptr;
        Member* member = nullptr;
    };
    Playing _StartedBattleOf(uint64_t account);
    std::mutex _askedMutex;
    std::vector<AskedEnd> _askedEnds;
    std::vector<AskedHit> _askedHits;
};

} // namespace sandbox
