/*
 * Shows one family with its members and lets the player join or leave it, either as a panel or
 * inside a popup. SetFamilyInfoData stores the family and decides which button is visible; the
 * join and leave requests and the update handlers then work on that stored family. While the panel
 * is active it listens for changes to the player's own family and for the event of leaving it. The
 * popup fills the panel and puts its own callbacks in, so that joining or leaving also closes the
 * popup.
 */
#include "social/family/family_panel.h"

#include "core/radio_station.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/lobby.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "social/chat/chat_manager.h"
#include "social/chat/chat_server_client.h"
#include "social/family/family_marks.h"
#include "social/family/family_member_list.h"
#include "ui/controls/buttons.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyPanelUI, JoinFamily, SendLeave)
ENGINE_REGISTER(UserFamilyPopup)

namespace {

/// Joining a family is a content that opens with a tutorial; its guide row says from which level.
constexpr uint32_t kFamilyTutorial = 15;

LocalUserData& Me()
{
    return *LocalUserData::Instance();
}

void ShowJoinRule(Label& label, uint32_t joinType)
{
    if (FamilyJoinType(joinType) == FamilyJoinType::Closed)
        label.SetKey("Label_Family_Close");
    else if (FamilyJoinType(joinType) == FamilyJoinType::Public)
        label.SetKey("Label_Family_Public");
}

} // namespace

void FamilyPanelUI::OnActivate()
{
    // Each handler added here is removed in OnDeactivate; keep the two lists matched, or a handler
    // stays registered while the panel is inactive.
    RadioStation::OnUpdateMyFamilyInfo.Add(this, &FamilyPanelUI::OnUpdateFamilyInfo);
    RadioStation::OnUpdateMyFamilyMember.Add(this, &FamilyPanelUI::OnUpdateFamilyMember);
    Chat::ChatManager::Instance()->onLeaveFromFamily.Add(this, &FamilyPanelUI::_OnUpdateFamily);
}

void FamilyPanelUI::OnDeactivate()
{
    RadioStation::OnUpdateMyFamilyInfo.Remove(this, &FamilyPanelUI::OnUpdateFamilyInfo);
    RadioStation::OnUpdateMyFamilyMember.Remove(this, &FamilyPanelUI::OnUpdateFamilyMember);
    Chat::ChatManager::Instance()->onLeaveFromFamily.Remove(this, &FamilyPanelUI::_OnUpdateFamily);
}

void FamilyPanelUI::SetFamilyInfoData(Family info)
{
    // Stored before anything is drawn, and also when null: JoinFamily, SendRequestJoinFamily and
    // _ShowsMyFamily read it later and do nothing, or answer false, without a family.
    _curData = std::move(info);
    familyInfo->SetActive(static_cast<bool>(_curData));
    if (!_curData) {
        joinButton->SetActive(false);
        leaveButton->SetActive(false);
        return;
    }
    const MasterData::WASObject_Family& family = *_curData;
    familyName->SetText(family.family_name);
    familyFame->SetText(std::to_string(family.family_fame));
    description->SetText(family.family_desc);
    memberCount->SetText(
        Format("{0}/{1}", family.family_member_count, GlobalValue::Instance()->family_max_member_count));
    requiredFame->SetText(std::to_string(family.family_join_fame));
    level->SetText(std::to_string(family.family_level));
    familyTag->SetText("#" + family.family_tag);
    ShowFamilyMark(familyMark, family.family_mark_master_id);
    ShowJoinRule(*openType, family.family_join_type);

    // The player's own family offers only leaving, and another family only joining, so the join
    // checks run just for the second case.
    if (Me().IsMyFamily(family.family_idx)) {
        leaveButton->SetActive(true);
        joinButton->SetActive(false);
        return;
    }
    leaveButton->SetActive(false);
    joinButton->SetActive(true);
    _UpdateJoinButton(family);
}

