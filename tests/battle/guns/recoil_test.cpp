#include "battle/guns/recoil.h"

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTenth = 0.1f;

/// A recoil of each kind on an object of its own, reading a record the test sets.
class Recoil : public testing::Test {
protected:
    Recoil()
    {
        engine::Templates::Add(R"(<Templates>
            <Template name="Recoil"><Object with="GunRecoil"/></Template>
            <Template name="RadiusRecoil"><Object with="RadiusGunRecoil"/></Template></Templates>)");
        stat->minIncrement = stat->maxIncrement = 20;
        stat->recoilWeight = 0;
        stat->recoilAngle = 0;
        stat->maxRecoilRadius = 100;
        stat->recoilSpeed = 300;
        stat->decrement = 40;
        stat->detriggerDecrementBonus = 1;
        recoil = engine::Templates::Instantiate("Recoil")->GetComponent<GunRecoil>();
        recoil->SetRecoilParam(stat);
    }

    /// The trigger pulled, one shot's kick, and the frame that carries the offset to the kicked point.
    void Shoot()
    {
        recoil->EnableDetrigger(false);
        recoil->IncreseRecoil();
        Frames(1);
    }

    static void Frames(int count, float seconds = kTenth)
    {
        for (int i = 0; i < count; ++i)
            engine::World::Step(seconds);
    }

    Shared<cGunStat> stat = Make<cGunStat>();
    Ref<GunRecoil> recoil;
};

TEST_F(Recoil, AKickReachesItsPointAtTheRecoilsSpeedAndThenReturnsToRestOverItsLengthByTheDecrement)
{
    stat->recoilSpeed = 100;
    recoil->EnableDetrigger(false);
    recoil->IncreseRecoil();
    Frames(1);
    EXPECT_NEAR(recoil->CurAimPosition().y, 10, 1e-3f) << "a tenth of a second at 100 pixels a second";
    Frames(1);
    EXPECT_NEAR(recoil->CurAimPosition().y, 20, 1e-3f);
    EXPECT_NEAR(recoil->CurAimPosition().x, 0, 1e-3f) << "straight up with no angle";

    // 20 pixels at 40 a second: half a second's return, which eases in and compounds frame by frame.
    Frames(2);
    const float early = recoil->CurAimPosition().y;
    EXPECT_GT(early, 10);
    EXPECT_LT(early, 20);
    Frames(4);
    EXPECT_FLOAT_EQ(recoil->GetCurAimRadius(), 0) << "at rest once the return's time is up";
}

TEST_F(Recoil, AKickGrowsWithTheOffsetBuiltUpAndStopsOnTheLimitCircleTurnedByHalfTheAngleAtMost)
{
    stat->recoilWeight = 0.5f;
    Shoot();
    recoil->IncreseRecoil();
    Frames(1);
    EXPECT_NEAR(recoil->CurAimPosition().y, 20 + 20 + 20 * 0.5f, 1e-3f) << "the second kick from the first point";

    stat->maxRecoilRadius = 4;
    stat->recoilAngle = 30;
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        recoil->InitRecoil();
        Shoot();
        const Vec2 at = recoil->CurAimPosition();
        EXPECT_NEAR(glm::length(at), 4, 1e-3f);
        EXPECT_LE(std::abs(glm::degrees(std::atan2(at.x, at.y))), 30 + 1e-3f)
            << "half the angle on the kick, half on the circle";
    }
}

TEST_F(Recoil, LettingGoOfTheTriggerShortensAReturnUnderWayAndABonusBelowOneCountsAsOne)
{
    // The return of 20 pixels at 40 a second takes half a second held. Let go a tenth into it with a bonus of 2, what
    // is left returns at 80 a second counted from the same start, and is at rest three tenths in.
    struct Case {
        float bonus;
        bool atRest;
    };
    for (const Case& each : {Case{2, true}, Case{0.5f, false}, Case{1, false}}) {
        SCOPED_TRACE(each.bonus);
        stat->detriggerDecrementBonus = each.bonus;
        recoil->InitRecoil();
        Shoot();
        Frames(1);
        recoil->EnableDetrigger(true);
        Frames(2);
        if (each.atRest)
            EXPECT_FLOAT_EQ(recoil->GetCurAimRadius(), 0);
        else
            EXPECT_GT(recoil->GetCurAimRadius(), 5);
    }
}

TEST_F(Recoil, WithNoDecrementTheOffsetStaysUntilTheRecoilIsReset)
{
    stat->decrement = 0;
    Shoot();
    recoil->EnableDetrigger(true);
    Frames(30);
    EXPECT_NEAR(recoil->GetCurAimRadius(), 20, 1e-3f);
    recoil->ResetRecoil();
    EXPECT_FLOAT_EQ(recoil->GetCurAimRadius(), 0);
}

TEST_F(Recoil, TheRadiusKindGrowsItsCircleWithEachRayAndShrinksItBackAfterwards)
{
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    const Ref<RadiusGunRecoil> radius = engine::Templates::Instantiate("RadiusRecoil")->GetComponent<RadiusGunRecoil>();
    stat->recoilWeight = 0.5f;
    stat->maxRecoilRadius = 25;
    radius->SetRecoilParam(stat);
    radius->EnableDetrigger(false);
    radius->IncreseRecoil();
    EXPECT_FLOAT_EQ(radius->GetCurAimRadius(), 0) << "a kick moves nothing of this kind";
    radius->GetRecoilRay();
    EXPECT_FLOAT_EQ(radius->GetCurAimRadius(), 20);
    radius->GetRecoilRay();
    EXPECT_FLOAT_EQ(radius->GetCurAimRadius(), 25) << "20 + 20 x 0.5, held to the limit";
    Frames(7);
    EXPECT_FLOAT_EQ(radius->GetCurAimRadius(), 0) << "25 pixels at 40 a second";
}

} // namespace
