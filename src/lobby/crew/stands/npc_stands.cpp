/*
 * Fills and empties the stands that show opponents and crew members for hire. An NPCStand swaps
 * its model when it gets a row, and can then pose it. On a MercenaryStand, PlayChoosen starts the
 * animation; ShopChoosenBehaviour listens to the animator and calls ClearMercenary on the stand
 * above it once that state ends.
 */
#include "lobby/crew/stands/npc_stands.h"

#include "battle/units/zanto_animators.h"
#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "data/master/rows/characters.h"
#include "engine/anim/animator.h"
#include "lobby/crew/stands/character_stand.h"

ENGINE_REGISTER(NPCStand)
ENGINE_REGISTER(MercenaryStand, Select, PlayChoosen)
ENGINE_REGISTER(ShopChoosenBehaviour)

void NPCStand::SetCharacter(const Shared<MasterData::MasterCharacterInfo>& row)
{
    // The old model goes before the row is looked at, so a null row or a failed load leaves no
    // earlier character standing, though NPCID keeps its last value.
    if (characterModel)
        characterModel->DestroyNow();
    if (!row)
        return;
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        row->AssetBundle, row->Prefab, LoadedAssetType::OutGameAsset);
    if (!original)
        return Debug::LogErrorFormat("Can't find model( {0} )", row->Prefab);
    characterModel = engine::Instantiate(original);
    CharacterStand::Place(characterModel, GetObject());
    NPCID = row->ID;
}

void NPCStand::PlayReadyAnimation(float readyPosition)
{
    const auto body = characterModel ? characterModel->GetComponent<ZantoCharacterAnimator>() : nullptr;
    if (!body || !body->animator)
        return;
    body->PlayBattleReady(false);
    body->animator->SetFloat(readyPositionID, readyPosition);
}

void MercenaryStand::PlayChoosen()
{
    if (minionAnimator)
        minionAnimator->PlayShopChoosen();
}

void MercenaryStand::ClearMercenary()
{
    Select(false);
    if (minionAnimator)
        minionAnimator->GetObject().Destroy();
}

void ShopChoosenBehaviour::OnCreate()
{
    GetComponent<engine::Animator>()->stateExited.Add(this, &ShopChoosenBehaviour::_OnStateExit);
}

void ShopChoosenBehaviour::_OnStateExit(const std::string& exited)
{
    // The event also reports other states, so the name is compared; without a stand above, nothing
    // happens.
    if (const auto stand = GetComponentInParent<MercenaryStand>(); stand && exited == state)
        stand->ClearMercenary();
}
