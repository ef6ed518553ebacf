#pragma once

#include "battle/flow/battle_state.h"
#include "core/prelude.h"
#include "net/protocol/battle_records.h"

namespace MasterData {
struct MasterMapInfo;
}
namespace ZANTO {
class Player;
}

/// A battle's cut-scenes: the start one before the count-down, the play one as the duel begins and the end one before
/// the result. Each is a state graph of the map's cut-scene bundle.
// TODO(unbuilt): the map's three cut-scene graphs. Until they exist, the start cut-scene ends the intro at once and
// the end cut-scene reports its end at once, so that a battle goes on to its count-down and its result.
class BattleCutSceneFSM : public Component {
public:
    /// A new object named after the component, holding one.
    static Ref<BattleCutSceneFSM> CreateBattleCutSceneFSM();

    void CreateFsm(const Shared<MasterData::MasterMapInfo>& mapInfo);
    void PlayStartCutscene(const Ref<ZANTO::Player>& my, const Ref<ZANTO::Player>& opponent);
    void PlayPlayCutscene(const Ref<ZANTO::Player>& my, const Ref<ZANTO::Player>& opponent);
    void PlayEndCutscene(const Shared<ZantoPacket::BattleEndInfo>& endInfo, const Ref<ZANTO::Player>& winner,
                         const Ref<ZANTO::Player>& loser, ZANTO::BATTLE_END_TYPE endType);
    /// Called by the end cut-scene when it has played.
    void OnEnd_EndFsm();

    /// Who waits for the end cut-scene.
    Event<> endCallBack_EndFsm;

private:
    Shared<MasterData::MasterMapInfo> _mapInfo;

    ENGINE_COMPONENT(BattleCutSceneFSM, Component)
};
