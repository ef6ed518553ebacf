#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/magazine.h"
#include "battle/skills/zq_skill_holder.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/driver_idle_behaviours.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/zanto_animators.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/battle/gun_info.h"
#include "data/battle/unit_info.h"
#include "engine/anim/animator.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// A driver in the driver model of one of the sample characters, whose hands carry the two dummy sockets.
class DriverSeat : public testing::Test {
protected:
    DriverSeat()
    {
        AssetBundleController::Instance()->UsePackedBundles();
        engine::Templates::Add(R"(<Templates><Template name="TestSeatedDriver">
            <Driver shooterCommander="@ShooterStateCommander"><Character_Jin_Driver name="Body"/></Driver>
        </Template></Templates>)");
        driver = engine::Templates::Instantiate("TestSeatedDriver")->GetComponent<Driver>();
        driver->SetInfo(Make<cShooterBaseInfo>());
        driver->ChangeAvatar(driver->GetObject().FindDescendant("Body"));
        driver->Init();
        driver->OnStart();
        RunFrames(1);
    }

    std::string Socket() const { return driver->weaponSocket[0] ? driver->weaponSocket[0]->name : "none"; }
    Ref<engine::Animator> Animator() const { return driver->driverAnimator->GetComponent<engine::Animator>(); }
    std::string State() const { return std::string{Animator()->CurrentState().name}; }

    Ref<Driver> driver;
};

TEST_F(DriverSeat, TheGunChangesHandsAtOnceButTheBodyTurnsOnlyWhenItSitsDown)
{
    ASSERT_TRUE(driver->crouched);
    ASSERT_TRUE(driver->animationBack);

    // Down: both change at once.
    driver->SetBack(false);
    EXPECT_EQ(Socket(), "Dummy_WeaponHandR");
    EXPECT_FALSE(driver->animationBack);
    driver->SetBack(true);
    EXPECT_EQ(Socket(), "Dummy_WeaponHandL");
    EXPECT_TRUE(driver->animationBack);

    // Up: the hand changes, the body waits for the next sit and then takes the last value only.
    ShooterCommandEx::cmd_Shooter_Stand(driver, true);
    RunSeconds(2.2);
    ASSERT_FALSE(driver->crouched);
    driver->SetBack(false);
    EXPECT_EQ(Socket(), "Dummy_WeaponHandR");
    driver->SetBack(true);
    driver->SetBack(false);
    EXPECT_TRUE(driver->animationBack);
    EXPECT_TRUE(driver->reserveAniBack);
    ShooterCommandEx::cmd_Shooter_Crouch(driver, false);
    EXPECT_FALSE(driver->animationBack);
    EXPECT_FALSE(driver->reserveAniBack);
}

TEST_F(DriverSeat, RisingGivesItsGunAFreshMagazineOfNineHundredAndNinetyNine)
{
    const Ref<GunBase> gun = SceneObject::Create("Gun", driver->GetObject())->AddComponent<GunBase>();
    gun->gunData.NowGunStat = Make<cGunStat>();
    gun->gunData.NowGunStat->magazineSize = 30;
    gun->magazine = gun->GetObject().AddComponent<BattleGunMagazine>();
    gun->magazine->OwnerGun = gun;
    gun->magazine->ChangeMagazine();
    gun->magazine->PopBullet();
    driver->gunManager = driver->GetObject().AddComponent<BattleGunManager>();
    driver->gunManager->selectedGunBase = gun;

    driver->Uncrouch();
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), 999);
    EXPECT_EQ(gun->magazine->Bullets().front().index, 1);
    EXPECT_EQ(gun->magazine->Bullets().back().index, 999);
    EXPECT_EQ(gun->magazine->PeekIndex(), 998) << "read from the last";
    EXPECT_FLOAT_EQ(gun->gunData.NowGunStat->standTime, 3);
}

TEST_F(DriverSeat, TheWheelTurnsTheHandsByItsShareOfTheLock)
{
    driver->SetWheelAngle(10, 40);
    EXPECT_EQ(driver->wheelAngle, 10);
    EXPECT_EQ(driver->maxWheelAngle, 40);
    ASSERT_TRUE(driver->driverAnimator) << "a driver model carries the driver's animator";
    EXPECT_FLOAT_EQ(Animator()->GetFloat(engine::AnimatorName{"RiderTurnRatio"}), 0.25f);

    engine::Templates::Add(R"(<Templates><Template name="TestGunnerAtTheWheel">
        <Driver><Character_Jin name="Body"/></Driver>
    </Template></Templates>)");
    const Ref<Driver> gunnerBody = engine::Templates::Instantiate("TestGunnerAtTheWheel")->GetComponent<Driver>();
    gunnerBody->ChangeAvatar(gunnerBody->GetObject().FindDescendant("Body"));
    EXPECT_FALSE(gunnerBody->driverAnimator) << "a gunner's body has no wheel to turn";
    gunnerBody->SetWheelAngle(10, 40);
    EXPECT_EQ(gunnerBody->wheelAngle, 10);
}

