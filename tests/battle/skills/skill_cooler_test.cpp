/*
 * Checks the timer that refills a skill's charges, run in simulated time. Make() builds a cooler,
 * listens to its reports and steps it once a frame; After() lets time pass and returns the charge
 * count. Times are checked just before and just after a charge is due, because steps fall on whole
 * frames.
 */
#include "battle/skills/skill_cooler.h"

#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

using CHARGE = SkillCooler::CHARGE_TYPE;

// A cooler stepped every frame, as the skill's cool states step it, that notes what it reports.
class Cooler : public testing::Test, public engine::Object {
protected:
    void Make(int32_t charges, bool speedCharge = true)
    {
        // The global Make has to be qualified, since this method hides it.
        cooler = ::Make<SkillCooler>(nullptr, charges);
        cooler->SetSpeedCharge(speedCharge);
        cooler->OnCoolCallBack.Add(this, &Cooler::_Heard);
        engine::World::On(engine::Phase::Layout).Add(this, &Cooler::_Step);
    }
    /// The charges after so many seconds of stepping.
    int32_t After(double seconds)
    {
        RunSeconds(seconds);
        return cooler->GetNowChargeCount();
    }

    Shared<SkillCooler> cooler;
    std::vector<CHARGE> heard;

private:
    void _Heard(CHARGE type) { heard.push_back(type); }
    void _Step() { cooler->Update(); }
};

TEST_F(Cooler, TheFirstChargeComesQuicklyAndEachLaterOneTakesTheFullCool)
{
    Make(2);
    // With speed charge the first cool ends between 0.9 and 1.1 seconds although 10 were asked
    // for.
    cooler->ResumeCool(10);
    EXPECT_EQ(After(0.9), 0);
    EXPECT_EQ(After(0.2), 1);
    EXPECT_EQ(heard, (std::vector{CHARGE::CHARGED}));
    // 1.1 + 9.5 = 10.6 seconds have passed, short of the full 10 counted from the first charge at
    // about 1; 0.6 more passes it.
    EXPECT_EQ(After(9.5), 1);
    EXPECT_EQ(After(0.6), 2);
    EXPECT_EQ(cooler->RemainTime(), 0) << "the timer stops at full charges";
    EXPECT_EQ(After(20), 2);

    cooler->ReduceChargeCount();
    // The timer stopped at full charges, so spending one is followed by a call that starts it
    // again.
    cooler->ResumeCool(10);
    EXPECT_EQ(After(9.5), 1) << "the quick cool is spent";
    EXPECT_EQ(After(0.6), 2);
}

TEST_F(Cooler, AHitChargedSkillWaitsTheWholeCoolForItsFirstCharge)
{
    Make(1, false);
    cooler->ResumeCool(10);
    EXPECT_EQ(After(9.5), 0);
    EXPECT_EQ(After(0.6), 1);
}

TEST_F(Cooler, ResumingGoesOnWithARunningCoolAndAtFullChargesReportsReady)
{
    Make(1);
    cooler->ResumeCool(10);
    RunSeconds(0.5);
    // 0.5 + 0.6 = 1.1 seconds is enough only if this second call leaves the running cool alone.
    cooler->ResumeCool(10);
    EXPECT_EQ(After(0.6), 1) << "not restarted";
    heard.clear();
    // The report comes from within the call, with no frame run between; the earlier CHARGED was
    // cleared so that READY stands alone.
    cooler->ResumeCool(10);
    EXPECT_EQ(heard, (std::vector{CHARGE::READY}));
    EXPECT_EQ(cooler->GetNowChargeCount(), 1);
}

TEST_F(Cooler, ShorteningEndsACoolAtTheNextStepWithOneChargeAndNoSurplus)
{
    Make(3, false);
    cooler->ResumeCool(10);
    RunSeconds(1);
    // 9 seconds are left, so 91 of the 100 are surplus. They are dropped and do not pay for the
    // second or third charge.
    cooler->ReduceTime(100);
    EXPECT_EQ(After(0.05), 1);
    EXPECT_EQ(After(9.5), 1) << "the next cool is whole";
    EXPECT_EQ(After(0.6), 2);
}

TEST_F(Cooler, ShorteningWhilePausedIsLostAndResumingKeepsWhatWasLeft)
{
    Make(1, false);
    cooler->ResumeCool(10);
    RunSeconds(4);
    cooler->Pause();
    // 10 - 4 leaves 6 seconds. Had the 5 counted, only 1 would be left after resuming; the 20
    // paused seconds do not count either.
    cooler->ReduceTime(5);
    RunSeconds(20);
    cooler->Resume();
    EXPECT_NEAR(cooler->RemainTime(), 6, 0.05);
    EXPECT_EQ(After(5.5), 0);
    EXPECT_EQ(After(0.6), 1);
}

TEST_F(Cooler, ACountSpentBelowZeroIsRefilledFromWhereItIs)
{
    Make(2);
    // Nothing clamps the count at zero, so a fresh cooler goes to -1 and needs two cools to reach
    // 1.
    cooler->ReduceChargeCount();
    EXPECT_EQ(cooler->GetNowChargeCount(), -1);
    cooler->ResumeCool(2);
    EXPECT_EQ(After(1.1), 0);
    EXPECT_EQ(After(2), 1);
    EXPECT_LE(cooler->RemainTime(), 2);
}

} // namespace
