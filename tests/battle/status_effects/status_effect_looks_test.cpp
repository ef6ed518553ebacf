/*
 * Checks what an effect shows: glows hung at anchors of the gun and the gunner, and rounds that
 * replace the gun's own look. Definitions here name effect templates and carry an action that
 * changes no stat, so the looks can be judged alone. The tests compare the look in force in the
 * right hand with the gun's normal one, and walk the shown elements to read their anchors. The
 * last test follows a look into the manager's pool and out again.
 */
#include "battle/effects/battle_object_effects.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/status_effects/status_effect_action.h"
#include "battle/status_effects/status_effect_actions.h"
#include "battle/status_effects/status_effect_conditions.h"
#include "battle/status_effects/status_effect_gun_effect.h"
#include "battle/status_effects/status_effect_pool.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "core/object_pool.h"
#include "status_effect_fixture.h"

using namespace status_effects;

namespace {

// An amount of zero lets the effect run an action like any other while the stat stays as it is.
const sSEActionInfo kNoChange{Act::ADD_GUN_STAT, 0, float(GUN_STAT_TYPE::FIRERATE), 0, 0};

class StatusEffectLooks : public StatusEffectTest {
protected:
    const BulletGunEffect& Look() const
    {
        // The look in force now, which an effect may have supplied; NormalLook gives the gun's own
        // to compare it with.
        return *gun->gunController->controllers[GunHandType::RightHand]->bulletEffectManager->GetEffect();
    }
    const BulletGunEffect& NormalLook() const
    {
        return gun->gunController->controllers[GunHandType::RightHand]->bulletEffectManager->normalBullet;
    }

    /// What an effect of the set shows on its events, and the anchors it hangs at.
    static std::vector<std::string> ShownAt(const Ref<BattleObjectEffectSet>& set)
    {
        std::vector<std::string> anchors;
        for (const Ref<BattleObjectEffect>& effect : set->effects) {
            // Empty and inactive elements are skipped, so a look that was switched off gives no
            // anchors even while its set still exists.
            for (const Ref<zqObjectPoolElement>& shown : effect->UpdateEffects()) {
                if (shown && shown->IsActive())
                    anchors.push_back(shown->GetObject().Parent()->name);
            }
        }
        return anchors;
    }
};

TEST_F(StatusEffectLooks, AnEffectsTemplatesShowOnTheObjectItLiesOnForAsLongAsItLives)
{
    auto info = Effect(7, kNoChange);
    info->EffectTemplate01 = "SE_RicochetRounds";
    const Ref<zqStatusEffectBase> effect = OnGun(info);
    RunFrames(1);
    ASSERT_TRUE(effect->effect);
    ASSERT_EQ(effect->effect->effects.size(), 1u);
    EXPECT_EQ(ShownAt(effect->effect), std::vector<std::string>{"Muzzle"}) << "its glow at the gun's muzzle";
    // Copied while the effect lives, as it is compared again after the holder has been hidden and
    // shown.
    const BulletGunEffect gold =
        effect->effect->effects.front()->GetComponent<StatusEffectGunEffect>()->statusEffectGunEffect;
    EXPECT_EQ(Look().bullet, gold.bullet) << "the gun fires its rounds";
    // Without this difference the later checks for the normal look would prove nothing.
    EXPECT_NE(gold.bullet, NormalLook().bullet);

    // Hiding the holder takes the look off without ending the effect, so showing it again brings
    // the rounds back with no new start by the test.
    gun->SEHolder->SetActive(false);
    EXPECT_EQ(Look().bullet, NormalLook().bullet) << "holstered, the gun is back to its own look";
    gun->SEHolder->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Look().bullet, gold.bullet) << "drawn again";

    gun->SEHolder->EndSE(7u);
    RunFrames(1);
    EXPECT_EQ(Look().bullet, NormalLook().bullet);
    EXPECT_TRUE(
        gun->gunController->controllers[GunHandType::RightHand]->bulletEffectManager->statusEffectBullet.empty())
        << "pushed once and taken off once";
}

