#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
}

struct BingoShufflePopupData {
    /// In gems.
    int cashCost = 0;
    Callback<> OnShuffle;
};

/// Asks whether to pay for a new board.
class BingoShufflePopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void ShuffleBoard();

private:
    Ref<engine::Label> cost;
    BingoShufflePopupData _curData;

    ENGINE_COMPONENT(BingoShufflePopup, PopupBase, cost)
};
