/*
 * Shows the member collections, lets the player claim finished ones and keeps the related marks up
 * to date. MemberCollectionPopup gives each group a cell, whose MemberCollectionInfo shows the
 * next level and fills a grid with the members it needs. Those member cells report back: one that
 * falls short switches the claim button off. After a claim the panel redraws itself and announces
 * the change, on which the popup refreshes its cells and bonus totals and the checker its marks.
 */
#include "lobby/crew/collections/member_collection_popup.h"

#include "core/game_data_manager.h"
#include "core/money_bar_popup_data.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/crew.h"
#include "lobby/crew/members/member_card.h"
#include "lobby/crew/members/member_description_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/records/crew_records.h"
#include "net/web/requests/growth_requests.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"

ENGINE_REGISTER(MemberCollectionEffect)
ENGINE_REGISTER(MemberCollectionMemberInfoCell, OnClickMemberCard)
ENGINE_REGISTER(MemberCollectionInfo, SendMemberCollect)
ENGINE_REGISTER(MemberCollectionCell)
ENGINE_REGISTER(MemberCollectionPopup, OnBackButton)
ENGINE_REGISTER(MemberCollectionChecker)

using DefsMember::MemberCollectionType;
using MasterData::MasterMemberCollection;

namespace {

/// A bonus icon whose collection is complete is drawn faded.
constexpr float kCompletedIconAlpha = 0.5f;

/// The level of a group that the player has completed; 0 for none.
uint32_t CompletedLevel(uint32_t group)
{
    const auto record = LocalUserData::Instance()->GetMemberCollectionInfo(group);
    return record ? record->collection_level : 0;
}

/// The group's first level above the completed one, or null once all are complete.
Shared<MasterMemberCollection> NextLevel(uint32_t group, const CollectionRows& rows)
{
    const uint32_t completed = CompletedLevel(group);
    // Takes the first match, so the rows must be in ascending order of level. With levels 1, 2 and
    // 3 and level 1 completed, this is the row of level 2.
    const auto next = std::ranges::find_if(rows, [completed](const auto& row) { return row->Level > completed; });
    return next == rows.end() ? nullptr : *next;
}

} // namespace

// Adds up each completed level, not just the highest: with levels 1 and 2 completed at values 3
// and 5, a group adds 8. Groups without a record add nothing.
float MemberCollectionEffect::GetEffectValue(MemberCollectionType type)
{
    float total = 0;
    for (const auto& row : MasterTable::Instance()->master_member_collection) {
        const auto record = LocalUserData::Instance()->GetMemberCollectionInfo(row->Group);
        if (record && row->Level <= record->collection_level && row->CollectionType() == type)
            total += row->Value;
    }
    return total;
}

void MemberCollectionEffect::OnActivate()
{
    AddStateEffect::OnActivate();
    // The total on activation is the starting point that UpdateEffect compares with.
    fromValue = GetEffectValue(collectionType);
    labelValue->SetText(_BuildAddEffectString(fromValue));
}

// Starts the count up only if the total has risen, and tells the caller whether it did. An equal
// or lower total leaves the label and any running count alone.
bool MemberCollectionEffect::UpdateEffect()
{
    toValue = GetEffectValue(collectionType);
    if (toValue <= fromValue)
        return false;
    // Ends a count still running, so that two do not write the label at once.
    StopAllRoutines();
    StartRoutine(_UpdateEffect());
    return true;
}

void MemberCollectionMemberInfoCell::UpdateCellData(const Any& item)
{
    _data = item.Get<MemberCollectionMemberInfoCellData>();
    // The card is made on the first fill and used again after that.
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, Ref{&GetObject()});
    // Null when the player does not own the member; the card is then drawn from the table, in grey
    // and with the required level.
    _member = LocalUserData::Instance()->GetMemberInfo(_data.memberID);
    redDot->SetActive(false);
    newMark->SetActive(false);

    // The members sit beside the panel, in the same collection cell.
    const auto collection = GetComponentInParent<MemberCollectionCell>();
    const Ref<MemberCollectionInfo> info = collection ? collection->Info() : nullptr;
    if (_member) {
        _card->Init(_member);
        _card->GrayScale(false);
        // The new mark comes before the upgrade dot, and the two are not shown together. The check
        // also removes the saved entry, so the mark appears for one fill only.
        if (SLUD::CheckSavedNewDataAndRemove(DefsReward::RewardType::MEMBER, _data.memberID)) {
            newMark->SetActive(true);
        } else {
            redDot->SetActive(_member->IsUpgradable());
        }
        // A member at the required level or above leaves the claim button as it is. One at level 3
        // where 5 is needed falls through to the end and switches it off, as does a member not
        // owned.
        if (_member->member_level >= _data.memberLevel)
            return;
    } else {
        _card->InitMaster(MasterTable::Instance()->GetMasterMember(_data.memberID), false);
        _card->GrayScale(true);
        _card->ShowRequiredLevel(_data.memberLevel);
    }
    // Cells only ever switch the button off, so a single missing member is enough and the order in
    // which cells are filled does not matter.
    if (info)
        info->DisableCollect(true);
}

