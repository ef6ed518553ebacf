#include "sandbox/battle/effects_in_force.h"

#include "sandbox/battle/arena.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace sandbox::battle {

using engine::DateTime;
using engine::TimeSpan;
using ZantoPacket::DefenseTypeEnum;

namespace {

// Condition kinds, by the condition table's "Condition".
constexpr uint32_t kCheckHp = 2;
constexpr uint32_t kCheckState = 3;
constexpr uint32_t kInGame = 4;
constexpr uint32_t kTimeOut = 6;
constexpr uint32_t kCheckGunState = 7;
// Whose health a health condition reads ("Value1").
constexpr int32_t kAttacker = 201;
constexpr int32_t kAttacked = 202;
constexpr int32_t kCar = 203;
constexpr int32_t kDriver = 204;
constexpr int32_t kShooter = 205;
// How it compares ("Value2").
constexpr int32_t kEquals = 1;
constexpr int32_t kNotEquals = 2;
constexpr int32_t kGreaterThan = 3;
constexpr int32_t kLessThan = 4;
constexpr int32_t kGreaterThanEqual = 5;
constexpr int32_t kLessThanEqual = 6;
// The states that a state condition names ("Value2"): the gunner standing or crouched, and the car's damage levels.
constexpr int32_t kStanding = 301;
constexpr int32_t kCrouched = 302;
constexpr int32_t kFirstCarDamage = 303;
constexpr int32_t kLastCarDamage = 305;

// Actions, by the effect's "What", and the stats that they change.
constexpr uint32_t kGunStat = 1;
constexpr uint32_t kBulletStat = 2;
constexpr uint32_t kCarStat = 4;
constexpr uint32_t kShooterStat = 5;
constexpr uint32_t kUtility = 6;
constexpr uint32_t kEngineMultiple = 111;
constexpr uint32_t kHeadMultiple = 112;
constexpr uint32_t kPiercing = 116;
constexpr uint32_t kCriticalMultiple = 117;
constexpr uint32_t kCriticalRoundDamage = 203;
constexpr uint32_t kCarArmour = 402;
constexpr uint32_t kShooterArmour = 501;
// Utilities that end their own effect as they act; the cleansing one first ends every effect of a kind.
constexpr uint32_t kRemoveRegeneration = 605;
constexpr uint32_t kCleanse = 606;
constexpr uint32_t kKnockBack = 607;
constexpr uint32_t kDamage = 608;

TimeSpan Seconds(double seconds)
{
    return TimeSpan::FromSeconds(std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0);
}

constexpr Held kNever{};
/// What the server cannot see may have held, but is never taken to have held all through.
constexpr Held kUnseen{.some = true, .throughout = false};

Held Now(bool holds)
{
    return {.some = holds, .throughout = holds};
}

bool Compare(float left, float right, int32_t inequality)
{
    switch (inequality) {
    case kEquals: return left == right;
    case kNotEquals: return left != right;
    case kGreaterThan: return left > right;
    case kLessThan: return left < right;
    case kGreaterThanEqual: return left >= right;
    case kLessThanEqual: return left <= right;
    default: return false;
    }
}

/// The units of the player whose unit bears the effect.
const ZantoPacket::UnitIDInfo* CrewOf(const Arena& arena, const LaidEffect& effect)
{
    const auto bearer = arena.units.find(effect.on.unit);
    const Member* member = bearer == arena.units.end() ? nullptr : arena.PlayerOf(bearer->second.player);
    return member ? &member->units : nullptr;
}

Held HealthHeld(const Arena& arena, const LaidEffect& effect, const EffectCondition& condition, int32_t attacked)
{
    const ZantoPacket::UnitIDInfo* crew = CrewOf(arena, effect);
    int32_t id = 0;
    switch (int32_t(condition.value1)) {
    case kAttacker:
    case kShooter: id = crew ? crew->shooter_id : 0; break;
    case kCar: id = crew ? crew->car_id : 0; break;
    case kDriver: id = crew ? crew->driver_id : 0; break;
    case kAttacked:
        // The target of the bearer's gun is known only for the hit being reckoned.
        if (attacked == 0)
            return kUnseen;
        id = attacked;
        break;
    default: return kNever;
    }
    const auto unit = arena.units.find(id);
    if (unit == arena.units.end())
        return kNever;
    // A fallen unit's maximum is no longer kept; its health is none.
    const float most = std::max(0.0f, unit->second.maxHp);
    return Now(Compare(unit->second.hp, most * condition.value3, int32_t(condition.value2)));
}

/// The gunner standing or crouched, by its cover messages: it is told when it starts to go down, when it is down and
/// when it starts to get up, not when it is up again.
Held StanceHeld(const Arena& arena, const LaidEffect& effect, int32_t state, DateTime from)
{
    const ZantoPacket::UnitIDInfo* crew = CrewOf(arena, effect);
    const auto found = crew ? arena.units.find(crew->shooter_id) : arena.units.end();
    if (found == arena.units.end())
        return kNever;
    const Unit& shooter = found->second;
    const bool changedSince = shooter.stanceSince > from;
    if (state == kCrouched) {
        switch (shooter.stance) {
        case Stance::Crouched: return {.some = true, .throughout = !changedSince};
        case Stance::Rising: return {.some = changedSince, .throughout = false};
        default: return kNever;
        }
    }
    switch (shooter.stance) {
    case Stance::Standing: return {.some = true, .throughout = !changedSince};
    case Stance::Lowering: return {.some = changedSince, .throughout = false};
    case Stance::Rising: return kUnseen;
    default: return kNever;
    }
}

/// How a condition held between `from` and `to`, for a condition whose timer started at `since`.
Held ConditionHeld(const Arena& arena, const LaidEffect& effect, const EffectCondition& condition, DateTime since,
                   DateTime from, DateTime to, int32_t attacked)
{
    switch (condition.kind) {
    case kInGame: return Now(true);
    case kTimeOut: {
        const DateTime due = since + Seconds(condition.value1);
        return {.some = to > due, .throughout = from > due};
    }
    case kCheckHp: return HealthHeld(arena, effect, condition, attacked);
    case kCheckState: {
        const int32_t state = int32_t(condition.value2);
        if (state == kStanding || state == kCrouched)
            return StanceHeld(arena, effect, state, from);
        // The car's damage levels are the client's to reckon; any other state is never told.
        return state >= kFirstCarDamage && state <= kLastCarDamage ? kUnseen : kNever;
    }
    // Whether a reload left a critical round in the magazine is the client's to know.
    case kCheckGunState: return kUnseen;
    // A share, never, and a kind that no condition has, never hold.
    default: return kNever;
    }
}

bool EndsItself(const EffectAction& action)
{
    return action.what == kUtility && (action.stat == kRemoveRegeneration || action.stat == kCleanse ||
                                       action.stat == kKnockBack || action.stat == kDamage);
}

int32_t BearerOf(const Arena& arena, const LiveEffect& on)
{
    const auto unit = arena.units.find(on.unit);
    return unit == arena.units.end() ? 0 : unit->second.player;
}

/// An action's amount on a stat whose own value is `origin`.
float Amount(const EffectAction& action, float origin)
{
    const float amount = std::isfinite(action.amount) ? action.amount : 0;
    return action.share ? origin * amount / 100 : amount;
}

} // namespace

