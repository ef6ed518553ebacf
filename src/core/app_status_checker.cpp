/*
 * Watches for a player who has gone quiet and for time spent in the background. Touches and held
 * keys restart a timer that otherwise ends in ShowAndRestart. Going to the background notes the
 * server time; coming back after login checks the connections and, outside a battle, sends a web
 * request whose success leads to _CheckTimeAway. Reminders are off while the game is in use and
 * may be on while it is away.
 */
#include "core/app_status_checker.h"

#include "core/ceo.h"
#include "core/chat_link.h"
#include "core/platform_link.h"
#include "core/radio_station.h"
#include "core/settings.h"
#include "core/util.h"
#include "core/zanto_answer.h"
#include "core/zq_scene_manager.h"
#include "engine/device/device.h"
#include "engine/device/input.h"
#include "net/battle/battle_relay_link.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/rtt_checkor.h"
#include "net/web/requests/server_requests.h"

namespace Device = engine::Device;

ENGINE_REGISTER(AppStatusChecker, ComepleteLogin)

namespace {

constexpr double kLongestStayAwayHours = 1;

enum class AppStatus { Foreground, Background };

void TellBattleServer(AppStatus status)
{
    BattleRelayLink::Get().ChangeAppStauts(*BattleServerClient::Instance(), status == AppStatus::Background);
}

void ActivateSocialApp(bool initialized)
{
    if (initialized)
        Device::Social().ActivateApp();
}

// Runs at creation only. Later pause changes use ActivateSocialApp, so the deferred link is asked
// for once.
void StartSocialApp(bool initialized)
{
    if (!initialized)
        return;
    Device::Social().ActivateApp();
    Device::Social().FetchDeferredLink([](const std::string& link) {
        if (!link.empty())
            Debug::Log("[Platform]", link);
    });
}

/// While the game is on the screen it needs no reminders.
void StartUse()
{
    Device::Attribution().SetInUse(true);
    Device::Notifier().SetEnabled(false);
}

} // namespace

// Until this is called, CheckStatus does nothing and pause changes leave the servers alone.
void AppStatusChecker::ComepleteLogin()
{
    _activated = true;
    _CheckRTT();
    _ResetCheckResponse();
}

void AppStatusChecker::RecvRTTCheck()
{
    if (checkor4RTT)
        checkor4RTT->RecvRTT();
}

void AppStatusChecker::CheckUDW()
{
    StartRoutine(PlatformLink::Get().CheckService());
}

void AppStatusChecker::CheckStatus()
{
    if (!_activated)
        return;
    CheckUDW();
    CheckGameTime();
}

// The time away is judged only once the server has answered. A network error leads to the restart
// message instead.
void AppStatusChecker::CheckGameTime()
{
    WAS_GET_CURRENT_DATETIME::Create()
        .OnSuccess({this, &AppStatusChecker::_CheckTimeAway})
        .OnNetErrorInstead({this, [] { CEO::Instance()->ShowAndRestart("Info_Msg_UnstableServer"); }})
        .Send(false);
}

void AppStatusChecker::OnCreate()
{
    Device::Attribution().Start();
    ZantoAnswer::SendEvent_Analytics("GameStart", {{"zanto", "Start"}});
    PlatformLink::Get().InitSocialPlatform(&StartSocialApp);
    StartUse();
}

void AppStatusChecker::OnFrame()
{
    // A key held down counts in every frame, so the timer cannot run out during a long press.
    if (engine::Input::IsAnyKeyHeld() || !engine::Input::Touches().empty())
        _ResetCheckResponse();
}

void AppStatusChecker::OnAppFocus(bool focused)
{
    Debug::LogFormat("[Platform]", "Focus : {0}", focused);
}

void AppStatusChecker::OnAppPause(bool paused)
{
    PlatformLink::Get().InitSocialPlatform(&ActivateSocialApp);
    // _isPaused filters repeated reports: a second pause in a row does not overwrite the time
    // noted by the first. A resume without a pause before it only marks the game as in use.
    if (paused && !_isPaused)
        BackgroundApplication();
    else if (!paused && _isPaused)
        ForgroundApplication();
    else if (!paused)
        StartUse();
    Debug::LogFormat("[Platform]", "Pause : {0}", paused);
}

void AppStatusChecker::BackgroundApplication()
{
    _isPaused = true;
    if (_activated && CEO::Instance()->state == GlobalState::Playing)
        TellBattleServer(AppStatus::Background);
    _backgroundStartTime = Util::GetServerTime();
    Device::Attribution().SetInUse(false);
    // Reminders are wanted only while the game is away, and only if push is enabled.
    Device::Notifier().SetEnabled(PlatformLink::Get().PushEnabled());
    RadioStation::BackgroundApplication();
}

void AppStatusChecker::ForgroundApplication()
{
    _isPaused = false;
    if (_activated) {
        if (!_RejoinServers())
            return CEO::Instance()->ShowLostConnectionToChatServer();
        // During a battle the service and time checks are skipped.
        if (zqSceneManager::Instance()->NowZone() != GAME_ZONE_TYPE::Battle)
            CheckStatus();
        _ResetCheckResponse();
    }
    StartUse();
    RadioStation::ForgroundApplication();
}

/// False when a battle is under way and the chat connection has not survived.
bool AppStatusChecker::_RejoinServers()
{
    ChatLink& chat = ChatLink::Get();
    if (CEO::Instance()->state != GlobalState::Playing) {
        // Outside play a lost chat connection is only asked to reconnect; the result is true
        // without waiting for it.
        if (!chat.IsConnected())
            chat.Connect();
        return true;
    }
    // The battle server hears of the return only when both connections are up. The answer below
    // depends on chat alone.
    if (chat.IsConnected() && BattleServerClient::Instance()->IsConnected())
        TellBattleServer(AppStatus::Foreground);
    return chat.IsConnected();
}

void AppStatusChecker::_CheckTimeAway()
{
    // Taking the time out as it is read means that one absence is judged once; a later check finds
    // nothing. An absence of 59 minutes passes, one of exactly 60 restarts.
    const std::optional<DateTime> left = std::exchange(_backgroundStartTime, std::nullopt);
    if (left && (Util::GetServerTime() - *left).TotalHours() >= kLongestStayAwayHours)
        CEO::Instance()->ShowAndRestart("Info_Msg_Lost_Connection");
}

// Without a checker or a configured address the measurement is skipped silently.
void AppStatusChecker::_CheckRTT()
{
    const std::string& serverAddress4RTT = Settings::Current().serverAddress4RTT;
    if (checkor4RTT && !serverAddress4RTT.empty())
        checkor4RTT->CheckRTT(serverAddress4RTT);
}

void AppStatusChecker::_ResetCheckResponse()
{
    // The old countdown must be stopped first, or it would still reach its message despite the new
    // input.
    _checkResponseRoutine.Stop();
    _checkResponseRoutine = StartRoutine(_CheckResponse());
}

// The message appears only if nothing stops this routine for _noResponseRange seconds.
Routine AppStatusChecker::_CheckResponse()
{
    co_await engine::Seconds(_noResponseRange);
    CEO::Instance()->ShowAndRestart("Info_Msg_No_Response");
}