void MemberCollectionMemberInfoCell::OnClickMemberCard()
{
    PopupManager::Open<ZANTO::Member::MemberDescriptionPopup>(_data.memberID);
}

Shared<MasterMemberCollection> MemberCollectionInfo::Master() const
{
    return MasterTable::Instance()->GetMasterMemberCollection(CollectionID);
}

// Shows the next level to complete or, once all are complete, the last row with the completed
// texts. Group and rows are remembered so that _OnCollected can run this again. With no rows the
// display stays unchanged.
void MemberCollectionInfo::UpdateMemberCollection(uint32_t group, const CollectionRows& rows)
{
    _group = group;
    _rows = rows;
    if (rows.empty())
        return;
    const auto next = NextLevel(group, rows);
    const auto& row = next ? *next : *rows.back();
    // This id is what SendMemberCollect claims, so it must be that of the row on display.
    CollectionID = row.CollectionID;
    if (next) {
        _ShowRow(row);
        ongoingState->SetActive(true);
        completedState->SetActive(false);
        // The button is switched on before the member grid is filled further down, because the
        // cells may then switch it off. In the reverse order their verdict would be lost.
        DisableCollect(false);
        bonusIcon->GetObject().SetActive(true);
    } else {
        bonusLabel->SetKey("Label_MemberCollectionComplete");
        rewardLabel->SetKey("Label_MemberCollectionComplete");
        ongoingState->SetActive(false);
        completedState->SetActive(true);
        DisableCollect(true);
        bonusIcon->GetObject().SetActive(false);
    }
    nameLabel->SetKey(row.Name);
    objectiveLabel->SetText(Localize("Code_Member_Collection_Objective", row.MemberLevel1));

    std::vector<MemberCollectionMemberInfoCellData> members;
    for (const auto& required : row.GetMemberList())
        members.push_back({required.memberID, required.memberLevel});
    memberGrid->UpdateCells(members);
}

// Shows one given level without looking at the player's progress. The remembered group and rows
// and the ongoing and completed states are left untouched, and an unknown id changes nothing.
void MemberCollectionInfo::UpdateMemberCollection(uint32_t collectionID)
{
    const auto row = MasterTable::Instance()->GetMasterMemberCollection(collectionID);
    if (!row)
        return;
    CollectionID = collectionID;
    _ShowRow(*row);
    nameLabel->SetKey(row->Name);
    objectiveLabel->SetText(Localize("Code_Member_Collection_Objective", row->MemberLevel1));
    std::vector<MemberCollectionMemberInfoCellData> members;
    for (const auto& required : row->GetMemberList())
        members.push_back({required.memberID, required.memberLevel});
    memberGrid->UpdateCells(members);
}

void MemberCollectionInfo::_ShowRow(const MasterMemberCollection& row)
{
    // Func serves twice: as the key of the bonus text, into which the value is put, and as the
    // name of the image for both icons.
    const std::string bonus = Localize(row.Func, engine::Format("{0}", row.Value));
    bonusLabel->SetText(bonus);
    rewardLabel->SetText(bonus);
    bonusIcon->SetImage(row.Func);
    rewardIcon->SetImage(row.Func);
}

// Hides the button rather than greying it out. The icon fades along with it, so it is also faded
// while a member is still missing, not just on a completed group.
void MemberCollectionInfo::DisableCollect(bool disable)
{
    collectButton->GetObject().SetActive(!disable);
    bonusIcon->SetAlpha(disable ? kCompletedIconAlpha : 1);
    redDot->SetActive(collectButton->isEnabled() && !disable);
}

