/*
 * Shows the season's number and remaining time, and the reward for reaching the next league. The
 * season panel fetches the schedule on its first activation and keeps it, so later activations
 * just work out the time again. The reward mark and its popup are linked by a league id: the mark
 * tests the league after the player's own, and its control opens the popup with that same id.
 */
#include "modes/league/league_season.h"

#include "core/plugin_util.h"
#include "core/util.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "modes/league/league_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/league_requests.h"
#include "platform/push_message_manager.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(LeagueSeasonInfo)
ENGINE_REGISTER(LeagueAccomplishmentRewardCheck, ShowAccomplishmentReward)
ENGINE_REGISTER(LeagueAccomplishmentRewardPopup)

namespace {

/// The time left is written in at most this many units.
constexpr int kTimeUnits = 2;

} // namespace

void LeagueSeasonInfo::OnActivate()
{
    const auto& league = LocalUserData::Instance()->league;
    // The number is refreshed on each activation, even when the schedule is already held; without
    // a league record it reads 0.
    labelSeason->SetText(std::to_string(league ? league->season : 0));
    if (_schedule) {
        _UpdateEndTime();
        return;
    }
    // `_OnSchedule` only stores the answer and `_OnAnswered` draws it. A network error leads to a
    // message whose confirmation closes the whole league screen.
    WAS_GET_LEAGUE_SCHEDULE::Create()
        .OnKey<MasterData::WASObject_LeagueSchedule>("league_schedule", {this, &LeagueSeasonInfo::_OnSchedule})
        .OnSuccess({this, &LeagueSeasonInfo::_OnAnswered})
        .OnNetErrorInstead({this, &LeagueSeasonInfo::_OnNetError})
        .Send();
}

void LeagueSeasonInfo::_OnSchedule(const MasterData::WASObject_LeagueSchedule& schedule)
{
    _schedule = Make<MasterData::WASObject_LeagueSchedule>(schedule);
}

void LeagueSeasonInfo::_OnAnswered()
{
    // Guards against a success that brought no schedule, as `_UpdateEndTime` dereferences it
    // unchecked.
    if (_schedule)
        _UpdateEndTime();
}

void LeagueSeasonInfo::_OnNetError()
{
    PopupManager::InfoOK("Info_Msg_WaitForServer", {this, &LeagueSeasonInfo::_CloseLeagueScreen});
}

void LeagueSeasonInfo::_CloseLeagueScreen()
{
    PopupManager::Close<LeaguePopup>();
}

void LeagueSeasonInfo::_UpdateEndTime()
{
    const TimeSpan left = _schedule->end_datetime - Util::GetServerTime();
    // Once the season is over the label is hidden and no reminder is set, so the reminder's delay
    // doesn't come from a time already past.
    if (left.TotalMinutes() <= 0) {
        labelSeasonEnd->GetObject().SetActive(false);
        return;
    }
    const TimeSpan span = Util::GetTimeDiffFromServer(_schedule->end_datetime);
    labelSeasonEnd->GetObject().SetActive(true);
    labelSeasonEnd->SetText(PluginUtil::TimeToString(span, kTimeUnits));
    // Runs on every refresh with the time then left. The delay is in whole seconds, with any
    // fraction dropped.
    PushMessageManager::Instance()->CreateLocalPush(NOTIFICATIONS_ID::NEW_SEASON,
                                                    static_cast<int>(span.TotalSeconds()));
}

void LeagueAccomplishmentRewardCheck::OnActivate()
{
    const auto& me = *LocalUserData::Instance();
    const uint32_t league = me.league ? me.league->league_master_id : 0;
    // A player without a league counts as league 0, so the next one is league 1. In the last
    // league there is no next row and the mark stays off.
    const bool next = static_cast<bool>(MasterTable::Instance()->GetMasterLeagueInfo(league + 1));
    // Compares with the highest league ever reached: in league 4 with a highest of 4 the mark
    // shows, but with a highest of 6 it doesn't, because league 5 has been reached before.
    objectUIRoot->SetActive(next && league >= me.user_highest_league_master_id);
}

void LeagueAccomplishmentRewardCheck::ShowAccomplishmentReward()
{
    const auto& league = LocalUserData::Instance()->league;
    // Uses the same fallback and step as `OnActivate`, so the popup shows the league that the mark
    // was tested for. The sum is a `uint32_t`, the type that the popup reads back from its data.
    PopupManager::Open<LeagueAccomplishmentRewardPopup>((league ? league->league_master_id : 0) + 1);
}

void LeagueAccomplishmentRewardPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    const uint32_t id = DataOr<uint32_t>(data);
    const auto league = MasterTable::Instance()->GetMasterLeagueInfo(id);
    // The base class has already begun opening by now, so an unknown id is logged and leaves the
    // name and the card as they were.
    if (!league) {
        Debug::LogErrorFormat("LeagueAccomplishmentRewardPopup Invalid League ID : {0}", id);
        return;
    }
    labelLeagueName->SetText(league->LocalLeagueNameNoColor());
    rewardCard->Instance()->SetReward(league->LeagueRewardType1, league->LeagueRewardType2, league->LeagueRewardAmount);
}
