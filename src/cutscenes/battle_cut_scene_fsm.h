#pragma once

#include "battle/flow/battle_state.h"
#include "core/prelude.h"
#include "net/protocol/battle_records.h"

namespace engine {
class StateGraph;
}
namespace MasterData {
struct MasterMapInfo;
}
namespace ZANTO {
class Player;
}

/// A battle's cut-scenes, the state graphs that the map's row names in its cut-scene bundle: the start one while the
/// battle finishes loading, which readies the battle when it is over; the play one as the duel begins; and the end one,
/// told the outcome, which reports its end so that the result can follow.
class BattleCutSceneFSM : public Component {
public:
    ENGINE_NESTED_ENUM(FSM_TYPE, START = 0, PLAY = 1, END = 2);

    /// A new object named after the component, holding one.
    static Ref<BattleCutSceneFSM> CreateBattleCutSceneFSM();

    /// Makes the map's three graphs below this object, each switched off.
    void CreateFsm(const Shared<MasterData::MasterMapInfo>& mapInfo);
    /// Without a start graph the battle is readied at once, after an error.
    void PlayStartCutscene(const Ref<ZANTO::Player>& myPlayer, const Ref<ZANTO::Player>& oppPlayer);
    /// Stops the start graph, when the map has a play graph.
    void PlayPlayCutscene(const Ref<ZANTO::Player>& myPlayer, const Ref<ZANTO::Player>& oppPlayer);
    /// Hands the end graph the players and the record, each only when given, and then the event of the outcome.
    /// Without an end graph it reports its end at once, after an error.
    void PlayEndCutscene(const Shared<ZantoPacket::BattleEndInfo>& endInfo, const Ref<ZANTO::Player>& winner,
                         const Ref<ZANTO::Player>& loser, ZANTO::BATTLE_END_TYPE endType);
    /// Called by the end graph when it has played.
    void OnEnd_EndFsm();

    OptionalRef<engine::StateGraph> startFsm;
    OptionalRef<engine::StateGraph> playFsm;
    OptionalRef<engine::StateGraph> endFsm;
    /// Who waits for the end cut-scene.
    Event<> endCallBack_EndFsm;

private:
    /// The event that the end graph hears for an outcome; empty for a draw and for anything unknown.
    static std::string EndEventOf(ZANTO::BATTLE_END_TYPE endType);
    OptionalRef<engine::StateGraph> _Load(const std::string& bundle, const std::string& name);
    void _Start(const Ref<engine::StateGraph>& graph, const Ref<ZANTO::Player>& myPlayer,
                const Ref<ZANTO::Player>& oppPlayer);

    ENGINE_COMPONENT(BattleCutSceneFSM, Component)
};
