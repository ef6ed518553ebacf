#pragma once

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "core/battle_link.h"
#include "core/singleton.h"

#include <deque>

namespace ZANTO {
class Player;
}
namespace MasterData {
struct WASObject_Error;
}
class BattleFolders;
class InGameCameraManager;
class WASReader;
struct WasDataResult;

/// The battle root, for the whole run: holds the battle manager holder and the battle camera rig, hands the frame to
/// the open battle, hears the battle's load and end on the bus, takes the web reply that carries the result, and
/// answers what every battle part asks about the current battle.
class GameManager : public Singleton<GameManager>, public BattleLink {
public:
    /// The manager of the open battle, or none while no battle, or no game manager, is open.
    static Ref<BattleSceneManagerBase> OpenManager();

    // What the open battle has; none (0 for the timer) while none is open. The setters need an open battle.
    Ref<InputControllerBase> battleShooterContoller() const;
    Ref<InGameUI> inGameUI() const;
    /// The open battle's HUD, found without making the game manager or copying a reference on the way: a HUD asks at
    /// every loss it hears whether it is the open one. None while no battle or HUD is open.
    static InGameUI* OpenHud();
    void inGameUI(const Ref<InGameUI>& value) const;
    void SetInGameUI(const Ref<InGameUI>& value) const { inGameUI(value); }
    float timer() const;
    void timer(float value) const;
    Ref<CarPathManager> carPathManager() const;
    void carPathManager(const Ref<CarPathManager>& value) const;
    Ref<BattleEarSoundController> earSoundController() const;
    void earSoundController(const Ref<BattleEarSoundController>& value) const;

    /// The open battle's state. A battle must be open.
    BattleState curState() const;
    /// The open battle's stored type, NONE while none is open.
    BattleType battleType() const override;
    void GetPrepareList(std::vector<PrepareAsset>& list) const override;
    std::string BattleName() const override;
    /// The local user's player.
    Ref<ZANTO::Player> Me() const;

    /// Reports loading 100 percent. The HUD calls it once the battle scene has started.
    void LoadEnd() const;
    /// The intro is over. The camera manager calls it.
    void ReadyToGo() const;
    /// Whether the local player's car starts behind the enemy's.
    bool IsLocalUserBack() const;

    /// Lets go of the battle scene's car path manager and ear-sound controller, and of the result received.
    void ClearBattleData();

    void OnLoadStart_Battle();
    void OnLoaded_Battle() {}
    void OnLoadEnd_Battle() {}
    void OnEnd_Battle(const Shared<ZantoPacket::BattleEndInfo>& data);
    void OnStart_Battle();
    void OnStartAfter_Battle();

    virtual void PacketHandle(int32_t packetId) { packetQueue.push_back(packetId); }

    /// The same, in the form that a request's key readers take: `resReadWasCustomDataFn.Add({gm, &ReadGameResult})`.
    void ReadGameResult(WASReader& reader);
    /// The end request failed: the result screen opens with what is stored.
    void WasErrorGameResultFn();
    void WasErrorGameResult(const MasterData::WASObject_Error& /*error*/) { WasErrorGameResultFn(); }

    /// Opens the in-battle options.
    std::string BattleSceneName() const override { return BattleSceneManagerHolder::GetBattleTypeName(); }
    void OnBattleSceneLoaded() override { SetEnabled(true); }
    bool BattleBegun() const override;
    void EndBattle() override;
    void CloseBattle() override;
    engine::SceneObject& RootObject() override { return GetObject(); }
    /// Asks the battle server to end the battle for this player.
    void BattleQuit();
    void Quit();
    void Vibrate();
    bool HasAccountUser() const;
    /// Every way out of a battle comes here: clears the battle.
    void ExitGame() override;

    Ref<BattleFolders> inGameFolders;
    Ref<BattleSceneManagerHolder> battleSceneManagerHolder;
    std::deque<int32_t> packetQueue;
    std::string willLoadCarPathName;
    Ref<InGameCameraManager> cameraManager;
    bool recievedGameResult = false;

private:
    /// Reads the extra keys of a battle's web end reply; "battle_result" is the result. Every key is a success.
    WasDataResult WasCustomGameResultFn(WASReader& reader);
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    Ref<BattleSceneManagerBase> _Open() const;
    void _OnLoadStart() { OnLoadStart_Battle(); }
    void _OnLoaded() { OnLoaded_Battle(); }
    void _OnLoadEnd() { OnLoadEnd_Battle(); }

    ENGINE_COMPONENT(GameManager, Component)
};

/// Starts nothing; battle scenes carry it.
class BattleSceneStarter : public Component {
    ENGINE_COMPONENT(BattleSceneStarter, Component)
};

/// Points the click-message component of its object at the game manager when the scene starts, then switches off.
class SetMessageTargetGameManager : public Component {
    void OnFirstFrame() override;

    ENGINE_COMPONENT(SetMessageTargetGameManager, Component)
};