// The first check that fails decides the message, so their order matters. A player in no family
// with a fame of 300, looking at a closed family that asks for 500, is told about the low fame and
// not that the family is closed. The button stays visible when refused and explains itself on a
// click.
void FamilyPanelUI::_UpdateJoinButton(const MasterData::WASObject_Family& family)
{
    // The panel is refilled for other families and after a failed request; without this, the
    // message of an earlier refusal would be shown along with the new one.
    joinButton->onDisableClick.Clear();
    const auto refuse = [this](std::string text) {
        joinButton->SetIsEnabled(false);
        joinButton->onDisableClick.Add(this,
                                       [text] { SimpleInfoPopup::ShowSimpleInfo(text, SimpleInfoType::Warning); });
    };
    if (Me().family)
        return refuse(Localize("Code_Already_Family"));
    // A player without league data counts as having a fame of 0. Fame equal to the required one is
    // enough, so a family that asks for 0 takes that player too.
    if ((Me().league ? Me().league->user_fame : 0) < family.family_join_fame)
        return refuse(Localize("Code_Low_Fame"));
    if (family.IsClosedFamily())
        return refuse(Localize("Code_Close_Family"));
    // The limit itself counts as full: with a maximum of 30, a family of 29 passes and one of 30
    // is refused.
    if (family.family_member_count >= GlobalValue::Instance()->family_max_member_count)
        return refuse(Localize("Code_Full_Member"));
    const auto guide = MasterTable::Instance()->GetMasterContentGuide("Tutorial", kFamilyTutorial);
    if (!guide)
        return;
    // The guide row's Value is the lowest level allowed, and it is also the number put into the
    // refusal text.
    if (Me().user_level >= guide->Value)
        joinButton->SetIsEnabled(true);
    else
        refuse(Localize("Code_Low_level", guide->Value));
}

void FamilyPanelUI::UpdateMemberList(const Members& members)
{
    memberList->SetActive(true);
    memberList->UpdateMemberList(members);
}

void FamilyPanelUI::ForceUpdateMemberList(const Members& members)
{
    memberList->SetActive(true);
    // Unlike UpdateMemberList, this keeps the scroll position, which suits updates that arrive
    // while the player is reading the list.
    memberList->ForceUpdateMemberList(members);
}

void FamilyPanelUI::JoinFamily()
{
    // Only a public family is joined from here; with another join type, or with no family, nothing
    // is sent.
    if (_curData && FamilyJoinType(_curData->family_join_type) == FamilyJoinType::Public)
        SendRequestJoinFamily(" ");
}

void FamilyPanelUI::SendRequestJoinFamily(std::string message)
{
    if (!_curData)
        return;
    // Copied now because the panel may show another family by the time the answer arrives, and
    // refresh must ask for the one that was requested.
    const uint64_t familyIndex = _curData->family_idx;
    const auto announce = [](const MasterData::WASObject_FamilyChat& row) {
        ChatServerClient::Instance()->SendWASUpdateDone(row.family_chat_idx);
        Chat::ChatManager::Instance()->isUpdatingMessage = true;
        ChatServerClient::Instance()->SendEnterGuildChanel(true);
    };
    const auto joined = [this] {
        // The callback is optional. Inside UserFamilyPopup it runs the opener's callback and
        // closes the popup, so the message is opened after that.
        if (joinCallback)
            joinCallback();
        SimpleInfoPopup::ShowInfo("Family_JoinedMessage");
    };
    // The family may have closed, filled up or asked for more fame meanwhile: show it as it is now.
    const auto refresh = [this, familyIndex] {
        // Refilling the details also runs the join checks again, so the button then gives the
        // current reason for a refusal.
        Chat::ChatManager::Instance()->GetFamilyInfo(familyIndex, {this, [this](Family info, Members members) {
                                                                       SetFamilyInfoData(info);
                                                                       UpdateMemberList(members);
                                                                   }});
    };
    WAS_JOIN_FAMILY_REQUEST::Create({.family_idx = familyIndex, .request_msg = std::move(message)})
        .OnKey<MasterData::WASObject_FamilyChat>("family_chat", {this, announce})
        .OnSuccess({this, joined})
        .OnError({this, refresh})
        .Send();
}

