/*
 * Builds models by loading a template from an asset bundle and instantiating it, so that a caller
 * can change its copy without touching the template. Copy does both steps, and the character, car
 * and gun calls all go through it. Player characters then pass through Dressed, which hands the
 * costume ids to the avatar component, while CreateJackCharacter leaves that step out. A failed
 * load travels up as an empty reference.
 */
#include "presentation/models/item_models.h"

#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "data/master/rows/cars.h"
#include "data/master/rows/characters.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/unit_tables.h"
#include "net/web/records/character_records.h"
#include "presentation/models/zanto_character_avatar.h"

using MasterData::MasterCharacterInfo;

namespace {

// A missing row gives nothing and leaves no log entry; a template that fails to load is logged
// with its bundle and prefab name.
Ref<SceneObject> CopyCharacter(const Shared<MasterCharacterInfo>& row)
{
    if (!row)
        return {};
    const Ref<SceneObject> model = ItemModels::Copy(row->AssetBundle, row->Prefab, LoadedAssetType::OutGameAsset);
    if (!model)
        Debug::LogErrorFormat("Can't Load Character Prefab!! : {0} {1}", row->AssetBundle, row->Prefab);
    return model;
}

// An empty model passes straight through, so callers need no check between copying and dressing. A
// model without an avatar component comes back unchanged.
Ref<SceneObject> Dressed(const Ref<SceneObject>& model, uint32_t head, uint32_t body)
{
    if (const Ref<ZantoCharacterAvatar> avatar = model ? model->GetComponent<ZantoCharacterAvatar>() : nullptr)
        avatar->SetCostumeInfo(head, body);
    return model;
}

} // namespace

Ref<SceneObject> ItemModels::Copy(std::string_view bundle, std::string_view asset, LoadedAssetType group)
{
    const Ref<SceneObject> original =
        ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(bundle, asset, group);
    return original ? engine::Instantiate(original) : nullptr;
}

// The info must not be null, but its master row may be: CopyCharacter then gives nothing, and
// Dressed passes that on.
Ref<SceneObject> ItemModels::CreateCharacter(const Shared<MasterData::WASObject_CharacterInfo>& info)
{
    return Dressed(CopyCharacter(info->Master()), info->head_costume_master_id, info->body_costume_master_id);
}

Ref<SceneObject> ItemModels::CreateCharacter(const Shared<MasterCharacterInfo>& row)
{
    // The row is tested here although CopyCharacter tests it too, because its costume ids are read
    // for the call to Dressed.
    return row ? Dressed(CopyCharacter(row), row->HeadCostumeID, row->BodyCostumeID) : nullptr;
}

Ref<SceneObject> ItemModels::CreateCharacterWithCostume(const std::string& bundle, const std::string& asset,
                                                        uint32_t head, uint32_t body)
{
    return Dressed(Copy(bundle, asset, LoadedAssetType::OutGameAsset), head, body);
}

Ref<SceneObject> ItemModels::CreateJackCharacter(uint32_t id)
{
    return CopyCharacter(CSVManager::Instance()->characterNpcTable->GetInfo(id));
}

Ref<SceneObject> ItemModels::CreateCar(const std::string& bundle, const std::string& asset, LoadedAssetType group)
{
    const Ref<SceneObject> car = Copy(bundle, asset, group);
    if (!car)
        Debug::LogErrorFormat("Can't Load car Prefab!! : {0} {1}", bundle, asset);
    return car;
}

Ref<SceneObject> ItemModels::CreateCar(const Shared<MasterData::MasterCarSkinInfo>& skin)
{
    return CreateCar(skin->Prefab_AsserBundleName, skin->Prefab, LoadedAssetType::OutGameAsset);
}

Ref<SceneObject> ItemModels::CreateGun(const std::string& bundle, const std::string& asset, LoadedAssetType group)
{
    const Ref<SceneObject> gun = Copy(bundle, asset, group);
    if (!gun)
        Debug::LogErrorFormat("Can't load Gun - {0}", asset);
    return gun;
}
