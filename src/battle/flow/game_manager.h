#pragma once

#include "core/singleton.h"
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

    ENGINE_COMPONENT(GameManager, Component)
};
