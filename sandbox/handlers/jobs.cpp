// Jobs that crew members are sent on, and the bingo board that their cards fill.
//
// Jobs run on the server's clock, so they go on while the game is closed: a running job whose end has passed is
// reported finished without anyone asking.

#include "sandbox/handlers/jobs.h"

#include "engine/base/text.h"
#include "sandbox/handler.h"
#include "sandbox/sandbox.h"
#include "sandbox/tutorial_step.h"

#include <boost/json/serialize.hpp>

#include <cmath>

namespace sandbox {

namespace {

enum class JobStatus : uint32_t { Ready = 1, Start = 2, End = 3, Lock = 4 };

/// What the servers define of a slot: how long its job runs, the most gold it pays at job level 1, and the story
/// spot that unlocks it (none for a slot that is open from the start).
struct SlotRule {
    uint32_t slot;
    uint32_t minutes;
    uint32_t goldMax;
    uint32_t chapter = 0;
    uint32_t episode = 0;
    uint32_t spot = 0;
};

constexpr SlotRule kSlotRules[] = {
    {.slot = 1, .minutes = 30, .goldMax = 150},
    {.slot = 2, .minutes = 60, .goldMax = 300},
    {.slot = 3, .minutes = 120, .goldMax = 600, .chapter = 1, .episode = 2, .spot = 6},
    {.slot = 4, .minutes = 240, .goldMax = 1200, .chapter = 1, .episode = 2, .spot = 5},
};

/// Each job level adds a quarter of the first level's gold maximum.
constexpr uint32_t kGoldMaxGrowthDivisor = 4;
constexpr uint32_t kExpPerJobMinute = 2;
constexpr uint32_t kSecondsPerPriceStep = 300;

constexpr size_t kBingoRows = 3;
constexpr size_t kCardsPerRow = 5;
/// The row rewards, row by row, and the reward for a board whose rows are all paid.
constexpr Reward kRowRewards[kBingoRows] = {
    {RewardType::Gold, 0, 3000}, {RewardType::DirtyMoney, 0, 500}, {RewardType::Gem, 0, 20}};
constexpr Reward kAllCompleteReward{RewardType::Gem, 0, 10};

const SlotRule& RuleOf(uint32_t slot)
{
    const auto* rule = std::ranges::find(kSlotRules, slot, &SlotRule::slot);
    Require(rule != std::end(kSlotRules), "There is no such job.");
    return *rule;
}

JobStatus StatusOf(const World& world, const JobSlot& slot)
{
    if (!slot.unlocked)
        return JobStatus::Lock;
    if (!slot.running)
        return JobStatus::Ready;
    return world.now < slot.ends ? JobStatus::Start : JobStatus::End;
}

uint32_t GoldMax(const Account& account, const SlotRule& rule)
{
    return rule.goldMax + rule.goldMax * (account.jobLevel - 1) / kGoldMaxGrowthDivisor;
}

/// The slot's title and picture for the player's job level.
uint32_t BackgroundOf(const World& world, const Account& account, uint32_t slot)
{
    uint32_t found = 0;
    for (const Row* row : world.tables["job_background"].Where({{"JobSlot", slot}})) {
        found = row->Number("BackgroundID");
        if (row->Number("JobLevelFrom") <= account.jobLevel && account.jobLevel <= row->Number("JobLevelTo"))
            break;
    }
    return found;
}

JobSlot& SlotOf(Call& call)
{
    const uint32_t id = call.Number("job_slot_master_id");
    std::vector<JobSlot>& slots = JobSlotsOf(call, call.Me()).slots;
    const auto found = std::ranges::find(slots, id, &JobSlot::slot);
    Require(found != slots.end(), "There is no such job.");
    return *found;
}

/// The gold that the members earn in the job's time, truncated as the client estimates it, up to the slot's maximum.
uint32_t JobGold(const World& world, const Account& account, const SlotRule& rule, const std::vector<uint32_t>& members)
{
    float gold = 0;
    for (const uint32_t id : members) {
        if (id != 0)
            gold += float(MemberGoldPerHour(world.tables, *Find(account.members, id))) / (60.0f / float(rule.minutes));
    }
    return std::min(GoldMax(account, rule), uint32_t(gold));
}

/// The price in gems of finishing now: a step of the rate for every five minutes left, rounded up, and at least one.
uint32_t FinishNowPrice(const World& world, const JobSlot& slot)
{
    const double seconds = std::nearbyint((slot.ends - world.now).TotalSeconds());
    const double steps = seconds / kSecondsPerPriceStep * world.Constant("job_end_gem_per_5min");
    // Whatever the clock and the constant say, a price that no balance could hold is one that none can pay.
    return uint32_t(std::clamp(std::ceil(steps), 1.0, double(UINT32_MAX)));
}

/// The first open slot of the row that shows the card, or the row's length.
size_t OpenSlotOf(const BingoRowState& row, uint32_t card)
{
    for (size_t k = 0; k < row.cards.size(); ++k) {
        if (row.cards[k] == card && !row.done[k])
            return k;
    }
    return row.cards.size();
}

/// One of the rewarded member's cards: one that fills an open slot of the board when it has such a card.
uint32_t DrawBingoCard(World& world, Account& account, uint32_t memberId)
{
    const Row& member = world.tables["member"].Get(memberId);
    std::vector<uint32_t> cards;
    for (const char* column : {"Card1_TBingoCard_ID", "Card2_TBingoCard_ID", "Card3_TBingoCard_ID"}) {
        if (member.Number(column) != 0)
            cards.push_back(member.Number(column));
    }
    Require(!cards.empty(), "That member brings no bingo cards.");
    std::vector<uint32_t> useful;
    for (const uint32_t card : cards) {
        const auto fits = [&](const BingoRowState& row) { return OpenSlotOf(row, card) < row.cards.size(); };
        if (std::ranges::any_of(BingoBoardOf(world, account).rows, fits))
            useful.push_back(card);
    }
    const std::vector<uint32_t>& pool = useful.empty() ? cards : useful;
    return pool[world.Random(pool.size())];
}

/// Puts the won cards on the first open slots that show them. Cards that fit nowhere are spent all the same.
void PlaceBingoCards(World& world, Account& account)
{
    BingoBoardState& board = BingoBoardOf(world, account);
    for (const uint32_t card : std::exchange(account.bingoCards, {})) {
        for (BingoRowState& row : board.rows) {
            const size_t open = OpenSlotOf(row, card);
            if (open < row.cards.size()) {
                row.done[open] = 1;
                break;
            }
        }
    }
}

bool IsComplete(const BingoRowState& row)
{
    return std::ranges::all_of(row.done, [](uint32_t done) { return done == 1; });
}

Json JobView(World& world, Account& account, const JobSlot& slot)
{
    const SlotRule& rule = RuleOf(slot.slot);
    const JobStatus status = StatusOf(world, slot);
    JsonObject view{{"account_idx", account.idx},
                    {"job_slot_master_id", slot.slot},
                    {"job_background_master_id", BackgroundOf(world, account, slot.slot)},
                    {"job_reward_gold", slot.running ? slot.gold : 0},
                    {"job_status", uint32_t(status)},
                    {"job_end_datetime", slot.running ? slot.ends.ToString() : ""},
                    {"job_reward_member_master_id", slot.running ? slot.rewardMember : 0},
                    {"job_time_min", rule.minutes},
                    {"job_reward_gold_max", GoldMax(account, rule)},
                    {"job_unlock_chapter", rule.chapter},
                    {"job_unlock_episode", rule.episode},
                    {"job_unlock_spot", rule.spot}};
    for (size_t i = 0; i < slot.members.size(); ++i)
        view["job_member_master_id" + std::to_string(i + 1)] = slot.running ? slot.members[i] : 0;
    return view;
}

Json BingoView(const Account& account, const BingoRowState& row)
{
    JsonObject view{{"bingo_idx", row.number},
                    {"account_idx", account.idx},
                    {"bingo_row_number", row.number},
                    {"bingo_get_reward", uint32_t(row.rewarded)},
                    {"bingo_reward_type1", row.rewardType},
                    {"bingo_reward_type2", row.rewardId},
                    {"bingo_reward_amount", row.rewardAmount}};
    for (size_t k = 0; k < row.cards.size(); ++k) {
        const std::string column = "bingo_card_master_id" + std::to_string(k + 1);
        view[column] = row.cards[k];
        view[column + "_done"] = row.done[k];
    }
    return view;
}

void PayRow(Call& call, BingoRowState& row)
{
    row.rewarded = true;
    call.Grant({{RewardType(row.rewardType), row.rewardId, row.rewardAmount}});
}

} // namespace

JobSlots& JobSlotsOf(World& world, Account& account)
{
    JobSlots& jobs = account.State<JobSlots>();
    for (const SlotRule& rule : kSlotRules) {
        if (std::ranges::find(jobs.slots, rule.slot, &JobSlot::slot) == jobs.slots.end())
            jobs.slots.push_back({.slot = rule.slot, .unlocked = rule.spot == 0});
    }
    return jobs;
}

BingoBoardState& BingoBoardOf(World& world, Account& account)
{
    if (account.State<BingoBoardState>().rows.empty())
        DealBingoBoard(world, account);
    return account.State<BingoBoardState>();
}

void DealBingoBoard(World& world, Account& account)
{
    std::vector<uint32_t> cards = world.tables["bingo_card"].Distinct("ID");
    Require(cards.size() >= kCardsPerRow, "There are too few bingo cards for a board.");
    BingoBoardState board;
    for (uint32_t number = 1; number <= kBingoRows; ++number) {
        BingoRowState row{.number = number, .done = std::vector<uint32_t>(kCardsPerRow)};
        std::vector<uint32_t> left = cards;
        for (size_t k = 0; k < kCardsPerRow; ++k) {
            const size_t pick = world.Random(left.size());
            row.cards.push_back(left[pick]);
            left.erase(left.begin() + long(pick));
        }
        const Reward& reward = kRowRewards[number - 1];
        row.rewardType = uint32_t(reward.type);
        row.rewardId = reward.id;
        row.rewardAmount = reward.amount;
        board.rows.push_back(std::move(row));
    }
    account.State<BingoBoardState>() = std::move(board);
    account.bingoStart = world.now;
}

SANDBOX_PROFILE_PART(job)
{
    return ListOf(JobSlotsOf(world, account).slots, [&](const JobSlot& slot) { return JobView(world, account, slot); });
}

SANDBOX_PROFILE_PART(bingo)
{
    return ListOf(BingoBoardOf(world, account).rows, [&](const BingoRowState& row) { return BingoView(account, row); });
}

SANDBOX_HANDLER(LEVEL_UP_JOB_LEVEL)
{
    Account& me = call.Me();
    Require(me.jobLevel < call.Constant("job_max_level"), "The crew cannot rise any higher.");
    const uint32_t needed = ExpForNextJobLevel(me);
    Require(me.jobExp >= needed, "The crew needs more experience first.");
    me.jobExp -= needed;
    ++me.jobLevel;
}

SANDBOX_HANDLER(START_JOB)
{
    Account& me = call.Me();
    JobSlot& slot = SlotOf(call);
    Require(StatusOf(call, slot) == JobStatus::Ready, "That job cannot be started now.");

    const std::vector<uint32_t> members{call.Number("member_master_id1"), call.Number("member_master_id2"),
                                        call.Number("member_master_id3")};
    Require(members[0] != 0, "Send at least one member.");
    Require(members[1] != 0 || members[2] == 0, "Fill the places from the first.");
    std::vector<uint32_t> sent;
    for (const uint32_t id : members) {
        if (id == 0)
            continue;
        Owned(me.members, id);
        Require(!Contains(me.membersOnJobs, id) && !Contains(sent, id), "That member is busy.");
        sent.push_back(id);
    }

    const SlotRule& rule = RuleOf(slot.slot);
    slot.running = true;
    slot.ends = call.now + TimeSpan::FromMinutes(rule.minutes);
    slot.members = members;
    slot.rewardMember = sent[call.Random(sent.size())];
    slot.gold = JobGold(call, me, rule, members);
    me.membersOnJobs.insert(me.membersOnJobs.end(), sent.begin(), sent.end());
}

SANDBOX_HANDLER(END_JOB_NOW)
{
    JobSlot& slot = SlotOf(call);
    Require(StatusOf(call, slot) == JobStatus::Start, "That job is not running.");
    // Only a tutorial that the server knows to be playing finishes a job for free.
    const bool free = TakeFreeStep(call.Me(), FreeStep::FinishJobNow, call.Number("is_tutorial"));
    if (!free)
        call.Charge(Currency::Gem, FinishNowPrice(call, slot));
    slot.ends = call.now;
}

SANDBOX_HANDLER(GET_END_JOB_REWARD)
{
    Account& me = call.Me();
    JobSlot& slot = SlotOf(call);
    Require(StatusOf(call, slot) == JobStatus::End, "That job has not finished.");

    const SlotRule& rule = RuleOf(slot.slot);
    const uint32_t exp = rule.minutes * kExpPerJobMinute;
    const uint32_t card = DrawBingoCard(call, me, slot.rewardMember);
    call.Grant({{RewardType::Gold, 0, slot.gold}, {RewardType::JobExp, 0, exp}, {RewardType::BingoCard, card, 1}});
    PlaceBingoCards(call, me);

    for (const uint32_t id : slot.members)
        std::erase(me.membersOnJobs, id);
    call.reply["job_reward_gold"] = slot.gold;
    call.reply["job_reward_exp"] = exp;
    call.reply["job_reward_bingo_card_master_ids"] = boost::json::array{card};
    slot = {.slot = slot.slot, .unlocked = true};
    call.Include("job");
    call.Include("bingo");
}

SANDBOX_HANDLER(GET_BINGO)
{
    Account& me = call.Me();
    BingoBoardOf(call, me);
    if (call.now >= me.bingoStart + TimeSpan::FromSeconds(call.Constant("bingo_cooltime")))
        DealBingoBoard(call, me);
    call.Include("bingo");
}

SANDBOX_HANDLER(GET_BINGO_ROW_REWARD)
{
    BingoBoardState& board = BingoBoardOf(call, call.Me());
    const uint32_t number = call.Number("bingo_row_number");
    const auto row = std::ranges::find(board.rows, number, &BingoRowState::number);
    Require(row != board.rows.end(), "There is no such row.");
    Require(IsComplete(*row), "That row is not complete.");
    Require(!row->rewarded, "That row has been paid.");
    PayRow(call, *row);
    call.Include("bingo");
}

SANDBOX_HANDLER(GET_BINGO_ALL_COMPLETE_REWARD)
{
    Account& me = call.Me();
    BingoBoardState& board = BingoBoardOf(call, me);
    Require(std::ranges::all_of(board.rows, IsComplete), "The board is not complete.");
    for (BingoRowState& row : board.rows) {
        if (!row.rewarded)
            PayRow(call, row);
    }
    call.Grant({kAllCompleteReward});
    DealBingoBoard(call, me);
    call.Include("bingo");
}

// Controls for whoever plays against the sandbox. Nothing is pushed to a client: it meets an unlocked slot in its
// next reply that lists the slots, and the moved clock only in the replies that carry the time.

/// Moves the servers' clock on by `minutes` (60 without).
SANDBOX_ACTION("/control/clock")
{
    const auto minutes = query.find("minutes");
    const std::optional<double> amount = minutes == query.end() ? 60.0 : engine::ParseNumber<double>(minutes->second);
    Require(amount.has_value() && std::isfinite(*amount), "The minutes are a number.");
    Require(*amount >= 0, "The clock only goes forwards.");
    const TimeSpan span = TimeSpan::FromMinutes(*amount);
    world.State<ClockMove>().ticks += span.ticks;
    world.server.clock.Advance(span);
    return boost::json::serialize(JsonObject{{"now", world.server.clock.Now().ToString()}});
}

/// Unlocks the player's job slot `slot`, or every slot without one.
SANDBOX_ACTION("/control/jobs/unlock")
{
    const uint64_t player = world.State<Seat>().account;
    Require(player != 0, "Nobody has signed in yet.");
    Account& account = world.Load(player);
    const auto slot = query.find("slot");
    const std::optional<uint32_t> only = slot == query.end() ? 0u : engine::ParseNumber<uint32_t>(slot->second);
    Require(only.has_value(), "The slot is a number.");
    boost::json::array unlocked;
    for (JobSlot& each : JobSlotsOf(world, account).slots) {
        if (*only == 0 || each.slot == *only) {
            each.unlocked = true;
            unlocked.push_back(each.slot);
        }
    }
    Require(!unlocked.empty(), "There is no such job.");
    return boost::json::serialize(JsonObject{{"unlocked", unlocked}});
}

} // namespace sandbox
