#pragma once

#include "core/singleton.h"
#include "net/battle/net_controller_base.h"
#include "net/protocol/battle_enums.h"

namespace MasterData {
struct MasterMapInfo;
}

ENGINE_ENUM(BattleState, None, Wating, EndIntro, Ready, Duel, End);

// TODO(unbuilt): the battle managers, their holder and the game manager. Only what the core calls is declared here.

class BattleSceneManagerBase {
public:
    BattleState battleState = BattleState::None;
    Shared<MasterData::MasterMapInfo> mapInfo;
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
    Shared<BattleSceneManagerBase> GetManager() const { return {}; }
    void CloseBattle() {}
};

class GameManager : public Singleton<GameManager> {
public:
    BattleType battleType() const { return BattleType::NONE; }
    std::string BattleName() const { return {}; }
    void ExitGame() {}
    void EndBattle() {}
    void BattleQuit() {}

    BattleSceneManagerHolder battleSceneManagerHolder;
    /// The name of the track of the battle being loaded; empty when none is chosen.
    std::string willLoadCarPathName;

    ENGINE_COMPONENT(GameManager, Component)
};
