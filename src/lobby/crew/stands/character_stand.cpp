/*
 * Shows one character model at a time and plays animations on it. Each setter updates
 * `characterInfo`, has `ItemModels` build the model and passes it to `_Show`, which swaps it for
 * the old one; any pose comes last because it needs the new model's animator. The player's own
 * character arrives through `OnStart`, run when the user data loads, or on the first frame if it
 * already has. `isLoaded` keeps those two routes from filling the stand twice.
 */
#include "lobby/crew/stands/character_stand.h"

#include "battle/units/zanto_animators.h"
#include "core/debug.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/characters.h"
#include "net/web/local_user_data.h"
#include "net/web/records/character_records.h"
#include "presentation/models/item_models.h"
#include "presentation/models/zanto_character_avatar.h"

ENGINE_REGISTER(CharacterStand, PlayCostumeAnimation)

namespace {

constexpr std::string_view kLogCategory = "[Animation]";

} // namespace

void CharacterStand::Place(const Ref<SceneObject>& model, SceneObject& stand, engine::Layer layer)
{
    PluginUtil::AttachObject(model, stand);
    PluginUtil::SetLayerRecursive(model, layer);
}

void CharacterStand::OnStart()
{
    const OwnedCharacter selected = LocalUserData::Instance()->selectedShooter;
    if (isLoaded || !selected)
        return;
    SetAgitCharacter(selected);
    // Stays false when the model could not be built, so the next loading of user data tries again.
    isLoaded = static_cast<bool>(characterModel);
}

void CharacterStand::SetAgitCharacter(const OwnedCharacter& info)
{
    SetBattleCharacterInfo(info);
    if (const auto animator = _Animator())
        animator->PlayAgitIdle(true);
}

void CharacterStand::SetBattleCharacterInfo(const OwnedCharacter& info)
{
    characterInfo = info;
    // Null info keeps the last `masterID` but still empties the stand, since `_Show` then gets no
    // model.
    if (info)
        masterID = info->character_master_id;
    _Show(info ? ItemModels::CreateCharacter(info) : nullptr);
}

void CharacterStand::SetBattleJackCharacter(uint32_t id)
{
    characterInfo = nullptr;
    _Show(ItemModels::CreateJackCharacter(id));
    PlayReadyAnimation(true);
}

void CharacterStand::SetCostumeCharacter(const OwnedCharacter& info)
{
    SetBattleCharacterInfo(info);
    PlayCostumeAnimation();
}

void CharacterStand::SetCostumeCharacter(uint32_t mid)
{
    masterID = mid;
    characterInfo = nullptr;
    _Show(ItemModels::CreateCharacter(MasterTable::Instance()->GetMasterCharacterInfo(mid, 1)));
    PlayCostumeAnimation();
}

void CharacterStand::SetCostumeCharacter(uint32_t mid, uint32_t headCostume, uint32_t bodyCostume)
{
    masterID = mid;
    characterInfo = nullptr;
    const auto row = MasterTable::Instance()->GetMasterCharacterInfo(mid, 1);
    _Show(row ? ItemModels::CreateCharacterWithCostume(row->AssetBundle, row->Prefab, headCostume, bodyCostume)
              : nullptr);
    // Reported only when the row exists but gives no model; a row that is not found leaves the
    // stand empty without a message here.
    if (row && !characterModel)
        Debug::LogErrorFormat("Invalid Character Model {0} {1}", row->AssetBundle, row->Prefab);
    PlayCostumeAnimation();
}

void CharacterStand::PlayReadyAnimation(bool isEnemy)
{
    Debug::Log(kLogCategory, " PlayBattleReady ");
    if (const auto animator = _Animator())
        animator->PlayBattleReady(isEnemy);
}

void CharacterStand::PlayCostumeAnimation()
{
    Debug::Log(kLogCategory, " PlayCostumeAnimation ");
    if (const auto animator = _Animator())
        animator->PlayCostume();
}

void CharacterStand::PlayWalkAgitAnimation()
{
    Debug::Log(kLogCategory, " PlayWalkAgit ");
    if (const auto animator = _Animator())
        animator->PlayWalkAgit();
}

void CharacterStand::PlayLevelUpAnimation()
{
    if (const auto animator = _Animator())
        animator->PlayLevelUp();
}

void CharacterStand::TrigSearchAnimation()
{
    if (const auto animator = _Animator())
        animator->TrigSearch();
}

void CharacterStand::OnActivate()
{
    RadioStation::OnUserDataLoaded.Add(this, &CharacterStand::OnStart);
}

void CharacterStand::OnDeactivate()
{
    RadioStation::OnUserDataLoaded.Remove(this, &CharacterStand::OnStart);
}

void CharacterStand::OnFirstFrame()
{
    // Covers user data that was loaded before `OnActivate` began to listen for it.
    if (!manualLoad && LocalUserData::Instance()->Loaded)
        OnStart();
}

void CharacterStand::_Show(const Ref<SceneObject>& model)
{
    // The new model was built before this call, as it comes in as an argument, so both models
    // exist until the old one is destroyed here.
    if (characterModel)
        characterModel->DestroyNow();
    characterModel = model;
    if (!model) {
        isLoaded = false;
        return;
    }
    Place(model, GetObject());
    zantoAvatar = model->GetComponent<ZantoCharacterAvatar>();
}

Ref<ZantoCharacterAnimator> CharacterStand::_Animator()
{
    if (characterModel)
        return characterModel->GetComponent<ZantoCharacterAnimator>();
    // Clearing the flag lets `OnStart` fill the stand again. Callers test the empty result, so
    // without a model they skip the animation.
    isLoaded = false;
    return {};
}
