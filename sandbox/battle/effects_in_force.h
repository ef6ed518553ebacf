#pragma once

#include "engine/base/date_time.h"
#include "net/protocol/battle_records.h"
#include "sandbox/battle/damage_rules.h"
#include "sandbox/battle/loadout.h"

#include <optional>
#include <vector>

// The effects on a room's units as the battle server keeps them, by its own clock: laid when it starts them, acting
// once their start condition holds, on and off by their update condition, and ended by their end condition, by their
// owner or by another that cleanses them. A hit is reckoned with those in force when it was fired.

namespace sandbox::battle {

struct Arena;

/// A started effect: the unit and gun that bear it and its id.
struct LiveEffect {
    int32_t unit = 0;
    int32_t gun = 0;
    int32_t effect = 0;
    auto operator<=>(const LiveEffect&) const = default;
};

/// One effect laid on a unit or one of its guns.
struct LaidEffect {
    LiveEffect on;
    /// The player that laid it.
    int32_t layer = 0;
    EffectRules rules;
    /// The gun, by its own id, that a change of a gun's stats acts on: the gun that bears it, or for an effect on the
    /// unit the gun in its hands when it was laid.
    int32_t gun = 0;
    engine::DateTime laidAt{};
    /// Since when it acts, and whether that time is only the server's best guess, as for a start condition that the
    /// server cannot see; then when it ended.
    std::optional<engine::DateTime> acting;
    bool guessed = false;
    std::optional<engine::DateTime> ended;

    bool Live() const { return !ended; }
};

/// How an effect's action held over a stretch of time: at some moment of it, and all through it. A condition that
/// the server cannot see may have held at some moment, but is never taken to have held all through.
struct Held {
    bool some = false;
    bool throughout = false;
};

/// How long an ended effect is remembered, for the hits fired while it was still in force.
inline constexpr double kEndedKeptSeconds = 5;

/// Lays an effect, in place of the one of that id on that unit and gun, which ends; it starts from its start condition.
void LayEffect(Arena& arena, const LiveEffect& on, int32_t layer, EffectRules rules, engine::DateTime now);
/// The live effect of that unit, gun and id, or null.
LaidEffect* LiveEffectOn(Arena& arena, const LiveEffect& on);
void EndEffect(Arena& arena, const LiveEffect& on, engine::DateTime now);

/// Whether a unit may ask for that effect on that gun of its own: one that the gun's own skill lays. A unit asks for
/// its own skills' effects on itself, and for a gun's skill's on the gun.
bool GunLays(const Tables& tables, const Arena& arena, const LiveEffect& on);

/// Brings the room's effects to `now`: those whose start condition holds begin to act, those whose end condition
/// holds end, a cleansing effect ends every effect of its kind on its bearer's units, and those long ended are
/// forgotten. Gives the effects that ran out of time, which every client is told of.
std::vector<LiveEffect> SettleEffects(Arena& arena, engine::DateTime now);

/// How the effect's action held between `from` and `to`; `attacked` is the unit that its bearer's hit strikes, which
/// a condition on the health of the target reads, or 0 where there is none.
Held ActionHeld(const Arena& arena, const LaidEffect& effect, engine::DateTime from, engine::DateTime to,
                int32_t attacked = 0);

/// A gun in a unit's hands with the effects on it that were in force within `slack` seconds before `now`: a raise is
/// counted if it held at any moment of that time, a cut only if it held all through, as a shot may have left that
/// long before it is heard.
GunStats GunInForce(const Arena& arena, int32_t unit, int32_t gun, const GunStats& own, engine::DateTime now,
                    double slack, int32_t attacked = 0);
/// The armour of a unit against a hit, with the effects on it and its player's units in force within that time, the
/// boons of its crew's and car's own skills as well as a rival's banes: less armour counts if it held at any moment,
/// more only if it held all through.
float ArmourInForce(const Arena& arena, int32_t unit, engine::DateTime now, double slack);

} // namespace sandbox::battle
