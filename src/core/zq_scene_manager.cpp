/*
 * Takes the client from one scene to the next, usually by way of an empty scene and a loading
 * page. ChangeScene notes the target in `nowScene`, `nextZone`, `loadingSceneName` and
 * `additiveLevel`, and the routines read these over later frames. Once the loading page has
 * opened, its callback loads the bundles and runs LoadLevel, which prepares assets, loads the main
 * scene and then the additive ones, enters the zone and may close the page. The file also runs the
 * notice board that leads into the lobby.
 */
#include "core/zq_scene_manager.h"
#include "ui/screen_preparation.h"

#include "core/battle_link.h"
#include "core/ceo.h"
#include "core/lobby_link.h"
#include "core/object_pool.h"
#include "core/platform_link.h"
#include "core/radio_station.h"
#include "core/startup/loading_page.h"
#include "core/time_manager.h"
#include "core/tutorial_link.h"
#include "core/vantor.h"
#include "data/assets/asset_pool.h"
#include "data/assets/resource_manager.h"
#include "data/master/rows/battles.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "net/web/local_user_data.h"
#include "presentation/camera/zanto_camera_manager.h"
#include "presentation/sound/sound_manager.h"
#include "ui/popup_manager.h"

using engine::NextFrame;
using engine::Scenes;
using engine::Until;

ENGINE_REGISTER(zqSceneManager)

namespace {

void LogLoad(std::string_view message)
{
    Debug::Log("[AssetBundle]", message);
}

std::string SceneBundle(std::string_view sceneName)
{
    // Loading and unloading both build the name here, so they agree on it: "Lobby" gives
    // "scene_lobby".
    return Format("scene_{0}", engine::ToLower(sceneName));
}

/// Behind the title, and in the first two tutorials, something else already covers the screen.
bool IsScreenCovered(GAME_ZONE_TYPE zone)
{
    const TutorialID tutorial = TutorialLink::Get().PlayingTutorialID();
    return zone == GAME_ZONE_TYPE::NoticeBoard || tutorial == TutorialID::BATTLE_01 ||
           tutorial == TutorialID::BATTLE_02;
}

} // namespace

void zqSceneManager::OnActivate()
{
    AssetPool::Instance()->GetPrepareList.Add(this, &zqSceneManager::GetPrepareList);
}

void zqSceneManager::OnDeactivate()
{
    // The pool may be gone already at this point, so it is tested before the handler is removed.
    if (const auto pool = AssetPool::Existing())
        pool->GetPrepareList.Remove(this, &zqSceneManager::GetPrepareList);
}

void zqSceneManager::ChangeScene(SCENE_TYPE sceneType, const std::string& sceneName, GAME_ZONE_TYPE zone)
{
    using enum SCENE_TYPE;
    // Relies on NONE being the first and MAX_COUNT the last value of SCENE_TYPE. Anything outside
    // leaves the current scene untouched.
    if (sceneType <= NONE || sceneType >= MAX_COUNT)
        return;
    // Listener, markers and cameras belong to the scene being left, so they are dropped before the
    // new scene can bring its own.
    _ForgetSceneThings();
    _ResetLoadCount();
    additiveLevel.clear();
    nowScene = sceneType;

    switch (sceneType) {
    case SCENE_BOOTSTRAP:
    case SCENE_TITLE: StartRoutine(LoadLevel(sceneType == SCENE_TITLE ? "Title" : "Bootstrap")); return;
    case SCENE_LOGIN:
    case SCENE_NOTICEBOARD:
        StartRoutine(LoadLevel(sceneName));
        // The zone changes at once, without waiting for the scene that was just started.
        return ChangeGameZone(sceneType == SCENE_LOGIN ? GAME_ZONE_TYPE::Login : GAME_ZONE_TYPE::NoticeBoard);
    // `nowZone` is still the zone being left. If something covers the screen there, the hideout
    // loads directly, with neither the empty scene nor a new `nextZone`.
    case SCENE_AGIT: return _ChangeToHideout(sceneName, zone, IsScreenCovered(nowZone));
    case SCENE_STORY: return _ChangeToHideout(sceneName, GAME_ZONE_TYPE::Story, false);
    case SCENE_BATTLE:
        // A battle keeps its loading page after LoadLevel has ended, until
        // EnableLoadingObject(false) closes it.
        autoCloseLoadingPage = false;
        return _ChangeToBattle(sceneName, BattleLink::Get().BattleSceneName());
    default: return _ChangeToBattle(sceneName, "Test_G");
    }
}

