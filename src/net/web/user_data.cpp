/*
 * Fills a player's profile from JSON, gathers the assets needed to show it, and copies it.
 * ParseJson reads the plain fields straight into the object, the records through a working copy,
 * and the experience through SetUserExp, which also tells RadioStation. Members that the profile
 * leaves out keep their values.
 */
#include "net/web/user_data.h"

#include "core/radio_station.h"
#include "data/assets/prepare_asset.h"
#include "data/master/global_value.h"
#include "data/master/rows/guns.h"
#include "engine/base/json.h"

#include <boost/json.hpp>

ENGINE_REGISTER(UserInfo)
ENGINE_REGISTER(UserData)
ENGINE_REGISTER(EnemyUserData)

void UserInfo::SetUserExp(uint32_t value)
{
    exp = value;
    RadioStation::ExpUpdated(false);
}

bool UserInfo::IsMaxLevel() const
{
    return user_level == GlobalValue::Instance()->user_max_level;
}

void UserData::ParseJson(const boost::json::value& profile)
{
    // A server with nothing to say sends null, false or an empty list.
    if (!profile.is_object())
        return;
    Loaded = true;
    engine::ReadJson<UserInfoFields>(profile, *this);

    // Starts from the current records, so those the profile omits survive the assignment below.
    // Null costumes are erased from the copy first and so never reach the stored list.
    UserDataFields records = *this;
    engine::ReadJson(profile, records);
    std::erase(records.costume, nullptr);
    static_cast<UserDataFields&>(*this) = std::move(records);

    // Experience is not in UserInfoFields, so it is read on its own. A value of 0 is still stored
    // and announced; an absent or null one is not.
    if (const auto value = _Property<uint32_t>(profile, "user_exp"))
        SetUserExp(*value);
}

void UserData::_ReadProperty(const boost::json::value& profile, std::string_view key, const engine::TypeInfo& type,
                             void* value)
{
    if (const boost::json::value* member = profile.is_object() ? profile.get_object().if_contains(key) : nullptr)
        engine::ReadJson(*member, type, value);
}

Shared<MasterData::CostumeInfo> UserData::GetCostumeInfoByCostumeID(uint32_t costumeID) const
{
    return FindRecord(costume, &MasterData::CostumeInfo::costume_master_id, costumeID);
}

void UserData::GetPrepareList(std::vector<PrepareAsset>& list, LoadedAssetType assetType) const
{
    // Generic because guns, shooter and driver have different record types. An unselected one is
    // null and adds nothing.
    const auto addAllOf = [&](const auto& record) {
        if (record)
            std::ranges::copy(record->GetLoadAssetKeyList(assetType), std::back_inserter(list));
    };
    if (selectedCar)
        list.push_back({{selectedCar->AssetBundleName(), selectedCar->ModelAssetName()}, assetType});
    addAllOf(selectedShooterGun1);
    addAllOf(selectedShooterGun2);
    // The driver's gun is only ever seen, so its skill and actions are not needed.
    if (const auto gun = selectedDriverGun ? selectedDriverGun->MasterGun() : nullptr)
        list.push_back({{gun->Prefab_AssetBundleName, gun->Prefab}, assetType});
    addAllOf(selectedShooter);
    addAllOf(selectedDriver);
}

Ref<UserData> UserData::Clone() const
{
    const Ref<UserData> copy = SceneObject::Create("UserData")->AddComponent<UserData>();
    static_cast<UserInfoFields&>(*copy) = *this;
    static_cast<UserDataFields&>(*copy) = *this;
    // Assigned directly and not through SetUserExp, so copying announces nothing. localUser, team,
    // testCarModelName and localHost are not copied and keep a new component's defaults.
    copy->exp = exp;
    copy->Loaded = Loaded;
    copy->selectedCar = selectedCar;
    copy->selectedShooterGun1 = selectedShooterGun1;
    copy->selectedShooterGun2 = selectedShooterGun2;
    copy->selectedDriverGun = selectedDriverGun;
    copy->selectedShooter = selectedShooter;
    copy->selectedDriver = selectedDriver;
    copy->internalNewGuns = internalNewGuns;
    return copy;
}
