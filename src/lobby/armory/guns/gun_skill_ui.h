#pragma once

#include "data/master/defs/defs_gun.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class LabelGradeArray;
class SpriteGrade;
class SpriteGradeArray;
class SpriteGradeColorArray;
namespace MasterData {
struct MasterGunInfo;
struct MasterGunTier;
struct WAS_GunInfo;
} // namespace MasterData

/// A skill: icon, name, description, whether it is passive, and its level.
class GunSkillUI : public Component {
public:
    void UpdateGunSkill(uint32_t skillID);
    /// The skill of the new level beside the level of the old one.
    void UpdateSKillChange(const Shared<MasterData::MasterGunInfo>& gunInfo,
                           const Shared<MasterData::MasterGunInfo>& oldGun);

private:
    OptionalRef<Picture> textureSkillIcon;
    OptionalRef<Label> labelSkillName;
    OptionalRef<Label> labelSkillDesc;
    OptionalRef<Label> labelSkillLevelOld;
    OptionalRef<Label> labelSkillLevel;
    OptionalRef<Label> labelPassive;
    OptionalRef<SpriteGrade> skillTier;

    ENGINE_COMPONENT(GunSkillUI, Component, textureSkillIcon, labelSkillName, labelSkillDesc, labelSkillLevelOld,
                     labelSkillLevel, labelPassive, skillTier)
};

class GunSkillTier : public Component {
public:
    void UpdateSkillTier(uint32_t gunTier);

private:
    Ref<Label> labelTier;

    ENGINE_COMPONENT(GunSkillTier, Component, labelTier)
};

/// The skill panel of the information popup.
class GunSkillDetailInfo : public Component {
public:
    void UpdateGunSkill(const Shared<MasterData::WAS_GunInfo>& wasGun);
    void UpdateGunSkill(const Shared<MasterData::MasterGunInfo>& masterGun);

private:
    Ref<GunSkillUI> skillUI;
    Ref<GunSkillTier> skillTier;

    ENGINE_COMPONENT(GunSkillDetailInfo, Component, skillUI, skillTier)
};

/// One of a gun's three skill tiers.
struct GunSkillTierCellData {
    ENGINE_NESTED_ENUM(GunSkillTierCellState, CurState, UnlockState, LockState);

    /// The tier below the current one is unlocked, the one above locked.
    void SetTier(DefsGun::GunSkillTier tier, DefsGun::GunSkillTier curGunTier);

    DefsGun::GunSkillTier Tier = DefsGun::GunSkillTier::Tier1;
    uint32_t UnlockLevel = 0;
    GunSkillTierCellState State = GunSkillTierCellState::LockState;
    std::string LocalKey;
};

class GunSkillTierCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;

private:
    Ref<SpriteGradeArray> spriteGradeSkillTier;
    Ref<SpriteGradeColorArray> spriteGradeBack;
    Ref<Label> labelGradeDesc;
    Ref<Label> labelUnlockLevel;
    Ref<Label> labelTierLevel;
    Ref<SceneObject> Locked;

    ENGINE_COMPONENT(GunSkillTierCell, GridCellBase, spriteGradeSkillTier, spriteGradeBack, labelGradeDesc,
                     labelUnlockLevel, labelTierLevel, Locked)
};

/// The three tiers of a gun's skill and the levels that unlock them.
class GunSkillTierInfoPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    void UpdateGunTier(const MasterData::MasterGunTier& masterGunTier, DefsGun::GunSkillTier tier);
    /// The three cells of a tier row; none when a tier's skill is missing.
    static std::optional<std::vector<GunSkillTierCellData>> TierCells(const MasterData::MasterGunTier& masterGunTier,
                                                                      DefsGun::GunSkillTier tier);
    Ref<GridBase> gridGunSkillTier;
    Ref<Picture> textureSkillIcon;
    Ref<Label> labelTitle;

    ENGINE_COMPONENT(GunSkillTierInfoPopup, PopupBase, gridGunSkillTier, textureSkillIcon, labelTitle)
};

/// A gun level at which the skill changes.
struct GunSkillLevelUpInfoGridCellData {
    ENGINE_NESTED_ENUM(GunSkillLevelType, Old, Current, NotYet);

    uint32_t gunMasterID = 0;
    uint32_t gunLevel = 0;
    GunSkillLevelType levelType = GunSkillLevelType::NotYet;
};

class GunSkillLevelUpInfoGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;

private:
    Ref<Label> labelLevel;
    Ref<Label> labelLevelNotYet;
    Ref<SceneObject> objectOld;
    Ref<SceneObject> objectCurrent;
    Ref<SceneObject> objectNotYet;
    GunSkillLevelUpInfoGridCellData _cellData;

    ENGINE_COMPONENT(GunSkillLevelUpInfoGridCell, GridCellBase, labelLevel, labelLevelNotYet, objectOld, objectCurrent,
                     objectNotYet)
};

/// The levels at which an owned gun's skill changes, scrolled to the one it has now.
class GunSkillLevelUpInfoGrid : public GridBase {
public:
    void UpdateGunSkill(uint32_t gunMasterID);
    void ResetPosition() override;

    /// The cells for a gun at `level`, and the index of the current one.
    static std::vector<GunSkillLevelUpInfoGridCellData>
    LevelCells(uint32_t gunMasterID, const std::vector<uint32_t>& levels, uint32_t level, int& currentIdx);

private:
    int totalCount = 0;
    int currentIdx = 0;

    ENGINE_COMPONENT(GunSkillLevelUpInfoGrid, GridBase)
};
