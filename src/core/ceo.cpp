/*
 * Brings the application up, shows its common dialogs and carries out restarts, quitting and scene
 * changes. On the first frame it subscribes to download and log events before it loads the tables,
 * so that trouble during the load already has a listener. Errors that call for a restart meet in
 * one keyed dialog, whose OK fades the screen and loads the restart scene. Screen size and
 * language wait for UpdateSetting, and a routine settles the language, possibly some frames later.
 * Choices persist in ZantoPlayerPrefs, while members such as language and simpleRestart hold the
 * running state.
 */
#include "core/ceo.h"

#include "core/battle_link.h"
#include "core/chat_link.h"
#include "core/game_data_manager.h"
#include "core/platform_link.h"
#include "core/radio_station.h"
#include "core/zanto_answer.h"
#include "core/zq_scene_manager.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/assets/locale_info.h"
#include "data/assets/maintain_asset_loader.h"
#include "data/assets/zanto_player_prefs.h"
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
#include "ui/fade_in_out_popup.h"
#include "ui/info_popup.h"
#include "ui/loading_indicator.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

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

/// The custom key of the dialog whose OK starts the game again.
constexpr std::string_view kRestartDialog = "RestartGame";

// The action is the popup's fade-in callback, so it runs once the screen is covered and not when
// this function returns.
void FadeOutThen(Callback<> action, bool autoClose)
{
    PopupManager::Open<ZANTO::FadeInOutPopup>(
        ZANTO::FadeInOutData{.autoClose = autoClose, .fadeInDoneCallback = std::move(action)});
}

// Unlike AskToRestart, this carries no key and checks for no earlier dialog, so two calls open two
// popups.
void ShowNotice(const std::string& text, Callback<> confirm = {})
{
    PopupManager::Open<InfoPopup>(InfoPopupData{DefsEnum::InfoPopupType::OK, text, std::move(confirm)});
}

/// Shows `text` with an OK that starts the game again, unless such a dialog is already up or on its way. When every
/// server goes at once, each connection finds out on its own: the first reason is enough, as the OK of any other would
/// do the same, and a second dialog would only cover the first.
void AskToRestart(CEO& ceo, std::string text)
{
    if (PopupManager::IsInfoPopupShownOrQueued(kRestartDialog))
        return;
    // A screen that loads meanwhile, as the lobby after another dialog's OK, leaves it up: the game must still restart.
    PopupManager::InfoOK_Owed(std::move(text), {&ceo, &CEO::RestartGame}, std::string{kRestartDialog});
}

} // namespace

void CEO::OnCreate()
{
    engine::Scenes::loaded.Add(this, &CEO::OnSceneLoaded);
}

// The order matters: the download and log hooks come before _LoadTables, so an exception logged
// while the tables load still reaches the error log.
void CEO::OnFirstFrame()
{
    _FollowDownloads();
    _InitStart();
    engine::Application::SetTargetFrameRate(kFrameRate);
    state = GlobalState::Idle;
    _LoadTables();
    _ListenToBattleServer();
}

// Carries serverTime on between the server's own tellings. At scale 1 a stall of 2 s adds 2 s, and
// at scale 0 the clock stands still.
void CEO::OnFrame()
{
    // The server's clock goes on through a stall that game time, at most a third of a second a frame, leaves out.
    serverTime += TimeSpan::FromSeconds(double(Time::RealDelta()) * Time::Scale());
}

// Runs after every scene load. Only the battle's own scene, known by its name, switches the
// battle's root on, but the loading indicator goes down whichever scene it was.
void CEO::OnSceneLoaded(const std::string& name, engine::LoadMode)
{
    if (BattleLink& battle = BattleLink::Get(); name == battle.BattleSceneName())
        battle.OnBattleSceneLoaded();
    ShowLoadingIndicator(false);
}

void CEO::_FollowDownloads()
{
    const auto masterData = MasterObject::MasterDataManager::Instance();
    masterData->stateChanged.Add(this, [this](MailTiltleState step) { mainTitleState = step; });
    masterData->progressChanged.Add(this, [this](float progress) { masterDataDownloadProgress = progress; });
    masterData->CallBackError.Add(this, [this] { ShowAndRestart("Label_Error_MasterData"); });
    AssetBundleController::Instance()->SetErrorCallBack({this, &CEO::_OnAssetBundleError});
}

void CEO::_LoadTables()
{
    // The runtime tables follow the master data, not the client's own texts.
    CSVManager::Instance()->clinetMode = false;
    CSVManager::Instance()->LoadTables();
}

// A missing FirstStart preference reads as true and is stored as false at once, so IsFirstStart
// holds for this run alone. DeleteLocalUserInfo removes the preference, and the next start then
// counts as a first one again. The old exception log is cleared before the log hook is added.
void CEO::_InitStart()
{
    if (ZantoPlayerPrefs::GetBool(ZantoPlayerPrefs::FirstStart, true)) {
        IsFirstStart = true;
        ZantoAnswer::LogFirstStart("GameStart");
        ZantoPlayerPrefs::SetBool(ZantoPlayerPrefs::FirstStart, false);
    }
    GameDataManager::ClearExceptionLog();
    engine::Log::written.Add(this, &CEO::_OnLogMessage);
    ZantoAnswer::LogLoginFlow("GameStart");
}

