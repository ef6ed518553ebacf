/*
 * Shows the reward of a complete row and leads the player through the rest of the board. Collect
 * looks at the profile afresh each time and either requests the next unpaid row, requests the
 * reward for the whole board, or returns to the board popup. Both requests hold back currency
 * updates before they are sent; success leads to the currency animation, and the failure handlers
 * lift the hold.
 */
#include "modes/jobs/bingo/bingo_row_reward_popup.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/jobs.h"
#include "engine/graph/state_graph.h"
#include "modes/jobs/bingo/bingo_board.h"
#include "modes/jobs/bingo/bingo_line.h"
#include "modes/jobs/bingo/bingo_result_popup.h"
#include "modes/jobs/bingo/job_bingo_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/job_requests.h"
#include "ui/popup_manager.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(BingoRowRewardPopup, Collect)

void BingoRowRewardPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // The popup has to be opened with a shared row as its data, since that is the type read here.
    _rowData = data.Get<Shared<Row>>();
    _Init(_rowData);
    PopupBase::OnOpenEnter(data, open);
}

void BingoRowRewardPopup::_Init(const Shared<Row>& row)
{
    _rowData = row;
    rowGraph->SendEvent("Bingo");
    for (size_t k = 0; k < bingos.size() && k < ZANTO::Bingo::kCardsPerRow; ++k) {
        if (const auto card = MasterTable::Instance()->GetMasterBingoCard(ZANTO::Bingo::CardOf(*row, k)))
            bingos[k]->SetImage(card->GetBingoIcon());
    }
    // This runs again for each further row collected, so the card is created once and only its
    // content changes.
    if (!_rewardCard)
        _rewardCard = RewardCard::InstanciateRewardCard(rewardCardTemplate, *rewardPivot);
    _rewardCard->SetReward(row->bingo_reward_type1, row->bingo_reward_type2, row->bingo_reward_amount);
}

void BingoRowRewardPopup::Collect()
{
    const std::vector<Shared<Row>>& rows = LocalUserData::Instance()->bingo;
    // The order of the tests matters: CheckAllBingo also accepts complete rows that are unpaid, so
    // asking it first would request the board's reward while a row is still to be paid.
    if (const Shared<Row> next = BingoBoard::CollectableBingoReward(rows)) {
        _RequestBingoRowReward(next);
    } else if (BingoBoard::CheckAllBingo(rows)) {
        _RequestBingoCompleteReward();
    } else {
        PopupManager::Open<JobBingoPopup>();
        Close();
    }
}

void BingoRowRewardPopup::_RequestBingoRowReward(const Shared<Row>& row)
{
    // The success handler takes no arguments, so the row it has to show is kept here.
    _pendingRow = row;
    RadioStation::SetStopCurrencyUpdate(true);
    WAS_GET_BINGO_ROW_REWARD::Create({.bingo_row_number = row->bingo_row_number})
        .OnSuccess({this, &BingoRowRewardPopup::_OnRowRewarded})
        .OnError({this, &BingoRowRewardPopup::_OnFailure})
        .OnNetErrorInstead({this, &BingoRowRewardPopup::_OnUnstableServer})
        .Send();
}

void BingoRowRewardPopup::_OnRowRewarded()
{
    _Init(_pendingRow);
    RadioStation::DoCurrencyAnimation();
}

void BingoRowRewardPopup::_RequestBingoCompleteReward()
{
    RadioStation::SetStopCurrencyUpdate(true);
    // Copies the list of shared rows, not the rows themselves, so the finished board can still be
    // shown after the profile's list has been replaced.
    _finishedBoard = LocalUserData::Instance()->bingo;
    WAS_GET_BINGO_ALL_COMPLETE_REWARD::Create()
        .OnSuccess({this, &BingoRowRewardPopup::_OnCompleteRewarded})
        .OnError({this, &BingoRowRewardPopup::_OnFailure})
        .OnNetErrorInstead({this, &BingoRowRewardPopup::_OnUnstableServer})
        .Send();
}

void BingoRowRewardPopup::_OnCompleteRewarded()
{
    // This popup closes now, so what follows the result belongs to no one.
    Close();
    // The indicator bridges the gap between the two popups and goes away once the result has
    // opened.
    CEO::Instance()->ShowLoadingIndicator(true);
    const auto opened = Unowned([] { CEO::Instance()->ShowLoadingIndicator(false); });
    // The exchange moves the board into the callback and empties the field, so this popup holds on
    // to no old rows. The currency animation waits until the result is closed.
    const auto closed = Unowned([finished = std::exchange(_finishedBoard, {})] {
        RadioStation::DoCurrencyAnimation();
        PopupManager::Open<JobBingoPopup>(finished);
    });
    PopupManager::Open<BingoResultPopup>({}, opened, closed);
}

// The popup stays open, so Collect can be tried again.
void BingoRowRewardPopup::_OnFailure()
{
    RadioStation::SetStopCurrencyUpdate(false);
}

// Unlike an ordinary failure, this closes the popup, once the player has confirmed the message.
void BingoRowRewardPopup::_OnUnstableServer()
{
    RadioStation::SetStopCurrencyUpdate(false);
    PopupManager::InfoOK("Info_Msg_UnstableServer", {this, &BingoRowRewardPopup::Close});
}
