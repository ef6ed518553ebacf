/*
 * Fetches the result of the last league season and queues a dialog for it. `CheckLeagueStart`
 * decides whether to ask; the request's two key handlers store the history and the rewards, and
 * the success handler needs both before it queues the dialog. Currency updates are stopped before
 * the request goes out, so an ending without a dialog has to let them go on itself.
 */
#include "modes/league/check_season_start.h"

#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "lobby/shell/notification_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/league_requests.h"
#include "tutorials/tutorial_manager.h"

ENGINE_REGISTER(CheckSeasonStart)

void CheckSeasonStart::CheckLeagueStart()
{
    const auto& tutorial = *TutorialManager::Instance();
    const auto& league = LocalUserData::Instance()->league;
    // None of these returns saves the season, so a later call can still make the check.
    if (tutorial.isPlaying() || tutorial.IsForceTutorial() || !league ||
        NotificationManager::Instance()->GetNotificationStop())
        return;
    // No saved value counts as not checked. In season 5 a saved 4 goes on to ask, and a saved 5
    // stops here.
    const std::optional<uint32_t> checked = GameDataManager::LoadGameData<uint32_t>(kLeagueStartFile);
    if (checked && *checked == league->season)
        return;
    _CheckLeagueHistory();
}

void CheckSeasonStart::_CheckLeagueHistory()
{
    // Saved before asking: the check runs once a season even when the request fails.
    GameDataManager::SaveGameData<uint32_t>(kLeagueStartFile, LocalUserData::Instance()->league->season);
    RadioStation::SetStopCurrencyUpdate(true);
    WAS_GET_LEAGUE_LAST_SEASON::Create()
        .OnKey<MasterData::WASObject_LeagueHistory>("last_season", {this, &CheckSeasonStart::_OnHistory})
        .OnKey<std::vector<MasterData::BaseReward>>("last_season_reward", {this, &CheckSeasonStart::_OnRewards})
        .OnSuccess({this, &CheckSeasonStart::_OnAnswered})
        .OnFailure({this, &CheckSeasonStart::_OnFailed})
        .Send();
}

void CheckSeasonStart::_OnHistory(const MasterData::WASObject_LeagueHistory& history)
{
    _history = Make<MasterData::WASObject_LeagueHistory>(history);
}

void CheckSeasonStart::_OnRewards(const std::vector<MasterData::BaseReward>& rewards)
{
    _seasonReward = rewards;
}

void CheckSeasonStart::_OnAnswered()
{
    // Both start out unset, which tells a missing key from an empty one: a reward list that
    // arrived with nothing in it still counts as sent.
    if (!_history || !_seasonReward) {
        RadioStation::SetStopCurrencyUpdate(false);
        return;
    }
    // The dialog's closing lets the currency bar go on, with its animation.
    NotificationManager::Instance()->PushNotification(Make<NotificationLeagueStart>(*_history, *_seasonReward));
}

void CheckSeasonStart::_OnFailed()
{
    RadioStation::SetStopCurrencyUpdate(false);
}
