/*
 * Shows the story's star box in two places: a widget for one difficulty and a popup for the total.
 * Both rest on TimeLeft, which turns the manager's end time into a remaining time, or into nothing
 * once the wait is over. While time remains, a routine rewrites the label; when it runs out, the
 * routine calls the refresh method again, which then takes the ready branch. The star maxima come
 * from the master tables and are kept after the first count.
 */
#include "modes/story/reward_box_item.h"

#include "core/util.h"
#include "data/master/rows/story.h"
#include "engine/ui/slider.h"
#include "modes/story/scenario_manager.h"
#include "net/web/records/story_records.h"
#include "ui/widgets.h"

#include <algorithm>

ENGINE_REGISTER(RewardBoxItem, OnClick)
ENGINE_REGISTER(RewardBoxPopup)

namespace {

constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;

Ref<ScenarioManager> Story()
{
    return ScenarioManager::Instance();
}

int StarSpots(const std::vector<Shared<MasterData::MasterStorySpotInfo>>& spots)
{
    return int(std::ranges::count_if(spots, [](const auto& spot) { return spot->RewardStar != 0; }));
}

// Empty in two cases, no box record yet or the end time reached, so callers treat a box they know
// nothing of as not waiting.
std::optional<TimeSpan> TimeLeft()
{
    const std::optional<DateTime> ready = Story()->GetRewardBoxEndTimeData();
    if (!ready || Util::GetServerTime() >= *ready)
        return std::nullopt;
    return *ready - Util::GetServerTime();
}

} // namespace

bool RewardBoxItem::ChapterLockCheck(uint32_t Difficulty)
{
    // Leaving here for 0 and 1 also keeps the unsigned Difficulty - 1 below from wrapping.
    if (Difficulty <= 1)
        return false;
    const auto below = Story()->GetRecentlyPlayInfo(Difficulty - 1);
    // Difficulty 2, for example, is locked while difficulty 1 stands in chapter 1, and no longer
    // once it stands in chapter 2.
    return below && below->story_chapter < 2;
}

int RewardBoxItem::MaxStarCount()
{
    // Zero doubles as "not counted yet", so a difficulty without star spots is simply counted
    // again on the next call.
    if (_MaxStarCount == 0) {
        for (const auto& chapter : ScenarioManager::GetChapterList(Difficulty))
            _MaxStarCount += StarSpots(ScenarioManager::GetMasterSpotInfoList(Difficulty, chapter->Chapter));
    }
    return _MaxStarCount;
}

int RewardBoxItem::CurrentStarCount() const
{
    const auto progress = Story()->GetRecentlyPlayInfo(Difficulty);
    if (!progress)
        return 0;
    int stars = 0;
    for (const auto& chapter : ScenarioManager::GetChapterList(Difficulty)) {
        const auto spots = ScenarioManager::GetMasterSpotInfoList(Difficulty, chapter->Chapter);
        // Chapters behind the progress count in full and later ones not at all. In the current one
        // story_spot names the first uncleared spot, so with story_spot 4 only star spots numbered
        // below 4 count.
        if (chapter->Chapter < progress->story_chapter) {
            stars += StarSpots(spots);
        } else if (chapter->Chapter == progress->story_chapter) {
            stars += int(std::ranges::count_if(
                spots, [&](const auto& spot) { return spot->RewardStar != 0 && spot->Spot < progress->story_spot; }));
        }
    }
    return stars;
}

bool RewardBoxItem::_IsWaiting() const
{
    return TimeLeft().has_value();
}

void RewardBoxItem::Init()
{
    if (ChapterLockCheck(Difficulty)) {
        LockUI->SetActive(true);
        ProgressBar->GetObject().SetActive(false);
        RewardActivateUI->SetActive(false);
        RewardDeactivateUI->SetActive(false);
        return;
    }
    LockUI->SetActive(false);
    ProgressBar->GetObject().SetActive(true);
    const bool waiting = _IsWaiting();
    RewardActivateUI->SetActive(!waiting);
    RewardDeactivateUI->SetActive(waiting);
    if (waiting) {
        // Init runs on activation, after a reward and at the end of the countdown; without the
        // stop, two routines could write the same label.
        _timer.Stop();
        _timer = StartRoutine(_Timer());
    }
    const int most = MaxStarCount();
    // The check keeps a difficulty without stars from dividing by zero. With 3 of 12 stars the bar
    // stands at 0.25.
    ProgressBar->SetValue(most > 0 ? float(CurrentStarCount()) / float(most) : 0);
    StarCount->SetText(Format("x{0}", CurrentStarCount()));
}