void zqSceneManager::_ForgetSceneThings()
{
    SoundManager::Instance()->ResetAudioListener();
    VantorTool::VantorPositionManager::Instance()->ClearVantors();
    ZantoCameraManager::Instance()->Clear();
}

// The hideout's own scene is the main one, with "Lobby" added on top. The direct way leaves
// `nextZone` alone, so `zone` has no effect there.
void zqSceneManager::_ChangeToHideout(const std::string& hideout, GAME_ZONE_TYPE zone, bool directly)
{
    loadingSceneName = hideout;
    additiveLevel.push_back("Lobby");
    if (directly)
        return LoadSceneAssetBundle(hideout);
    nextZone = zone;
    LoadEmptyLoadingScene(true);
}

void zqSceneManager::_ChangeToBattle(const std::string& map, std::string battleScene)
{
    // Set before any loading starts, because GetPrepareList offers the battle's assets only while
    // this is the next zone.
    nextZone = GAME_ZONE_TYPE::Battle;
    loadingSceneName = map;
    additiveLevel.push_back(std::move(battleScene));
    zqObjectPoolManager::Instance()->ClearAll();
    LoadEmptyLoadingScene(true);
}

void zqSceneManager::LoadRestartScene()
{
    // Routines and background loads end first, so that a half-finished change cannot go on over
    // the restart scene.
    StopAllRoutines();
    Scenes::CancelBackgroundLoads();
    // A zone left over from the broken-off change would otherwise be entered by the next
    // LoadLevel.
    nextZone = GAME_ZONE_TYPE::None;
    Scenes::Load("RestartGame");
}

void zqSceneManager::LoadSceneAssetBundle(const std::string& sceneName)
{
    _ResetLoadCount();
    StartRoutine(_LoadLevelFromAssetBundle(sceneName));
}

void zqSceneManager::_LoadSceneAssetBundle(std::string_view sceneName)
{
    ResourceManager::Instance()->LoadAssetBundleData(SceneBundle(sceneName), true);
}

void zqSceneManager::UnLoadSceneAssetBundle(std::string_view sceneName)
{
    ResourceManager::Instance()->UnloadAssetBundle(SceneBundle(sceneName));
}

void zqSceneManager::EnableLoadingSceneCamera(bool enable)
{
    if (loadingSceneCamera)
        loadingSceneCamera->SetActive(enable);
}

int zqSceneManager::LoadingSceneCurrentCount() const
{
    // Scenes and prepared assets share one count, matching `totalLoadingSceneCount`. With a
    // hideout, "Lobby" and 30 assets the total is 32; the count stands at 31 once "Lobby" starts
    // to load, and LoadingSceneProgress tells how far that scene is.
    return currentLoadingSceneCount + ResourceManager::Instance()->currentPrepareCount;
}

float zqSceneManager::LoadingSceneProgress() const
{
    return asyncOperation ? asyncOperation->Progress() : 0;
}

void zqSceneManager::_ResetLoadCount()
{
    totalLoadingSceneCount = 0;
    currentLoadingSceneCount = 0;
}

void zqSceneManager::LoadEmptyLoadingScene(bool showLoadPopup)
{
    sceneChangeData = {.loadSceneName = loadingSceneName, .showLoadingPopup = showLoadPopup};
    StartRoutine(LoadEmptyScene());
}