void MemberCollectionInfo::SendMemberCollect()
{
    WAS_COMPLETE_MEMBER_COLLECTION::Create({.member_collection_master_id = CollectionID})
        .OnSuccess({this, &MemberCollectionInfo::_OnCollected})
        .Send();
}

void MemberCollectionInfo::_OnCollected()
{
    // Works out the next level again from the same rows and the player's record, so the panel
    // moves on before the others are told.
    UpdateMemberCollection(_group, _rows);
    RadioStation::MemberUpdated();
}

void MemberCollectionCell::UpdateCellData(const Any& item)
{
    _data = item.Get<MemberCollectionCellData>();
    GetObject().name = std::to_string(_data.group);
    info->UpdateMemberCollection(_data.group, _data.rows);
}

std::vector<MemberCollectionCellData> MemberCollectionPopup::_Groups() const
{
    std::vector<MemberCollectionCellData> groups;
    // The rows are copied into each cell's data in the order of the table, on which NextLevel
    // relies.
    for (const auto& [group, rows] : MasterTableClassified::Instance()->master_member_collection_classified)
        groups.push_back({group, CollectionRows(rows.begin(), rows.end())});
    return groups;
}

void MemberCollectionPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupManager::UpdateData("MoneyBarPopup",
                             MoneyBarPopupData(MoneyBarType::BackCurrency, Localize("Label_MemberCollection")));
    PushBackAction({this, &MemberCollectionPopup::OnBackButton});
    RadioStation::OnMemberUpdated.Add(this, &MemberCollectionPopup::_Refresh);
    scrollView->ResetPosition();
    upgradeEffect->SetActive(false);
    // Opening builds the cells anew and scrolls to the start; _Refresh updates them in place and
    // does not reset the scroll position.
    grid->ClearChilds();
    grid->AddCells(_Groups());
    grid->ResetPosition();
    PopupBase::OnOpenEnter(data, open);
}

void MemberCollectionPopup::_Refresh()
{
    grid->UpdateCells(_Groups());
    bool rose = false;
    // The call stands to the left of the || on purpose: the other way round, the first effect that
    // rose would keep the rest from being updated.
    for (const Ref<MemberCollectionEffect>& effect : effects)
        rose = effect->UpdateEffect() || rose;
    if (rose) {
        // Switching it off first makes the effect start over, even if it is still on from an
        // earlier rise.
        upgradeEffect->SetActive(false);
        upgradeEffect->SetActive(true);
    }
}

void MemberCollectionPopup::OnCloseEnd()
{
    RadioStation::OnMemberUpdated.Remove(this, &MemberCollectionPopup::_Refresh);
}

void MemberCollectionPopup::OnBackButton()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

void MemberCollectionChecker::OnActivate()
{
    RadioStation::OnMemberUpdated.Add(this, &MemberCollectionChecker::_Check);
    // Checks at once, since changes made while this was inactive were not heard.
    _Check();
}

void MemberCollectionChecker::OnDeactivate()
{
    RadioStation::OnMemberUpdated.Remove(this, &MemberCollectionChecker::_Check);
}

// Shows at most one mark, in order of rank: a new member, then a collection ready to claim, then a
// member that can be upgraded. Both marks are cleared first, so each early return leaves the other
// one off.
void MemberCollectionChecker::_Check()
{
    newMark->SetActive(false);
    redDot->SetActive(false);
    if (SLUD::IsSavedNewRewardData(DefsReward::RewardType::MEMBER, 0))
        return newMark->SetActive(true);

    for (const auto& [group, rows] : MasterTableClassified::Instance()->master_member_collection_classified) {
        const uint32_t completed = CompletedLevel(group);
        for (const auto& row : rows) {
            // Only the level right after the completed one counts: with level 2 completed, a
            // fulfilled level 3 lights the dot, but level 4 does not.
            if (row->Level == completed + 1 && row->IsClear())
                return redDot->SetActive(true);
        }
    }
    const auto& members = LocalUserData::Instance()->members;
    redDot->SetActive(std::ranges::any_of(members, [](const auto& member) { return member->IsUpgradable(); }));
}
