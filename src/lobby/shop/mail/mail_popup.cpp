/*
 * Fetches the player's mail, lists it, and claims one mail at a time. Replies fill MailBox, and
 * the grid rebuilds its cells from there, so the cells hold no list of their own. A claim starts
 * in a cell, goes through the grid, which remembers the cell until the reply, and ends in
 * RewardUIManager. The currency bar is held during the claim, and each outcome has to let it go
 * again. The checker listens for the mail signal that the grid raises after each rebuild from a
 * reply.
 */
#include "lobby/shop/mail/mail_popup.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/util.h"
#include "data/master/master_table.h"
#include "data/master/rows/rewards.h"
#include "lobby/armory/guns/gun_select_popup.h"
#include "lobby/shop/mail/mail_box.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "net/web/reply_keys.h"
#include "net/web/requests/reward_requests.h"
#include "ui/controls/buttons.h"
#include "ui/controls/duration_indicator.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/rewards/reward_card.h"

namespace {
// The constant exists for its initializer, which ties the "mailbox" reply key to MailBox::Mails at
// start-up. _OnLoaded and _OnReceived take no data themselves and count on the list being stored
// by then.
[[maybe_unused]] const bool kKeys = AddReplyKeys({{"mailbox", ReplyKeys::Store<MailBox, &MailBox::Mails>}});
} // namespace

ENGINE_REGISTER(MailPopup)
ENGINE_REGISTER(MailGrid)
ENGINE_REGISTER(MailGridCell, OnReceiveMail)
ENGINE_REGISTER(MailChecker)

using DefsReward::RewardType;

void MailGrid::OnActivated()
{
    GridBase::OnActivated();
    UpdateMailBox();
}

void MailGrid::OnDeactivate()
{
    ClearChilds();
}

void MailGrid::UpdateMailBox()
{
    WAS_GET_MAILBOX::Create().OnSuccess({this, &MailGrid::_OnLoaded}).Send();
}

void MailGrid::_OnLoaded()
{
    _UpdateMail();
    RadioStation::MailUpdate();
    CEO::Instance()->ShowLoadingIndicator(false);
}

void MailGrid::_UpdateMail()
{
    // The remembered cell is one of those about to be cleared, so it is forgotten first.
    _receiveCell = nullptr;
    // Must be read before the cells are cleared. The list goes back to its start only when it was
    // empty before, so claiming a mail halfway down does not throw the player to the top.
    const bool hadCells = !cellList.empty();
    ClearChilds();
    const auto& mails = MailBox::Instance()->Mails;
    AddCells(mails);
    if (!hadCells)
        ResetPosition();
    objectEmpty->SetActive(mails.empty());
}

void MailGrid::OnReceiveMail(const Ref<MailGridCell>& cell)
{
    // Kept for _Send, which for a wildcard runs much later, from the gun popup.
    _receiveCell = cell;
    const auto& mail = *cell->CurrentMail;
    // The limit itself still counts as in time: with a limit of 1000, a server time of 1000 goes
    // on and 1001 is refused. Closing the notice fetches the list again.
    if (mail.mailbox_receive_limit_datetime < Util::GetServerTime()) {
        PopupManager::InfoOK("Label_Mail_Expire", {this, &MailGrid::UpdateMailBox});
        return;
    }
    if (mail.mailbox_type1 != static_cast<uint32_t>(RewardType::WILD_CARD)) {
        _Send({});
        return;
    }
    // Nothing is held until the guns are chosen: a choice that is put off changes nothing.
    PopupManager::Open<GunSelectPopup>(GunSelectPopupData(
        GUN_SELECT_POPUP_TYPE::WILDCARD_MAIL, Any{MailWildCardData{mail.mailbox_amount, mail.mailbox_type2}},
        {this, &MailGrid::_SendWithGuns}, true));
}

