/*
 * Effects built from templates are added to a set that belongs to a gunner, and gun events then
 * make them spawn pooled objects under anchors of the model. The tests compare two views of this:
 * the effect's own UpdateEffects list and the children of the muzzle or head. The set needs its
 * actor before an effect is added, since it reaches the gunner and his gun through it.
 * Deactivating an effect's object ends it.
 */
#include "battle/effects/battle_object_effects.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter.h"
#include "core/object_pool.h"
#include "data/battle/player_info.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/gunners.h"

#include <gtest/gtest.h>

namespace {

using enum BATTLE_EFFECT_POSITION_TYPE;

constexpr uint32_t kStitcher = 20101;

class ObjectEffects : public testing::Test {
protected:
    ObjectEffects()
    {
        // Spark is what an effect shows while it runs, and Burst marks a start or an end.
        // OnEveryShot has only an end burst and MineOnly only a start burst, so one extra child at
        // the muzzle tells which of the two happened.
        engine::Templates::Add(R"(<Templates>
            <Template name="Spark"><Object/></Template>
            <Template name="Burst"><Object/></Template>
            <Template name="OnEveryShot"><Object with="BattleObjectEffect" effetConditionType="FIRE"
                effectTargetType="GUN" effectPositionType="GUN_MUZZLE" updateEffect="@Spark" endEffect="@Burst"/></Template>
            <Template name="MineOnly"><Object with="BattleObjectEffect" effetTargetType="ME" effetConditionType="FIRE"
                effectTargetType="GUN" effectPositionType="GUN_MUZZLE" startEffect="@Burst" updateEffect="@Spark"/></Template>
            <Template name="WhileCrouched"><Object with="BattleObjectEffect" effetConditionType="SHOOTER_CROUCH"
                effectTargetType="SHOOTER" effectPositionType="CHARACTER_HEAD" updateEffect="@Spark"/></Template>
            <Template name="WhileStanding"><Object with="BattleObjectEffect" effetConditionType="SHOOTER_STAND"
                effectTargetType="SHOOTER" effectPositionType="CHARACTER_HEAD" updateEffect="@Spark"/></Template>
        </Templates>)");
        gunner = gunners::MakeGunner({kStitcher});
        // Has to be set before Show("MineOnly"), which shows its effects only for the controlled
        // player.
        gunner->player()->playerInfo->playerData->controlledTarget = true;
        gun = gunner->gunManager->selectedGun();
        muzzle = Anchor(*gun, GUN_MUZZLE);
        head = Anchor(*gunner, CHARACTER_HEAD);
        set = SceneObject::Create("StatusEffect")->AddComponent<BattleObjectEffectSet>();
        set->SetActor(gunner);
    }

    /// The object's one anchor of that kind, from its model. Adding its managers again changes nothing.
    static Ref<SceneObject> Anchor(BattleObject& object, BATTLE_EFFECT_POSITION_TYPE type)
    {
        const std::vector<Ref<SceneObject>> anchors = object.effectManager->GetPos(type);
        EXPECT_EQ(anchors.size(), 1u) << EnumName(type);
        // Walks a copy, because AddManager works on the very container being read. The managers
        // are added again on purpose, so that later checks can show that neither managers nor
        // anchors were doubled.
        for (const Ref<BattleObjectEffectManager>& manager : std::vector(object.effectManager->effectManager))
            object.effectManager->AddManager(manager);
        return anchors.empty() ? nullptr : anchors.front();
    }

    // Adding to the set starts the effect at once, so a start effect or a stance effect is already
    // visible when this returns.
    Ref<BattleObjectEffect> Show(const char* name)
    {
        const Ref<BattleObjectEffect> effect = engine::Templates::Instantiate(name)->GetComponent<BattleObjectEffect>();
        set->Add(effect);
        return effect;
    }

    Ref<Shooter> gunner;
    Ref<GunBase> gun;
    Ref<SceneObject> muzzle;
    Ref<SceneObject> head;
    Ref<BattleObjectEffectSet> set;
};

TEST_F(ObjectEffects, AnEffectOnFireShowsOneAtTheMuzzlePerShotAndTakesThemAllBackAtItsEnd)
{
    EXPECT_EQ(gun->effectManager->effectManager.size(), 1u) << "a manager is added once";
    const Ref<BattleObjectEffect> effect = Show("OnEveryShot");
    EXPECT_EQ(effect->GetObject().Parent().Get(), &set->GetObject());
    // Each event adds a spark and none replaces an earlier one, so three shots leave three.
    for (int shot = 0; shot < 3; ++shot)
        gun->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::FIRE, 1);
    ASSERT_EQ(effect->UpdateEffects().size(), 3u);
    // A copy, because the effect empties its own list when it ends and the sparks still have to be
    // examined afterwards.
    const std::vector<Ref<zqObjectPoolElement>> shown = effect->UpdateEffects();
    for (const Ref<zqObjectPoolElement>& spark : shown)
        EXPECT_EQ(spark->GetObject().Parent().Get(), muzzle.Get());

    effect->GetObject().SetActive(false);
    EXPECT_TRUE(effect->UpdateEffects().empty());
    for (const Ref<zqObjectPoolElement>& spark : shown)
        EXPECT_FALSE(spark->spawnedFromPool) << "back in the pool";
    // The three sparks have left the muzzle and the end burst has joined it, which leaves one
    // child.
    EXPECT_EQ(muzzle->ChildCount(), 1) << "the end's burst";
    gun->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::FIRE, 1);
    EXPECT_TRUE(effect->UpdateEffects().empty()) << "no longer registered";
}

TEST_F(ObjectEffects, AnEffectForTheControlledPlayerShowsNothingOnAnotherPlayers)
{
    const Ref<BattleObjectEffect> mine = Show("MineOnly");
    EXPECT_EQ(muzzle->ChildCount(), 1) << "its start";
    gun->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::FIRE, 1);
    EXPECT_EQ(mine->UpdateEffects().size(), 1u);

    // Switched before the second effect is added. The first one is still registered and hears the
    // next shot too, so only the new effect's list is checked.
    gunner->player()->playerInfo->playerData->controlledTarget = false;
    const Ref<BattleObjectEffect> theirs = Show("MineOnly");
    gun->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::FIRE, 1);
    EXPECT_TRUE(theirs->UpdateEffects().empty());
}

TEST_F(ObjectEffects, StanceEffectsHearNoHubSoACrouchShowsThreeAtOnceAndAStandNone)
{
    // No event is raised here: the three come from adding the effect alone, while the standing
    // effect adds none. The head therefore ends with 3 + 0 children.
    EXPECT_EQ(Show("WhileCrouched")->UpdateEffects().size(), 3u);
    EXPECT_TRUE(Show("WhileStanding")->UpdateEffects().empty());
    EXPECT_EQ(head->ChildCount(), 3);
    EXPECT_EQ(gunner->effectManager->GetPos(CHARACTER_HEAD).size(), 1u);
}

} // namespace
