#include "battle/skills/status_effect_holder.h"
#include "battle/skills/zq_skill_holder.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/driver_idle_behaviours.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/unit_info.h"
#include "battle/units/zanto_animators.h"
#include "data/assets/asset_bundle_controller.h"
#include "engine/anim/animator.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// A driver in the body of one of the sample characters, whose hands carry the two dummy sockets.
class DriverSeat : public testing::Test {
protected:
    DriverSeat()
    {
        AssetBundleController::Instance()->UsePackedBundles();
        engine::Templates::Add(R"(<Templates><Template name="TestSeatedDriver">
            <Driver shooterCommander="@ShooterStateCommander"><Character_Jin name="Body"/></Driver>
        </Template></Templates>)");
        driver = engine::Templates::Instantiate("TestSeatedDriver")->GetComponent<Driver>();
        driver->SetInfo(Make<cShooterBaseInfo>());
        driver->ChangeAvatar(driver->GetObject().FindDescendant("Body"));
        driver->Init();
        driver->OnStart();
        RunFrames(1);
    }

    std::string Socket() const { return driver->weaponSocket[0] ? driver->weaponSocket[0]->name : "none"; }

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

TEST_F(DriverSeat, TheWheelTurnsTheHandsByItsShareOfTheLock)
{
    driver->SetWheelAngle(10, 40);
    EXPECT_EQ(driver->wheelAngle, 10);
    EXPECT_EQ(driver->maxWheelAngle, 40);
    EXPECT_FALSE(driver->driverAnimator) << "a character's own body has no wheel to turn";

    engine::Templates::Add(R"(<Templates><Template name="TestWheelDriver">
        <Driver><Object name="Body" with="ZantoDriverAnimator Animator" animator="." animations="Character"/></Driver>
    </Template></Templates>)");
    const Ref<Driver> atTheWheel = engine::Templates::Instantiate("TestWheelDriver")->GetComponent<Driver>();
    atTheWheel->ChangeAvatar(atTheWheel->GetObject().FindDescendant("Body"));
    ASSERT_TRUE(atTheWheel->driverAnimator);
    atTheWheel->SetWheelAngle(10, 40);
    const Ref<engine::Animator> animator = atTheWheel->driverAnimator->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(animator->GetFloat(engine::AnimatorName{"RiderTurnRatio"}), 0.25f);
}

} // namespace

TEST(DriverBody, ItsTemplateBringsTheHoldersThatTheUnitsCreationMakesForOthers)
{
    AssetBundleController::Instance()->UsePackedBundles();
    const Ref<Driver> driver = engine::Templates::Instantiate("Driver")->GetComponent<Driver>();
    ASSERT_TRUE(driver->SEHolder);
    ASSERT_TRUE(driver->skillHolder);
    EXPECT_EQ(driver->SEHolder->OwnerBattleObject.Get(), driver.Get());
    EXPECT_EQ(driver->skillHolder->OwnerBattleObject.Get(), driver.Get());
    EXPECT_EQ(driver->skillHolder->SEHolder, driver->SEHolder);
}
