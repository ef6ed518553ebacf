/*
 * Shows the player's friendship with a gun company in panels, popups and grids, and animates the
 * bar when points are gained. Company and level rows come from the master tables, the player's
 * level and points from LocalUserData. GunCompany fills in the name, icon and description and
 * leaves the friendship part to GunCompanyFriendship; clicking it opens GunCompanyPopup, which
 * lists the levels as selectable cells. The gain animation works backwards from the player's
 * record, so LocalUserData must already hold the new points when it starts.
 */
#include "lobby/armory/companies/gun_company.h"

#include "core/plugin_util.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/guns.h"
#include "lobby/armory/armory_art.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/tooltip.h"

#include <algorithm>

using ArmoryArt::PerMax;
using ArmoryArt::Ratio;
using ArmoryArt::Show;
using MasterData::GunCompanyFriendshipInfo;
using MasterData::MasterGunCompany;
using MasterData::MasterGunCompanyFriendShip;

// Select is also called by its name as a string, in OnClickCell and InitList, so renaming it means
// changing those strings as well.
ENGINE_REGISTER(GunCompanyFriendshipLevelUpResult)
ENGINE_REGISTER(GunCompanyFriendship)
ENGINE_REGISTER(GunCompany, OnClickCompany, ShowDescTooltip, CloseDescTooltip)
ENGINE_REGISTER(GunCompanyFriendshipStatCell)
ENGINE_REGISTER(GunCompanyFriendshipGridCell, Select, OnClickCell)
ENGINE_REGISTER(GunCompanyFriendshipGrid)
ENGINE_REGISTER(GunCompanyPopup)
ENGINE_REGISTER(GunCompanyHelpPopup)

namespace {

// How long the bar rests at its old value before it starts to fill.
constexpr float kPauseSeconds = 0.5f;
constexpr float kFillSeconds = 0.5f;

std::string LevelText(uint32_t level)
{
    return Localize("Code_Level", level);
}

} // namespace

// The level-up result.

void GunCompanyFriendshipLevelUpResult::ShowCompanyFriendshipLevelUpResult(
    const Shared<GunCompanyFriendshipInfo>& friendshipInfo)
{
    if (!friendshipInfo)
        return;
    const GunCompanyFriendshipInfo& record = *friendshipInfo;
    // The company row may be missing: the name is then empty and the icon stays as it was, but the
    // level is still written.
    const auto company = record.Master();
    const std::string name = company ? Localize(company->LocalName) : "";
    if (company && spriteCompanyIcon)
        spriteCompanyIcon->SetImage(company->IconName_RSprite);
    if (labelCompanyNameAndLevel)
        labelCompanyNameAndLevel->SetText(Format("{0} Lv{1}", name, record.gun_company_friendship_level));
    if (labelCompanyName)
        labelCompanyName->SetText(name);
    if (!labelEffectDesc)
        return;
    const auto row = MasterTable::Instance()->GetMasterGunCompanyFriendship(record.gun_company_master_id,
                                                                            record.gun_company_friendship_level);
    // Without a row for this level the effect label keeps its former text; the name and level are
    // already set by then.
    if (!row)
        return Debug::LogErrorFormat("Invalid GunCompanyFriendship - company : {0}, friendship level : {1}",
                                     record.gun_company_master_id, record.gun_company_friendship_level);
    labelEffectDesc->SetText(Localize(row->Desc, row->StatBonus));
}

// The friendship part.

