/*
 * Gives a battle player a private copy of its cut-scene template and plays the scenes in it by
 * kind. CreateFsmData builds the copy under the player's object and records the player as Owner.
 * PlayCutsene then looks up the slot, hands the owner to its graph and switches it on. The end
 * comes back through OnEnd, which raises endCallback and switches the slot off.
 */
#include "cutscenes/player_cutscene_fsm.h"

#include "battle/roster/player.h"
#include "data/assets/resource_manager.h"
#include "data/battle/player_info.h"
#include "data/master/defs/defs_asset_bundle.h"
#include "engine/graph/state_graph.h"

ENGINE_REGISTER(PlayerCutsceneData, OnEnd)
ENGINE_REGISTER(PlayerCutsceneFSM)

void PlayerCutsceneData::InitData(const Ref<ZANTO::Player>& player)
{
    // A null player overwrites the variable with an empty reference, so the graph doesn't keep the
    // player of an earlier run.
    if (fsm)
        fsm->Set("OwnerPlayer", player ? Ref<SceneObject>{player->GetObject()} : Ref<SceneObject>{});
}

void PlayerCutsceneData::Enable()
{
    SetActive(true);
    // With no graph nothing would ever call OnEnd, so it is called here. The callback then fires
    // inside PlayCutsene, before that returns true, so a listener has to be registered before
    // playing.
    if (!fsm) {
        OnEnd();
        return;
    }
    fsm->SetActive(true);
}

void PlayerCutsceneData::OnEnd()
{
    // Listeners run while this component is still active. Disable called directly raises nothing,
    // so whoever waits hears only of ends that go through OnEnd.
    endCallback.Raise();
    Disable();
}

void PlayerCutsceneData::Disable()
{
    SetActive(false);
}

OptionalRef<PlayerCutsceneFSM> PlayerCutsceneFSM::CreateFsmData(const Ref<ZANTO::Player>& player)
{
    if (!player || !player->playerInfo || !player->playerInfo->playerData)
        return {};
    const std::string& name = player->playerInfo->playerData->playerCutsceneName;
    if (name.empty())
        return {};
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        DefsAssetBundle::playerCutscene_AssetBundleName, name, LoadedAssetType::InGameAsset);
    if (!original)
        return {};
    const Ref<SceneObject> instance = engine::Instantiate(original, Ref<SceneObject>{player->GetObject()});
    const Ref<PlayerCutsceneFSM> cutscene = instance->GetComponent<PlayerCutsceneFSM>();
    // A template without this component on its root yields an empty result, the same as a player
    // with no cut-scene name.
    if (cutscene)
        cutscene->Owner = player;
    return cutscene;
}

OptionalRef<PlayerCutsceneData> PlayerCutsceneFSM::GetCutsceneData(CUTSCENE_TYPE type) const
{
    switch (type) {
    case CUTSCENE_TYPE::APPEAR: return appearFsmData;
    case CUTSCENE_TYPE::DISAPPEAR: return disappearFsmData;
    case CUTSCENE_TYPE::EVENT01: return event01FsmData;
    case CUTSCENE_TYPE::EVENT02: return event02FsmData;
    case CUTSCENE_TYPE::EVENT03: return event03FsmData;
    case CUTSCENE_TYPE::EVENT04: return event04FsmData;
    case CUTSCENE_TYPE::EVENT05: return event05FsmData;
    default: return {};
    }
}

bool PlayerCutsceneFSM::PlayCutsene(CUTSCENE_TYPE type)
{
    return _playFsm(type);
}

bool PlayerCutsceneFSM::_playFsm(CUTSCENE_TYPE type)
{
    const OptionalRef<PlayerCutsceneData> slot = GetCutsceneData(type);
    if (!slot)
        return false;
    // The owner goes in before the graph is switched on, so that its first states can already read
    // "OwnerPlayer".
    slot->InitData(Owner);
    slot->Enable();
    return true;
}

void PlayerCutsceneFSM::_DisableAll()
{
    // Lists the same seven slots as the switch in GetCutsceneData; a new kind has to be added to
    // both, or its slot would not be switched off at creation.
    for (const OptionalRef<PlayerCutsceneData>& slot : {appearFsmData, disappearFsmData, event01FsmData, event02FsmData,
                                                        event03FsmData, event04FsmData, event05FsmData}) {
        if (slot)
            slot->Disable();
    }
}
