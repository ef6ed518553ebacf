#include "app/startup/scene_controllers.h"

#include "app/startup/logo_popups.h"
#include "core/ceo.h"
#include "core/game_data_manager.h"
#include "core/log_system.h"
#include "core/radio_station.h"
#include "core/settings.h"
#include "core/startup/loading_page.h"
#include "core/zanto_answer.h"
#include "core/zq_scene_manager.h"
#include "data/assets/asset_pool.h"
#include "data/assets/resource_manager.h"
#include "engine/device/device.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "lobby/shell/local_ui_root.h"
#include "lobby/shell/notification_manager.h"
#include "lobby/shell/system_alarm_manager.h"
#include "modes/story/scenario_manager.h"
#include "net/web/records/story_records.h"
#include "presentation/sound/sound_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"
#include "ui/render_target_pool.h"

ENGINE_REGISTER(BootstrapSceneController)
ENGINE_REGISTER(TitleSceneController)
ENGINE_REGISTER(NoticeBoardSceneController)
ENGINE_REGISTER(LobbySceneController)
ENGINE_REGISTER(TempLoadingSceneController)
ENGINE_REGISTER(RestartGameSecenController)

namespace {

constexpr uint32_t kFirstDifficulty = 1;
/// The story spot before which the armory tutorial comes, and the last that is forced.
constexpr uint32_t kArmorySpot = 4;

/// The league battles of the first chain and the spots whose duels they are.
constexpr std::pair<TutorialID, uint32_t> kLeagueBattles[] = {{TutorialID::BATTLE_03, 3}, {TutorialID::BATTLE_04, 4}};

void LogPlatform(std::string_view message)
{
    Debug::Log("[Platform]", message);
}

} // namespace

void BootstrapSceneController::OnCreate()
{
    const Settings& settings = Settings::Current();
    logSystem->logCategories = settings.logCategories;
    logSystem->enableLog = settings.enableLog;

    const Ref<CEO> ceo = CEO::Instance();
    ceo->debugMode = settings.debugMode;
    // Until the title scene has read the player's choice, the device's language will do.
    const bool korean = engine::Device::OperatingSystem().Language() == "ko";
    ceo->language = korean ? LOCAL_ZANTO_LANGUAGE::Korean : LOCAL_ZANTO_LANGUAGE::English;
    engine::Localization::SetLanguage(EnumName(ceo->language));
}

void BootstrapSceneController::OnFirstFrame()
{
    PopupManager::Open<GameStartWaitPopup>();
    zqSceneManager::Instance()->ChangeScene(SCENE_TYPE::SCENE_TITLE);
}

void TitleSceneController::OnFirstFrame()
{
    LogPlatform(" BootstrapSceneController start");
    CEO::Instance()->UpdateSetting();
    if (CEO::Instance()->simpleRestart)
        _EndBootstrap();
    else
        _OpenCIPopup();
}

void TitleSceneController::_OpenCIPopup()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Bootstrap);
    const CIPopupData CIData{.nextCICallback = {this, &TitleSceneController::_EndBootstrap}};
    PopupManager::Open<PublisherCIPopup>(CIData, {}, {}, false);
}

void TitleSceneController::_EndBootstrap()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Title);
}

Routine NoticeBoardSceneController::ForcedTutorialSync()
{
    ZantoAnswer::LogLoginFlow("NoticeBoard Start");
    LogPlatform(" NoticeBoardSceneController");
    const Ref<TutorialManager> tutorials = TutorialManager::Instance();
    co_await tutorials->SyncProgress();
    NotificationManager::Instance()->SetNotificationStop(true);
    if (!tutorials->TutorialActive) {
        co_await tutorials->ForcedComplete();
        co_await tutorials->SyncProgress();
    }

    // With tutorials off none is forced, even one that the server would not let the login clear.
    const bool forced = tutorials->TutorialActive && tutorials->CheckAvailableForced();
    LogPlatform(forced ? " NoticeBoardSceneController _ExistForcedTutorial"
                       : " NoticeBoardSceneController ShowNoticeBoard");
    if (!_ResumeLeagueBattle() && (!forced || !_StartForcedStep())) {
        RadioStation::OnMainTitleEnd.Add(zqSceneManager::Instance(), &zqSceneManager::ShowNoticeBoard);
        CEO::Instance()->LoadAgitScenes(GAME_ZONE_TYPE::Lobby);
    }
    ZantoAnswer::LogLoginFlow("NoticeBoard End");
}

