/*
 * Shows one member's details, sends the level-up request and presents its result. The details
 * popup looks its id up among the held members first and falls back to the master row. A
 * successful request opens the level-up popup, and closing that runs `_Init` again with the same
 * id to show the new state. Currency updates are stopped before the request goes out, and the
 * currency animation follows when the result closes.
 */
#include "lobby/crew/members/member_description_popup.h"

#include "core/ceo.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/crew.h"
#include "lobby/crew/members/member_card.h"
#include "net/web/local_user_data.h"
#include "net/web/records/crew_records.h"
#include "net/web/requests/growth_requests.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"
#include "ui/buy_button.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Member {

ENGINE_REGISTER(MemberDescriptionPopup, OnClickLevelUp, OnClickDisabledLevelUp)
ENGINE_REGISTER(MemberLevelUpPopup, OnClickClose)

void MemberDescriptionPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _Init(data.Get<uint32_t>());
    PopupBase::OnOpenEnter(data, open);
}

void MemberDescriptionPopup::_Init(uint32_t id)
{
    _memberID = id;
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);
    // Set before the member is looked up, so both click handlers have to cope with an empty
    // `_member`.
    upgradeButton->callBack = {this, &MemberDescriptionPopup::OnClickLevelUp};
    upgradeButton->callBackDisable = {this, &MemberDescriptionPopup::OnClickDisabledLevelUp};

    // Fetched anew on each `_Init`, since a level-up reply may have replaced the record. It is
    // empty for a member not held.
    _member = LocalUserData::Instance()->GetMemberInfo(id);
    if (_member)
        _ShowMember(_member);
    else if (const auto row = MasterTable::Instance()->GetMasterMember(id))
        _ShowMaster(*row);
    scrollView->ResetPosition();
}

void MemberDescriptionPopup::_ShowMember(const Shared<MasterData::Member>& member)
{
    _card->Init(member);
    const auto& row = *member->Master();
    descLabel->SetKey(row.Desc);
    nameLabel->SetText(row.MemberName());
    goldPerHourLabel->SetText(engine::Format("{0:N0}", member->GoldPerHour()));

    const bool atTop = member->IsMaxLevel();
    upgradeButton->GetObject().SetActive(!atTop);
    levelLabel->SetText(atTop ? Localize("Label_Max_Level") : Localize("CODE_LEVEL", member->member_level));
    upgradeButton->SetIsEnabled(member->IsUpgradable());
    redDot->SetActive(member->IsUpgradable());
    upgradeButton->SetDirtyMoney(member->LevelUpPrice());
    upgradeButton->SetDescription(Localize("Label_Upgrade"));
}

void MemberDescriptionPopup::_ShowMaster(const MasterData::MasterMember& row)
{
    _card->InitMaster(MasterTable::Instance()->GetMasterMember(row.ID), false);
    descLabel->SetKey(row.Desc);
    nameLabel->SetText(row.MemberName());
    // A member not held is described at level 1, with no way to upgrade.
    levelLabel->SetText(Localize("CODE_LEVEL", 1));
    goldPerHourLabel->SetText(engine::Format("{0:N0}", row.GoldPerHour()));
    upgradeButton->GetObject().SetActive(false);
    redDot->SetActive(false);
}

void MemberDescriptionPopup::OnClickDisabledLevelUp()
{
    if (_member && !_member->IsUpgradable())
        SimpleInfoPopup::ShowWarning("Label_Member_Not_Enough_Card");
}

void MemberDescriptionPopup::OnClickLevelUp()
{
    if (!_member)
        return;
    if (_member->IsMaxLevel())
        return SimpleInfoPopup::ShowWarning("Label_Member_Level_Max");

    // Has to come before the request. A failure lifts the stop at once, while a success leads on
    // to DoCurrencyAnimation in `_OnResultClosed`.
    RadioStation::SetStopCurrencyUpdate(true);
    WAS_LEVEL_UP_MEMBER::Create({.member_master_id = _member->member_master_id})
        .OnSuccess({this, &MemberDescriptionPopup::_OnLevelledUp})
        .OnFailure([] { RadioStation::SetStopCurrencyUpdate(false); })
        .Send();
}

void MemberDescriptionPopup::_OnLevelledUp()
{
    // The indicator bridges the time until the result popup is there; the first callback takes it
    // down.
    CEO::Instance()->ShowLoadingIndicator(true);
    PopupManager::Open<MemberLevelUpPopup>(MemberLevelUpPopupData{.member = _member},
                                           [](Ref<PopupBase>) { CEO::Instance()->ShowLoadingIndicator(false); },
                                           {this, &MemberDescriptionPopup::_OnResultClosed});
}

void MemberDescriptionPopup::_OnResultClosed()
{
    _Init(_memberID);
    RadioStation::MemberUpdated();
    RadioStation::DoCurrencyAnimation();
}

void MemberLevelUpPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    SoundManager::Instance()->BGM->VolumeDown(true);
    _data = data.Get<MemberLevelUpPopupData>();
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);

    // The record handed over may be one that the reply has since replaced.
    const auto member = LocalUserData::Instance()->GetMemberInfo(_data.member->member_master_id);
    // If no current record is found, the one handed over stays in use.
    if (member)
        _data.member = member;
    const auto grade = _data.member->MemberGrade();
    const auto goldAt = [grade](uint32_t level) {
        // A level without a row counts as 0 gold, so the popup still opens.
        const auto row = MasterTable::Instance()->GetMasterMemberLevelInfo(level);
        return row ? row->GetGoldPerHour(grade) : 0u;
    };
    // The member is already at the new level here, so the old rate is one level down. At level 5,
    // rates of 120 for level 4 and 150 for level 5 show 150 and a rise of 30.
    const uint32_t before = goldAt(_data.member->member_level - 1);
    const uint32_t after = goldAt(_data.member->member_level);

    _card->Init(_data.member);
    goldPerHourLabel->SetText(engine::Format("{0:N0}", after));
    // The rates are unsigned, so a fall is shown as 0 instead of wrapping round to a huge number.
    increaseLabel->SetText(Localize("Code_Add_Value", after >= before ? after - before : 0));
    RadioStation::MemberUpdated();
    PopupBase::OnOpenEnter(data, open);
}

void MemberLevelUpPopup::OnCloseEnter()
{
    // Pairs with the VolumeDown(true) on opening.
    SoundManager::Instance()->BGM->VolumeDown(false);
}

} // namespace ZANTO::Member
