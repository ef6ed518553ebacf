/*
 * Counts down to the profile's bingo start time plus the cooldown, then requests the next board
 * and reports its arrival through OnBingoTimeEnd.
 */
#include "modes/jobs/bingo/bingo_timer.h"

#include "data/master/global_value.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/job_requests.h"

ENGINE_REGISTER(BingoTimer)

void BingoTimer::OnActivated()
{
    LocalUserData::Instance()->OnUpdateBingoStartTime.Add(this, &BingoTimer::_CheckBingo);
    OnTimeEnd = {this, &BingoTimer::_RefreshBingoTime};
    _CheckBingo();
}

void BingoTimer::OnDeactivated()
{
    LocalUserData::Instance()->OnUpdateBingoStartTime.Remove(this, &BingoTimer::_CheckBingo);
    OnTimeEnd = {};
    Stop();
}

void BingoTimer::UpdateDuration()
{
    // Unlike a plain countdown it stays in sight at the end, to hear of the next board's start.
    _MeasureTimeLeft();
    if (timeSpan > TimeSpan{}) {
        durationLabel->SetText(TimeToString()(timeSpan, curType));
        return;
    }
    // Stopped before OnTimeEnd runs, so a restart from inside the callback would not be undone.
    Stop();
    durationLabel->SetText(SecondsToString(TimeSpan{}, curType));
    OnTimeEnd();
}

void BingoTimer::_CheckBingo()
{
    // A start time that does not parse leaves the timer as it was.
    const std::optional<DateTime> start = DateTime::Parse(LocalUserData::Instance()->bingo_start_datetime());
    if (!start)
        return;
    // A start at 10:00 with a bingo_cooltime of 3600 counts down to 11:00.
    SetTime(*start + TimeSpan::FromSeconds(GlobalValue::Instance()->bingo_cooltime));
    StartTime(Hour | Min | Second | Remain);
}

void BingoTimer::_RefreshBingoTime()
{
    WAS_GET_BINGO::Create().OnSuccess({this, &BingoTimer::_OnBingo}).Send(false);
}

void BingoTimer::_OnBingo()
{
    OnBingoTimeEnd();
}
