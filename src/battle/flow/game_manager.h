#pragma once

#include "core/singleton.h"
#include "net/battle/net_controller_base.h"
#include "net/protocol/battle_enums.h"

namespace MasterData {
struct MasterMapInfo;
}
namespace ZANTO {
class Player;
}
class InGameUI;
class InGameCameraManager;
class UserInputController;

ENGINE_ENUM(BattleState, None, Wating, EndIntro, Ready, Duel, End);

// TODO(unbuilt): the battle managers, their holder and the game manager. Only what the core calls is declared here.

class BattleSceneManagerBase {
public:
    virtual ~BattleSceneManagerBase() = default;

    BattleType battleType = BattleType::NONE;
    BattleState battleState = BattleState::None;
    Shared<MasterData::MasterMapInfo> mapInfo;
    /// The battle scene's HUD, which stores itself here when it is created.
    OptionalRef<InGameUI> inGameUI;
    /// The local player's controller, made with the manager.
    OptionalRef<UserInputController> inputController;
    // TODO(unbuilt): report the client's load end to the battle server.
    virtual void LoadEnd() {}
};

class BattleSceneManagerHolder {
public:
    // TODO(unbuilt): make the manager of that kind of battle, with its network controller, from the send-data.
    void OpenBattle(BattleType /*type*/, const Any& /*sendData*/) {}
    /// The controller of the battle opened last; empty while none is open.
    OptionalRef<NetControllerBase> GameSceneNetCtrl() const { return {}; }

    /// The name of the scene that is added to every battle map.
    static std::string GetBattleTypeName() { return "DuelG"; }

    /// Empty while no battle is open.
    Shared<BattleSceneManagerBase> GetManager() const { return _manager; }
    // TODO(unbuilt): stop the open manager and let go of its battle.
    void CloseBattle() { _manager = nullptr; }
    /// The open battle's type, NONE while none is open.
    BattleType GetNowBattleType() const { return _manager ? _manager->battleType : BattleType::NONE; }
    bool IsPvpBattle() const;
    bool IsPVE() const;

    // TODO(unbuilt): OpenBattle makes the manager; until then a test or tool hands one in.
    Shared<BattleSceneManagerBase> _manager;
};

class GameManager : public Singleton<GameManager> {
public:
    BattleType battleType() const { return battleSceneManagerHolder.GetNowBattleType(); }
    /// The open battle's HUD, empty while no battle is open or its HUD has not come up.
    Ref<InGameUI> inGameUI() const;
    /// Stores the HUD in the open battle manager, which must exist.
    void SetInGameUI(const Ref<InGameUI>& ui);
    /// The open battle's input controller, or empty.
    Ref<UserInputController> battleShooterContoller() const;
    /// The battle's camera manager, once the first battle has loaded it.
    OptionalRef<InGameCameraManager> cameraManager;
    /// The local player.
    Ref<ZANTO::Player> Me() const;
    /// The open battle's state, None while none is open.
    BattleState curState() const;
    /// Has the open battle manager report the client's load end to the battle server.
    void LoadEnd();
    std::string BattleName() const { return {}; }
    void ExitGame() {}
    /// Opens the in-battle options.
    void EndBattle();
    void BattleQuit() {}

    BattleSceneManagerHolder battleSceneManagerHolder;
    /// The name of the track of the battle being loaded; empty when none is chosen.
    std::string willLoadCarPathName;

    ENGINE_COMPONENT(GameManager, Component)
};
