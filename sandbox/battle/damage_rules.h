#pragma once

#include "engine/base/date_time.h"
#include "net/protocol/battle_records.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The battle server's rules for what a report may claim: the damage of a pellet, how many shots a gun may fire by
// its rate and its magazine, and when a skill may be cast again. Each rule works on records read from the server's
// own rows (see loadout.h), never on what a client says its gun or skill can do.

namespace sandbox::battle {

/// What one gun in one unit's hands can do: its rows' stats with the loadout's bonuses, and, for the bounds, the most
/// that the effects its owner can lay would make of them.
struct GunStats {
    /// A whole shot's damage, shared among its pellets.
    float damage = 0;
    /// Pellets in one shot, among which its damage is shared, and the most that the effects make of them.
    int32_t pellets = 1;
    int32_t mostPellets = 1;
    /// Seconds between two shots at the fastest.
    double shotInterval = 1;
    /// Rounds in a full magazine, none for a gun that its rows give no magazine, and rounds that one shot takes.
    int32_t magazine = 0;
    int32_t roundsPerShot = 1;
    bool infiniteMagazine = false;
    /// Seconds that a reload takes at the quickest that the gun's rows and the owner's effects make it, and whether it
    /// puts the rounds in one at a time.
    double reloadSeconds = 0;
    bool roundByRound = false;
    /// Seconds that a swap takes to make the gun ready once a unit starts to take it up, as its rows give them: the
    /// clients' animation of the swap plays that long, or a second for a gun whose rows give none.
    double swapSeconds = 1;
    /// Armour that a pellet takes out of play.
    float piercing = 0;
    /// Multiples by where a pellet lands, and of a critical round.
    float head = 1;
    float body = 1;
    float criticalBody = 1;
    float driver = 1;
    float engine = 1;
    float car = 1;
    float critical = 1;
    /// The odds that a round made for the magazine is critical, at the most that the owner's effects make them; 1 or
    /// more makes every round critical.
    float criticalOdds = 0;
};

/// How much a hit on that part counts of a pellet's damage; 0 for a part that no gun hits.
float Multiple(const GunStats& gun, ZantoPacket::DefenseTypeEnum part);

/// Whether a unit of that kind of body has that part for a pellet to strike: a gunner or a driver has a head, a body,
/// a critical body and a driver's seat, a car a body and an engine; a shield stands before any of them.
bool HasPart(ZantoPacket::DefenseTypeEnum body, ZantoPacket::DefenseTypeEnum part);

/// Armour softens a hit rather than soaking it up, so that a hit that lands always tells; a gun's piercing takes that
/// much of the armour out of play.
float AfterArmour(float raw, float armour, float piercing);

/// What one pellet takes from a unit with that armour.
float PelletDamage(const GunStats& gun, ZantoPacket::DefenseTypeEnum part, bool critical, float armour);

/// The shots that a report of that many entries stands for: every shot reports each of its pellets, hit or miss.
int32_t ShotsIn(const GunStats& gun, size_t entries);

/// A gun resolves at once every shot that falls due within this lead of the first, and reports them ahead of their
/// time.
inline constexpr double kShotLookAheadSeconds = 0.2;

/// A gun's critical shots as the server counts them. Whether a round is critical is drawn when the magazine is made,
/// at the gun's odds, so its critical shots are held to what those odds plausibly give over the battle, with a fair
/// margin; the rounds of a skill's critical refill are drawn at the refill's odds, and are fired first.
struct CriticalState {
    /// What the shots fired so far could have given: the sum of their odds, and of the variances of their draws.
    double expected = 0;
    double variance = 0;
    /// The critical shots taken so far.
    int32_t taken = 0;
    /// Shots that the last critical refill put in the magazine and that are still to be fired, and their odds.
    int32_t refilled = 0;
    double refilledOdds = 0;
};

/// One gun's rounds and rate as the server counts them.
struct GunState {
    /// When the next shot is due at the gun's rate; a shot up to one interval early is taken for latency, and the
    /// gun's look-ahead besides.
    engine::DateTime due{};
    /// Rounds left in the magazine; unset until the first shot, when the magazine is full.
    std::optional<int32_t> rounds;
    CriticalState criticals;
    /// When the last shot was taken, which a reload follows, and the rounds that reloads have put in since.
    std::optional<engine::DateTime> lastShot;
    int32_t reloadedSinceShot = 0;
    /// The shots that the last report of them took: the first that fell due and those within the look-ahead after it.
    int32_t lastTaken = 0;
};

/// How many of `asked` shots the gun fires at `now`, by its rate and its magazine; those are taken.
struct ShotsTaken {
    int32_t fired = 0;
    /// Past the rate, and past the magazine.
    int32_t early = 0;
    int32_t empty = 0;
};
ShotsTaken TakeShots(const GunStats& gun, GunState& state, engine::DateTime now, int32_t asked);

/// A reload's rounds go into the magazine, up to full; a full reload reports the magazine's size.
void Reload(const GunStats& gun, GunState& state, int32_t rounds);

/// Where in its time a reload puts its rounds in, as the clients' reload animations mark it: a whole magazine near
/// the end; round by round, the first after the gun is made ready and each further one a share later.
inline constexpr double kWholeReloadAt = 0.98;
inline constexpr double kFirstRoundAt = 0.99;
inline constexpr double kNextRoundAfter = 0.3;

/// A reload's end that puts `rounds` into the magazine at `now`: taken, and put in, only if the gun's quickest reload
/// could have got so far since its last shot, with the latency allowed a shot; false, with nothing put in, if not.
bool TakeReload(const GunStats& gun, GunState& state, engine::DateTime now, int32_t rounds);

/// Where in its time a swap makes the gun taken up ready to fire, and to be put away again, as the clients' animation
/// of the swap marks it. A client says that it swaps as the swap starts.
inline constexpr double kSwapReadyAt = 0.98;

/// Whether a unit that started to take up `inHand` at `since` may start to put it away at `now`: only once the swap
/// could have made it ready, with the latency allowed a shot of that gun; always when it has not swapped yet.
bool MayPutAway(const GunStats& inHand, std::optional<engine::DateTime> since, engine::DateTime now);

/// A swap that starts to take up a gun at `now`: its shots are due no sooner than the swap can have made it ready.
void TakeUp(const GunStats& gun, GunState& state, engine::DateTime now);

/// A swap that starts to put a gun away at `now`. The gun fires each shot of its last report as it falls due, and the
/// swap drops those still to come with their rounds, which stay in its magazine: they go back into the server's, as
/// far as they could have been still to come, with an interval of latency.
void PutAway(const GunStats& gun, GunState& state, engine::DateTime now);

/// How far past its odds a gun's count of critical shots may go, in standard deviations of that count, and by a few
/// shots more wherever chance plays a part at all; where it plays none, as with odds of nil, there is no margin.
inline constexpr double kCriticalSigmas = 4;
inline constexpr double kCriticalSlack = 3;

/// How many of `claimed` critical shots, among `fired` shots that the gun has just fired, could have been critical;
/// those are taken, and the others count as plain shots.
int32_t TakeCriticals(const GunStats& gun, GunState& state, int32_t fired, int32_t claimed);

/// A skill that refills the magazine of the gun in hand as it ends, with rounds drawn at odds raised by `addedOdds`,
/// or with every third round critical.
struct CriticalRefill {
    float addedOdds = 0;
    bool everyThird = false;
};
/// The magazine that such a refill makes: a full one, whose shots are drawn at the refill's odds.
void RefillCritical(const GunStats& gun, GunState& state, const CriticalRefill& refill);

/// What a skill's rows say of it.
struct SkillRules {
    int32_t id = 0;
    /// The behaviour that its use plays, by name; none for a passive skill.
    std::string behaviour;
    /// A passive skill lays its effects by asking for them; an active one only through its use's reports.
    bool passive = false;
    /// Seconds before a used charge is back, and how many charges it holds.
    double coolTime = 0;
    int32_t charges = 1;
    /// A skill whose cool is cut short by every hit of its user's gun, by one shot interval of that gun.
    bool coolsByHits = false;
    std::vector<uint32_t> damageRows;
    std::vector<uint32_t> effects;
    std::vector<uint32_t> spawns;
};

/// One skill of one player in a battle: its charges and its cast. A cast is the reports that one use of the skill
/// makes; it opens on a charge, with its first report, and closes with its end or after `kCastLasts` seconds.
struct SkillState {
    static constexpr double kCastLasts = 10;
    /// When each used charge comes back.
    std::vector<engine::DateTime> returning;
    std::optional<engine::DateTime> castSince;
    /// Seconds of cool that hits have taken off.
    double hitCredit = 0;
    /// How often the open cast has struck each unit with each damage row, and the spawns it has made.
    std::map<std::pair<int32_t, uint32_t>, int32_t> struck;
    /// The unit that the open cast struck last, which a chain leaves for another before it may come back; none is 0.
    int32_t lastStruck = 0;
    std::set<uint32_t> spawned;
};

bool CastOpen(const SkillState& state, engine::DateTime now);
/// Opens a new cast if a charge is ready at `now`, and takes the charge.
bool OpenCast(const SkillRules& skill, SkillState& state, engine::DateTime now);
void EndCast(SkillState& state);
/// A hit of the user's gun shortens the cool of a skill that cools by hits.
void CoolByHit(const SkillRules& skill, SkillState& state, double shotInterval);

/// Latency allowed a cast that comes just before its charge is back.
inline constexpr double kCoolSlackSeconds = 0.5;

/// A skill damage row's damage for each kind of target.
struct SkillDamageRow {
    float shooter = 0;
    float driver = 0;
    float car = 0;
};
/// What a skill's damage row takes from a unit with that body, at that share of its strength (at most the whole).
float SkillDamage(const SkillDamageRow& row, ZantoPacket::DefenseTypeEnum body, float share);

/// Whether an effect of that kind may go on a unit of that team: a boon on the layer's own side, a bane on the other.
bool MayLay(bool bane, int32_t layerTeam, int32_t targetTeam);

} // namespace sandbox::battle
