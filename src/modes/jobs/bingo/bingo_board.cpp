/*
 * Decides which rows are complete or payable, and hands rows and preview marks down to the lines.
 * The row rules work on the rows passed in, while the list of open cards and the timer's shuffle
 * read the profile. A preview collects card ids from the chosen members, lets the lines take ids
 * out as they match, then counts again for each member to decide whether the alarm shows. Lines
 * match against the row they last received, so rows must be set before a preview.
 */
#include "modes/jobs/bingo/bingo_board.h"

#include "modes/jobs/bingo/bingo_line.h"
#include "modes/jobs/bingo/bingo_timer.h"
#include "net/web/local_user_data.h"

ENGINE_REGISTER(BingoBoard)
ENGINE_REGISTER(BaseBingoStatus)

using namespace ZANTO::Bingo;

namespace {

/// A member's three cards, without the empty ones.
std::vector<uint32_t> CardsOf(const MasterData::Member& member)
{
    std::vector<uint32_t> cards;
    for (const uint32_t id : {member.member_bingo_card_master_id1, member.member_bingo_card_master_id2,
                              member.member_bingo_card_master_id3}) {
        if (id != 0)
            cards.push_back(id);
    }
    return cards;
}

} // namespace

bool BingoBoard::CheckBingo(const Row& row)
{
    for (size_t k = 0; k < kCardsPerRow; ++k) {
        if (!IsDone(row, k))
            return false;
    }
    return true;
}

bool BingoBoard::CheckAllBingo(const Rows& rows)
{
    return std::ranges::all_of(rows, [](const Shared<Row>& row) {
        return row->bingo_get_reward == uint32_t(BingoReward::Collected) || CheckBingo(*row);
    });
}

Shared<BingoBoard::Row> BingoBoard::CollectableBingoReward(const Rows& rows)
{
    for (const Shared<Row>& row : rows) {
        // Paid rows are passed over, so repeated calls move on to the next complete row as rows
        // become marked as paid.
        if (row->bingo_get_reward != uint32_t(BingoReward::Collected) && CheckBingo(*row))
            return row;
    }
    return nullptr;
}

std::vector<uint32_t> BingoBoard::GetCollectableBingos()
{
    std::vector<uint32_t> open;
    for (const Shared<Row>& row : LocalUserData::Instance()->bingo) {
        for (size_t k = 0; k < kCardsPerRow; ++k) {
            // The search drops repeats and keeps the first place of each card: open slots 7, 9, 7
            // give 7, 9.
            if (!IsDone(*row, k) && std::ranges::find(open, CardOf(*row, k)) == open.end())
                open.push_back(CardOf(*row, k));
        }
    }
    return open;
}

void BingoBoard::Init(const Rows& rows)
{
    if (timer)
        timer->OnBingoTimeEnd = {this, &BingoBoard::_RefreshFromProfile};
    UpdateBingoBoard(rows);
    // Setting a row does not touch the preview marks, so those of an earlier preview would stay
    // without this.
    for (const Ref<BingoLine>& line : lines)
        line->ClearExpectation();
    if (bingoRewardAlarmCount)
        bingoRewardAlarmCount->SetActive(false);
}

// Reads the profile when the timer ends, so the shuffle deals the rows held at that moment, not
// those given to Init.
void BingoBoard::_RefreshFromProfile()
{
    RefreshBingoBoard(LocalUserData::Instance()->bingo);
}

void BingoBoard::UpdateBingoBoard(const Rows& rows)
{
    // A board with fewer lines than rows shows the rows that fit.
    for (size_t i = 0; i < rows.size() && i < lines.size(); ++i)
        lines[i]->SetBingoData(rows[i]);
}

void BingoBoard::RefreshBingoBoard(const Rows& rows)
{
    for (size_t i = 0; i < rows.size() && i < lines.size(); ++i)
        lines[i]->PlayShuffle(rows[i]);
}

void BingoBoard::ApplyCollectableBingo(const Members& selected, uint32_t rewardMemberCount)
{
    std::vector<uint32_t> fixed;
    std::vector<uint32_t> random;
    // With more members than rewards, it is open who gets one. For one reward and two members with
    // cards 3, 5 and 3, 8, card 3 is counted twice and becomes fixed, while 5 and 8 become random.
    if (selected.size() > rewardMemberCount) {
        // A card that every member carries comes whoever is rewarded; the others only may.
        std::vector<std::pair<uint32_t, size_t>> counts;
        for (const Shared<MasterData::Member>& member : selected) {
            for (const uint32_t id : CardsOf(*member)) {
                const auto found = std::ranges::find(counts, id, &std::pair<uint32_t, size_t>::first);
                if (found == counts.end())
                    counts.emplace_back(id, 1);
                else
                    ++found->second;
            }
        }
        for (const auto& [id, count] : counts)
            (count >= selected.size() ? fixed : random).push_back(id);
    } else {
        // Repeats are kept here, so two members with the same card can fill two open slots that
        // ask for it.
        for (const Shared<MasterData::Member>& member : selected)
            std::ranges::copy(CardsOf(*member), std::back_inserter(fixed));
    }

    // The lines erase each id they match, so the drop in size is the number of slots marked as
    // fixed: 6 ids before and 2 after mean 4 slots.
    const size_t fixedBefore = fixed.size();
    for (const Ref<BingoLine>& line : lines) {
        line->ClearExpectation();
        line->ExpectBingoReward(fixed, random);
    }
    const int fixedFound = int(fixedBefore - fixed.size());

    int most = 0;
    // A member has at most three cards, so no count can be above this start value.
    int least = 3;
    for (const Shared<MasterData::Member>& member : selected) {
        // Counting uses the list up, so each member gets a fresh one, and the lines share it so
        // that one card is not counted twice.
        std::vector<uint32_t> cards = CardsOf(*member);
        int count = 0;
        for (const Ref<BingoLine>& line : lines)
            count += line->CountExpectingBingoReward(cards);
        most = std::max(most, count);
        least = std::min(least, count);
    }

    // Must be tested first: with no members the loop never ran and `least` is still 3, which would
    // raise the alarm.
    if (selected.empty())
        _ShowBingoRewardAlarm(0, 0);
    else if (selected.size() == rewardMemberCount)
        _ShowBingoRewardAlarm(fixedFound, fixedFound);
    else
        _ShowBingoRewardAlarm(least, most);
}

void BingoBoard::_ShowBingoRewardAlarm(int minRewardCount, int maxRewardCount)
{
    if (!bingoRewardAlarmCount)
        return;
    // Either count is enough: 0 and 2 show the mark, 0 and 0 hide it. The numbers themselves are
    // not displayed.
    const bool show = minRewardCount >= 1 || maxRewardCount >= 1;
    bingoRewardAlarmCount->SetActive(show);
    if (show)
        bingoRewardAlarmCount->SetText("!");
}

bool BingoBoard::ShowsRewardAlarm() const
{
    return bingoRewardAlarmCount && bingoRewardAlarmCount->IsActiveSelf();
}
