#pragma clang diagnostic ignored "-Wunused"
#include "core/ceo.h"

#include "battle/flow/game_manager.h"
#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/master/master_data_manager.h"
#include "data/master/tables/csv_manager.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/scene/scenes.h"
#include "engine/ui/localization.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/matching_server_client.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "platform/community/community_link.h"
#include "platform/native_manager.h"
#include "platform/platform_manager.h"
#include "platform/zanto_answer.h"
#include "social/chat/chat_manager.h"
#include "social/chat/chat_server_client.h"
#include "ui/loading_indicator.h"
#include "ui/popup_manager.h"

using engine::Localize;

ENGINE_REGISTER(CEO, LoadNoticeBoard, RestartGame, QuitGame)

namespace {

constexpr int kFrameRate = 60;
constexpr float kMaxScreenWidth = 1920;
constexpr int kUnchosen = -1;

// The values of the preference "ScreenResolution". Any other means the full resolution.
constexpr int kResolutionUnset = 0;
constexpr int kResolutionTwoThirds = 2;
constexpr int kResolutionOneThird = 3;

} // namespace

void CEO::OnCreate()
{
    engine::Scenes::loaded.Add(this, &CEO::OnSceneLoaded);
}

void CEO::OnFirstFrame()
{
    _FollowDownloads();
    _InitStart();
    engine::Application::SetTargetFrameRate(kFrameRate);
    state = GlobalState::Idle;
    _LoadTables();
    _ListenToBattleServer();
}

void CEO::OnFrame()
{
    serverTime += TimeSpan::FromSeconds(Time::Delta());
}

void CEO::OnSceneLoaded(const std::string& name, engine::LoadMode)
{
    if (name == BattleSceneManagerHolder::GetBattleTypeName())
        GameManager::Instance()->SetEnabled(true);
    ShowLoadingIndicator(false);
}

void CEO::_FollowDownloads()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::_LoadTables()
{
    // The runtime tables follow the master data, not the client's own texts.
    CSVManager::Instance()->clinetMode = false;
    CSVManager::Instance()->LoadTables();
}

void CEO::_InitStart()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::_OnLogMessage(const engine::LogMessage& message)
{
    if (message.level == engine::LogLevel::Exception)
        GameDataManager::WriteErrorLog(
            Format("Engine log\nCondition : {0} \nStackTrace : {1}", message.text, message.where));
}

void CEO::_OnAssetBundleError(const std::string& error)
{
    const std::string report = Format("AssetBundle Error \n{0}", error);
    Debug::LogError(report);
    const std::string text = Localize("Label_Error_AssetBundle");
    PopupManager::InfoOK_Text(debugMode ? Format("{0}\n{1}", text, error) : text, {this, &CEO::RestartGame});
    GameDataManager::WriteErrorLog(report);
}

void CEO::UpdateSetting()
{
    _SetScreenResolution();
    _InitLanguage();
}

Vec2 CEO::OriginalScreenSize()
{
    // TODO(unbuilt): waits for the modules that it calls.
    return {};
}

void CEO::SetOriginalScreenSize(Vec2 size)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::_SetScreenResolution()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::_InitLanguage()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

Routine CEO::_LoadLocalInfo()
{
    // TODO(unbuilt): waits for the modules that it calls.
    co_return;
}

std::string CEO::CountryCode() const
{
    const auto& locale = NativeManager::Instance()->NativeLocale();
    return locale ? locale->CountryCode : "";
}

int64_t CEO::GetUserID() const
{
    // TODO(unbuilt): waits for the modules that it calls.
    return {};
}

int64_t CEO::GetAccountID() const
{
    // TODO(unbuilt): waits for the modules that it calls.
    return {};
}

std::string CEO::GetContryResourceKey() const
{
    return language == LOCAL_ZANTO_LANGUAGE::Korean ? "_kr_" : "_en_";
}

void CEO::ShowLoadingIndicator(bool show, std::string_view localizationKey)
{
    Debug::Log("[FinishNow]", Format("ShowLoadingIndicator : {0}", show));
    if (!popupManager || !popupManager->loadingIndicator)
        return;
    popupManager->loadingIndicator->SetActive(show);
    if (show)
        popupManager->loadingIndicator->UpdateMsg(std::string{localizationKey});
}

bool CEO::IsOpenedPopup(std::string_view popupName) const
{
    return !popupName.empty() && popupManager->IsOpenedPopup(popupName);
}

void CEO::SetMultiTouch(bool multiTouch)
{
    if (popupManager)
        popupManager->SetMultiTouch(multiTouch);
}

void CEO::ShowNaverCafe(const Callback<>& callback)
{
    if (!active_naverPlug)
        return callback();
    zqCommunityLink::Instance()->OpenHome();
    RadioStation::OnClosekNaverHome.Add(callback);
}

void CEO::ActivateSystemAsset(bool enable)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::ShowAlreadyLogin()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::ShowAndRestart(std::string_view key)
{
    PopupManager::InfoOK(key, {this, &CEO::RestartGame});
}

void CEO::ShowCommonMessage(std::string_view key, Callback<> callback)
{
    PopupManager::InfoOK(key, std::move(callback));
}

void CEO::ShowWaitForServer(std::string_view errorCode)
{
    ShowLoadingIndicator(false);
    const std::string text = Localize("Info_Msg_WaitForServer");
    PopupManager::InfoOK_Text(errorCode.empty() ? text : Format("{0}\n\nError Code : {1}", text, errorCode));
}

void CEO::ShowWaitForServer(Callback<> callback)
{
    ShowLoadingIndicator(false);
    PopupManager::InfoOK("Info_Msg_WaitForServer", std::move(callback));
}

void CEO::ShowWASErrorMessage(const std::string& message, WASErrorType type)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::RestartGame()
{
    simpleRestart = false;
    _RestartGame();
}

void CEO::RestartSimple()
{
    simpleRestart = true;
    _RestartGame();
}

void CEO::_RestartGame()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::QuitGame()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::DeleteLocalUserInfo()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::LoadLoginScene()
{
    zqSceneManager::Instance()->ChangeScene(SCENE_TYPE::SCENE_LOGIN, "Login");
}

void CEO::LoadNoticeBoard()
{
    zqSceneManager::Instance()->ChangeScene(SCENE_TYPE::SCENE_NOTICEBOARD, "NoticeBoard");
}

void CEO::LoadAgitScenes(GAME_ZONE_TYPE zone)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::LoadStoryScenes()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void CEO::GetFamilyServerInfo()
{
    // TODO(unbuilt): waits for the modules that it calls.
}