void GunCompanyFriendship::UpdateGunCompany(uint32_t companyID, bool upgrade)
{
    // Without a record the panel is left as it was; it does not fall back to level 0.
    const auto record = LocalUserData::Instance()->GetGunCompanyFriendship(companyID);
    if (!record)
        return;
    _ShowCurrent(*record);
    const uint32_t level = record->gun_company_friendship_level;
    const auto table = MasterTable::Instance();
    if (const auto row = table->GetMasterGunCompanyFriendship(companyID, level); row && spriteLevelFrame)
        spriteLevelFrame->SetImage(row->LevelSpriteName_RSprite);
    // The second bar previews one more point: with 30 of 100 it stands at 0.31 while the main bar
    // stands at 0.3. Adding 1.0 makes the sum a double, so it cannot wrap.
    if (upgrade && progressCompanyFriendshipUpgrade)
        progressCompanyFriendshipUpgrade->SetValue(
            Ratio(record->gun_company_friendship_point + 1.0, record->gun_company_friendship_max_point));
    if (gridStatBonus) {
        // Cleared first, so that bonuses of the company or level shown before do not stay among
        // the new ones.
        gridStatBonus->ClearChilds();
        // Copied into this exact pair type because GunCompanyFriendshipStatCell asks its data for
        // it.
        std::vector<std::pair<std::string, float>> bonuses;
        for (const auto& [stat, bonus] : table->GetMasterGunCompanyFriendshopBonus(companyID, level))
            bonuses.emplace_back(stat, bonus);
        gridStatBonus->AddCells(bonuses);
    }
}

void GunCompanyFriendship::_ShowCurrent(const GunCompanyFriendshipInfo& record)
{
    labelCompanyFriendshipLevel->SetText(std::to_string(record.gun_company_friendship_level));
    const bool atMax = record.gun_company_friendship_level >= GlobalValue::Instance()->gun_company_friendship_max_level;
    if (maxLevelStateSelector)
        maxLevelStateSelector->Select(atMax ? 1 : 0);
    // At the maximum level the bar and the point text are not written and keep their earlier
    // contents; the selector's state 1 stands for them.
    if (atMax)
        return;
    progressCompanyFriendship->SetValue(
        Ratio(record.gun_company_friendship_point, record.gun_company_friendship_max_point));
    labelCompanyFriendshipProgress->SetText(
        PerMax(record.gun_company_friendship_point, record.gun_company_friendship_max_point));
}

// Finds the starting point by taking the gain off the points the record holds now. If those points
// cover the gain, it stayed within the current level; if not, it began in an earlier one.
GunCompanyFriendship::Change GunCompanyFriendship::ChangeOf(const GunCompanyFriendshipInfo& record,
                                                            uint32_t increasePoint)
{
    const uint32_t point = record.gun_company_friendship_point;
    const uint32_t level = record.gun_company_friendship_level;
    Change change;
    // Example: 30 points of 100 after a gain of 10 means a start at 20, so the bar runs from 0.2
    // to 0.3. Equal numbers mean the gain began at 0 in this level, which is no level-up. The test
    // also keeps the unsigned subtraction below from wrapping.
    if (point >= increasePoint) {
        const uint32_t before = point - increasePoint;
        const uint32_t whole = record.gun_company_friendship_max_point;
        change.progress = PerMax(before, whole);
        change.level = LevelText(level);
        change.start = Ratio(before, whole);
        change.end = Ratio(point, whole);
        return change;
    }

    // The gain crossed into this level; the bar first fills the level before it.
    change.levelUp = true;
    // Level 0 has no level before it; without the check, level - 1 would wrap to a huge unsigned
    // number.
    const auto previous =
        level > 0 ? MasterTable::Instance()->GetMasterGunCompanyFriendship(record.gun_company_master_id, level - 1)
                  : nullptr;
    if (!previous) {
        // The signed type makes level 0 log as -1. Start and end stay 0, so the bar stands empty,
        // but levelUp is already true and the result box still follows.
        Debug::LogErrorFormat("PlayFriendshipChange prevMasterFriendship is null - level:{0}", int64_t{level} - 1);
        change.progress = FormatValue(point, "N0");
        change.level = FormatValue(level, "N0");
        return change;
    }
    // A gain that crossed several levels would start below the previous level: it starts empty instead.
    const uint32_t need = previous->NeedFriendshipPoint;
    // Example: the previous level needs 100 points and the record holds 5 after a gain of 20, so
    // the start was 85 and the bar runs from 0.85 to 1. After a gain of 300 the sum is -195 and
    // becomes 0. It needs signed 64-bit arithmetic, because an unsigned sum would wrap instead of
    // going negative.
    const auto before = static_cast<uint32_t>(std::max<int64_t>(0, int64_t{need} + point - increasePoint));
    change.progress = PerMax(before, need);
    change.level = LevelText(previous->FriendshipLevel);
    change.start = Ratio(before, need);
    change.end = 1;
    return change;
}

