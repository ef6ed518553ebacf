#pragma once

#include "core/main_title_state.h"
#include "core/singleton.h"
#include "core/zones.h"
#include "data/assets/language.h"
#include "net/web/was_error.h"

class MaintainAssetLoader;
class PopupManager;
namespace engine {
enum class LoadMode;
struct LogMessage;
} // namespace engine
namespace MasterData {
struct MasterMapInfo;
}
namespace ZantoPacket {
struct BattleEndInfo;
}

/// How far a request for a battle has come.
ENGINE_ENUM(GlobalState, Idle, Wating, Joining, Playing, Ready);

/// The application's root: the flags that everyone reads, the common error dialogs, restarting and quitting, the
/// scene loads, and the hooks that begin and end a battle. A full restart replaces it.
class CEO : public Singleton<CEO> {
public:
    /// Applies the stored screen resolution and language.
    void UpdateSetting();
    /// The display's own resolution, as it was at the very first start.
    Vec2 OriginalScreenSize();
    std::string CountryCode() const;
    int64_t GetUserID() const;
    int64_t GetAccountID() const;
    std::string GetContryResourceKey() const;

    /// Blocks the screen behind a spinner, with the text of a key when one is given.
    void ShowLoadingIndicator(bool show, std::string_view localizationKey = {});
    bool IsOpenedPopup(std::string_view popupName) const;
    void SetMultiTouch(bool multiTouch);
    /// Opens the community page. `callback` hears it close, and must take itself off OnClosekNaverHome.
    void ShowNaverCafe(const Callback<>& callback);
    void ActivateSystemAsset(bool enable);

    /// Leaves every server, and quits on OK.
    void ShowAlreadyLogin();
    // These restart the game on OK.
    void ShowLowNetworkSignal() { ShowAndRestart("Info_Msg_LowNetworkSignal"); }
    void ShowFailedToLoginWAS() { ShowAndRestart("Info_Msg_FailedToLogin"); }
    /// While the battle's connection is being recovered, the chat's loss comes second: the dialog names the first.
    void ShowFaiedToConnectToChatServer();
    void ShowLostConnectionToChatServer() { ShowAndRestart("Info_Msg_Lost_Connection"); }
    void ShowFailedToLoginPlatform() { ShowAndRestart("Info_Msg_FailedToPlatformLogin"); }
    void ShowCannotConnectServer() { ShowAndRestart("Info_Msg_CannotConnectServer"); }
    void ShowAndRestart(std::string_view key);

    void ShowCommonMessage(std::string_view key, Callback<> callback);
    void ShowWaitForServer(std::string_view errorCode);
    void ShowWaitForServer(Callback<> callback);
    /// Reports a refusal by the web API in the way that its type asks for.
    void ShowWASErrorMessage(const std::string& message, WASErrorType type);

    /// Starts over from the first scene, with new managers.
    void RestartGame();
    /// Starts over from the title and keeps the managers: for a change of language or resolution.
    void RestartSimple();
    void QuitGame();
    /// Forgets every preference and game-data file.
    void DeleteLocalUserInfo();

    void LoadLoginScene();
    void LoadNoticeBoard();
    /// Loads the player's hideout with the lobby, then enters `zone`.
    void LoadAgitScenes(GAME_ZONE_TYPE zone);
    void LoadStoryScenes();
    void LoadDuel(const Shared<MasterData::MasterMapInfo>& mapInfo);

    // Each asks the web API for a matchmaking server, and does nothing unless `state` is Idle.
    void ReqDuel(bool instant);
    void ReqTableBattle();
    void ReqTutorialBattle();

    bool StartLoading(int start_point, const Shared<MasterData::MasterMapInfo>& mapInfo);
    bool BattleStart();
    bool BattleEnd(const Shared<ZantoPacket::BattleEndInfo>& data);
    bool BattleDisconnect();
    /// Leaves the battle servers and the battle.
    void ShutDown();
    void OnQuitDuel() { ShutDown(); }
    void WASFail();
    void DisconnectServers();
    void CancelBattle();

    /// Asks where the chat server is, then starts the chat.
    void GetFamilyServerInfo();

    /// Nothing reads the queue.
    virtual void PacketHandle(Any header) { packetQueue.push_back(std::move(header)); }

    /// The publisher's service check decides whether its notices and the community page are shown.
    bool active_noticeBoard = false;
    bool active_naverPlug = true;
    OptionalRef<MaintainAssetLoader> systemAssetLoader;
    OptionalRef<PopupManager> popupManager;
    LOCAL_ZANTO_LANGUAGE language = LOCAL_ZANTO_LANGUAGE::Korean;
    GlobalState state = GlobalState::Idle;
    int16_t startPoint = 0;
    /// The server's clock as last told, plus the scaled time since. Screens want Util::GetServerTime instead.
    DateTime serverTime = DateTime::Now();
    /// The device's clock minus the server's.
    TimeSpan serverToLocalTimeGap;
    bool debugMode = true;
    bool lockAndroidBackButton = false;
    bool userDataReceived = false;
    MailTiltleState mainTitleState = MailTiltleState::None;
    float masterDataDownloadProgress = 0;
    /// Whether the last restart was a simple one.
    bool simpleRestart = false;
    bool IsFirstStart = false;

private:
    void SetOriginalScreenSize(Vec2 size);
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void OnSceneLoaded(const std::string& name, engine::LoadMode mode);
    void _FollowDownloads();
    void _ListenToBattleServer();
    void _LoadTables();
    void _InitStart();
    void _OnLogMessage(const engine::LogMessage& message);
    void _OnAssetBundleError(const std::string& error);
    void _SetScreenResolution();
    void _InitLanguage();
    Routine _LoadLocalInfo();
    void _RestartGame();

    void SendReqDuelPacket();
    template <class Request>
    void _ReqSoloBattle();

    std::vector<Any> packetQueue;
    Vec2 _originalScreenSize{};

    ENGINE_COMPONENT(CEO, Component, systemAssetLoader, popupManager)
};
