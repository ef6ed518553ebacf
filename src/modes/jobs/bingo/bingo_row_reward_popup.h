#pragma once

#include "ui/popup_base.h"

namespace MasterData {
struct WASObject_BingoRow;
}
namespace engine {
class Sprite;
class StateGraph;
} // namespace engine
class RewardCard;

/// A completed bingo row and its reward, which the server has already granted. Its button collects the next
/// complete row, then the reward for the whole board, and otherwise leads to the board.
class BingoRowRewardPopup : public PopupBase {
public:
    using Row = MasterData::WASObject_BingoRow;

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void Collect();

private:
    void _Init(const Shared<Row>& row);
    void _RequestBingoRowReward(const Shared<Row>& row);
    void _RequestBingoCompleteReward();
    void _OnRowRewarded();
    void _OnCompleteRewarded();
    void _OnFailure();
    void _OnUnstableServer();

    Ref<RewardCard> rewardCardTemplate;
    Ref<engine::StateGraph> rowGraph;
    std::vector<Ref<engine::Sprite>> bingos;
    Ref<SceneObject> rewardPivot;

    Ref<RewardCard> _rewardCard;
    Shared<Row> _rowData;
    /// The row being asked for, shown once the server has paid it.
    Shared<Row> _pendingRow;
    /// The finished board, shown again before the new one is shuffled in.
    std::vector<Shared<Row>> _finishedBoard;

    ENGINE_COMPONENT(BingoRowRewardPopup, PopupBase, rewardCardTemplate, rowGraph, bingos, rewardPivot)
};