// Shows the state before the gain, pauses, fills the bar, writes the state after the gain, and
// then swaps the panel for the result box if a level was crossed. It uses the same labels and bar
// as _ShowCurrent, so a refresh of this component during the run would mix with the animation.
Routine GunCompanyFriendship::PlayFriendshipChange(uint32_t companyID, uint32_t increasePoint)
{
    const auto record = LocalUserData::Instance()->GetGunCompanyFriendship(companyID);
    if (!record)
        co_return;
    Show(objectFriendshipUpgrade, true);
    // State 0 is the one _ShowCurrent picks below the maximum level, where the bar and points are
    // in use.
    if (maxLevelStateSelector)
        maxLevelStateSelector->Select(0);
    // An earlier level-up leaves this box open, so it is closed before a new run.
    if (levelUpResult)
        levelUpResult->GetObject().SetActive(false);

    const Change change = ChangeOf(*record, increasePoint);
    labelCompanyFriendshipProgress->SetText(change.progress);
    labelCompanyFriendshipLevel->SetText(change.level);
    progressCompanyFriendship->SetValue(change.start);
    co_await engine::Seconds(kPauseSeconds);

    // Sets one value per frame; the loop ends when steps() returns nothing.
    for (auto steps = PluginUtil::FloatTo(change.start, change.end, kFillSeconds); const auto value = steps();) {
        progressCompanyFriendship->SetValue(*value);
        co_await engine::NextFrame();
    }
    // After a level-up the bar drops from full to the share reached in the new level: 5 of 125
    // points gives 0.04. Without one, this sets the exact end value.
    labelCompanyFriendshipProgress->SetText(
        PerMax(record->gun_company_friendship_point, record->gun_company_friendship_max_point));
    labelCompanyFriendshipLevel->SetText(LevelText(record->gun_company_friendship_level));
    progressCompanyFriendship->SetValue(
        Ratio(record->gun_company_friendship_point, record->gun_company_friendship_max_point));
    // Leaves the final values up for a frame before the result box can replace the panel.
    co_await engine::NextFrame();

    if (change.levelUp) {
        Show(objectFriendshipUpgrade, false);
        if (levelUpResult) {
            levelUpResult->GetObject().SetActive(true);
            levelUpResult->ShowCompanyFriendshipLevelUpResult(record);
        }
    }
}

// The company panel.

void GunCompany::UpdateGunCompany(Shared<MasterGunCompany> company)
{
    // Stored even when null, while the widgets keep their former contents; a click then opens the
    // popup without a company.
    currentCompany = std::move(company);
    if (!currentCompany)
        return;
    _ShowNameAndIcon(*currentCompany);
    if (companyFriendship)
        companyFriendship->UpdateGunCompany(currentCompany->ID, false);
    if (labelCompanyDesc)
        labelCompanyDesc->SetText(Localize(currentCompany->Desc));
}

void GunCompany::_ShowNameAndIcon(const MasterGunCompany& company)
{
    if (labelCompanyName)
        labelCompanyName->SetText(Localize(company.LocalName));
    if (spriteCompanyIcon)
        spriteCompanyIcon->SetImage(company.IconName_RSprite);
}

Routine GunCompany::PlayGunCompanyFriendshipChange(uint32_t companyID, uint32_t increaseFriendshipPoint)
{
    currentCompany = MasterTable::Instance()->GetMasterGunCompany(companyID);
    if (!currentCompany)
        co_return;
    _ShowNameAndIcon(*currentCompany);
    if (!companyFriendship)
        co_return;
    // Awaited, so that a caller waiting for this routine also waits for the bar and the level-up
    // box.
    co_await companyFriendship->StartRoutine(
        companyFriendship->PlayFriendshipChange(currentCompany->ID, increaseFriendshipPoint));
}

void GunCompany::OnClickCompany()
{
    PopupManager::Open<GunCompanyPopup>(currentCompany);
}

