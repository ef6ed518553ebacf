#pragma once

#include "ui/widgets.h"

namespace MasterData {
struct Member;
struct WASObject_BingoRow;
} // namespace MasterData
class BingoLine;
class BingoTimer;

/// The player's bingo board: rows of five cards that finished jobs fill, the rules that tell a row complete, and the
/// preview of which open slots a job with the chosen members could fill.
///
/// It shows what it was last given; nothing here watches the profile.
class BingoBoard : public Component {
public:
    using Row = MasterData::WASObject_BingoRow;
    using Rows = std::vector<Shared<Row>>;
    using Members = std::vector<Shared<MasterData::Member>>;

    /// All five slots filled.
    static bool CheckBingo(const Row& row);
    /// Every row either paid or complete; true for no rows.
    static bool CheckAllBingo(const Rows& rows);
    /// The first complete row whose reward has not been taken, if any.
    static Shared<Row> CollectableBingoReward(const Rows& rows);

    /// Shows the rows and clears the preview; the board shuffles in the next one when its timer runs out.
    void Init(const Rows& rows);
    /// Row i on line i, for as many lines as there are.
    void UpdateBingoBoard(const Rows& rows);
    void RefreshBingoBoard(const Rows& rows);
    /// Marks the open slots that a job with these members fills for sure (fixed) or may fill (blinking).
    void ApplyCollectableBingo(const Members& selected, uint32_t rewardMemberCount);
    /// The distinct cards of the profile's board that are still open, in board order.
    static std::vector<uint32_t> GetCollectableBingos();

    const std::vector<Ref<BingoLine>>& Lines() const { return lines; }
    /// Whether the "!" of the preview shows.
    bool ShowsRewardAlarm() const;

private:
    void _ShowBingoRewardAlarm(int minRewardCount, int maxRewardCount);
    void _RefreshFromProfile();

    std::vector<Ref<BingoLine>> lines;
    OptionalRef<BingoTimer> timer;
    OptionalRef<Label> bingoRewardAlarmCount;

    ENGINE_COMPONENT(BingoBoard, Component, lines, timer, bingoRewardAlarmCount)
};

/// A board that follows the profile on its own. Nothing derives from it yet.
class BaseBingoStatus : public Component {
public:
    virtual void UpdateBingoBoard(const BingoBoard::Rows& /*rows*/) {}

    ENGINE_COMPONENT(BaseBingoStatus, Component)
};
