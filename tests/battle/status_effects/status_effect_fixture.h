/*
 * Builds a gunner whose player carries a status-effect manager, and lays hand-made effect
 * definitions on its guns. A test assembles a definition from conditions and an action, starts it
 * through a gun's holder, steps frames, and reads the outcome from the gun's stats, the holder and
 * the manager. The holders of the guns share one player, and so one manager.
 */
#pragma once

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/roster/player.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/status_effects/status_effect_manager.h"
#include "battle/units/shooters/shooter.h"
#include "support/frames.h"
#include "support/gunners.h"

#include <gtest/gtest.h>

namespace status_effects {

constexpr uint32_t kStitcher = 20101; // automatic, 30 rounds
constexpr uint32_t kDoorman = 30101;  // pump shotgun, round by round
// Time a test allows after a stand or crouch command before it expects the new state to show in
// the effects.
constexpr double kStandSeconds = 2.5;

using Kind = StatusEffectCondtionFuntionType;
using Act = StatusEffectActionFuntionType;

// Which value counts depends on the kind: TIMEOUT takes its seconds in the first, CHECK_STATE its
// state in the second.
inline sSEConditionInfo When(Kind kind, float value1 = 0, float value2 = 0, float value3 = 0)
{
    return {.SEConditionId = 1,
            .conditionFunctionType = kind,
            .conditionValue1 = value1,
            .conditionValue2 = value2,
            .conditionValue3 = value3};
}

/// An effect that acts from its first step for as long as it lives, unless told otherwise.
inline Shared<cSatausEffectInfo> Effect(uint32_t id, sSEActionInfo action, sSEConditionInfo update = When(Kind::INGAME),
                                        sSEConditionInfo end = When(Kind::OUTGAME),
                                        StatusEffectBuffType buff = StatusEffectBuffType::BUFF)
{
    auto info = Make<cSatausEffectInfo>();
    info->SEId = id;
    info->desc = "Effect";
    info->buffType = buff;
    info->action = action;
    // The start condition is met in a stepped frame, not within the starting call, so a test runs
    // a frame before it reads a change.
    info->startCondition = When(Kind::INGAME);
    info->updateCondition = update;
    info->endCondition = end;
    return info;
}

/// A gunner of a player with a status-effect manager, its gun drawn and its holders in the battle.
class StatusEffectTest : public testing::Test {
protected:
    // The member Make hides the free Make template within this class and the fixtures derived from
    // it.
    void SetUp() override { Make({kStitcher}); }

    void Make(const std::vector<uint32_t>& guns)
    {
        // A second call points the fixture at a new gunner; effects started before it lie on the
        // old one.
        shooter = gunners::MakeGunner(guns);
        player = shooter->player();
        manager = player->GetObject().AddComponent<zqStatusEffectManager>();
        player->SEManager = manager;
        for (const Ref<GunBase>& each : shooter->gunManager->Guns()) {
            each->SEHolder->OwnerBattleObject = each;
            each->SEHolder->OwnerPlayer = player;
        }
        gun = shooter->selectedGun().As<BulletGun>();
    }

    /// As the server's start does it.
    static Ref<zqStatusEffectBase> Start(const Ref<zqStatusEffectHolder>& holder, const Shared<cSatausEffectInfo>& info)
    {
        const Ref<zqStatusEffectBase> effect = holder->CreateStatusEffect(info);
        holder->StartSE(effect);
        return effect;
    }
    Ref<zqStatusEffectBase> OnGun(const Shared<cSatausEffectInfo>& info) const { return Start(gun->SEHolder, info); }

    float AddedFireRate() const { return gun->gunData.AddFireRate(); }

    Ref<Shooter> shooter;
    Ref<ZANTO::Player> player;
    Ref<zqStatusEffectManager> manager;
    Ref<BulletGun> gun;
};

} // namespace status_effects
