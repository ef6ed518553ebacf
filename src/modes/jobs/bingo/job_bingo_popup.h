#pragma once

#include "ui/popup_base.h"

class BingoBoard;

/// The bingo board on its own. Given the rows of a board that has just been completed, it shows them and then
/// shuffles in the profile's new board.
class JobBingoPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void RefreshBingoboard();

private:
    static constexpr float kShuffleDelay = 1;

    void OnDeactivate() override { CancelCall(&JobBingoPopup::RefreshBingoboard); }

    Ref<BingoBoard> board;

    ENGINE_COMPONENT(JobBingoPopup, PopupBase, board)
};