Routine zqSceneManager::LoadEmptyScene()
{
    // Not inside the caller, whose own scene is about to go.
    co_await engine::EndOfFrame();
    // Taken before the empty scene replaces them, since their bundles are unloaded by these names
    // afterwards.
    const std::vector<std::string> oldScenes = Scenes::LoadedNames();
    EnableLoadingSceneCamera(true);
    Scenes::Load("TempLoadingScene");
    for (const std::string& scene : oldScenes)
        UnLoadSceneAssetBundle(scene);
    LogLoad("LoadLevel TempLoadingScene Loaded");
}

// Takes the name by value, because the routine runs on over later frames, when a caller's string
// may be gone.
Routine zqSceneManager::_LoadLevelFromAssetBundle(std::string levelName)
{
    co_await NextFrame();
    _LoadSceneAssetBundle(levelName);
    if (nowScene == SCENE_TYPE::SCENE_BATTLE) {
        // Walks a copy, since ChangeScene may clear or refill `additiveLevel` while this waits for
        // a frame.
        for (const std::string& scene : std::vector{additiveLevel}) {
            _LoadSceneAssetBundle(scene);
            co_await NextFrame();
        }
    }
    LogLoad("Start Loading level");
    co_await LoadLevel(levelName);
    LogLoad("End Loading level");
}

Routine zqSceneManager::LoadLevel(std::string levelName)
{
    // A scene that has just come in may ask for the next before this routine has ended.
    const std::vector<std::string> additives = additiveLevel;
    LogLoad("LoadLevel Start");
    // Their files are read over the frames in which the assets are prepared, rather than in those that build them.
    Scenes::ReadAhead(levelName);
    for (const std::string& scene : additives)
        Scenes::ReadAhead(scene);
    co_await NextFrame();
    battleInitialized = false;
    // Otherwise the progress would show the previous load while the assets are being prepared.
    asyncOperation = nullptr;
    // The additive scenes plus the main one.
    co_await _PrepareAssets(std::ssize(additives) + 1);
    co_await NextFrame();

    // The main scene loads in Whole mode and the others are added to it, so it has to come first.
    co_await _LoadScene(levelName, false);
    for (const std::string& scene : additives) {
        ++currentLoadingSceneCount;
        co_await _LoadScene(scene, true);
    }
    co_await NextFrame();

    LogLoad("LoadLevel ResetTimeScale");
    TimeManager::Instance()->ResetTimeScale();
    if (nextZone != GAME_ZONE_TYPE::None) {
        LogLoad(Format("LoadLevel ChangeGameZone {0}", nextZone));
        // `nextZone` is emptied before ChangeGameZone runs, so a further scene change begun from
        // there can set it anew without losing it.
        ChangeGameZone(std::exchange(nextZone, GAME_ZONE_TYPE::None));
    }
    if (autoCloseLoadingPage) {
        LogLoad("LoadLevel CloseLoadingPage");
        _CloseLoadingPage();
    }
    LogLoad("LoadLevel End");
}

Routine zqSceneManager::_PrepareAssets(int sceneCount)
{
    LogLoad("LoadLevel Prepare");
    // Has to finish before PrepareCount is read for the total.
    co_await AssetPool::Instance()->CheckPrepare();
    totalLoadingSceneCount = sceneCount + AssetPool::Instance()->PrepareCount();
    // The assets prepared count towards this total from now on: what the last load prepared would otherwise be
    // counted here until the pool's preparing begins, a few frames on, and the page would run ahead, then fall back.
    ResourceManager::Instance()->currentPrepareCount = 0;
    co_await AssetPool::Instance()->Prepare();
    // The hideout alone also waits for its screens to be prepared, still ahead of the scene
    // itself.
    if (nowScene == SCENE_TYPE::SCENE_AGIT) {
        ScreenPreparation::Start();
        co_await Until([] { return ScreenPreparation::IsDone(); });
    }
    LogLoad("LoadLevel Prepare Done");
}