void MailGrid::_Send(const std::vector<GunSelectInfo>& feedGuns)
{
    // A refresh while the guns were being chosen drops the cell, and then nothing is sent or held.
    if (!_receiveCell)
        return;
    RadioStation::SetStopCurrencyUpdate(true);
    _presented = false;
    auto& request = WAS_RECEIVE_MAIL::Create({.mailbox_idx = _receiveCell->CurrentMail->mailbox_idx});
    if (!feedGuns.empty())
        request.reqData.feed_gun = feedGuns;
    // The rewards handler has to run before the success handler: _OnReceived rebuilds the list,
    // which drops _receiveCell, and then reads _presented.
    request.OnKey<std::vector<MasterData::BaseReward>>("mailbox_rewards", {this, &MailGrid::_OnRewards})
        .OnSuccess({this, &MailGrid::_OnReceived})
        .OnFailure({this, &MailGrid::_OnNothingPresented})
        .Send();
}

void MailGrid::_OnRewards(const std::vector<MasterData::BaseReward>& rewards)
{
    if (!_receiveCell)
        return;
    const auto& mail = *_receiveCell->CurrentMail;
    SLUD::SaveNewRewardData(rewards);
    RewardUIManager::ShowRewardUI(mail.mailbox_type1, mail.mailbox_type2, rewards);
    _presented = true;
}

void MailGrid::_OnReceived()
{
    _UpdateMail();
    RadioStation::MailUpdate();
    CEO::Instance()->ShowLoadingIndicator(false);
    // A success without a rewards key opens no presentation that could release the bar, so it is
    // released here.
    if (!_presented)
        _OnNothingPresented();
}

void MailGrid::_OnNothingPresented()
{
    RadioStation::SetStopCurrencyUpdate(false);
}

void MailGridCell::UpdateCellData(const Any& item)
{
    if (!_mailGrid)
        _mailGrid = grid.As<MailGrid>();
    CurrentMail = item.Get<Shared<MasterData::WASObject_Mail>>();
    const auto& mail = *CurrentMail;
    GetObject().name = Format("Mail_{0}", mail.mailbox_idx);
    // A sender without a category row is logged, and the rest of the cell is still filled in.
    if (const auto category = MasterTable::Instance()->GetMasterMailCategory(mail.sender_idx)) {
        spriteCatrgoryIcon->SetImage(category->Icon_Rsprite);
    } else {
        spriteCatrgoryIcon->SetImage("");
        Debug::LogErrorFormat("MailCategory Invalid ID : {0}", mail.sender_idx);
    }
    labelSubject->SetText(mail.mailbox_subject);
    labelComment->SetText(mail.mailbox_comment);
    // Worked out once, when the cell is filled: 7,260 seconds left are 2 hours and 1 minute.
    labelEndTime->SetText(VantorTool::DurationIndicator::SecondsToString(
        mail.mailbox_receive_limit_datetime - Util::GetServerTime(),
        VantorTool::DurationIndicator::Hour | VantorTool::DurationIndicator::Min));
    rewardCardTemplate->Instance()->SetReward(mail.mailbox_type1, mail.mailbox_type2, mail.mailbox_amount);
}

void MailGridCell::OnReceiveMail()
{
    if (_mailGrid)
        _mailGrid->OnReceiveMail(Ref<MailGridCell>{this});
}

void MailChecker::OnActivate()
{
    // The signal reports later changes only, so the count is also read at once.
    RadioStation::OnMailUpdate.Add(this, &MailChecker::UpdateMailCount);
    UpdateMailCount();
}

void MailChecker::OnDeactivate()
{
    RadioStation::OnMailUpdate.Remove(this, &MailChecker::UpdateMailCount);
}

void MailChecker::UpdateMailCount()
{
    SetEnableChecker(!MailBox::Instance()->Mails.empty());
}

void MailChecker::SetEnableChecker(bool value)
{
    labelMailCount->SetActive(value);
    if (drawerChecker)
        drawerChecker->UpdateState(GetObject().name, value);
}
