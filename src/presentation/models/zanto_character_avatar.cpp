/*
 * Swaps the rigid costume pieces that hang on a skeleton. The public calls settle on a bundle and
 * asset name, and ChangeHair and ChangeBody load that template and give it to _ChangeMesh with the
 * list of pieces worn in their slot. _ChangeMesh destroys the old pieces and hangs a copy of each
 * new one on the bone that _BoneOf picks. The tables made by MakeBoneIndex hold positions in
 * totalBones, so they fit only while the bones keep the order they had when the tables were made.
 */
#include "presentation/models/zanto_character_avatar.h"

#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "data/battle/unit_info.h"
#include "data/master/master_table.h"
#include "data/master/rows/characters.h"

ENGINE_REGISTER(ZantoCharacterAvatar, MakeBoneSet)
ENGINE_REGISTER(ZantoCharacterAvatarBones, MakeBoneIndex)

namespace {

Ref<SceneObject> LoadCostume(const std::string& bundleName, const std::string& assetName)
{
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(bundleName, assetName,
                                                                              LoadedAssetType::CommonAsset);
}

} // namespace

// Neither info may be null; an empty asset name is what marks a piece as not given.
void ZantoCharacterAvatar::SetCostumeInfo(const Shared<cAvataCostumeInfo>& headInfo,
                                          const Shared<cAvataCostumeInfo>& bodyInfo)
{
    // A character given no costume for a piece, as the computer's own characters are, keeps the piece it comes in.
    if (!headInfo->assetName.empty())
        ChangeHair(headInfo->assetBundleName, headInfo->assetName);
    if (!bodyInfo->assetName.empty())
        ChangeBody(bodyInfo->assetBundleName, bodyInfo->assetName);
}

// Each slot is handled alone: with ids 0 and 5, the head stays as it is and row 5 is looked up for
// the body. An id without a row also leaves its slot unchanged.
void ZantoCharacterAvatar::SetCostumeInfo(uint32_t headCostumeID, uint32_t bodyCostumeID)
{
    const auto rowOf = [](uint32_t id, uint32_t worn) {
        return id != worn ? MasterTable::Instance()->GetMasterCostumeInfo(id) : nullptr;
    };
    if (const auto row = rowOf(headCostumeID, _costumeHeadID))
        ChangeHair(row->AssetBundle, row->Prefab);
    if (const auto row = rowOf(bodyCostumeID, _costumeBodyID))
        ChangeBody(row->AssetBundle, row->Prefab);
}

void ZantoCharacterAvatar::SelectCostume(const Shared<MasterData::MasterCharacterCostumeInfo>& costumeInfo)
{
    // Any category other than "Head" counts as a body costume.
    if (costumeInfo->Category == "Head")
        ChangeHair(costumeInfo->AssetBundle, costumeInfo->Prefab);
    else
        ChangeBody(costumeInfo->AssetBundle, costumeInfo->Prefab);
}

Ref<SceneObject> ZantoCharacterAvatar::GetSkinnedMesh(const std::string& bundleName, const std::string& assetName)
{
    return LoadCostume(bundleName, assetName);
}

void ZantoCharacterAvatar::MakeBoneSet()
{
    // _MakeBoneSet appends, so the old list has to go first or every bone would be listed twice.
    // The list must also be complete before the loop below, which stores positions in it.
    totalBones.clear();
    _MakeBoneSet(*boneRoot);
    for (const Ref<SceneObject>& child : GetObject().Children()) {
        if (child->name.find("_Body_") == std::string::npos && child->name.find("_Hair_") == std::string::npos)
            continue;
        child->GetOrAddComponent<ZantoCharacterAvatarBones>()->MakeBoneIndex();
    }
}

void ZantoCharacterAvatarBones::MakeBoneIndex()
{
    const Ref<SceneObject> parent = GetObject().Parent();
    const Ref<ZantoCharacterAvatar> avatar = parent ? parent->GetComponentInParent<ZantoCharacterAvatar>() : nullptr;
    // The table gets one entry for each child even when no avatar is found, as _BoneOf uses it
    // only if the sizes agree. The starting 0 is the position of the root bone.
    boneIndexSet.assign(static_cast<size_t>(GetObject().ChildCount()), 0);
    if (!avatar)
        return;
    const auto& bones = avatar->TotalBones();
    for (int i = 0; i < GetObject().ChildCount(); ++i) {
        const std::string& name = GetObject().Child(i).name;
        // The first bone of that name wins when several share it.
        const auto bone = std::ranges::find_if(bones, [&](const auto& each) { return each && each->name == name; });
        if (bone != bones.end())
            boneIndexSet[static_cast<size_t>(i)] = static_cast<int32_t>(bone - bones.begin());
    }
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
    // A slot that already holds pieces keeps them; the starting costume goes on only where the
    // list is empty.
    if (_hairAdditiveObjects.empty())
        _ChangeMesh(_hairAdditiveObjects, hair);
    if (_bodyAdditiveObjects.empty())
        _ChangeMesh(_bodyAdditiveObjects, body);
}

// Lists a bone before its children, depth first: a root with children A and B, where A has a child
// C, gives root 0, A 1, C 2, B 3.
void ZantoCharacterAvatar::_MakeBoneSet(SceneObject& bone)
{
    totalBones.emplace_back(bone);
    for (int i = 0; i < bone.ChildCount(); ++i)
        _MakeBoneSet(bone.Child(i));
}

void ZantoCharacterAvatar::_ChangeMesh(Pieces& worn, const Ref<SceneObject>& costume)
{
    // This test comes before anything is destroyed, so a costume that failed to load leaves the
    // old pieces in place.
    if (!costume)
        return;
    if (totalBones.empty())
        _MakeBoneSet(*boneRoot);
    for (const Ref<SceneObject>& piece : std::exchange(worn, {})) {
        if (piece)
            piece->DestroyNow();
    }

    const std::vector<Ref<SceneObject>> pieces = costume->Children();
    // The position in the costume is kept because the bone table is indexed by it. A piece without
    // a bone is logged and skipped while the rest still go on, so the worn list can be shorter
    // than the costume.
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        const Ref<SceneObject>& piece = pieces[static_cast<size_t>(i)];
        const Ref<SceneObject> bone = _BoneOf(*costume, i, *piece);
        if (!bone) {
            Debug::LogErrorFormat("_ChangeMesh Invalid bone name : {0}", piece->name);
            continue;
        }
        worn.push_back(engine::Instantiate(piece, bone));
        // The copy and everything below it take the layer of the bone, not that of the costume
        // template.
        worn.back()->SetLayerOfAll(bone->layer);
    }
}

Ref<SceneObject> ZantoCharacterAvatar::_BoneOf(const SceneObject& costume, int i, const SceneObject& piece) const
{
    const Ref<ZantoCharacterAvatarBones> table = costume.GetComponent<ZantoCharacterAvatarBones>();
    // With three pieces and a table of 0, 4, 2, the piece at position 1 goes on totalBones[4]. A
    // table of any other length than three is passed over for the search by name, but an index
    // outside the bone list gives no bone at all.
    if (table && table->boneIndexSet.size() == static_cast<size_t>(costume.ChildCount())) {
        const int32_t index = table->boneIndexSet[static_cast<size_t>(i)];
        return index >= 0 && static_cast<size_t>(index) < totalBones.size() ? totalBones[static_cast<size_t>(index)]
                                                                            : Ref<SceneObject>{};
    }
    const auto bone =
        std::ranges::find_if(totalBones, [&](const auto& each) { return each && each->name == piece.name; });
    return bone != totalBones.end() ? *bone : Ref<SceneObject>{};
}
