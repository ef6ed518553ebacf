/*
 * Shows the given price and, on confirmation, runs the opener's callback before closing; the
 * payment itself is left to that callback.
 */
#include "modes/jobs/bingo/bingo_shuffle_popup.h"

#include "engine/ui/label.h"

ENGINE_REGISTER(BingoShufflePopup, ShuffleBoard)

void BingoShufflePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _curData = data.Get<BingoShufflePopupData>();
    cost->SetText(std::to_string(_curData.cashCost));
    PopupBase::OnOpenEnter(data, open);
}

void BingoShufflePopup::ShuffleBoard()
{
    _curData.OnShuffle();
    Close();
}
