/*
 * Works out what pellets and skills take off a target, and how many shots, criticals, reloads,
 * swaps and casts can be accepted by a given time. The functions keep nothing themselves: what
 * lasts between calls lives in the caller's `GunState` and `SkillState`, and the clock comes in as
 * `now`. `TakeShots` records the last shot and the size of its report, which `TakeReload` and
 * `PutAway` read later, so shots must be taken before the reload or swap that follows them. Time
 * limits are loosened by an allowance, since reports arrive with latency.
 */
#include "sandbox/battle/damage_rules.h"

#include <algorithm>
#include <cmath>

namespace sandbox::battle {

using engine::DateTime;
using engine::TimeSpan;
using ZantoPacket::DefenseTypeEnum;

float Multiple(const GunStats& gun, DefenseTypeEnum part)
{
    switch (part) {
    case DefenseTypeEnum::DefShooterHead: return gun.head;
    case DefenseTypeEnum::DefCriticalBody: return gun.criticalBody;
    case DefenseTypeEnum::DefShooterBody: return gun.body;
    case DefenseTypeEnum::DefDriver: return gun.driver;
    case DefenseTypeEnum::DefCarEngine: return gun.engine;
    case DefenseTypeEnum::DefCarBody: return gun.car;
    // A part without a multiple of its own, such as `DefShield`, gives 0 and so makes the pellet's
    // damage 0.
    default: return 0;
    }
}

bool HasPart(DefenseTypeEnum body, DefenseTypeEnum part)
{
    // Any body that isn't one of the two car kinds counts as a person: a head hit on a car is
    // refused, as is an engine hit on a gunner. A shield may be named on either.
    const bool car = body == DefenseTypeEnum::DefCarBody || body == DefenseTypeEnum::DefCarEngine;
    switch (part) {
    case DefenseTypeEnum::DefShield: return true;
    case DefenseTypeEnum::DefCarBody:
    case DefenseTypeEnum::DefCarEngine: return car;
    case DefenseTypeEnum::DefShooterHead:
    case DefenseTypeEnum::DefShooterBody:
    case DefenseTypeEnum::DefCriticalBody:
    case DefenseTypeEnum::DefDriver: return !car;
    default: return false;
    }
}

float AfterArmour(float raw, float armour, float piercing)
{
    constexpr float kArmourScale = 100;
    // Armour of 100 halves the damage; armour of 150 against piercing of 50 does the same.
    // Piercing beyond the armour adds nothing, and the divisor never falls below 100.
    return raw * kArmourScale / (kArmourScale + std::max(0.0f, armour - piercing));
}

// The gun's damage is for a whole shot and is split among its pellets: 80 over 8 pellets, with a
// multiple of 1.5 and a critical factor of 2, is 30 raw, and armour of 50 without piercing leaves
// 20.
float PelletDamage(const GunStats& gun, DefenseTypeEnum part, bool critical, float armour)
{
    // A round that its magazine made critical strikes harder wherever it lands.
    const float raw =
        gun.damage / float(std::max(1, gun.pellets)) * Multiple(gun, part) * (critical ? gun.critical : 1);
    return AfterArmour(raw, armour, gun.piercing);
}

int32_t ShotsIn(const GunStats& gun, size_t entries)
{
    const size_t pellets = size_t(std::max(1, gun.mostPellets));
    // Rounds up, so a partly filled shot counts as one: 17 entries at 8 pellets are 3 shots, and
    // no entries are none.
    return int32_t(std::min<size_t>((entries + pellets - 1) / pellets, INT32_MAX));
}

ShotsTaken TakeShots(const GunStats& gun, GunState& state, DateTime now, int32_t asked)
{
    const TimeSpan interval = TimeSpan::FromSeconds(std::max(0.0, gun.shotInterval));
    // Rounds stay unset until the gun is first used, which stands for a full magazine.
    if (!state.rounds)
        state.rounds = gun.magazine;
    const bool endless = gun.infiniteMagazine || gun.magazine <= 0;
    ShotsTaken taken;
    for (int32_t shot = 0; shot < asked; ++shot) {
        // Latency may bring a shot that left in time an interval early, or late and then bunched with the next: a
        // shot may come one interval and the gun's look-ahead before it is due, and an idle gun counts as ready since
        // one interval ago.
        if (state.due - interval - TimeSpan::FromSeconds(kShotLookAheadSeconds) > now) {
            // Neither `now` nor `due` would change for the rest of the report, so all the
            // remaining shots are early too.
            taken.early = asked - shot;
            break;
        }
        // An empty shot doesn't move `due`.
        if (!endless && *state.rounds < gun.roundsPerShot) {
            ++taken.empty;
            continue;
        }
        if (!endless)
            *state.rounds -= gun.roundsPerShot;
        // Idle time is worth one interval at most. With an interval of 1 s, a look-ahead of 0.2 s
        // and a gun idle until 10 s, `due` moves to 10, 11 and 12, and a fourth shot at that
        // moment is early.
        state.due = std::max(state.due, now - interval) + interval;
        ++taken.fired;
    }
    // A report with no accepted shot must not restart the clock that `TakeReload` measures from.
    if (taken.fired > 0) {
        state.lastShot = now;
        state.reloadedSinceShot = 0;
        state.lastTaken = taken.fired;
    }
    return taken;
}

void Reload(const GunStats& gun, GunState& state, int32_t rounds)
{
    if (rounds <= 0)
        return;
    state.rounds = std::min(gun.magazine, state.rounds.value_or(gun.magazine) + rounds);
}

bool TakeReload(const GunStats& gun, GunState& state, DateTime now, int32_t rounds)
{
    // A gun that has not fired, or fires without a magazine, has nothing to reload.
    if (gun.infiniteMagazine || gun.magazine <= 0 || !state.rounds || !state.lastShot)
        return true;
    // Only rounds that fit count: with 10 of 30 left, a claim of 50 is taken as 20.
    const int32_t putIn = std::clamp(rounds, 0, std::max(0, gun.magazine - *state.rounds));
    if (putIn == 0)
        return true;
    // A gun loaded round by round is timed by all the rounds put in since its last shot, so
    // splitting a reload into several reports doesn't make it faster.
    const double at =
        gun.roundByRound ? kFirstRoundAt + kNextRoundAfter * (state.reloadedSinceShot + putIn - 1) : kWholeReloadAt;
    const double slack = std::max(0.0, gun.shotInterval) + kShotLookAheadSeconds;
    const double seconds = std::isfinite(gun.reloadSeconds) ? std::max(0.0, gun.reloadSeconds) * at - slack : 0;
    // Refusing leaves the state untouched, so the same claim can pass later.
    if (seconds > 0 && *state.lastShot + TimeSpan::FromSeconds(seconds) > now)
        return false;
    state.reloadedSinceShot += putIn;
    Reload(gun, state, putIn);
    return true;
}

namespace {

TimeSpan UntilReady(const GunStats& gun)
{
    return TimeSpan::FromSeconds(std::isfinite(gun.swapSeconds) ? std::max(0.0, gun.swapSeconds) * kSwapReadyAt : 0);
}

} // namespace

bool MayPutAway(const GunStats& inHand, std::optional<DateTime> since, DateTime now)
{
    const TimeSpan slack = TimeSpan::FromSeconds(std::max(0.0, inHand.shotInterval) + kShotLookAheadSeconds);
    // Counts from when the gun was taken up; one with no such time may go at once. If it takes 0.8
    // s to be ready, an interval of 0.3 s and a look-ahead of 0.1 s allow the swap from 0.4 s on.
    return !since || *since + UntilReady(inHand) - slack <= now;
}

void TakeUp(const GunStats& gun, GunState& state, DateTime now)
{
    // `due` only moves later, so swapping away and back can't shorten the wait left by the last
    // shot.
    state.due = std::max(state.due, now + UntilReady(gun));
}

void PutAway(const GunStats& gun, GunState& state, DateTime now)
{
    if (gun.infiniteMagazine || gun.magazine <= 0 || !state.rounds || !state.lastShot ||
        !std::isfinite(gun.shotInterval) || gun.shotInterval <= 0)
        return;
    // The report's first shot fell due as it was sent; the k-th after it was due k intervals later.
    const double since = (now - *state.lastShot).TotalSeconds();
    int32_t toCome = 0;
    for (int32_t shot = 1; shot < state.lastTaken; ++shot)
        toCome += (shot + 1) * gun.shotInterval > since ? 1 : 0;
    // The shots given back leave the count, or putting the gun away again could refund them twice.
    state.lastTaken -= toCome;
    Reload(gun, state, toCome * std::max(1, gun.roundsPerShot));
}

namespace {

double Odds(double odds)
{
    // Keeping odds within 0 and 1 also keeps `odds * (1 - odds)` from going negative, which the
    // square root in `TakeCriticals` relies on.
    return std::isfinite(odds) ? std::clamp(odds, 0.0, 1.0) : 0.0;
}

} // namespace

// Bounds criticals over the gun's whole history, not per report, so a lucky streak passes. 100
// shots at odds of 0.1 give an expected 10 and a variance of 9, so the margin is 3 times
// `kCriticalSigmas`, plus `kCriticalSlack`.
int32_t TakeCriticals(const GunStats& gun, GunState& state, int32_t fired, int32_t claimed)
{
    CriticalState& criticals = state.criticals;
    for (int32_t shot = 0; shot < fired; ++shot) {
        // Refilled rounds are used up first: with 2 left and 3 shots fired, the third is counted
        // at the gun's own odds.
        const bool refilled = criticals.refilled > 0;
        const double odds = Odds(refilled ? criticals.refilledOdds : gun.criticalOdds);
        criticals.refilled -= refilled ? 1 : 0;
        criticals.expected += odds;
        criticals.variance += odds * (1 - odds);
    }
    // A little is allowed for the rounding of the sums.
    constexpr double kRounding = 1e-6;
    // Odds of exactly 0 or 1 leave nothing to chance and get no margin, so a gun that can't make
    // criticals is granted none.
    const double margin = criticals.variance > 0 ? kCriticalSigmas * std::sqrt(criticals.variance) + kCriticalSlack : 0;
    const double most = std::floor(criticals.expected + margin + kRounding);
    const int32_t left = int32_t(std::max(0.0, most - criticals.taken));
    const int32_t taken = std::clamp(claimed, 0, std::min(left, std::max(0, fired)));
    criticals.taken += taken;
    return taken;
}

void RefillCritical(const GunStats& gun, GunState& state, const CriticalRefill& refill)
{
    // Every third round critical, the others drawn at the gun's own odds, is a third and two thirds of those odds a
    // round, and at most one round in three over any stretch of the magazine.
    constexpr double kEveryThird = 1.0 / 3;
    const double own = Odds(gun.criticalOdds);
    // Counted in shots, not rounds: a magazine of 30 at 3 a shot makes 10. This replaces whatever
    // an earlier refill had left.
    state.criticals.refilled = gun.magazine / std::max(1, gun.roundsPerShot);
    // With own odds of 0.1, every third critical gives 0.4, and added odds of 0.25 give 0.35.
    state.criticals.refilledOdds =
        refill.everyThird ? kEveryThird + (1 - kEveryThird) * own : Odds(own + double(refill.addedOdds));
}

namespace {

/// When a skill's next charge is back, with what hits have taken off its cool.
bool ChargeReady(const SkillRules& skill, SkillState& state, DateTime now)
{
    const TimeSpan credit = TimeSpan::FromSeconds(state.hitCredit + kCoolSlackSeconds);
    std::erase_if(state.returning, [&](DateTime back) { return back - credit <= now; });
    // `returning` holds the charges still cooling: a skill with 2 charges and one of them cooling
    // can be used. A skill listed with none counts as having one.
    return int32_t(state.returning.size()) < std::max(1, skill.charges);
}

} // namespace

bool CastOpen(const SkillState& state, DateTime now)
{
    // A cast lapses by time alone; its marks stay until `EndCast` clears them.
    return state.castSince && now - *state.castSince < TimeSpan::FromSeconds(SkillState::kCastLasts);
}

bool OpenCast(const SkillRules& skill, SkillState& state, DateTime now)
{
    if (!ChargeReady(skill, state, now))
        return false;
    // Clears the units struck by the cast before, so that they don't count against the new one.
    EndCast(state);
    state.castSince = now;
    // Credit earned on earlier cooling must not shorten this one. The test has to come after
    // `ChargeReady`, which drops the charges that are back, and before the new one is added.
    if (state.returning.empty())
        state.hitCredit = 0;
    if (skill.coolTime > 0)
        state.returning.push_back(now + TimeSpan::FromSeconds(skill.coolTime));
    return true;
}

void EndCast(SkillState& state)
{
    // The cooling charges and the hit credit are left alone, so ending a cast early doesn't bring
    // its charge back sooner.
    state.castSince.reset();
    state.struck.clear();
    state.lastStruck = 0;
    state.spawned.clear();
}

void CoolByHit(const SkillRules& skill, SkillState& state, double shotInterval)
{
    // Each call takes one shot interval off the cooling; with nothing cooling, no credit is saved
    // up.
    if (skill.coolsByHits && !state.returning.empty())
        state.hitCredit += std::max(0.0, shotInterval);
}

float SkillDamage(const SkillDamageRow& row, DefenseTypeEnum body, float share)
{
    // Non-finite shares are caught first because `std::clamp` would let a NaN through. A share of
    // 0.5 on a car row of 200 is 100, and no share gives more than the row.
    const float strength = std::clamp(std::isfinite(share) ? share : 0.0f, 0.0f, 1.0f);
    switch (body) {
    case DefenseTypeEnum::DefDriver: return row.driver * strength;
    case DefenseTypeEnum::DefCarBody:
    case DefenseTypeEnum::DefCarEngine: return row.car * strength;
    default: return row.shooter * strength;
    }
}

bool MayLay(bool bane, int32_t layerTeam, int32_t targetTeam)
{
    // A bane goes only to the other team, anything else only to the layer's own.
    return bane ? layerTeam != targetTeam : layerTeam == targetTeam;
}

} // namespace sandbox::battle
