/*
 * Draws family marks, opens a family from its mark and offers the marks to choose from.
 * ShowFamilyMark does the drawing for both the button and the selector's cells. A tap on the
 * button fetches the family before UserFamilyPopup opens, and leaving from there comes back
 * through _OnLeft. A choice in the selector travels from the cell to FamilyInfoPopup as a mark id.
 */
#include "social/family/family_marks.h"

#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/family.h"
#include "social/chat/chat_manager.h"
#include "social/family/family_info_popup.h"
#include "social/family/family_panel.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyMarkButton, OpenFamilyPopup)
ENGINE_REGISTER(FamilyMarkSelectorPopup)
ENGINE_REGISTER(FamilyMarkGridCell, SelectCell)

bool ShowFamilyMark(const Ref<Picture>& picture, uint32_t markId)
{
    const Shared<MasterData::MasterFamilyMark> row = MasterTable::Instance()->GetMasterFamilyMark(markId);
    // Tested before anything is loaded, so on failure the picture keeps the texture it had.
    if (!row || row->Icon.empty())
        return false;
    picture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        row->Icon_AssetBundleName, row->Icon, LoadedAssetType::OutGameAsset));
    return true;
}

void FamilyMarkButton::Init(Family family, Callback<> join, Callback<> leave)
{
    UpdateMark(std::move(family));
    joinCallback = std::move(join);
    leaveCallback = std::move(leave);
}

void FamilyMarkButton::UpdateMark(Family family)
{
    _curData = std::move(family);
    // Both labels are optional, so a button can show the mark alone.
    if (familyName)
        familyName->SetText(_curData ? _curData->family_name : "");
    if (familyDesc)
        familyDesc->SetText(_curData ? _curData->family_desc : "");
    // Without a family the id is 0, the mark that the selector leaves out.
    ShowFamilyMark(familyMark, _curData ? _curData->family_mark_master_id : 0);
}

void FamilyMarkButton::OpenFamilyPopup()
{
    if (!_curData) {
        SimpleInfoPopup::ShowWarning("Info_No_Family");
        return;
    }
    const auto show = [this](const Family& family,
                             const std::vector<Shared<MasterData::WASObject_FamilyMember>>& members) {
        PopupManager::Open<UserFamilyPopup>(
            UserFamilyPopupData{family, members, joinCallback, {this, &FamilyMarkButton::_OnLeft}});
    };
    // The button knows its family but not the members, so the popup opens only once GetFamilyInfo
    // has called show with both.
    Chat::ChatManager::Instance()->GetFamilyInfo(_curData->family_idx, {this, show});
}

void FamilyMarkButton::_OnLeft()
{
    // Blanked before the owner's callback runs, so that callback already finds the button without
    // a family.
    UpdateMark(nullptr);
    if (leaveCallback)
        leaveCallback();
}

void FamilyMarkSelectorPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    scrollView->ResetPosition();
    familyMarkGrid->ClearChilds();
    std::vector<Shared<MasterData::MasterFamilyMark>> marks;
    for (const Shared<MasterData::MasterFamilyMark>& mark : MasterTable::Instance()->master_family_mark) {
        // Mark 0 is the one of no family.
        if (marks.empty() && mark->ID == 0)
            continue;
        marks.push_back(mark);
    }
    familyMarkGrid->AddCells(marks);
    PopupBase::OnOpenEnter(data, open);
}

void FamilyMarkGridCell::UpdateCellData(const Any& data)
{
    _curData = data.Get<Shared<MasterData::MasterFamilyMark>>();
    ShowFamilyMark(markTexture, _curData->ID);
}

void FamilyMarkGridCell::SelectCell()
{
    // The id has to arrive as a uint32_t, the one type that FamilyInfoPopup::OnUpdateData accepts.
    // The popup then closes the selector itself, so the cell does not.
    if (_curData)
        PopupManager::UpdateData<FamilyInfoPopup>(_curData->ID);
}

} // namespace ZANTO::Family
