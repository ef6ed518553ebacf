#pragma once

#include "core/prelude.h"

namespace MasterData {
struct MasterCharacterCostumeInfo;
}
struct cAvataCostumeInfo;
class UnitEmitter;

/// Dresses a character's skeleton. A costume is a template whose children are rigid pieces, each named after the bone
/// that wears it. A costume that cannot be found leaves the old one on.
class ZantoCharacterAvatar : public Component {
public:
    void SetCostumeInfo(const Shared<cAvataCostumeInfo>& headInfo, const Shared<cAvataCostumeInfo>& bodyInfo);
    /// An id of 0 changes nothing.
    void SetCostumeInfo(uint32_t headCostumeID, uint32_t bodyCostumeID);
    void SelectCostume(const Shared<MasterData::MasterCharacterCostumeInfo>& costumeInfo);

    void ChangeHair(const std::string& bundleName, const std::string& assetName);
    void ChangeBody(const std::string& bundleName, const std::string& assetName);

    /// Flashes where the body is hit.
    OptionalRef<UnitEmitter> emitter;

private:
    using Pieces = std::vector<Ref<SceneObject>>;

    void OnCreate() override;

    void _MakeBoneSet(SceneObject& bone);
    void _ChangeMesh(Pieces& worn, const Ref<SceneObject>& costume);

    /// The costumes that it starts in.
    OptionalRef<SceneObject> hair;
    OptionalRef<SceneObject> body;
    Ref<SceneObject> boneRoot;
    std::vector<Ref<SceneObject>> totalBones;
    Pieces _hairAdditiveObjects;
    Pieces _bodyAdditiveObjects;

    ENGINE_COMPONENT(ZantoCharacterAvatar, Component, hair, body, boneRoot, totalBones, _hairAdditiveObjects,
                     _bodyAdditiveObjects, emitter)
};