TEST_F(DriverSeat, ItSitsAtTheWheelAndRisesOnToTheSillOfItsWindowFacingWhereTheOtherCarIs)
{
    const Ref<SceneObject> pelvis = driver->driverAnimator->pelvisBone;
    ASSERT_TRUE(pelvis);
    driver->SetBack(true);
    const auto up = [&] { return Animator()->GetBool(engine::AnimatorName{"IsStand"}); };
    EXPECT_EQ(State(), "Sit");
    EXPECT_FALSE(up());
    EXPECT_LT(pelvis->LocalPosition().y, 0.05f) << "the hips on the seat, which is where the body stands";

    // Its car runs behind: it rises facing forward, with the gun in its left hand; the forced crouch that started
    // the battle does not sit it down again once it is up.
    ShooterCommandEx::cmd_Shooter_Stand(driver, false);
    RunSeconds(1);
    EXPECT_EQ(State(), "RiseFront");
    EXPECT_TRUE(up());
    RunSeconds(1.3);
    EXPECT_EQ(State(), "StandFront");
    EXPECT_FALSE(driver->crouched);
    EXPECT_EQ(Socket(), "Dummy_WeaponHandL");
    EXPECT_GT(pelvis->LocalPosition().y, 0.3f) << "up on the sill";
    EXPECT_LT(pelvis->LocalPosition().x, -0.2f) << "out towards its window";
    RunSeconds(1);
    EXPECT_EQ(State(), "StandFront") << "it stays up";

    // Its car now runs in front: that waits for the next sit, and then it rises turned round.
    driver->SetBack(false);
    ShooterCommandEx::cmd_Shooter_Crouch(driver, false);
    RunSeconds(1);
    EXPECT_EQ(State(), "SitDown");
    RunSeconds(1.3);
    EXPECT_EQ(State(), "Sit");
    EXPECT_FALSE(up());
    ShooterCommandEx::cmd_Shooter_Stand(driver, false);
    RunSeconds(2.3);
    EXPECT_EQ(State(), "StandBack");
    EXPECT_EQ(Socket(), "Dummy_WeaponHandR");

    // Its hands reload a gun as a gunner's do, with the mark that ends the reload.
    int ended = 0;
    driver->driverAnimator->endReloadCallback = {driver.Get(), [&ended] { ++ended; }};
    driver->driverAnimator->Reload(1, 1);
    RunSeconds(1.2);
    EXPECT_EQ(ended, 1);
}
} // namespace

TEST(DriverBody, ItsTemplateBringsTheHoldersThatTheUnitsCreationMakesForOthers)
{
    AssetBundleController::Instance()->UsePackedBundles();
    const Ref<Driver> driver = engine::Templates::Instantiate("Driver")->GetComponent<Driver>();
    const Ref<SceneObject> body = driver->GetObject();
    ASSERT_TRUE(driver->SEHolder);
    ASSERT_TRUE(driver->skillHolder);
    // What the unit's creation makes for a gunner or a car: an object of its own for each, switched off, right under
    // the unit and named after what it holds.
    for (const auto& [holder, name] :
         {std::pair<Ref<SceneObject>, std::string>{driver->SEHolder->GetObject(), "zqStatusEffectHolder"},
          {driver->skillHolder->GetObject(), "zqSkillHolder"}}) {
        EXPECT_EQ(holder->name, name);
        EXPECT_EQ(holder->Parent(), body) << name;
        EXPECT_FALSE(holder->IsActiveSelf()) << name;
    }
    EXPECT_EQ(driver->SEHolder->OwnerBattleObject.Get(), driver.Get());
    EXPECT_EQ(driver->skillHolder->OwnerBattleObject.Get(), driver.Get());
    EXPECT_EQ(driver->skillHolder->SEHolder, driver->SEHolder);

    // The creation finds them there and makes no second pair.
    driver->AddInitComponent();
    EXPECT_EQ(body->GetComponentsInChildren<zqStatusEffectHolder>(true).size(), 1u);
    EXPECT_EQ(body->GetComponentsInChildren<zqSkillHolder>(true).size(), 1u);
    EXPECT_EQ(driver->skillHolder->SEHolder, driver->SEHolder);
}