LaidEffect* LiveEffectOn(Arena& arena, const LiveEffect& on)
{
    const auto found =
        std::ranges::find_if(arena.effects, [&](const LaidEffect& effect) { return effect.Live() && effect.on == on; });
    return found == arena.effects.end() ? nullptr : &*found;
}

void EndEffect(Arena& arena, const LiveEffect& on, DateTime now)
{
    if (LaidEffect* live = LiveEffectOn(arena, on))
        live->ended = now;
}

void LayEffect(Arena& arena, const LiveEffect& on, int32_t layer, EffectRules rules, DateTime now)
{
    EndEffect(arena, on, now);
    int32_t gun = 0;
    if (const auto unit = arena.units.find(on.unit); unit != arena.units.end()) {
        const Unit& bearer = unit->second;
        const auto row = bearer.gunRows.find(on.gun);
        gun = on.gun == 0                    ? bearer.gun
              : row != bearer.gunRows.end()  ? row->second
              : bearer.guns.contains(on.gun) ? on.gun
                                             : 0;
    }
    arena.effects.push_back({.on = on, .layer = layer, .rules = std::move(rules), .gun = gun, .laidAt = now});
}

bool GunLays(const Tables& tables, const Arena& arena, const LiveEffect& on)
{
    const auto unit = arena.units.find(on.unit);
    if (unit == arena.units.end())
        return false;
    // A person's gun is named by its row of the guns' table, the computer's by its own row.
    const Row* gun = unit->second.gunRows.contains(on.gun) ? tables["gun_client"].Find({{"ID", uint32_t(on.gun)}})
                     : unit->second.guns.contains(on.gun)  ? tables["gun_npc_client"].Find({{"ID", uint32_t(on.gun)}})
                                                           : nullptr;
    const std::optional<SkillRules> skill =
        gun && gun->Has("SkillID_TSkill_ID") ? SkillRulesOf(tables, gun->Number("SkillID_TSkill_ID")) : std::nullopt;
    return skill && std::ranges::find(skill->effects, uint32_t(on.effect)) != skill->effects.end();
}

