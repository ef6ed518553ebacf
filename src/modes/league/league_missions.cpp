/*
 * Drives the mission card from two records in LocalUserData: the current mission and a copy taken
 * when a battle starts loading. Activation requests the mission; if it has moved on from the copy,
 * the card opens and a routine counts the progress up, then drops the copy and redraws. Collecting
 * and skipping send requests of their own and redraw on success. The red dot is updated apart from
 * the card's contents, as the card may be closed while a reward waits.
 */
#include "modes/league/league_missions.h"

#include "core/ceo.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/scene/routine.h"
#include "lobby/shell/notification_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/league_requests.h"
#include "ui/controls/grades.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(BattleMissionInfo, ToggleBattleMission, OnClickGetReward, OnClickSkipMission)

namespace {

// NoMission also stands for a day whose rewards are used up, not just for a missing mission.
enum class Status { Mission = 0, NoMission = 1 };
enum class Processing { InProgress = 0, Complete = 1 };

uint32_t RewardsPerDay()
{
    return GlobalValue::Instance()->league_pvp_mission_count_per_day;
}

} // namespace

void BattleMissionInfo::OnActivate()
{
    uiRoot->SetActive(false);
    _RequestMission();
    // Both handlers are taken off again in OnDeactivate; one added here needs its removal there.
    RadioStation::OnPvPMissionUpdate.Add(this, &BattleMissionInfo::_UpdateUI);
    RadioStation::OnStartBattleLoading.Add(this, &BattleMissionInfo::_StartBattleLoading);
}

void BattleMissionInfo::OnDeactivate()
{
    RadioStation::OnPvPMissionUpdate.Remove(this, &BattleMissionInfo::_UpdateUI);
    RadioStation::OnStartBattleLoading.Remove(this, &BattleMissionInfo::_StartBattleLoading);
}

void BattleMissionInfo::_RequestMission()
{
    WAS_GET_LEAGUE_PVP_MISSION::Create()
        .OnSuccess({this, &BattleMissionInfo::_CheckMissionUpdated})
        .OnNetErrorInstead({this, &BattleMissionInfo::_OnMissionNetError})
        .Send();
}

void BattleMissionInfo::_OnMissionNetError()
{
    _noMisstionInfo = true;
    PopupManager::InfoOK("Info_Msg_WaitForServer");
    uiRoot->SetActive(false);
}

void BattleMissionInfo::_CheckMissionUpdated()
{
    _noMisstionInfo = false;
    const auto& me = *LocalUserData::Instance();
    // Without a mission there is nothing to count up and nothing to collect.
    if (!me.league_pvp_mission) {
        redDot->SetActive(false);
        _UpdateUI();
        return;
    }
    // The card is not redrawn on this path; ToggleBattleMission fills it when the player opens it.
    if (me.league_pvp_mission->reward_count == RewardsPerDay()) {
        redDot->SetActive(false);
        return;
    }
    if (me.league_pvp_mission->IsUpdated(me.last_league_pvp_mission)) {
        uiRoot->SetActive(true);
        _UpdateUI();
    }
    _UpdateRedDot();
}

void BattleMissionInfo::_UpdateUI()
{
    const auto& me = *LocalUserData::Instance();
    const auto& mission = me.league_pvp_mission;
    const auto row =
        mission ? MasterTable::Instance()->GetMasterLeaguePvPMission(mission->league_pvp_mission_master_id) : nullptr;
    const auto condition = mission ? MasterTable::Instance()->GetMasterLeaguePvPMissionCondition(
                                         mission->league_pvp_mission_condition_master_id)
                                   : nullptr;
    if (!row || !condition) {
        statusSelector->Select(Status::NoMission);
        return;
    }
    statusSelector->Select(Status::Mission);
    labelName->SetText(condition->LocalMissionName());
    const uint32_t perDay = RewardsPerDay();
    // The min keeps the unsigned subtraction from wrapping: with 3 per day and 5 collected, left
    // is 0 rather than a huge number.
    const uint32_t left = perDay - std::min(mission->reward_count, perDay);
    labelCount->SetText(Format("( {0}/{1} )", left, perDay));
    labelCountGrade->SetGrade(left != 0 ? 1 : 0);
    // The count label is already written by now, so with 3 per day it reads ( 0/3 ) when the card
    // turns to NoMission.
    if (mission->reward_count >= perDay) {
        statusSelector->Select(Status::NoMission);
        return;
    }
    // Stopping first means a second call during a count-up restarts it, instead of leaving two
    // routines moving one bar. _PlayProgress reads the earlier copy without a check, so it may
    // start only while that copy exists.
    if (mission->IsUpdated(me.last_league_pvp_mission)) {
        StopRoutine("Progress");
        StartRoutine(_PlayProgress(), "Progress");
        return;
    }
    if (mission->complete_count != mission->need_count) {
        rewardInProgress->Instance()->SetReward(row->RewardType1, row->RewardType2, row->RewardAmount);
        processingSelector->Select(Processing::InProgress);
        _ShowProgress(mission->complete_count, mission->need_count);
    } else {
        rewardComplete->Instance()->SetReward(row->RewardType1, row->RewardType2, row->RewardAmount);
        processingSelector->Select(Processing::Complete);
    }
}