void GunCompany::ShowDescTooltip()
{
    // The tooltip repeats the text the description label holds, so both widgets are needed; if
    // either is missing, nothing opens.
    if (!labelCompanyDesc || !spriteCompanyIcon)
        return;
    TooltipPopup::Show(labelCompanyDesc->Text(), spriteCompanyIcon->GetObject());
}

void GunCompany::CloseDescTooltip()
{
    TooltipPopup::Hide();
}

// The bonus list and the levels list.

void GunCompanyFriendshipStatCell::UpdateCellData(const Any& data)
{
    const auto& [stat, bonus] = data.Get<std::pair<std::string, float>>();
    // One stat name builds two text keys: a stat X takes its name from FriendshipBonus_StatType_X
    // and its bonus line from FriendshipBonus_StatType_X_Bonus. A new stat needs both texts.
    labelStatName->SetKey(Format("FriendshipBonus_StatType_{0}", stat));
    labelStatBonus->SetText(Localize(Format("FriendshipBonus_StatType_{0}_Bonus", stat), bonus));
}

bool GunCompanyFriendshipGridCell::_Locked() const
{
    // Without a record of the company the player stands at level 0.
    const uint32_t level = friendshipInfo ? friendshipInfo->gun_company_friendship_level : 0;
    // At level 3 the rows for levels 1 to 3 are open and the row for level 4 is locked.
    return level < currentFriendship->FriendshipLevel;
}

void GunCompanyFriendshipGridCell::UpdateCellData(const Any& data)
{
    // This row and the player's record must both be set before _Locked is called, since it
    // compares the two.
    currentFriendship = data.Get<Shared<MasterGunCompanyFriendShip>>();
    labellevel->SetText(LevelText(currentFriendship->FriendshipLevel));
    friendshipInfo = LocalUserData::Instance()->GetGunCompanyFriendship(currentFriendship->GunCompanyID_TGunCompany_ID);
    spriteIcon->SetImage(currentFriendship->Icon_Rsprite);
    const bool locked = _Locked();
    labellevel->SetColor(locked ? lockColor : unLockColor);
    spriteIcon->GrayScale(locked);
    if (lockSelector) {
        lockSelector->Select(locked ? 0 : 1);
        // The grid appends a cell after filling it, so the first cell finds the grid empty.
        lockSelector->GetObject().SetActive(grid && !grid->cellList.empty());
    }
    Select(false);
}

void GunCompanyFriendshipGridCell::Select(bool value)
{
    // Deselecting only hides the marker. The description is written by the cell being selected, so
    // the order in which the others are deselected does not matter to it.
    objectSelect->SetActive(value);
    if (!value)
        return;
    labelDesc->SetText(Localize(currentFriendship->Desc, currentFriendship->StatBonus));
    labelDesc->SetColor(_Locked() ? lockColor : unLockColor);
}

void GunCompanyFriendshipGridCell::OnClickCell()
{
    // This cell is among its parent's children and gets deselected too, so its own Select(true)
    // has to come after the loop.
    for (const Ref<SceneObject>& sibling : GetObject().Parent()->Children())
        sibling->Send("Select", false);
    Select(true);
}

void GunCompanyFriendshipGrid::InitList(const std::vector<Shared<MasterGunCompanyFriendShip>>& friendshipList)
{
    ClearChilds();
    AddCells(friendshipList);
    // The cells deselect themselves while being filled, so the first one can be selected only
    // after AddCells.
    if (!cellList.empty())
        cellList.front()->GetObject().Send("Select", true);
}

// The company popup.

void GunCompanyPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PushBackAction({this, &GunCompanyPopup::Close});
    currentCompany = DataOr<Shared<MasterGunCompany>>(data);
    gunCompany->UpdateGunCompany(currentCompany);
    const auto& byCompany = MasterTableClassified::Instance()->master_gun_company_friendship_classified;
    // A null company, or one without levels in the table, gives an empty list; InitList still
    // runs, to clear the grid.
    const auto* levels = currentCompany ? byCompany.Find(currentCompany->ID) : nullptr;
    friendshipGrid->InitList(levels ? *levels : MasterRows<MasterGunCompanyFriendShip>{});
    // Called last, so the popup's content is in place before the base class goes on with opening.
    PopupBase::OnOpenEnter(data, open);
}