/// A league battle that the client left between its duel and its end: the duel's win moved the story past its spot,
/// so the story never shows it again, and every tutorial after it waits for its end. It resumes, past its duel.
bool NoticeBoardSceneController::_ResumeLeagueBattle()
{
    const auto story = ScenarioManager::Instance()->GetRecentlyPlayInfo(kFirstDifficulty);
    const Ref<TutorialManager> tutorials = TutorialManager::Instance();
    if (!story || !tutorials->TutorialActive)
        return false;
    for (const auto& [tutorial, spot] : kLeagueBattles) {
        const bool pastItsSpot = story->story_chapter > 1 || story->story_spot > spot;
        if (pastItsSpot && tutorials->GetState(tutorial) == TutorialState::PLAYING)
            return tutorials->Show(tutorial);
    }
    return false;
}

/// False when the player is past all of them.
bool NoticeBoardSceneController::_StartForcedStep()
{
    const auto story = ScenarioManager::Instance()->GetRecentlyPlayInfo(kFirstDifficulty);
    const uint32_t spot = story ? story->story_spot : 0;
    const Ref<TutorialManager> tutorials = TutorialManager::Instance();
    // The armory may still be refused, while the battle before it is not cleared: the normal lobby follows
    // then, rather than a title that nothing would ever close.
    if (spot >= kArmorySpot && tutorials->GetState(TutorialID::ARMORY) != TutorialState::CLEAR)
        return tutorials->Show(TutorialID::ARMORY);
    if (spot <= kArmorySpot)
        ScenarioManager::Instance()->PlayStory(kFirstDifficulty);
    else
        return false;
    return true;
}

void LobbySceneController::OnFirstFrame()
{
    if (zqSceneManager::Instance()->prevZone == GAME_ZONE_TYPE::Login)
        ZantoAnswer::LogLoginFlow("LobbyScene");
    LogPlatform(" LobbySceneController Loaded");
    RadioStation::LoadCompleteInTitleZone();
}

void TempLoadingSceneController::OnFirstFrame()
{
    SoundManager::Instance()->BGM->FadeOutBGM();
    AssetPool::Instance()->ClearSceneLoadedAsset();
    _ShowLoadingPopup();
}

void TempLoadingSceneController::_ShowLoadingPopup()
{
    const SceneChangeData& change = zqSceneManager::Instance()->sceneChangeData;
    if (change.showLoadingPopup)
        return ShowLoadingPage(change.loadSceneName, &_ChangeScene, &_ChangeZone);
    _ChangeScene();
    _ChangeZone();
}

void TempLoadingSceneController::_ChangeScene()
{
    const Ref<zqSceneManager> scenes = zqSceneManager::Instance();
    scenes->EnableLoadingSceneCamera(false);
    scenes->LoadSceneAssetBundle(scenes->sceneChangeData.loadSceneName);
}

void TempLoadingSceneController::_ChangeZone()
{
    zqSceneManager::Instance()->ChangeGameZone(zqSceneManager::Instance()->nextZone);
}

void RestartGameSecenController::OnFirstFrame()
{
    if (CEO::Instance()->simpleRestart)
        RestartGame();
    else
        ForceRestartGame();
}

void RestartGameSecenController::RestartGame()
{
    SoundManager::Instance()->BGM->FadeOutBGM();
    CEO::Instance()->popupManager->ClearAll();
    NotificationManager::Instance()->SetNotificationStop(true);
    SystemAlarmManager::Instance()->SetDisableAlarm(true);
    zqSceneManager::Instance()->ChangeScene(SCENE_TYPE::SCENE_TITLE);
}

void RestartGameSecenController::ForceRestartGame()
{
    GameDataManager::ClearCache();
    AssetPool::Instance()->ClearAllLoadedAsset();
    ResourceManager::Instance()->UnloadAssetBundleAll();
    RenderTargetPool::ClearAll();
    LocalUIRoot::Instance()->ClearAll();
    _DestroyPersistentObjects();
    engine::Scenes::Load("Bootstrap");
}

void RestartGameSecenController::_DestroyPersistentObjects()
{
    // The popups go first, while the managers that they talk to on their way out are still there.
    CEO::Instance()->popupManager->popupParent->DestroyNow();
    for (const auto& marker : engine::World::FindComponents<PersistentObjectMarker>()) {
        if (marker)
            marker->GetObject().DestroyNow();
    }
}
