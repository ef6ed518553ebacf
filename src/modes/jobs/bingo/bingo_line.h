#pragma once

#include "modes/jobs/bingo/bingo_element.h"

namespace MasterData {
struct WASObject_BingoRow;
}
class ObjectSelector;

/// One row of five card slots on the bingo board, with the reward that completing it pays.
class BingoLine : public Component {
public:
    using Row = MasterData::WASObject_BingoRow;

    void SetBingoData(const Shared<Row>& row);
    /// Deals the row's cards anew, with every slot open.
    void PlayShuffle(const Shared<Row>& row);
    void SetStatus(ZANTO::Bingo::LineStatus status);

    // The preview of a job. The card-id lists are consumed: each id that finds an open slot is taken out.

    void ClearExpectation();
    void ExpectBingoReward(std::vector<uint32_t>& fixedRewards, std::vector<uint32_t>& randRewards);
    /// Matches like the preview but marks nothing.
    int CountExpectingBingoReward(std::vector<uint32_t>& rewards) const;

    const Shared<Row>& Data() const { return _curData; }
    const std::vector<Ref<BingoElement>>& Elements() const { return bingos; }

private:
    void _ShowExpectingBingoReward(std::vector<uint32_t>& rewards, ZANTO::Bingo::BingoExpectation expectation);
    /// Takes one occurrence of the open slot k's card out of `rewards`; false when it has none.
    bool _TakeMatch(size_t k, std::vector<uint32_t>& rewards) const;

    Ref<SceneObject> shufflePivot;
    std::vector<Ref<BingoElement>> bingos;
    OptionalRef<Label> rewardAmount;
    Ref<ObjectSelector> selector;

    ZANTO::Bingo::LineStatus _status = ZANTO::Bingo::LineStatus::Playing;
    Shared<Row> _curData;

    ENGINE_COMPONENT(BingoLine, Component, shufflePivot, bingos, rewardAmount, selector)
};

namespace ZANTO::Bingo {

/// The card id and the filled flag of slot `k` (0 to 4) of a row.
uint32_t CardOf(const MasterData::WASObject_BingoRow& row, size_t k);
bool IsDone(const MasterData::WASObject_BingoRow& row, size_t k);
inline constexpr size_t kCardsPerRow = 5;

} // namespace ZANTO::Bingo
