/*
 * Drives a countdown label with simulated time, first for its text, then for its callbacks.
 * SetTime only gives the time; nothing runs or is written until StartTime.
 */
#include "engine/ui/label.h"
#include "support/widget_fixture.h"
#include "ui/controls/time_left.h"

namespace {

class TimeLeftLabel : public WidgetTest {
protected:
    Ref<TimeLeft> ShowCountDown(TimeSpan time)
    {
        Show(R"(<Label name="Left" with="TimeLeft" durationLabel="Left" literal="--"/>)");
        const auto countDown = Get<TimeLeft>("Left");
        countDown->SetTime(time);
        return countDown;
    }
};

TEST_F(TimeLeftLabel, CountsMinutesAndSecondsDownOnceStartedLeavingTheHoursOut)
{
    const auto countDown = ShowCountDown(TimeSpan::FromSeconds(65));
    const auto label = Get<engine::Label>("Left");
    player.Wait(2);
    EXPECT_EQ(label->Text(), "--") << "not started, it leaves the label alone";

    countDown->StartTime();
    player.Wait(0.05f);
    EXPECT_EQ(label->Text(), "01:05");
    // About 1.25 seconds after the start the label reads 01:04, not 01:03: a second that has begun
    // is still shown whole.
    player.Wait(1.2f);
    EXPECT_EQ(label->Text(), "01:04");

    // 3723 seconds are 1:02:03, and the hour is dropped. The running countdown takes the new time
    // without another StartTime.
    countDown->SetTime(TimeSpan::FromSeconds(3723));
    player.Wait(0.05f);
    EXPECT_EQ(label->Text(), "02:03");
}

TEST_F(TimeLeftLabel, SaysOnEveryFrameAtZeroThatTheTimeIsUpAndStaysAtZero)
{
    const auto countDown = ShowCountDown(TimeSpan::FromSeconds(1));
    int ends = 0;
    int updates = 0;
    countDown->OnTimeEnd = {countDown, [&] { ++ends; }};
    countDown->OnTimeUpdate = {countDown, [&] { ++updates; }};
    countDown->StartTime();
    player.Wait(0.5f);
    EXPECT_EQ(ends, 0);
    EXPECT_GT(updates, 0);

    // A handler for OnTimeEnd must therefore bear being called repeatedly.
    player.Wait(1.5f);
    EXPECT_GT(ends, 1) << "it keeps saying so while the time stays at zero";
    EXPECT_EQ(Get<engine::Label>("Left")->Text(), "00:00");
    EXPECT_EQ(countDown->timeSpan.TotalSeconds(), 0);
}

} // namespace
