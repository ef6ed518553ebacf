/*
 * Fills the skill widgets of the gun dialogs: the skill itself, its three tiers and the gun levels
 * at which it changes. Skills are looked up by ID in the master tables and written straight to
 * labels and icons. The two lists are first built as plain cell data by static functions, then
 * handed to a grid whose cells draw them in UpdateCellData. What the player owns comes from
 * LocalUserData; a gun not owned counts as Tier1 and level 0.
 */
#include "lobby/armory/guns/gun_skill_ui.h"

#include "data/master/defs/defs_string.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/skills.h"
#include "engine/ui/scroll_view.h"
#include "lobby/armory/armory_art.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "ui/controls/grades.h"
#include "ui/grids/grid_companions.h"

using MasterData::MasterGunInfo;
using MasterData::MasterGunTier;
using SkillTier = DefsGun::GunSkillTier;
using TierState = GunSkillTierCellData::GunSkillTierCellState;
using LevelType = GunSkillLevelUpInfoGridCellData::GunSkillLevelType;

ENGINE_REGISTER(GunSkillUI)
ENGINE_REGISTER(GunSkillTier)
ENGINE_REGISTER(GunSkillDetailInfo)
ENGINE_REGISTER(GunSkillTierCell)
ENGINE_REGISTER(GunSkillTierInfoPopup)
ENGINE_REGISTER(GunSkillLevelUpInfoGridCell)
ENGINE_REGISTER(GunSkillLevelUpInfoGrid)

// A skill.

void GunSkillUI::UpdateGunSkill(uint32_t skillID)
{
    // An ID without a row leaves the widgets as they were. The labels are tested one by one, so a
    // layout can do without some of them.
    const auto skill = MasterTable::Instance()->GetMasterSkill(skillID);
    if (!skill)
        return;
    ArmoryArt::ShowTexture(textureSkillIcon, skill->Icon_AssetBundleName, skill->Icon);
    if (labelSkillName)
        labelSkillName->SetText(Localize(skill->LocalName));
    if (labelSkillDesc)
        labelSkillDesc->SetText(skill->SkillDesc());
    if (labelPassive)
        labelPassive->SetText(skill->PassiveDesc());
    if (skillTier)
        skillTier->SetGrade(skill->Tier);
}

// Each gun is handled on its own: a null gun or an unknown skill skips only its side. Name and
// icon come from the new gun; the old one gives just its level, such as 3 beside a new 4.
void GunSkillUI::UpdateSKillChange(const Shared<MasterGunInfo>& gunInfo, const Shared<MasterGunInfo>& oldGun)
{
    const auto table = MasterTable::Instance();
    if (const auto skill = gunInfo ? table->GetMasterSkill(gunInfo->SkillID_TSkill_ID) : nullptr) {
        ArmoryArt::ShowTexture(textureSkillIcon, skill->Icon_AssetBundleName, skill->Icon);
        if (labelSkillName)
            labelSkillName->SetText(Localize(skill->LocalName));
        if (labelSkillLevel)
            labelSkillLevel->SetText(Localize("Code_Level", skill->Level));
    }
    if (const auto old = oldGun ? table->GetMasterSkill(oldGun->SkillID_TSkill_ID) : nullptr; old && labelSkillLevelOld)
        labelSkillLevelOld->SetText(Localize("Code_Level", old->Level));
}

// The number is printed as it comes, counted from 1, while GunSkillTierCell adds 1 to a zero-based
// SkillTier.
void GunSkillTier::UpdateSkillTier(uint32_t gunTier)
{
    labelTier->SetText(Localize("Label_Gun_Skill_Tier", gunTier));
}

void GunSkillDetailInfo::UpdateGunSkill(const Shared<MasterData::WAS_GunInfo>& wasGun)
{
    skillUI->UpdateGunSkill(wasGun->SkillID());
    skillTier->UpdateSkillTier(wasGun->gun_tier);
}