Routine zqSceneManager::_LoadScene(std::string name, bool additive)
{
    LogLoad(Format("LoadLevel Loading level {0}", name));
    // Kept in a local as well, because _CloseLoadingPage may clear `asyncOperation` while this
    // routine is waiting.
    const auto load = Scenes::LoadInBackground(name, additive ? engine::LoadMode::Additive : engine::LoadMode::Whole);
    asyncOperation = load;
    // Activation is held back until the load reports kReadyProgress, then allowed. The routine
    // ends right there without waiting for the scene to come alive, which is why LoadLevel lets
    // another frame pass after the last one.
    load->allowActivation = false;
    co_await Until([&] { return load->Progress() >= engine::SceneLoad::kReadyProgress; });
    LogLoad(Format("LoadLevel Loading level {0} Done.", name));
    load->allowActivation = true;
}

void zqSceneManager::GetPrepareList(std::vector<PrepareAsset>& list) const
{
    // `nextZone` keeps its value until LoadLevel has loaded the scenes, so it still holds during
    // the preparation.
    if (nextZone == GAME_ZONE_TYPE::Battle)
        BattleLink::Get().GetPrepareList(list);
}

void zqSceneManager::EnableLoadingObject(bool enable)
{
    if (enable)
        _ShowLoadingPage();
    else
        _CloseLoadingPage();
}

void zqSceneManager::_ShowLoadingPage()
{
    // Opening the page is what starts the real load, through LoadingPopupCallbackOpen.
    ShowLoadingPage(loadingSceneName, {this, &zqSceneManager::LoadingPopupCallbackOpen},
                    {this, &zqSceneManager::LoadingPopupCallbackClose});
}

void zqSceneManager::_CloseLoadingPage()
{
    PopupManager::Close("LoadingPagePopup");
    // Back to the default, so that a battle's request to keep the page open lasts for one load.
    autoCloseLoadingPage = true;
    asyncOperation = nullptr;
}

void zqSceneManager::LoadingPopupCallbackOpen()
{
    LoadSceneAssetBundle(loadingSceneName);
    SoundManager::Instance()->BGM->FadeOutBGM();
}

void zqSceneManager::LoadingPopupCallbackClose()
{
    ChangeGameZone(nextZone);
}

void zqSceneManager::ShowNoticeBoard()
{
    Debug::Log("[Platform]", " NoticeBoardSceneController _ShowNoticeBoard");
    // Removes itself first, so that a later end of the main title does not open the board again.
    RadioStation::OnMainTitleEnd.Remove(this, &zqSceneManager::ShowNoticeBoard);
    StartRoutine(_StartNoticeBoardStep());
}

Routine zqSceneManager::_StartNoticeBoardStep()
{
    // The publisher's notices, when switched on, have to be finished before the next board opens.
    if (CEO::Instance()->active_noticeBoard)
        co_await PlatformLink::Get().ShowPublisherNotices();

    CEO::Instance()->ShowNaverCafe({this, &zqSceneManager::_OnCloseNoticeBoard});
    // _OnCloseNoticeBoard sets this flag, and the routine picks it up from there.
    co_await Until([this] { return _closingNoticeBoard; });
    Debug::Log("[Platform]", " NoticeBoardSceneController _OnClose");
    LobbyLink::Get().SetNotificationStop(false);
    // During a tutorial the zone is left as it is.
    if (!TutorialLink::Get().isPlaying())
        ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

void zqSceneManager::_OnCloseNoticeBoard()
{
    _closingNoticeBoard = true;
    RadioStation::OnClosekNaverHome.Remove(this, &zqSceneManager::_OnCloseNoticeBoard);
    LobbyLink::Get().StartAlarmSchedule();
}