TEST_F(StatusEffectLooks, ActionTemplatesShowOnlyWhileTheActionActs)
{
    // Acts while the gunner is in cover.
    auto info = Effect(7, kNoChange, When(Kind::CHECK_STATE, 0, float(TargetStateType::SHOOTER_SIT)));
    info->ActionEffectTemplate01 = "SE_RicochetRounds";
    const Ref<zqStatusEffectBase> effect = OnGun(info);
    RunFrames(2);
    ASSERT_TRUE(effect->actionEffect);
    // The action's looks hang under the action's own object, apart from those in effect->effect.
    EXPECT_EQ(effect->actionEffect->GetObject().Parent(), Ref<SceneObject>{effect->action->GetObject()});
    EXPECT_NE(Look().bullet, NormalLook().bullet) << "in cover";

    ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
    RunSeconds(kStandSeconds);
    // The effect itself is still alive here; its action has stopped, and the look goes with the
    // action.
    EXPECT_EQ(Look().bullet, NormalLook().bullet) << "standing";
    EXPECT_TRUE(ShownAt(effect->actionEffect).empty());
    ShooterCommandEx::cmd_Shooter_Crouch(shooter, true);
    RunSeconds(kStandSeconds);
    EXPECT_NE(Look().bullet, NormalLook().bullet) << "in cover again";
}

TEST_F(StatusEffectLooks, AnEffectOnAGunShowsWhereItsTemplateSaysOnTheGunner)
{
    auto info = Effect(7, kNoChange);
    info->EffectTemplate01 = "SE_ShakenDaze";
    // Slot 02 stays unset, which must neither stop the later slot from being read nor leave an
    // entry in the list.
    info->EffectTemplate03 = "SE_OverdriveHands";
    const Ref<zqStatusEffectBase> effect = OnGun(info);
    RunFrames(1);
    EXPECT_EQ(ShownAt(effect->effect), (std::vector<std::string>{"FX_HeadUp", "FX_HandR"}))
        << "above the head and in the right hand, in the order of the row";
    EXPECT_EQ(Look().bullet, NormalLook().bullet) << "neither changes the gun's look";
    gun->SEHolder->EndSE(7u);
    // Read with no frame run since the end: the looks are off at once, while the effect can still
    // be reached through its reference.
    EXPECT_TRUE(ShownAt(effect->effect).empty());
}

TEST_F(StatusEffectLooks, AnEndedEffectsLookIsShownAgainByTheNextEffectOfItsKindWithNothingOfItsLastUse)
{
    auto first = Effect(7, kNoChange);
    first->EffectTemplate01 = "SE_RicochetRounds";
    OnGun(first);
    RunFrames(1);
    const Ref<zqStatusEffectBase> shown = gun->SEHolder->SEs.front();
    const Ref<BattleObjectEffect> firstLook = shown->effect->effects.front();
    // The address tells the object apart later, when the references to its first use read as
    // empty.
    const SceneObject* const kept = &firstLook->GetObject();
    gun->SEHolder->EndSE(7u);
    RunFrames(1);
    EXPECT_FALSE(firstLook) << "what referred to the ended look reads it as gone";
    ASSERT_EQ(manager->pool->KeptLookCount(), 1u);
    EXPECT_EQ(Look().bullet, NormalLook().bullet);

    // Another effect with another look does not take it.
    auto daze = Effect(8, kNoChange);
    daze->EffectTemplate01 = "SE_ShakenDaze";
    const Ref<zqStatusEffectBase> dazed = OnGun(daze);
    RunFrames(1);
    // The one kept look comes from another template, so the daze gets a different object and the
    // kept count stays at 1.
    EXPECT_NE(&dazed->effect->effects.front()->GetObject(), kept);
    EXPECT_EQ(manager->pool->KeptLookCount(), 1u);

    // A new effect id with the template of the first: what decides the reuse is the template, not
    // the effect's id.
    auto again = Effect(9, kNoChange);
    again->EffectTemplate01 = "SE_RicochetRounds";
    const Ref<zqStatusEffectBase> second = OnGun(again);
    RunFrames(1);
    ASSERT_EQ(second->effect->effects.size(), 1u);
    const Ref<BattleObjectEffect> secondLook = second->effect->effects.front();
    EXPECT_EQ(&secondLook->GetObject(), kept) << "the kept copy, not a new one";
    EXPECT_EQ(manager->pool->KeptLookCount(), 0u);
    // A look taken from the pool has to belong to the gun again, or it would have nothing to show
    // its glow and rounds on.
    EXPECT_EQ(secondLook->actor, Ref<BattleObject>{gun});
    EXPECT_EQ(ShownAt(second->effect), std::vector<std::string>{"Muzzle"}) << "shown once, as a new copy is";
    const BulletGunEffect gold = secondLook->GetComponent<StatusEffectGunEffect>()->statusEffectGunEffect;
    EXPECT_EQ(Look().bullet, gold.bullet) << "the gun fires its rounds again";

    gun->SEHolder->EndSE(9u);
    RunFrames(1);
    EXPECT_EQ(Look().bullet, NormalLook().bullet);
    gun->SEHolder->EndSE(8u);
    RunFrames(1);
    // Both looks are kept now, one of each template.
    EXPECT_EQ(manager->pool->KeptLookCount(), 2u);
}

} // namespace