std::vector<LiveEffect> SettleEffects(Arena& arena, DateTime now)
{
    std::vector<LiveEffect> timedOut;
    // By position: a cleansing effect ends others as the walk goes, and adds none.
    for (size_t index = 0; index < arena.effects.size(); ++index) {
        LaidEffect& effect = arena.effects[index];
        if (!effect.Live())
            continue;
        if (!effect.acting) {
            const EffectCondition& start = effect.rules.start;
            const Held held = ConditionHeld(arena, effect, start, effect.laidAt, now, now, 0);
            if (!held.some)
                continue;
            effect.acting = start.kind == kTimeOut  ? effect.laidAt + Seconds(start.value1)
                            : start.kind == kInGame ? effect.laidAt
                                                    : now;
            effect.guessed = !held.throughout;
        }
        const EffectCondition& end = effect.rules.end;
        if (ConditionHeld(arena, effect, end, *effect.acting, now, now, 0).throughout) {
            effect.ended = end.kind == kTimeOut ? *effect.acting + Seconds(end.value1) : now;
            if (end.kind == kTimeOut)
                timedOut.push_back(effect.on);
            continue;
        }
        const EffectAction& action = effect.rules.action;
        if (!EndsItself(action) || !ActionHeld(arena, effect, now, now).some)
            continue;
        // An action that is always on acted the moment its effect did.
        const DateTime acted = effect.rules.update.kind == kInGame ? *effect.acting : now;
        if (action.stat == kCleanse) {
            const int32_t bearer = BearerOf(arena, effect.on);
            const uint32_t kind = uint32_t(std::max(0.0f, std::trunc(action.amount)));
            for (LaidEffect& other : arena.effects) {
                if (other.Live() && other.rules.kind == kind && other.laidAt <= acted &&
                    BearerOf(arena, other.on) == bearer)
                    other.ended = acted;
            }
        }
        effect.ended = acted;
    }
    std::erase_if(arena.effects, [&](const LaidEffect& effect) {
        return effect.ended && *effect.ended + Seconds(kEndedKeptSeconds) < now;
    });
    return timedOut;
}

Held ActionHeld(const Arena& arena, const LaidEffect& effect, DateTime from, DateTime to, int32_t attacked)
{
    if (!effect.acting || *effect.acting > to || (effect.ended && *effect.ended <= from))
        return kNever;
    const DateTime since = std::max(from, *effect.acting);
    const DateTime until = effect.ended ? std::min(to, *effect.ended) : to;
    const Held update = ConditionHeld(arena, effect, effect.rules.update, *effect.acting, since, until, attacked);
    return {.some = update.some,
            .throughout = update.throughout && !effect.guessed && *effect.acting <= from && !effect.ended};
}

GunStats GunInForce(const Arena& arena, int32_t unit, int32_t gun, const GunStats& own, DateTime now, double slack,
                    int32_t attacked)
{
    GunStats raised = own;
    const DateTime from = now - Seconds(slack);
    // An effect laid anew ends the one before on its unit and gun: a time that holds both counts it once.
    std::set<LiveEffect> counted;
    for (const LaidEffect& effect : arena.effects) {
        const EffectAction& action = effect.rules.action;
        if (effect.on.unit != unit || effect.gun != gun)
            continue;
        float* stat = nullptr;
        float by = 0;
        bool critical = false;
        if (action.what == kGunStat && action.stat == kEngineMultiple) {
            stat = &raised.engine;
            by = Amount(action, own.engine);
        } else if (action.what == kGunStat && action.stat == kHeadMultiple) {
            stat = &raised.head;
            by = Amount(action, own.head);
        } else if (action.what == kGunStat && action.stat == kPiercing) {
            stat = &raised.piercing;
            by = Amount(action, own.piercing);
        } else if (action.what == kGunStat && action.stat == kCriticalMultiple) {
            stat = &raised.critical;
            by = Amount(action, own.critical);
            critical = true;
        } else if (action.what == kBulletStat && action.stat == kCriticalRoundDamage) {
            // A critical round's damage rises by whole steps only.
            stat = &raised.critical;
            by = std::trunc(Amount(action, own.critical));
            critical = true;
        }
        if (!stat || by == 0)
            continue;
        const Held held = ActionHeld(arena, effect, from, now, attacked);
        if (!(by > 0 ? held.some : held.throughout) || !counted.insert(effect.on).second)
            continue;
        *stat += by;
        if (critical)
            raised.criticalBody += by;
    }
    for (float* stat : {&raised.engine, &raised.head, &raised.critical, &raised.criticalBody, &raised.piercing})
        *stat = std::max(0.0f, *stat);
    return raised;
}

float ArmourInForce(const Arena& arena, int32_t unitId, DateTime now, double slack)
{
    const auto found = arena.units.find(unitId);
    if (found == arena.units.end())
        return 0;
    const Unit& unit = found->second;
    const DateTime from = now - Seconds(slack);
    float armour = unit.armor;
    for (const LaidEffect& effect : arena.effects) {
        const EffectAction& action = effect.rules.action;
        // A car's armour is changed by an effect on any of its player's units; a gunner's by one on itself or its
        // guns, and a driver's by none.
        const bool car = unit.body == DefenseTypeEnum::DefCarBody && action.what == kCarStat &&
                         action.stat == kCarArmour && BearerOf(arena, effect.on) == unit.player;
        const bool shooter = unit.body == DefenseTypeEnum::DefShooterBody && action.what == kShooterStat &&
                             action.stat == kShooterArmour && effect.on.unit == unitId;
        if (!car && !shooter)
            continue;
        const float by = Amount(action, unit.armor);
        const Held held = ActionHeld(arena, effect, from, now);
        if (by < 0 ? held.some : held.throughout)
            armour += by;
    }
    return std::max(0.0f, armour);
}

} // namespace sandbox::battle
