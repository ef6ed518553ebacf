/*
 * Loads up to three state graphs for a map and runs them in turn as the battle starts, plays and
 * ends. CreateFsm has to come first, since the Play methods only switch on what it stored. Each
 * graph receives this object as "BattleCutscene", along with the players. A missing start or end
 * graph is replaced by the step that would have followed it, so the battle does not wait forever,
 * whereas a missing play graph is simply skipped.
 */
#include "cutscenes/battle_cut_scene_fsm.h"

#include "battle/flow/game_manager.h"
#include "battle/roster/player.h"
#include "data/assets/resource_manager.h"
#include "data/master/rows/battles.h"
#include "engine/graph/state_graph.h"

ENGINE_REGISTER(BattleCutSceneFSM, OnEnd_EndFsm)

Ref<BattleCutSceneFSM> BattleCutSceneFSM::CreateBattleCutSceneFSM()
{
    return SceneObject::Create("BattleCutSceneFSM")->AddComponent<BattleCutSceneFSM>();
}

void BattleCutSceneFSM::CreateFsm(const Shared<MasterData::MasterMapInfo>& mapInfo)
{
    const std::string& bundle = mapInfo->Cutscene_AssetBundleName;
    startFsm = _Load(bundle, mapInfo->StartCutsceneName);
    playFsm = _Load(bundle, mapInfo->PlayCutsceneName);
    endFsm = _Load(bundle, mapInfo->EndCutsceneName);
}

// Comes back empty in three cases: the map names no graph, the bundle yields no asset, or the
// instance holds no StateGraph. The Play methods test for this.
OptionalRef<engine::StateGraph> BattleCutSceneFSM::_Load(const std::string& bundle, const std::string& name)
{
    if (name.empty())
        return {};
    const Ref<SceneObject> original =
        ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(bundle, name, LoadedAssetType::InGameAsset);
    if (!original)
        return {};
    const Ref<SceneObject> instance = engine::Instantiate(original, Ref<SceneObject>{GetObject()});
    // Switched off at once so that the graph waits for its Play method. The search below passes
    // true because it has to find a component on an inactive object.
    instance->SetActive(false);
    return instance->GetComponentInChildren<engine::StateGraph>(true);
}

void BattleCutSceneFSM::_Start(const Ref<engine::StateGraph>& graph, const Ref<ZANTO::Player>& myPlayer,
                               const Ref<ZANTO::Player>& oppPlayer)
{
    graph->SetActive(true);
    graph->Set("BattleCutscene", Ref<SceneObject>{GetObject()});
    // A missing player is written as an empty reference, unlike in PlayEndCutscene, where the
    // variable is then left alone.
    graph->Set("myPlayer", myPlayer ? Ref<SceneObject>{myPlayer->GetObject()} : Ref<SceneObject>{});
    graph->Set("oppPlayer", oppPlayer ? Ref<SceneObject>{oppPlayer->GetObject()} : Ref<SceneObject>{});
}

void BattleCutSceneFSM::PlayStartCutscene(const Ref<ZANTO::Player>& myPlayer, const Ref<ZANTO::Player>& oppPlayer)
{
    if (!startFsm) {
        Debug::LogError("Cant find BattleStartCutscene file!");
        // Nothing else would ever ready the battle.
        if (GameManager::OpenManager())
            GameManager::Existing()->ReadyToGo();
        return;
    }
    _Start(startFsm, myPlayer, oppPlayer);
}

void BattleCutSceneFSM::PlayPlayCutscene(const Ref<ZANTO::Player>& myPlayer, const Ref<ZANTO::Player>& oppPlayer)
{
    // Returns before the start graph is touched, so without a play graph that one keeps running.
    if (!playFsm)
        return;
    if (startFsm)
        startFsm->SetActive(false);
    _Start(playFsm, myPlayer, oppPlayer);
}

void BattleCutSceneFSM::PlayEndCutscene(const Shared<ZantoPacket::BattleEndInfo>& endInfo,
                                        const Ref<ZANTO::Player>& winner, const Ref<ZANTO::Player>& loser,
                                        ZANTO::BATTLE_END_TYPE endType)
{
    if (!endFsm) {
        Debug::LogError("Cant find BattleEndCutscene file!");
        // Nothing else would ever let the result follow.
        OnEnd_EndFsm();
        return;
    }
    if (playFsm)
        playFsm->SetActive(false);
    endFsm->SetActive(true);
    endFsm->Set("BattleCutscene", Ref<SceneObject>{GetObject()});
    if (winner)
        endFsm->Set("WinnerPlayer", Ref<SceneObject>{winner->GetObject()});
    if (loser)
        endFsm->Set("LoserPlayer", Ref<SceneObject>{loser->GetObject()});
    if (endInfo) {
        endFsm->Set("WinnerTeamNum", int{endInfo->winner_team_id});
        endFsm->Set("LoserTeamNum", int{endInfo->loser_team_id});
    }
    // Sent last, so that the players and team numbers are already set when the graph reacts. An
    // outcome without an event leaves the graph switched on with no event sent.
    if (const std::string event = EndEventOf(endType); !event.empty())
        endFsm->SendEvent(event);
}

std::string BattleCutSceneFSM::EndEventOf(ZANTO::BATTLE_END_TYPE endType)
{
    switch (endType) {
    case ZANTO::BATTLE_END_TYPE::WIN: return "WIN_TYPE";
    case ZANTO::BATTLE_END_TYPE::LOSE: return "LOSE_TYPE";
    case ZANTO::BATTLE_END_TYPE::RUNAWAY: return "RUNAWAY_TYPE";
    case ZANTO::BATTLE_END_TYPE::DISCONNECT_DELAY: return "DISCONNECT_DELAY_TYPE";
    default: return {};
    }
}

void BattleCutSceneFSM::OnEnd_EndFsm()
{
    endCallBack_EndFsm.Raise();
}
