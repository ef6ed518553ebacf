/*
 * Dresses a skeleton piece by piece. The public ways to choose a costume end in ChangeHair or
 * ChangeBody, which load a template and hand it to _ChangeMesh with the list of pieces now worn.
 * Hair and body have separate lists, so changing one leaves the other on. boneRoot must be set
 * before the first change, because the list of bones is gathered from it on demand.
 */
#include "battle/units/zanto_character_avatar.h"

#include "battle/units/unit_emitter.h"

#include "battle/units/unit_info.h"
#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/characters.h"

ENGINE_REGISTER(ZantoCharacterAvatar)

namespace {

Ref<SceneObject> LoadCostume(const std::string& bundleName, const std::string& assetName)
{
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(bundleName, assetName,
                                                                              LoadedAssetType::CommonAsset);
}

} // namespace

// Both infos are read without a null check, so the caller must supply both.
void ZantoCharacterAvatar::SetCostumeInfo(const Shared<cAvataCostumeInfo>& headInfo,
                                          const Shared<cAvataCostumeInfo>& bodyInfo)
{
    ChangeHair(headInfo->assetBundleName, headInfo->assetName);
    ChangeBody(bodyInfo->assetBundleName, bodyInfo->assetName);
}

void ZantoCharacterAvatar::SetCostumeInfo(uint32_t headCostumeID, uint32_t bodyCostumeID)
{
    // An id of 0 or an id without a row gives null, and that half of the costume stays as it is.
    const auto rowOf = [](uint32_t id) {
        return id != 0 ? MasterTable::Instance()->GetMasterCostumeInfo(id) : nullptr;
    };
    if (const auto row = rowOf(headCostumeID))
        ChangeHair(row->AssetBundle, row->Prefab);
    if (const auto row = rowOf(bodyCostumeID))
        ChangeBody(row->AssetBundle, row->Prefab);
}

void ZantoCharacterAvatar::SelectCostume(const Shared<MasterData::MasterCharacterCostumeInfo>& costumeInfo)
{
    // Any category other than "Head" is worn as a body.
    if (costumeInfo->Category == "Head")
        ChangeHair(costumeInfo->AssetBundle, costumeInfo->Prefab);
    else
        ChangeBody(costumeInfo->AssetBundle, costumeInfo->Prefab);
}

void ZantoCharacterAvatar::ChangeHair(const std::string& bundleName, const std::string& assetName)
{
    _ChangeMesh(_hairAdditiveObjects, LoadCostume(bundleName, assetName));
}

void ZantoCharacterAvatar::ChangeBody(const std::string& bundleName, const std::string& assetName)
{
    _ChangeMesh(_bodyAdditiveObjects, LoadCostume(bundleName, assetName));
}

void ZantoCharacterAvatar::OnCreate()
{
    // The worn lists are among the component's registered fields; if one already holds pieces, the
    // starting costume is not put on over them.
    if (_hairAdditiveObjects.empty())
        _ChangeMesh(_hairAdditiveObjects, hair);
    if (_bodyAdditiveObjects.empty())
        _ChangeMesh(_bodyAdditiveObjects, body);
}

// Collects the bone and everything below it, parents before children.
void ZantoCharacterAvatar::_MakeBoneSet(SceneObject& bone)
{
    totalBones.emplace_back(bone);
    for (int i = 0; i < bone.ChildCount(); ++i)
        _MakeBoneSet(bone.Child(i));
}

void ZantoCharacterAvatar::_ChangeMesh(Pieces& worn, const Ref<SceneObject>& costume)
{
    if (!costume)
        return;
    // Gathered once, before this call attaches its pieces, and reused afterwards. Bones added to
    // the skeleton later are not found.
    if (totalBones.empty())
        _MakeBoneSet(*boneRoot);
    // The exchange empties the worn list before the old pieces are destroyed, so it ends up
    // holding only the new ones.
    for (const Ref<SceneObject>& piece : std::exchange(worn, {})) {
        if (piece)
            piece->DestroyNow();
    }

    for (const Ref<SceneObject>& piece : costume->Children()) {
        // If two bones share a name, the first in parent-before-child order gets the piece. Bones
        // that are gone are passed over.
        const auto bone =
            std::ranges::find_if(totalBones, [&](const auto& each) { return each && each->name == piece->name; });
        if (bone == totalBones.end()) {
            // A piece without a bone is reported and left out; the rest of the costume still goes
            // on.
            Debug::LogErrorFormat("_ChangeMesh Invalid bone name : {0}", piece->name);
            continue;
        }
        worn.push_back(engine::Instantiate(piece, *bone));
        worn.back()->SetLayerOfAll((*bone)->layer);
    }
}
