/*
 * Holds one row and spreads it over the slots: the card and status of each, the paid amount and
 * the selector's state. It also matches lists of card ids against the slots still open, either
 * marking those slots or just counting them. Both ways share one matching step that reads the row
 * last set, so without a row nothing matches. Two free functions let the row's numbered fields be
 * read by index.
 */
#include "modes/jobs/bingo/bingo_line.h"

#include "net/web/records/job_records.h"
#include "ui/object_selector.h"

ENGINE_REGISTER(BingoLine)

using namespace ZANTO::Bingo;

uint32_t ZANTO::Bingo::CardOf(const MasterData::WASObject_BingoRow& row, size_t k)
{
    const uint32_t cards[kCardsPerRow] = {row.bingo_card_master_id1, row.bingo_card_master_id2,
                                          row.bingo_card_master_id3, row.bingo_card_master_id4,
                                          row.bingo_card_master_id5};
    // There is no range check, so callers keep `k` below kCardsPerRow, as the loops here do.
    return cards[k];
}

bool ZANTO::Bingo::IsDone(const MasterData::WASObject_BingoRow& row, size_t k)
{
    const uint32_t done[kCardsPerRow] = {row.bingo_card_master_id1_done, row.bingo_card_master_id2_done,
                                         row.bingo_card_master_id3_done, row.bingo_card_master_id4_done,
                                         row.bingo_card_master_id5_done};
    // Only the value 1 counts as filled; any other number leaves the slot open.
    return done[k] == 1;
}

void BingoLine::SetBingoData(const Shared<Row>& row)
{
    _curData = row;
    const bool collected = row->bingo_get_reward == uint32_t(BingoReward::Collected);
    for (size_t k = 0; k < bingos.size() && k < kCardsPerRow; ++k) {
        bingos[k]->Init(CardOf(*row, k));
        // A shuffle cut short can leave the slot away from its home at local zero.
        bingos[k]->GetObject().SetLocalPosition({});
        // Payment outranks the single flags: in a paid row each slot shown turns grey, whatever
        // its own flag says.
        if (collected)
            bingos[k]->SetStatus(BingoElementStatus::Collected);
        else
            bingos[k]->SetStatus(IsDone(*row, k) ? BingoElementStatus::Found : BingoElementStatus::Not_Found);
    }
    SetStatus(collected ? LineStatus::Collected : LineStatus::Playing);
    if (rewardAmount) {
        rewardAmount->SetActive(collected);
        if (collected)
            rewardAmount->SetText(std::to_string(row->bingo_reward_amount));
    }
}

void BingoLine::PlayShuffle(const Shared<Row>& row)
{
    _curData = row;
    SetStatus(LineStatus::Playing);
    // A new board starts unpaid.
    if (rewardAmount)
        rewardAmount->SetActive(false);
    const Widget* pivot = Widget::Of(*shufflePivot);
    for (size_t k = 0; k < bingos.size() && k < kCardsPerRow; ++k) {
        SceneObject& slot = bingos[k]->GetObject();
        const Widget* slotWidget = Widget::Of(slot);
        // Stays at local zero, the slot's home, when the bounds can't be measured; the card then
        // changes without gathering at the pivot.
        Vec3 center{};
        if (pivot && slotWidget && slot.Parent()) {
            // From where the slot stands now to the pivot, both as its parent sees them.
            const Vec2 shift = pivot->BoundsIn(*slot.Parent()).Center() - slotWidget->BoundsIn(*slot.Parent()).Center();
            // With the pivot's centre at x 500 and the slot's at 200, the shift is 300, so a slot
            // at local x 0 gathers at 300.
            center = slot.LocalPosition() + Vec3{shift, 0};
        }
        bingos[k]->PlayShuffleAnimation(center, CardOf(*row, k));
    }
}

void BingoLine::SetStatus(LineStatus status)
{
    _status = status;
    // The selector receives the enum's own numbers, 1 for Playing and 2 for Collected, so
    // renumbering the enum would change what it picks.
    selector->Select(int(status));
}

void BingoLine::ClearExpectation()
{
    for (const Ref<BingoElement>& element : bingos)
        element->CheckCollectable(BingoExpectation::None);
}

void BingoLine::ExpectBingoReward(std::vector<uint32_t>& fixedRewards, std::vector<uint32_t>& randRewards)
{
    // The random pass comes second and would replace a fixed mark on the same slot. The board
    // prevents that by putting an id in only one of the two lists.
    _ShowExpectingBingoReward(fixedRewards, BingoExpectation::FixedCollectable);
    _ShowExpectingBingoReward(randRewards, BingoExpectation::RandomCollectable);
}

void BingoLine::_ShowExpectingBingoReward(std::vector<uint32_t>& rewards, BingoExpectation expectation)
{
    for (size_t k = 0; k < bingos.size() && k < kCardsPerRow; ++k) {
        // Slots without a match are left alone, so old marks go away only if ClearExpectation runs
        // before a new preview.
        if (_TakeMatch(k, rewards))
            bingos[k]->CheckCollectable(expectation);
    }
}

int BingoLine::CountExpectingBingoReward(std::vector<uint32_t>& rewards) const
{
    int count = 0;
    // Each match adds 1. Open slots 4, 4, 9 against the ids 4, 9, 9 count 2: the second slot finds
    // no 4 left, and one 9 remains in the list.
    for (size_t k = 0; k < bingos.size() && k < kCardsPerRow; ++k)
        count += _TakeMatch(k, rewards);
    return count;
}

bool BingoLine::_TakeMatch(size_t k, std::vector<uint32_t>& rewards) const
{
    // A filled slot takes no id, which leaves the id for a later slot that asks for the same card.
    if (!_curData || IsDone(*_curData, k))
        return false;
    const auto match = std::ranges::find(rewards, CardOf(*_curData, k));
    if (match == rewards.end())
        return false;
    rewards.erase(match);
    return true;
}