void RewardBoxItem::OnClick()
{
    // Nothing is requested while the box is locked or waiting. The callback runs Init again, which
    // picks up the new waiting time.
    if (!ChapterLockCheck(Difficulty) && !_IsWaiting())
        Story()->RequestRewardBox({this, &RewardBoxItem::WaitForEpisodeReward});
}

void RewardBoxItem::WaitForEpisodeReward()
{
    _timer.Stop();
    Init();
}

Routine RewardBoxItem::_Timer()
{
    RewardActivateUI->SetActive(false);
    RewardDeactivateUI->SetActive(true);
    // The time left is read afresh on each pass, so late wake-ups do not add up to a wrong
    // countdown.
    while (const std::optional<TimeSpan> left = TimeLeft()) {
        // All of the hours: a wait of more than a day reads as many hours.
        const auto seconds = static_cast<int64_t>(left->TotalSeconds());
        // The minute constant also serves as the number of minutes in an hour: 93784 seconds read
        // as 26:03:04.
        RemainTime->SetText(Format("{0:D1}:{1:D2}:{2:D2}남음", seconds / kSecondsPerHour,
                                   seconds / kSecondsPerMinute % kSecondsPerMinute, seconds % kSecondsPerMinute));
        co_await engine::Seconds(1);
    }
    co_await engine::NextFrame{};
    co_await engine::Seconds(0.1);
    // TimeLeft was empty when the loop ended, so Init shows the box as ready, unless a newer box
    // record came in during the short pause.
    Init();
}

// The popup.

int RewardBoxPopup::MaxStarCount()
{
    // Adds up the star values instead of counting spots as the widget does: a spot worth 3 adds 3
    // here and 1 there.
    if (_MaxStarCount == 0) {
        for (const auto& [difficulty, chapters] : ScenarioManager::ChapterDictionary()) {
            for (const auto& chapter : chapters) {
                for (const auto& spot : ScenarioManager::GetMasterSpotInfoList(difficulty, chapter->Chapter))
                    _MaxStarCount += int(spot->RewardStar);
            }
        }
    }
    return _MaxStarCount;
}

void RewardBoxPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    _Refresh();
}

void RewardBoxPopup::_Refresh()
{
    if (TimeLeft()) {
        _timer.Stop();
        _timer = StartRoutine(_Timer());
    } else {
        RemainTime->SetText(Localize("Label_Story_Box_Open"));
    }
    const int stars = int(Story()->StarCount());
    const int most = MaxStarCount();
    // The cap holds the bar at full when the box record has more stars than the tables add up to;
    // the text still shows both numbers, such as 50/40.
    ProgressBar->SetValue(most > 0 ? std::min(float(stars) / float(most), 1.0f) : 0);
    StarCountTotal->SetText(Format("{0}/{1}", stars, most));
    StarCount->SetText(Format("{0}", stars));
}

Routine RewardBoxPopup::_Timer()
{
    while (const std::optional<TimeSpan> left = TimeLeft()) {
        const auto seconds = static_cast<int64_t>(left->TotalSeconds());
        const int64_t hours = seconds / kSecondsPerHour;
        const int64_t minutes = seconds / kSecondsPerMinute % kSecondsPerMinute;
        RemainTime->SetText(hours != 0 ? Format("{0:D1}h {1:D2}m", hours, minutes) : Format("{0:D2}m", minutes));
        const int64_t rest = seconds % kSecondsPerMinute;
        // Sleeps until the shown minute is about to change. With 3725 seconds left the label reads
        // "1h 02m" and the rest is 5; at exactly 3720 the rest is 0, so a full minute is slept.
        co_await engine::Seconds(rest > 0 ? float(rest) : float(kSecondsPerMinute));
    }
    co_await engine::NextFrame{};
    co_await engine::Seconds(0.1);
    _Refresh();
}
