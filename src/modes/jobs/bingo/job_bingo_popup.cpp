/*
 * Opened with rows, it shows them and swaps to the profile's board after kShuffleDelay; without
 * data it shows the profile's board at once.
 */
#include "modes/jobs/bingo/job_bingo_popup.h"

#include "modes/jobs/bingo/bingo_board.h"
#include "net/web/local_user_data.h"

ENGINE_REGISTER(JobBingoPopup, RefreshBingoboard)

void JobBingoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // A refresh still pending from an earlier opening must not fire into this one.
    CancelCall(&JobBingoPopup::RefreshBingoboard);
    if (data.HasValue()) {
        board->UpdateBingoBoard(data.Get<BingoBoard::Rows>());
        CallAfter(kShuffleDelay, &JobBingoPopup::RefreshBingoboard);
    } else {
        board->Init(LocalUserData::Instance()->bingo);
    }
    PopupBase::OnOpenEnter(data, open);
}

void JobBingoPopup::RefreshBingoboard()
{
    board->RefreshBingoBoard(LocalUserData::Instance()->bingo);
}
