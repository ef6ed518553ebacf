/*
 * Dresses a display stand with a player's character, gun and car. SetInfo places the character
 * first, since _HoldGun searches the model that comes with it, and the car is independent of both.
 * A missing gun or car record simply leaves that step out.
 */
#include "lobby/shell/profile/league_user_info_stand.h"

#include "battle/units/zanto_animators.h"
#include "core/plugin_util.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "engine/anim/animator.h"
#include "lobby/crew/stands/car_stand.h"
#include "lobby/crew/stands/character_stand.h"
#include "net/web/records/car_records.h"
#include "net/web/records/character_records.h"
#include "net/web/records/gun_records.h"
#include "presentation/models/item_models.h"

ENGINE_REGISTER(LeagueUserInfoStand)

void LeagueUserInfoStand::SetInfo(const Shared<MasterData::WASObject_CharacterInfo>& characterInfo,
                                  const Shared<MasterData::WAS_CarInfo>& carInfo,
                                  const Shared<MasterData::WAS_GunInfo>& gunInfo)
{
    characterStand->SetBattleCharacterInfo(characterInfo);
    if (gunInfo)
        _HoldGun(*gunInfo);
    // Comes after the gun, so that the animator already has its GunType.
    characterStand->PlayReadyAnimation(false);
    if (carInfo)
        carStand->SetCar(carInfo->car_skin_master_id);
}

void LeagueUserInfoStand::_HoldGun(const MasterData::WAS_GunInfo& gunInfo) const
{
    const Ref<SceneObject> model = characterStand->characterModel;
    const Ref<ZantoBaseAnimator> body = model ? model->GetComponentInChildren<ZantoBaseAnimator>() : nullptr;
    if (!body)
        return;
    if (body->animator)
        body->animator->SetInteger("GunType", static_cast<int>(gunInfo.gun_master_id));

    // The animator is set before this lookup, so a gun without a table row still sets the pose but
    // gets no model.
    const auto row = MasterTable::Instance()->GetMasterGunInfo(gunInfo.gun_master_id, gunInfo.gun_level);
    if (!row)
        return;
    // One entry for each gun to make: the weapon bone, plus the left one for a dual gun.
    std::vector<OptionalRef<SceneObject>> hands{body->weaponBone};
    if (row->DualGun != 0)
        hands.push_back(body->weaponBone_left);
    for (const OptionalRef<SceneObject>& hand : hands) {
        if (!hand)
            continue;
        // Created inside the loop because each hand needs a model of its own.
        const Ref<SceneObject> gun =
            ItemModels::CreateGun(row->Prefab_AssetBundleName, row->Prefab, LoadedAssetType::OutGameAsset);
        if (gun)
            CharacterStand::Place(gun, *hand, model->layer);
    }
}
