#include "bench/bench.h"

#include "battle/flow/game_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/gun_state.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "engine/scene/world.h"
#include "support/battle_players.h"
#include "support/gunners.h"

#include <stdexcept>

using namespace engine;

namespace {

constexpr int kShooters = 8;
constexpr float kFrame = 1.0f / 60;
/// An automatic shotgun: eight pellets a shot.
constexpr uint32_t kAvalanche = 30301;
constexpr int kStandFrames = 180;
constexpr int kWarmUpFrames = 120;

/// Eight gunners of as many players up over their cars' sides, each aiming at a target of its own, in the duel,
/// their magazines endless so that they never stop to reload.
struct FiringField {
    FiringField()
    {
        BattlePlayers::OpenBattle(BattleState::Duel);
        for (int i = 0; i < kShooters; ++i) {
            const Ref<Shooter> shooter = gunners::MakeGunner({kAvalanche}, i + 1);
            shooter->GetObject().SetPosition({static_cast<float>(i) * 3, 0, 0});
            shooter->selectedGun()->gunData.NowGunStat->infiniteMagazine = 1;
            ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
            guns.push_back(shooter->selectedGun());
        }
        for (int i = 0; i < kStandFrames; ++i)
            World::Step(kFrame);
    }

    void HoldFire()
    {
        for (const Ref<GunBase>& gun : guns)
            GunCommandEx::cmd_Gun_Trigger(gun, false);
        for (int i = 0; i < kWarmUpFrames; ++i)
            World::Step(kFrame);
        // A figure of guns that do not fire would measure nothing.
        for (const Ref<GunBase>& gun : guns) {
            if (gun->commander->GetState() != &GUN_STATE_NEW::FIRE)
                throw std::runtime_error("a gunner of the battle-fire bench does not fire");
        }
    }

    std::vector<Ref<GunBase>> guns;
};

} // namespace

/// How many times longer a frame is while eight gunners fire eight-pellet shotguns than while they only aim.
BENCH("battle-fire")
{
    FiringField field;
    const double aiming = bench::Seconds([] { World::Step(kFrame); });
    field.HoldFire();
    const double firing = bench::Seconds([] { World::Step(kFrame); });
    return firing / aiming;
}

/// Allocations in 600 frames of that fire, after it has warmed up: none.
BENCH("battle-fire-allocations")
{
    FiringField field;
    field.HoldFire();
    const size_t before = bench::Allocations();
    {
        const bench::AllocationStacks stacks;
        for (int i = 0; i < 600; ++i)
            World::Step(kFrame);
    }
    return static_cast<double>(bench::Allocations() - before);
}
