#pragma once

#include "core/singleton.h"
#include "core/zones.h"

struct PrepareAsset;
namespace engine {
class SceneLoad;
}

/// A change that goes through the empty scene, for that scene's controller.
struct SceneChangeData {
    std::string loadSceneName;
    bool showLoadingPopup = false;
};

/// Moves the client between scenes, and between the zones of the lobby. Entering a zone opens its root popup, and
/// once that has opened the popup of the zone before is closed.
class zqSceneManager : public Singleton<zqSceneManager> {
public:
    /// Only the shop and the battle preparation take data. A zone whose screen the game does not have yet is refused
    /// with a warning.
    void ChangeGameZone(GAME_ZONE_TYPE zone, const Any& enterZoneData = {});
    /// By names, for graphs. `enterZone` is the shop's tab.
    void ChangeGameZone(std::string_view zoneName, std::string_view enterZone);

    static bool IsCashShopZone(GAME_ZONE_TYPE zone) { return zone == GAME_ZONE_TYPE::Shop; }
    /// The latest zone since the lobby that is not the shop; None when there is none.
    GAME_ZONE_TYPE GetLastCommonZone() const;
    /// Where going back leads from a screen that opens now: the zone before, and never the shop.
    GAME_ZONE_TYPE GetReturnZone() const;
    /// Whether the zone was entered, since the lobby, before the current one.
    bool IsAlreadyStackZone(GAME_ZONE_TYPE zone) const;

    /// `zone` is entered once a hideout has loaded. Start a change only while no other is under way.
    void ChangeScene(SCENE_TYPE sceneType, const std::string& sceneName = {},
                     GAME_ZONE_TYPE zone = GAME_ZONE_TYPE::None);
    /// Abandons any load in progress for the scene that restarts the game.
    void LoadRestartScene();
    void LoadSceneAssetBundle(const std::string& sceneName);
    void EnableLoadingSceneCamera(bool enable);
    /// Opens or closes the loading page. Screens and battles close it once they have set themselves up.
    void EnableLoadingObject(bool enable);

    /// What follows the title: the publisher's banners and notices, the community page, and then the lobby.
    void ShowNoticeBoard();

    /// Off: the screen entered next closes the loading page itself. Each load turns it back on.
    void SetAutoCloseLoadingPage(bool close) { autoCloseLoadingPage = close; }

    SCENE_TYPE NowScene() const { return nowScene; }
    GAME_ZONE_TYPE NowZone() const { return nowZone; }
    int LoadingSceneTotalCount() const { return totalLoadingSceneCount; }
    int LoadingSceneCurrentCount() const;
    float LoadingSceneProgress() const;

    SceneChangeData sceneChangeData;
    GAME_ZONE_TYPE prevZone = GAME_ZONE_TYPE::None;
    /// Entered when the load in progress ends.
    GAME_ZONE_TYPE nextZone = GAME_ZONE_TYPE::None;
    /// Set by the battle's screen. Until then the loading page stays short of 100%.
    bool battleInitialized = false;

private:
    void UnLoadSceneAssetBundle(std::string_view sceneName);
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override { EnableLoadingSceneCamera(false); }

    void _EnterGameZone(GAME_ZONE_TYPE zone, const Any& enterZoneData);
    void _PrepareZone();
    void _EnterBattleZone();
    void _UpddateCurrentGameZone(GAME_ZONE_TYPE zone, const Any& zoneData);
    void _ExitGameZoneCallBack();
    void _ExitGameZone();

    void _ChangeToHideout(const std::string& hideout, GAME_ZONE_TYPE zone, bool directly);
    void _ChangeToBattle(const std::string& map, std::string battleScene);
    void _ForgetSceneThings();
    void _ResetLoadCount();
    void LoadEmptyLoadingScene(bool showLoadPopup);
    Routine LoadEmptyScene();
    Routine _LoadLevelFromAssetBundle(std::string levelName);
    Routine LoadLevel(std::string levelName);
    Routine _PrepareAssets(int sceneCount);
    Routine _LoadScene(std::string name, bool additive);
    void _LoadSceneAssetBundle(std::string_view sceneName);
    void GetPrepareList(std::vector<PrepareAsset>& list) const;

    void _ShowLoadingPage();
    void _CloseLoadingPage();
    void LoadingPopupCallbackOpen();
    void LoadingPopupCallbackClose();

    Routine _StartNoticeBoardStep();
    void _OnCloseNoticeBoard();

    OptionalRef<SceneObject> loadingSceneCamera;
    GAME_ZONE_TYPE nowZone = GAME_ZONE_TYPE::None;
    SCENE_TYPE nowScene = SCENE_TYPE::NONE;
    /// The zones entered since the lobby, the current one last.
    std::vector<GAME_ZONE_TYPE> zoneStack;

    std::string loadingSceneName;
    std::vector<std::string> additiveLevel;
    Shared<engine::SceneLoad> asyncOperation;
    int totalLoadingSceneCount = 0;
    int currentLoadingSceneCount = 0;
    bool autoCloseLoadingPage = true;

    bool _closingNoticeBoard = false;

    ENGINE_COMPONENT(zqSceneManager, Component, loadingSceneCamera)
};