void BattleMissionInfo::_ShowProgress(uint32_t current, uint32_t max)
{
    // The lower bound of 1 avoids a division by zero when a mission needs nothing; 3 of 5 gives
    // 0.6.
    progressBar->SetValue(static_cast<float>(current) / static_cast<float>(std::max(1u, max)));
    labelProgress->SetText(Localize("CODE_VALUE_PER_MAXVALUE", current, max));
}

Routine BattleMissionInfo::_PlayProgress()
{
    auto& me = *LocalUserData::Instance();
    // Local copies of both pointers are kept because ToggleBattleMission can clear the stored one
    // during the waits below.
    const auto mission = me.league_pvp_mission;
    const auto last = me.last_league_pvp_mission;
    const uint32_t max = mission->need_count;
    processingSelector->Select(Processing::InProgress);
    _ShowProgress(last->complete_count, max);
    co_await engine::Seconds(timeForDelay);
    // Starts at the old count, so the first glide covers no distance. Going from 1 to 3 of 5, the
    // bar's targets are 0.2, 0.4 and 0.6, and the label changes after each glide ends.
    for (uint32_t i = last->complete_count; i <= mission->complete_count; ++i) {
        const float to = static_cast<float>(i) / static_cast<float>(std::max(1u, max));
        for (auto steps = PluginUtil::FloatTo(progressBar->Value(), to, timeForDelay); const auto value = steps();
             co_await engine::NextFrame{})
            progressBar->SetValue(*value);
        _ShowProgress(i, max);
        co_await engine::NextFrame{};
    }
    // Must come before _UpdateUI, which would otherwise find the same difference and start this
    // routine again, without end.
    me.last_league_pvp_mission = nullptr;
    _UpdateUI();
    _UpdateRedDot();
}

void BattleMissionInfo::ToggleBattleMission()
{
    // The flag starts out true and is set again by a network error, so until an answer has arrived
    // a tap repeats the request instead of opening the card.
    if (_noMisstionInfo) {
        _RequestMission();
        return;
    }
    uiRoot->SetActive(!uiRoot->IsActiveSelf());
    if (uiRoot->IsActiveSelf()) {
        // A card opened by hand shows the present state at once: without the earlier copy there is
        // no count-up to play.
        LocalUserData::Instance()->last_league_pvp_mission = nullptr;
        _UpdateUI();
    }
}

void BattleMissionInfo::OnClickGetReward()
{
    // The currency bar waits for the reward dialog, whose closing counts the new amounts up.
    _rewardShown = false;
    RadioStation::SetStopCurrencyUpdate(true);
    WAS_GET_LEAGUE_PVP_MISSION_REWARD::Create()
        .OnKey<std::vector<MasterData::BaseReward>>("league_pvp_mission_rewards",
                                                    {this, &BattleMissionInfo::_OnRewards})
        .OnSuccess({this, &BattleMissionInfo::_OnRewarded})
        .OnFailure({this, &BattleMissionInfo::_OnRewardFailed})
        .Send();
}

void BattleMissionInfo::_OnRewards(const std::vector<MasterData::BaseReward>& rewards)
{
    _rewardShown = true;
    NotificationManager::Instance()->PushNotification(
        Make<NotificationRewardData>(NotificationRewardCategory::Category_Reward, rewards));
}

void BattleMissionInfo::_OnRewardFailed()
{
    RadioStation::SetStopCurrencyUpdate(false);
}

// Reads _rewardShown, so _OnRewards has to run before this when the answer carries rewards.
void BattleMissionInfo::_OnRewarded()
{
    // Without a dialog nothing would let the bar go on.
    if (!_rewardShown)
        RadioStation::SetStopCurrencyUpdate(false);
    RadioStation::UserDataUpdated();
    _UpdateUI();
    _UpdateRedDot();
}

void BattleMissionInfo::OnClickSkipMission()
{
    PopupManager::InfoYesOrNo("Label_Battle_Mission_Skip_Confirm", {this, &BattleMissionInfo::_SkipMission});
}

void BattleMissionInfo::_SkipMission()
{
    WAS_GIVE_UP_LEAGUE_PVP_MISSION::Create().OnSuccess({this, &BattleMissionInfo::_OnGivenUp}).Send();
}

void BattleMissionInfo::_OnGivenUp()
{
    CEO::Instance()->ShowLoadingIndicator(false);
    _UpdateUI();
    _UpdateRedDot();
}

void BattleMissionInfo::_StartBattleLoading()
{
    // The mission is copied by value, so the counts from before the battle survive later changes
    // to the current one. Without a mission the copy is cleared, which leaves nothing to compare
    // against.
    const auto& mission = LocalUserData::Instance()->league_pvp_mission;
    LocalUserData::Instance()->last_league_pvp_mission =
        mission ? Make<MasterData::WasObject_LeagueBattleMission>(*mission) : nullptr;
}

void BattleMissionInfo::_UpdateRedDot()
{
    const auto& mission = LocalUserData::Instance()->league_pvp_mission;
    redDot->SetActive(mission && mission->reward_count != RewardsPerDay() &&
                      mission->complete_count == mission->need_count);
}
