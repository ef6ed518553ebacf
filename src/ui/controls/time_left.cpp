/*
 * Gathers frame time in nowTime once started and takes a second off the remaining time whenever
 * more than a second has gathered.
 */
#include "ui/controls/time_left.h"

#include "engine/ui/label.h"

ENGINE_REGISTER(TimeLeft, StartTime)

namespace {

constexpr float kTickSeconds = 1;

} // namespace

void TimeLeft::StartTime()
{
    durationLabel->GetObject().SetActive(true);
    start = true;
}

void TimeLeft::OnFrame()
{
    if (!start)
        return;
    if (timeSpan.TotalSeconds() <= 0) {
        if (OnTimeEnd)
            OnTimeEnd();
        timeSpan = {};
    } else {
        if (nowTime > kTickSeconds) {
            // Keeps the remainder, so no time is lost: after a long frame 2.5 becomes 1.5, and the
            // next frame takes off another second.
            nowTime -= kTickSeconds;
            timeSpan = timeSpan - TimeSpan::FromSeconds(kTickSeconds);
        }
        if (OnTimeUpdate)
            OnTimeUpdate();
    }
    durationLabel->SetText(Format("{0:D2}:{1:D2}", timeSpan.Minutes(), timeSpan.Seconds()));
    nowTime += Time::Delta();
}