// Takes only the Exception level. Lines from Debug::LogError do not get into the error log this
// way, which is why _OnAssetBundleError writes its report itself.
void CEO::_OnLogMessage(const engine::LogMessage& message)
{
    if (message.level == engine::LogLevel::Exception)
        GameDataManager::WriteErrorLog(
            Format("Engine log\nCondition : {0} \nStackTrace : {1}", message.text, message.where));
}

// The raw error is shown to the player only in debugMode. The report is logged and written even
// when AskToRestart drops the dialog because one is already up.
void CEO::_OnAssetBundleError(const std::string& error)
{
    const std::string report = Format("AssetBundle Error \n{0}", error);
    Debug::LogError(report);
    const std::string text = Localize("Label_Error_AssetBundle");
    AskToRestart(*this, debugMode ? Format("{0}\n{1}", text, error) : text);
    GameDataManager::WriteErrorLog(report);
}

// The resolution is set on return, but the language may not be: _InitLanguage only starts a
// routine that waits for the platform's locale.
void CEO::UpdateSetting()
{
    _SetScreenResolution();
    _InitLanguage();
}

// A zero vector means "not known". The preference is read until it yields a size, and after that
// the member answers.
Vec2 CEO::OriginalScreenSize()
{
    if (_originalScreenSize == Vec2{})
        _originalScreenSize = ZantoPlayerPrefs::GetVector2(ZantoPlayerPrefs::Original_Screen_Size, {});
    return _originalScreenSize;
}

// The first size recorded wins and later calls change nothing. Scaling thus starts from the same
// base each time: two thirds of 1920 stays 1280 at the next start instead of shrinking to 853.
void CEO::SetOriginalScreenSize(Vec2 size)
{
    if (OriginalScreenSize() != Vec2{})
        return;
    _originalScreenSize = size;
    ZantoPlayerPrefs::SetVector2(ZantoPlayerPrefs::Original_Screen_Size, size);
}

// Caps the width, then applies the player's choice. A display of 2560 x 1440 becomes 1920 x 1080,
// which gives 1280 x 720 at two thirds and 640 x 360 at one third.
void CEO::_SetScreenResolution()
{
    SetOriginalScreenSize(engine::Screen::DisplaySize());
    Vec2 size = OriginalScreenSize();
    // Only the width is limited. The height shrinks by the same ratio, which keeps the aspect.
    if (size.x > kMaxScreenWidth)
        size = size * kMaxScreenWidth / size.x;

    // An unset choice is written back as two thirds, so the full resolution comes only from a
    // stored value other than 0, 2 and 3.
    if (ZantoPlayerPrefs::GetInt(ZantoPlayerPrefs::ScreenResolution, kResolutionUnset) == kResolutionUnset)
        ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::ScreenResolution, kResolutionTwoThirds);
    const int choice = ZantoPlayerPrefs::GetInt(ZantoPlayerPrefs::ScreenResolution, kResolutionUnset);
    if (choice == kResolutionTwoThirds)
        size = size * 2.0f / 3.0f;
    else if (choice == kResolutionOneThird)
        size /= 3.0f;
    engine::Screen::SetResolution(engine::ToInt(size.x), engine::ToInt(size.y));
}

// The locale data comes first because the routine looks countries and language names up in it.
void CEO::_InitLanguage()
{
    zqLocaleInfo::InitLocaleData();
    StartRoutine(_LoadLocalInfo());
}

// Settles the language in the order stored choice, device locale, current value of the member. It
// suspends until the platform has a locale, even when a choice is stored, so nothing below the
// wait has happened when StartRoutine returns.
Routine CEO::_LoadLocalInfo()
{
    const auto stored =
        static_cast<LOCAL_ZANTO_LANGUAGE>(ZantoPlayerPrefs::GetInt(ZantoPlayerPrefs::LocalLanguage, kUnchosen));
    // A stored number that matches no enumerator counts as no choice, and the device's locale
    // decides instead.
    const bool chosen = stored != LOCAL_ZANTO_LANGUAGE::None && engine::IsDefined(stored);
    // A desktop makes its locale up from the game's language, so the player's choice is taken before the locale is
    // asked for. Asked first, a restart after a change of language would still find the old one there, and the terms
    // that only Korean devices are shown would come up a start late, headed in one language over pages in the other.
    if (chosen)
        language = stored;

    PlatformLink& platform = PlatformLink::Get();
    platform.RequestLocale({this, &CEO::ShowCannotConnectServer});
    co_await engine::Until([&] { return platform.HasLocale(); });

    // If the locale's language code has no entry, language keeps the value it had, which is Korean
    // for a new CEO.
    if (!chosen) {
        if (const auto country = zqLocaleInfo::GetContryData(platform.LocaleLanguageCode()))
            language = country->zantoLanguageCode;
    }

    // A language derived from the locale is stored too. From the next start on it counts as the
    // player's choice, and a change of the device's locale no longer alters it.
    ZantoPlayerPrefs::SetInt(ZantoPlayerPrefs::LocalLanguage, static_cast<int>(language));
    engine::Localization::SetLanguage(EnumName(language));
    AssetBundleController::Instance()->SetLocalization(zqLocaleInfo::GetLanguageString(language));
}

