#pragma once

#include "core/prelude.h"

namespace MasterData {
struct MasterCharacterCostumeInfo;
}
struct cAvataCostumeInfo;

/// Where each piece of a costume goes on a skeleton: for the piece that is the costume's i-th child, the index of its
/// bone among the avatar's bones. It is worked out once, when the costume is prepared on a body, so that a swap needs
/// no search by name.
class ZantoCharacterAvatarBones : public Component {
public:
    /// Fills the table from the avatar above; a piece whose bone is not found gets 0.
    void MakeBoneIndex();

    std::vector<int32_t> boneIndexSet;

    ENGINE_COMPONENT(ZantoCharacterAvatarBones, Component, boneIndexSet)
};

/// Dresses a character's skeleton. A costume is a template whose children are rigid pieces, each named after the bone
/// that wears it. A costume that cannot be found leaves the old one on.
class ZantoCharacterAvatar : public Component {
public:
    void SetCostumeInfo(const Shared<cAvataCostumeInfo>& headInfo, const Shared<cAvataCostumeInfo>& bodyInfo);
    /// An id of 0 changes nothing.
    void SetCostumeInfo(uint32_t headCostumeID, uint32_t bodyCostumeID);
    void SelectCostume(const Shared<MasterData::MasterCharacterCostumeInfo>& costumeInfo);

    /// The costume's template, or none when it cannot be loaded.
    Ref<SceneObject> GetSkinnedMesh(const std::string& bundleName, const std::string& assetName);
    /// Prepares the body: lists its bones, and gives every costume laid on it ("_Body_" or "_Hair_" in the name) the
    /// table of where its pieces go.
    void MakeBoneSet();

    const std::vector<Ref<SceneObject>>& TotalBones() const { return totalBones; }

private:
    void ChangeHair(const std::string& bundleName, const std::string& assetName);
    void ChangeBody(const std::string& bundleName, const std::string& assetName);
    using Pieces = std::vector<Ref<SceneObject>>;

    void OnCreate() override;

    void _MakeBoneSet(SceneObject& bone);
    void _ChangeMesh(Pieces& worn, const Ref<SceneObject>& costume);
    /// The bone that the costume's i-th piece goes on: by the costume's table when it has one, else by name.
    Ref<SceneObject> _BoneOf(const SceneObject& costume, int i, const SceneObject& piece) const;

    /// The costumes that it starts in.
    OptionalRef<SceneObject> hair;
    OptionalRef<SceneObject> body;
    Ref<SceneObject> boneRoot;
    std::vector<Ref<SceneObject>> totalBones;
    Pieces _hairAdditiveObjects;
    Pieces _bodyAdditiveObjects;
    /// What the id-based SetCostumeInfo compares with; nothing sets them, so an id of 0 changes nothing.
    uint32_t _costumeHeadID = 0;
    uint32_t _costumeBodyID = 0;

    ENGINE_COMPONENT(ZantoCharacterAvatar, Component, hair, body, boneRoot, totalBones, _hairAdditiveObjects,
                     _bodyAdditiveObjects)
};
