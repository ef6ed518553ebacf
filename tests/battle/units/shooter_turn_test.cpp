/*
 * Tests how a gunner's body follows its aim and how it turns round when its back flag changes. Two
 * flags on the player's data choose the behaviour: whether the player is the local user and
 * whether the gunner is the controlled target. The bend has two stages, a target angle set from
 * the aim and a current angle that follows it over time. SetBack either turns the gunner at once
 * or eases it round, depending on control and posture.
 */
#include "battle/guns/battle_gun_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/zanto_animators.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/base/math.h"
#include "support/frames.h"
#include "support/gunners.h"

#include <gtest/gtest.h>

namespace {

/// A gunner with a gun of the sample content; whose player it is decides what it may bend and how it turns.
class Gunner : public testing::Test {
protected:
    static constexpr uint32_t kStitcher = 20101;

    // The flags are set before the frame runs, so the gunner already has them when it first
    // updates. The player number goes up with each call, so gunners made within one test belong to
    // different players.
    Ref<Shooter> Make(bool localUser, bool controlled)
    {
        const Ref<Shooter> shooter = gunners::MakeGunner({kStitcher}, _nextPlayer++);
        const Shared<cPlayerData>& data = shooter->player()->playerInfo->playerData;
        data->localUser = localUser;
        data->controlledTarget = controlled;
        RunFrames(1);
        return shooter;
    }

    // The 2.5 s leave a margin over the rise. A failed ASSERT here returns from this helper only,
    // and the calling test goes on.
    static void StandUp(const Ref<Shooter>& shooter)
    {
        ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
        RunSeconds(2.5);
        ASSERT_EQ(shooter->commander->GetState(), &SHOOTER_STATE::STAND);
    }

    static float Yaw(const Ref<Shooter>& shooter) { return engine::ToEuler(shooter->GetObject().LocalRotation()).y; }

private:
    int32_t _nextPlayer = 1;
};

TEST_F(Gunner, AnotherPlayersGunnerBendsItsSpineTowardsTheAimWithinItsLimit)
{
    const Ref<Shooter> shooter = Make(false, false);
    ASSERT_TRUE(shooter->spineTransform);
    StandUp(shooter);
    // The axes are read once, before any aiming, so that the directions below share one frame of
    // reference.
    const Vec3 forward = shooter->lookAtTransform->Forward();
    const Vec3 right = shooter->lookAtTransform->Right();
    // The expected x is the angle to the aim plus 2.5: 45 gives 47.5 and -90 gives -87.5. Straight
    // behind is 180, which is cut to 120 before the 2.5 is added, hence 122.5.
    struct Case {
        const char* aim;
        Vec3 direction;
        float x;
        float z;
    };
    // The bend sits 2.5 degrees past the aim; straight behind is past the limit of 120.
    for (const Case& c : {Case{"ahead", forward, 2.5f, 2.5f}, Case{"half right", forward + right, 47.5f, 2.5f},
                          Case{"behind", -forward, 122.5f, 2.5f}, Case{"left", -right, -87.5f, 2.5f}}) {
        shooter->gunManager->SetAim(c.direction);
        // One frame is enough for the target angle; the applied angle needs longer and is checked
        // after the loop.
        RunFrames(1);
        EXPECT_NEAR(shooter->targetSpineAngle.x, c.x, 0.05f) << c.aim;
        EXPECT_NEAR(shooter->targetSpineAngle.z, c.z, 0.05f) << c.aim;
    }
    RunSeconds(0.5);
    EXPECT_NEAR(shooter->curSpineAngle.x, -87.5f, 1) << "the applied bend follows within a few tenths of a second";

    // In cover it straightens up again.
    ShooterCommandEx::cmd_Shooter_Crouch(shooter, true);
    RunSeconds(2.5);
    EXPECT_EQ(shooter->targetSpineAngle.x, 0);
    EXPECT_NEAR(shooter->curSpineAngle.x, 0, 0.5f);

    // Nothing is bent once the battle has ended.
    StandUp(shooter);
    shooter->OnEndBattle();
    const Vec3 before = shooter->curSpineAngle;
    RunSeconds(0.5);
    EXPECT_EQ(shooter->curSpineAngle, before);
}

TEST_F(Gunner, TheUsersOwnGunnerIsNeverBentHere)
{
    const Ref<Shooter> shooter = Make(true, true);
    StandUp(shooter);
    // Straight behind asks for the largest bend, so a spine that was bent after all would be easy
    // to see.
    shooter->gunManager->SetAim(-shooter->lookAtTransform->Forward());
    RunFrames(2);
    EXPECT_FALSE(shooter->spineTransform);
    EXPECT_EQ(shooter->curSpineAngle, Vec3{0});
}

TEST_F(Gunner, OnlyTheControlledGunnerInCoverTurnsRoundOverHalfASecond)
{
    // The turn is eased: 127.3 is 180 times the sine of 45 degrees, where a steady turn would be
    // at 90 halfway through. The other two rows jump, so they are at 180 already.
    struct Case {
        const char* who;
        bool controlled;
        bool standing;
        float midway; ///< Degrees turned after a quarter of a second.
    };
    for (const Case& c : {Case{"the controlled gunner in cover", true, false, 127.3f},
                          Case{"the controlled gunner standing", true, true, 180},
                          Case{"another player's gunner in cover", false, false, 180}}) {
        const Ref<Shooter> shooter = Make(false, c.controlled);
        if (c.standing)
            StandUp(shooter);
        const float base = Yaw(shooter);
        shooter->SetBack(!shooter->back);
        RunSeconds(0.25);
        // Adding 360 before the remainder keeps the difference positive: a yaw that goes from 90
        // to -90 gives -180, which becomes 180.
        EXPECT_NEAR(std::fmod(Yaw(shooter) - base + 360, 360), c.midway, 2) << c.who;
        RunSeconds(0.3);
        EXPECT_NEAR(std::fmod(Yaw(shooter) - base + 360, 360), 180, 0.1f) << c.who;

        // The same value again only stores it.
        const float turned = Yaw(shooter);
        shooter->SetBack(shooter->back);
        // Longer than a whole turn, so one started by mistake would have finished and would show.
        RunSeconds(0.6);
        EXPECT_NEAR(Yaw(shooter), turned, 0.01f) << c.who;
    }
}

} // namespace
