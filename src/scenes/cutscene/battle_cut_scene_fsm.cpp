#include "scenes/cutscene/battle_cut_scene_fsm.h"

#include "battle/flow/game_manager.h"
#include "presentation/camera/in_game_camera_manager.h"

ENGINE_REGISTER(BattleCutSceneFSM, OnEnd_EndFsm)

Ref<BattleCutSceneFSM> BattleCutSceneFSM::CreateBattleCutSceneFSM()
{
    return SceneObject::Create("BattleCutSceneFSM")->AddComponent<BattleCutSceneFSM>();
}

void BattleCutSceneFSM::CreateFsm(const Shared<MasterData::MasterMapInfo>& mapInfo)
{
    _mapInfo = mapInfo;
}

void BattleCutSceneFSM::PlayStartCutscene(const Ref<ZANTO::Player>& /*my*/, const Ref<ZANTO::Player>& /*opponent*/)
{
    // The camera flies the battle type's intro, and the battle is ready when it is over.
    if (const Ref<InGameCameraManager> camera = GameManager::Instance()->cameraManager)
        camera->StartIntro();
    else
        GameManager::Instance()->ReadyToGo();
}

void BattleCutSceneFSM::PlayPlayCutscene(const Ref<ZANTO::Player>& /*my*/, const Ref<ZANTO::Player>& /*opponent*/) {}

void BattleCutSceneFSM::PlayEndCutscene(const Shared<ZantoPacket::BattleEndInfo>& /*endInfo*/,
                                        const Ref<ZANTO::Player>& /*winner*/, const Ref<ZANTO::Player>& /*loser*/,
                                        ZANTO::BATTLE_END_TYPE /*endType*/)
{
    // The callback is added right after this returns, so the end is reported on the next frame.
    CallAfter(0, &BattleCutSceneFSM::OnEnd_EndFsm);
}

void BattleCutSceneFSM::OnEnd_EndFsm()
{
    endCallBack_EndFsm.Raise();
}
