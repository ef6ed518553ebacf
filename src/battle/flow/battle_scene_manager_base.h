#pragma once

#include "battle/flow/battle_state.h"
#include "core/prelude.h"
#include "core/zones.h"
#include "net/protocol/battle_enums.h"
#include "net/protocol/battle_records.h"

namespace MasterData {
struct MasterMapInfo;
}
namespace ZANTO {
class Player;
}
class BattleCutSceneFSM;
class BattleEarSoundController;
class BattlePlayerController;
class CarPathManager;
class InGameUI;
class InputControllerBase;
class NetControllerBase;

/// Runs one battle, from its opening to the way back: it follows the battle's steps on the event bus, presents them in
/// order (intro, count-down, duel, end cut-scene, result) and reports load end, readiness, time-up and the end.
/// The servers decide; each kind of battle derives from it.
class BattleSceneManagerBase : public Component {
public:
    BattleSceneManagerBase();

    virtual bool skillButtonLock() const { return false; }
    virtual void skillButtonLock(bool /*value*/) {}

    /// Makes the local player's input controller. The modes then make their network controller.
    virtual void Init(const Any& sendData);
    virtual void Release() {}

    virtual void OnLoadStart_Battle();
    virtual void OnLoaded_Battle();
    virtual void OnLoadEnd_Battle();
    virtual Routine OnStart_Battle();
    virtual Routine OnStartAfter_Battle();
    virtual void OnEnd_Battle(const Shared<ZantoPacket::BattleEndInfo>& data);
    virtual void OnResult_Battle();

    virtual void GameUpdate(float dt) { timer += dt; }
    virtual void GameFixedUpdate(float /*dt*/) {}

    /// Leaves for the lobby, entering that zone.
    virtual void ExitGameToLobby(GAME_ZONE_TYPE zone);
    /// Starts the end unless the battle has ended already.
    virtual void EndBattle(const Shared<ZantoPacket::BattleEndInfo>& data);
    virtual void SetCarPosition() {}

    Ref<NetControllerBase> GetNetController() const { return netController; }
    Ref<BattleCutSceneFSM> GetCutSceneFsm() const { return _cutSceneFsm; }

    /// The bus's battle start: the mode's start routine, then its start-after routine.
    void StartBattle();
    /// The intro is over: tells the server that this client is ready.
    void ReadyToGo();
    /// Tells the battle server that this client has loaded.
    virtual void SendLoadEnd();
    bool IsReady() const;
    /// True once the battle's scene and players are up, from the end of the loading on.
    bool IsLoaded() const { return _loaded; }
    /// Sends the mode's web end request, whose answer releases the result screen.
    void SendEndPacket();
    /// The end cut-scene has finished.
    void OnEndCutscene();
    void ExitGameToLogin();

    /// The network controller has sent the end request itself, as the server's end came in.
    void OnEndRequested() { _endPacketSent = true; }

    Shared<MasterData::MasterMapInfo> mapInfo;
    ZantoPacket::LoadingInfo loadingInfo;
    float timer = 0;
    BattleState battleState = BattleState::None;
    BattleType battleType = BattleType::NONE;
    Ref<InGameUI> inGameUI;
    Ref<NetControllerBase> netController;
    Ref<InputControllerBase> battleShooterContoller;
    Ref<CarPathManager> carPathManager;
    Ref<BattleEarSoundController> earSoundController;
    Shared<ZantoPacket::BattleStartParam> battle_start_param;
    Shared<BattlePlayerController> battlePlayerController;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

    void StartBattleHandler() { StartBattle(); }
    Routine _StartRoutine();
    /// The modes' start: the base's, then, unless the battle ended meanwhile, the clock from zero, the state `Ready`
    /// and the HUD's start with its count-down.
    Routine _StartWithCountDown();
    /// Gives every unit of the battle its AI.
    virtual void _SetAI();
    /// Switches on the AI of every unit that has one.
    virtual void _StartAI();
    Routine _LoadedEndStep();
    Routine _EndBattleStartRoutine(Shared<ZantoPacket::BattleEndInfo> data);
    Routine _Routine_GameEndTimeScale(float duration, float showResultTime);
    void _CheckEndGame();
    /// Whether the developer's tuning panel goes over the battle: with `debugMode` on and its screens.
    static bool _ShowsTuning();
    void _PrepareCutsceneData();
    void _PrepareCutSceneCamera();
    void _PrepareEarSound(const Ref<ZANTO::Player>& user) const;
    /// The mode's network controller, on a child object named after its class.
    template <class Controller>
    void _CreateController()
    {
        const Ref<SceneObject> object = SceneObject::Create(std::string(Controller::StaticType().name), GetObject());
        const Ref<Controller> controller = object->AddComponent<Controller>();
        controller->OwnerManager = this;
        netController = controller;
    }
    /// Story-like placement: the local side starts at the map's start zone (its controlled player first when
    /// `controlledFirst`, the rest driving in) and every other car drives in; with `keepPlacedEnemies` an enemy
    /// already placed stays where it is. A map that starts in front turns the camera round.
    void _PlaceCarsFromStartDirection(bool controlledFirst, bool keepPlacedEnemies);
    /// The local player's camera looks back along the track, its horizontal axis inverted.
    void _TurnCameraRound();

    void _PreLoadPoolObject() {}
    void _PreparePlayerCamera() {}
    void SetDefalutContolledShooter() {}
    void _ExitBattleSceneManager() {}

    bool _userwin = false;
    Ref<BattleCutSceneFSM> _cutSceneFsm;
    bool _loaded = false;
    Shared<ZantoPacket::BattleEndInfo> _battleResultInfo;
    Ref<ZANTO::Player> _cameraPlayer;
    bool _endPacketSent = false;

    ENGINE_COMPONENT(BattleSceneManagerBase, Component)
};

/// What a battle's flow does as it leaves the battle: the clock and the touch back as they are outside one, the
/// battle's players out when asked, and the flow itself stopped (its timed calls, its routines and its steps).
void StopBattleFlow(engine::Component& flow, bool quitPlayers);