std::string CEO::CountryCode() const
{
    return PlatformLink::Get().LocaleCountryCode();
}

// Gives 0 when no id is stored.
int64_t CEO::GetUserID() const
{
    return ZantoPlayerPrefs::GetInt(ZantoPlayerPrefs::userID, 0);
}

int64_t CEO::GetAccountID() const
{
    return ZantoPlayerPrefs::GetInt(ZantoPlayerPrefs::userAccountID, 0);
}

// Every language other than Korean shares the English resources.
std::string CEO::GetContryResourceKey() const
{
    return language == LOCAL_ZANTO_LANGUAGE::Korean ? "_kr_" : "_en_";
}

// Does nothing while there is no popup manager or indicator, so error paths can call it without
// checking first.
void CEO::ShowLoadingIndicator(bool show, std::string_view localizationKey)
{
    Debug::LogFormat("[FinishNow]", "ShowLoadingIndicator : {0}", show);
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

// The callback runs either way: at once when the community page is switched off, otherwise when
// RadioStation announces that the page has closed.
void CEO::ShowNaverCafe(const Callback<>& callback)
{
    if (!active_naverPlug)
        return callback();
    PlatformLink::Get().OpenCommunityHome();
    RadioStation::OnClosekNaverHome.Add(callback);
}

void CEO::ActivateSystemAsset(bool enable)
{
    if (systemAssetLoader && enable)
        systemAssetLoader->Prepare();
    else if (systemAssetLoader)
        systemAssetLoader->Erase();
}

// The connections are cut before the dialog opens, so the session does not linger while the player
// reads it.
void CEO::ShowAlreadyLogin()
{
    if (MatchingServerClient::Instance()->IsConnected())
        MatchingServerClient::Instance()->Disconnect();
    if (BattleServerClient::Instance()->IsConnected())
        BattleServerClient::Instance()->Disconnect();
    ChatLink::Get().Disconnect(false);
    PopupManager::InfoOK("Info_Msg_AlreadyLogin", {this, &CEO::QuitGame});
}

// The common path of the header's restart dialogs. While one is up or queued, a further key is
// dropped.
void CEO::ShowAndRestart(std::string_view key)
{
    AskToRestart(*this, Localize(key));
}

void CEO::ShowCommonMessage(std::string_view key, Callback<> callback)
{
    PopupManager::InfoOK(key, std::move(callback));
}

// The spinner blocks the screen, so it goes down before the dialog opens. With the code "12" the
// text ends in a blank line and "Error Code : 12"; with an empty code the plain text is shown.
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

// Takes the spinner down for every type, even one that shows nothing. Only Popup_Restart goes
// through the keyed dialog and so cannot pile up.
void CEO::ShowWASErrorMessage(const std::string& message, WASErrorType type)
{
    ShowLoadingIndicator(false);
    switch (type) {
    case WASErrorType::Only_Popup: return ShowNotice(message);
    case WASErrorType::Only_Notification:
        return SimpleInfoPopup::ShowSimpleInfo(message, SimpleInfoPopupData::SimpleInfoType::Warning);
    case WASErrorType::Popup_Restart: return AskToRestart(*this, message);
    case WASErrorType::Popup_Quit: return ShowNotice(message, {this, &CEO::QuitGame});
    default: return;
    }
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

// Both callers set simpleRestart first, so the flag is already right when the restart scene loads
// behind the fade.
void CEO::_RestartGame()
{
    FadeOutThen([] { zqSceneManager::Instance()->LoadRestartScene(); }, false);
}

// Attribution and the platform session are ended before the fade starts, because the application
// quits as soon as the fade has covered the screen.
void CEO::QuitGame()
{
    engine::Device::Attribution().SetInUse(false);
    PlatformLink::Get().SignOutOfPlatform();
    FadeOutThen(&engine::Application::Quit, true);
}

// Language, resolution, original screen size and the ids go with the preferences. Values already
// held in members, such as language, stay until the CEO is replaced.
void CEO::DeleteLocalUserInfo()
{
    ZantoPlayerPrefs::DeleteAll();
    ZantoPlayerPrefs::Save();
    GameDataManager::DeleteAllLocalData();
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
    zqSceneManager::Instance()->ChangeScene(SCENE_TYPE::SCENE_AGIT, LocalUserData::Instance()->Agit(), zone);
}

// Loads the same hideout scene name as LoadAgitScenes, but under the story type and without a
// zone.
void CEO::LoadStoryScenes()
{
    zqSceneManager::Instance()->ChangeScene(SCENE_TYPE::SCENE_STORY, LocalUserData::Instance()->Agit());
}

// The chat starts only on success, since it needs the server that the reply names.
void CEO::GetFamilyServerInfo()
{
    WAS_GET_FAMILY_SERVER_INFO::Create().OnSuccess({this, [] { ChatLink::Get().Init(); }}).Send(true);
}