void FamilyPanelUI::SendLeave()
{
    // Nothing is sent yet: _Leave is handed to the question as its callback.
    PopupManager::InfoYesOrNo("Info_Msg_leaveFamily", {this, &FamilyPanelUI::_Leave});
}

void FamilyPanelUI::_Leave()
{
    // Runs for the chat row in the answer: it takes the player out of the guild channel, reports
    // the row's index and resets the stored family ID.
    const auto announce = [](const MasterData::WASObject_FamilyChat& row) {
        ChatServerClient::Instance()->SendOutGuildChanel();
        ChatServerClient::Instance()->SendWASUpdateDone(row.family_chat_idx);
        ZantoPlayerPrefs::SetULong(ZantoPlayerPrefs::FamilyID, DefsFamily::noFamilyID);
    };
    const auto left = [this] {
        if (leaveCallback)
            leaveCallback();
        Chat::ChatManager::Instance()->LeaveFromFamily();
        SimpleInfoPopup::ShowInfo("Family_LeftMessage");
    };
    WAS_LEAVE_FAMILY::Create()
        .OnKey<MasterData::WASObject_FamilyChat>("family_chat", {this, announce})
        .OnSuccess({this, left})
        .Send();
}

bool FamilyPanelUI::_ShowsMyFamily() const
{
    // The panel can show any family, so news about the player's own must not overwrite another one
    // on display.
    return _curData && Me().IsMyFamily(_curData->family_idx);
}

void FamilyPanelUI::OnUpdateFamilyInfo()
{
    if (_ShowsMyFamily())
        SetFamilyInfoData(Me().family);
}

void FamilyPanelUI::OnUpdateFamilyMember()
{
    if (_ShowsMyFamily())
        ForceUpdateMemberList({Me().family_member.begin(), Me().family_member.end()});
}

void FamilyPanelUI::_OnUpdateFamily(Family info, Members members)
{
    SetFamilyInfoData(std::move(info));
    UpdateMemberList(members);
}

void UserFamilyPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    Init(data.Get<UserFamilyPopupData>());
    PopupBase::OnOpenEnter(data, open);
}

void UserFamilyPopup::Init(UserFamilyPopupData data)
{
    // Kept beyond this call because _Joined and _Left run the callbacks stored in it.
    _curData = std::move(data);
    familyInfo->SetFamilyInfoData(_curData->familyInfo);
    familyInfo->UpdateMemberList(_curData->familyMembers);
    // Each opening decides both: a popup without a callback of its own must not run the last opener's.
    familyInfo->joinCallback = _curData->joinCallback ? Callback<>{this, &UserFamilyPopup::_Joined} : Callback<>{};
    familyInfo->leaveCallback = _curData->leaveCallback ? Callback<>{this, &UserFamilyPopup::_Left} : Callback<>{};
}

void UserFamilyPopup::OnUpdateData(const Any& data)
{
    UserFamilyPopupData update = data.Get<UserFamilyPopupData>();
    // Only a different family refills the popup. While family 7 is shown, an update for 7 is
    // ignored and one for 9 starts over with its own members and callbacks. An update is also
    // ignored when either side has no family.
    if (_curData && _curData->familyInfo && update.familyInfo &&
        update.familyInfo->family_idx != _curData->familyInfo->family_idx)
        Init(std::move(update));
}

void UserFamilyPopup::_Joined()
{
    // Needs no check for an empty callback: Init connects this method only when the opener gave
    // one. The same holds for _Left.
    _curData->joinCallback();
    Close();
}

void UserFamilyPopup::_Left()
{
    _curData->leaveCallback();
    Close();
}

} // namespace ZANTO::Family
