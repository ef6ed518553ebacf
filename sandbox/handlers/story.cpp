// The story: one line of progress per difficulty, spot by spot and step by step, the stars that cleared spots put
// into the story box, and the box itself, which opens once per cool-down while the player holds a star.

#include "sandbox/handlers/story.h"

#include "engine/base/text.h"
#include "sandbox/handler.h"

#include <algorithm>

namespace sandbox {

namespace {

/// Lines are numbered per account and difficulty, as the records' story_idx.
constexpr uint32_t kIndexPerAccount = 100;
/// A spot's `ReplayRewardOdds` are in hundredths.
constexpr uint32_t kReplayOddsWhole = 100;

const Row* ChapterRow(const World& world, uint32_t difficulty, uint32_t chapter)
{
    return world.tables["story_chapter"].Find({{"Difficulty", difficulty}, {"Chapter", chapter}});
}

/// The spots of a chapter, in the order of their numbers.
std::vector<const Row*> SpotsOf(const World& world, uint32_t difficulty, uint32_t chapter)
{
    const Row* row = ChapterRow(world, difficulty, chapter);
    if (!row)
        return {};
    std::vector<const Row*> spots = world.tables["story_spot"].Where({{"GroupID", row->Number("GroupID")}});
    std::ranges::sort(spots, {}, [](const Row* spot) { return spot->Number("Spot"); });
    return spots;
}

/// Null once the line has gone past the last spot there is.
const Row* SpotRow(const World& world, const StoryLine& line)
{
    for (const Row* spot : SpotsOf(world, line.difficulty, line.chapter)) {
        if (spot->Number("Spot") == line.spot)
            return spot;
    }
    return nullptr;
}

/// Empty pieces between separators do not count.
size_t StepCount(const Row& spot)
{
    const std::vector<std::string> pieces = engine::Split(spot.Text("StepIDs"), '/');
    return size_t(std::ranges::count_if(pieces, [](const std::string& piece) { return !piece.empty(); }));
}

/// A line at the first spot of the first chapter.
StoryLine Start(const World& world, uint32_t difficulty)
{
    const std::vector<const Row*> spots = SpotsOf(world, difficulty, 1);
    return {.difficulty = difficulty, .spot = spots.empty() ? 1 : spots.front()->Number("Spot")};
}

StoryLine& LineOf(World& world, Account& account, uint32_t difficulty)
{
    std::vector<StoryLine>& lines = StoryLinesOf(world, account);
    const auto line = std::ranges::find(lines, difficulty, &StoryLine::difficulty);
    Require(line != lines.end(), "There is no such difficulty.");
    return *line;
}

/// Whether the player meets the condition of the spot at which the line stands.
bool ConditionMet(const Account& account, const StoryLine& line, const Row& spot)
{
    const std::string& type = spot.Text("CompleteType");
    const uint32_t value = spot.Number("CompleteValue");
    if (type == "Fame")
        return account.fame >= value;
    if (type == "Battle" || type == "JoinSponsor")
        return line.condition >= value;
    if (type == "UserLevel")
        return account.level >= value;
    if (type == "GunLevel")
        return std::ranges::any_of(account.guns, [&](const Gun& gun) { return gun.level >= value; });
    return true;
}

/// What a spot pays the first time it is cleared, stars included.
Rewards FirstClearRewards(const Row& spot)
{
    return {{RewardType::Exp, 0, spot.Number("RewardEXP")},
            {RewardType::Gold, 0, spot.Number("RewardGold")},
            {RewardType::Gem, 0, spot.Number("RewardGem")},
            RewardOf(spot),
            {RewardType::StoryStar, 0, spot.Number("RewardStar")}};
}

/// The spot after the line's, else the first of the next chapter. Past the last chapter there is, the line stands
/// at a chapter without spots: the story is over.
void MoveOn(const World& world, StoryLine& line)
{
    line.step = 1;
    line.condition = 0;
    for (const Row* spot : SpotsOf(world, line.difficulty, line.chapter)) {
        if (spot->Number("Spot") > line.spot) {
            line.spot = spot->Number("Spot");
            return;
        }
    }
    ++line.chapter;
    const std::vector<const Row*> next = SpotsOf(world, line.difficulty, line.chapter);
    line.spot = next.empty() ? 1 : next.front()->Number("Spot");
}

uint32_t ReplaysLeft(World& world, Account& account)
{
    StoryState& story = account.State<StoryState>();
    const uint32_t perDay = world.Constant("story_replay_count_per_day");
    if (story.replayDay != world.now.Date())
        return perDay;
    return perDay - std::min(perDay, story.replaysUsed);
}

/// Whether the step's spot lies behind the line: a spot already cleared.
bool IsCleared(const StoryLine& line, const std::vector<uint32_t>& step)
{
    return step[1] < line.chapter || (step[1] == line.chapter && step[2] < line.spot);
}

/// What a won replay pays: the spot's replay gold and experience, and by its odds one draw from the story box's
/// reward pool that it names.
Rewards ReplayRewards(World& world, const Row& spot)
{
    Rewards rewards{{RewardType::Gold, 0, spot.Number("ReplayRewardGold")},
                    {RewardType::Exp, 0, spot.Number("ReplayRewardExp")}};
    const uint32_t pool = spot.Number("ReplayRewardID");
    if (pool == 0 || world.Random(kReplayOddsWhole) >= spot.Number("ReplayRewardOdds"))
        return rewards;
    std::vector<const Row*> lots;
    for (const Row* prize : world.tables["story_box_pool"].Where({{"PoolID", pool}}))
        lots.insert(lots.end(), prize->Number("Odds"), prize);
    if (!lots.empty())
        rewards.push_back(RewardOf(*lots[world.Random(lots.size())]));
    return rewards;
}

const Row& BoxLevel(const World& world, uint32_t stars)
{
    const Table& levels = world.tables["story_box"];
    for (const Row& row : levels.Rows()) {
        if (row.Number("Star") >= stars)
            return row;
    }
    Require(!levels.Rows().empty(), "There is no story box.");
    return levels.Rows().back();
}

} // namespace

std::vector<StoryLine>& StoryLinesOf(World& world, Account& account)
{
    std::vector<StoryLine>& lines = account.State<StoryState>().lines;
    for (const uint32_t difficulty : world.tables["story_chapter"].Distinct("Difficulty")) {
        if (std::ranges::find(lines, difficulty, &StoryLine::difficulty) == lines.end())
            lines.push_back(Start(world, difficulty));
    }
    std::ranges::sort(lines, {}, &StoryLine::difficulty);
    return lines;
}

Rewards WinStoryBattle(World& world, Account& account, const std::vector<uint32_t>& step)
{
    StoryLine& line = LineOf(world, account, step[0]);
    if (!IsCleared(line, step)) {
        if (line.chapter == step[1] && line.spot == step[2])
            ++line.condition;
        return {};
    }
    const Row* spot = nullptr;
    for (const Row* row : SpotsOf(world, step[0], step[1])) {
        if (row->Number("Spot") == step[2])
            spot = row;
    }
    if (!spot)
        return {};
    return Grant(world, account, ReplayRewards(world, *spot));
}

void CountSponsorWin(World& world, Account& account)
{
    for (StoryLine& line : StoryLinesOf(world, account)) {
        const Row* spot = SpotRow(world, line);
        if (spot && spot->Text("CompleteType") == "JoinSponsor")
            ++line.condition;
    }
}

/// Whether a story battle may be fought at that step: at the spot where the line stands, or as one of the day's
/// replays of a spot already cleared, which it uses up.
void StartStoryStep(World& world, Account& account, const std::vector<uint32_t>& step)
{
    const StoryLine& line = LineOf(world, account, step[0]);
    if (!IsCleared(line, step)) {
        Require(step[1] == line.chapter && step[2] == line.spot, "That spot is still locked.");
        return;
    }
    Require(ReplaysLeft(world, account) > 0, "There are no replays left today.");
    StoryState& story = account.State<StoryState>();
    if (story.replayDay != world.now.Date())
        story = {.lines = story.lines, .boxOpened = story.boxOpened, .replayDay = world.now.Date()};
    ++story.replaysUsed;
}

SANDBOX_PROFILE_PART(story)
{
    boost::json::array list;
    for (const StoryLine& line : StoryLinesOf(world, account)) {
        const Row* spot = SpotRow(world, line);
        list.push_back(JsonObject{{"story_idx", uint32_t(account.idx) * kIndexPerAccount + line.difficulty},
                                  {"account_idx", account.idx},
                                  {"story_spot_master_id", spot ? spot->Number("ID") : 0},
                                  {"story_difficulty", line.difficulty},
                                  {"story_chapter", line.chapter},
                                  {"story_spot", line.spot},
                                  {"story_step", line.step},
                                  {"story_condition", line.condition},
                                  {"story_level_required", spot ? spot->Number("LevelRequired") : 0}});
    }
    return list;
}

SANDBOX_PROFILE_PART(story_box)
{
    return JsonObject{{"account_idx", account.idx},
                      {"story_box_star", account.storyStars},
                      {"story_box_last_open_datetime", account.State<StoryState>().boxOpened.ToString()}};
}

SANDBOX_PROFILE_PART(story_remain_replay_count)
{
    return ReplaysLeft(world, account);
}

/// Completes the current step of a difficulty's line. Past the spot's last step the spot is cleared: it pays its
/// first-clear rewards and stars, and the line moves on.
SANDBOX_HANDLER(COMPLETE_STORY_STEP)
{
    Account& me = call.Me();
    StoryLine& line = LineOf(call, me, call.Number("story_difficulty"));
    const Row* spot = SpotRow(call, line);
    Require(spot, "The story has no further step there.");
    if (line.step == spot->Number("StepCheck"))
        Require(ConditionMet(me, line, *spot), "The spot's condition is not met yet.");

    Rewards rewards;
    if (++line.step > StepCount(*spot)) {
        rewards = call.Grant(FirstClearRewards(*spot));
        MoveOn(call, line);
    }
    call.Include("story");
    call.Include("story_box");
    call.reply["story_spot_rewards"] = RewardsView(rewards);
}

/// Draws the `Count` rewards of the box's level; the stars stay, and set the level of the next one.
SANDBOX_HANDLER(OPEN_STORY_BOX)
{
    Account& me = call.Me();
    StoryState& story = me.State<StoryState>();
    Require(me.storyStars > 0, "The story box needs a star.");
    Require(call.now >= story.boxOpened.AddSeconds(call.Constant("story_box_cooltime_sec")),
            "The story box is not ready yet.");
    const Row& level = BoxLevel(call, me.storyStars);
    story.boxOpened = call.now;
    call.Include("story_box");
    call.reply["story_box_rewards"] = RewardsView(call.Grant({{RewardType::StoryBox, level.Number("ID"), 1}}));
    call.MakeDurable();
}

} // namespace sandbox