// A master row says nothing of a player's progress, so the first tier is shown. A null row leaves
// the skill widgets alone but still sets the tier.
void GunSkillDetailInfo::UpdateGunSkill(const Shared<MasterGunInfo>& masterGun)
{
    if (masterGun)
        skillUI->UpdateGunSkill(masterGun->SkillID_TSkill_ID);
    skillTier->UpdateSkillTier(1);
}

// The tiers.

void GunSkillTierCellData::SetTier(SkillTier tier, SkillTier curGunTier)
{
    Tier = tier;
    // Tiers compare by enum order: with the gun at Tier2, Tier1 becomes UnlockState, Tier2
    // CurState and Tier3 LockState.
    State = tier == curGunTier  ? TierState::CurState
            : tier < curGunTier ? TierState::UnlockState
                                : TierState::LockState;
}

void GunSkillTierCell::UpdateCellData(const Any& data)
{
    const auto& cell = data.Get<GunSkillTierCellData>();
    // Both enum values serve as grade indexes, so reordering either enum would change the sprites
    // and colours picked.
    const auto tier = static_cast<uint32_t>(cell.Tier);
    const auto state = static_cast<uint32_t>(cell.State);
    spriteGradeSkillTier->SetGrade(tier);
    spriteGradeBack->SetGrade(state);
    labelGradeDesc->SetText(Localize(cell.LocalKey));
    labelTierLevel->SetText(Localize("Label_Gun_Skill_Tier", tier + 1));
    labelUnlockLevel->SetText(DefsString::ToLevelString(cell.UnlockLevel));
    for (const Ref<Label>& label : {labelGradeDesc, labelTierLevel, labelUnlockLevel}) {
        if (const auto colours = label->GetComponent<LabelGradeArray>())
            colours->SetGrade(state);
    }
    Locked->SetActive(cell.State == TierState::LockState);
}

// All or nothing: one tier without a skill drops the whole list, so the popup shows no partial
// set. The position in the array gives the tier, entry 0 being Tier1, while the error message
// counts from 1.
std::optional<std::vector<GunSkillTierCellData>> GunSkillTierInfoPopup::TierCells(const MasterGunTier& row,
                                                                                  SkillTier tier)
{
    const std::array<std::pair<uint32_t, uint32_t>, 3> tiers = {std::pair{row.SkillID_Tier1, row.UnlockLevel_Tier1},
                                                                std::pair{row.SkillID_Tier2, row.UnlockLevel_Tier2},
                                                                std::pair{row.SkillID_Tier3, row.UnlockLevel_Tier3}};
    std::vector<GunSkillTierCellData> cells;
    for (size_t index = 0; index < tiers.size(); ++index) {
        const auto [skillID, unlockLevel] = tiers[index];
        const auto skill = MasterTable::Instance()->GetMasterSkill(skillID);
        if (!skill) {
            Debug::LogErrorFormat("GunSkillTierInfoPopup - Invalid skill of tier {0} : {1}", index + 1, skillID);
            return std::nullopt;
        }
        GunSkillTierCellData& cell = cells.emplace_back();
        cell.SetTier(static_cast<SkillTier>(index), tier);
        cell.UnlockLevel = unlockLevel;
        cell.LocalKey = skill->LocalTierDesc;
    }
    return cells;
}

void GunSkillTierInfoPopup::UpdateGunTier(const MasterGunTier& masterGunTier, SkillTier tier)
{
    // Cleared before the cells are built, so a row with a missing skill leaves an empty grid, not
    // the tiers shown before.
    gridGunSkillTier->ClearChilds();
    if (const auto cells = TierCells(masterGunTier, tier))
        gridGunSkillTier->AddCells(*cells);
}

void GunSkillTierInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    const uint32_t gunID = data.Get<uint32_t>();
    const auto table = MasterTable::Instance();
    const auto row = table->GetMasterGunInfo(gunID);
    // Without the gun's skill the title and the icon stay empty.
    const auto skill = row ? table->GetMasterSkill(row->SkillID_TSkill_ID) : nullptr;
    labelTitle->SetText(skill ? Localize("Label_Gun_Skill_Tier_Info_Title", Localize(skill->LocalName)) : "");
    if (skill)
        ArmoryArt::ShowTexture(textureSkillIcon, skill->Icon_AssetBundleName, skill->Icon);
    else
        textureSkillIcon->SetTexture(nullptr);

    const auto tiers = table->GetMasterGunTier(gunID);
    if (!tiers)
        return Debug::LogErrorFormat("GunSkillTierInfoPopup - Invalid gun tier : {0}", gunID);
    const auto owned = LocalUserData::Instance()->GetGunInfo(gunID);
    UpdateGunTier(*tiers, owned ? owned->GunTier() : SkillTier::Tier1);
}

// The levels at which the skill changes.

std::vector<GunSkillLevelUpInfoGridCellData> GunSkillLevelUpInfoGrid::LevelCells(uint32_t gunMasterID,
                                                                                 const std::vector<uint32_t>& levels,
                                                                                 uint32_t level, int& current)
{
    // The highest level of the list that the gun has reached, or 0 below the first.
    uint32_t reached = 0;
    // The last level passed wins, so the list must be in rising order. For levels 1, 5 and 10 and
    // a gun at 7, reached ends as 5.
    for (const uint32_t each : levels) {
        if (level >= each)
            reached = each;
    }
    current = 0;
    std::vector<GunSkillLevelUpInfoGridCellData> cells;
    for (size_t index = 0; index < levels.size(); ++index) {
        const uint32_t each = levels[index];
        // A level equal to the gun's own starts as NotYet, but it is also the one reached, so the
        // next test makes it Current. At gun level 7, 1 is Old, 5 is Current with index 1 and 10
        // is NotYet.
        LevelType type = each < level ? LevelType::Old : LevelType::NotYet;
        if (each == reached) {
            type = LevelType::Current;
            current = static_cast<int>(index);
        }
        cells.push_back({.gunMasterID = gunMasterID, .gunLevel = each, .levelType = type});
    }
    return cells;
}

void GunSkillLevelUpInfoGrid::UpdateGunSkill(uint32_t gunMasterID)
{
    ClearChilds();
    const auto* levels = MasterTableClassified::Instance()->player_gun_skillLevel_classified.Find(gunMasterID);
    if (!levels)
        return Debug::LogErrorFormat("GunSkillLevelUpInfoGrid Invalid Master ID : {0}", gunMasterID);
    const auto owned = LocalUserData::Instance()->GetGunInfo(gunMasterID);
    // The count is stored here and LevelCells writes currentIdx; both must be set before
    // ResetPosition, which derives the scroll position from them.
    totalCount = static_cast<int>(levels->size());
    AddCells(LevelCells(gunMasterID, *levels, owned ? owned->gun_level : 0, currentIdx));
    ResetPosition();
}

void GunSkillLevelUpInfoGrid::ResetPosition()
{
    // The position is a share of the list: index 1 of 3 gives about 0.33. The count test prevents
    // a division by zero, and the casts keep the division from truncating to 0.
    if (scrollView && totalCount > 0)
        scrollView->SetDragAmount({static_cast<float>(currentIdx) / static_cast<float>(totalCount), 0});
    if (alignScrollView)
        alignScrollView->ResetPosition();
}

void GunSkillLevelUpInfoGridCell::UpdateCellData(const Any& data)
{
    _cellData = data.Get<GunSkillLevelUpInfoGridCellData>();
    // Both labels get the level whatever the state; levelType holds a single value, so just one of
    // the three objects is active.
    labelLevel->SetText(DefsString::ToLevelString(_cellData.gunLevel));
    labelLevelNotYet->SetText(DefsString::ToLevelString(_cellData.gunLevel));
    objectOld->SetActive(_cellData.levelType == LevelType::Old);
    objectCurrent->SetActive(_cellData.levelType == LevelType::Current);
    objectNotYet->SetActive(_cellData.levelType == LevelType::NotYet);
}
