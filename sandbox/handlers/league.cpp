// The league: seasons on the servers' clock, the rankings of groups and of all leagues, the hall of fame, the
// fame that battles move, the PvP boxes in their slots, the star box and the battle missions.
//
// Each league is one ranking group. Rival players are seeded into every league the first time that the league is
// asked about, and are stored as accounts like any other, so that their profiles can be opened. A season lasts
// `kSeasonLength`; when the clock passes its end, every ranked player's result is kept with the season's reward for
// its rank, the top players go into the hall of fame, and the reward is paid when the player asks for last season.
// A season in which a player fought no league battle ranks them nowhere and rewards nothing.

#include "sandbox/handlers/league.h"

#include "engine/base/format.h"
#include "net/protocol/battle_enums.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/handler.h"
#include "sandbox/tutorial_step.h"

#include <cmath>

namespace sandbox {

namespace {

constexpr TimeSpan kSeasonLength{TimeSpan::kTicksPerDay * 7};
constexpr size_t kRivalsPerLeague = 22;
constexpr size_t kTopRankingSize = 200;
constexpr size_t kHallOfFameSize = 10;
/// How far above its start the top league's rivals reach, since its promotion bound is out of reach.
constexpr uint32_t kTopLeagueSpread = 1500;

constexpr int32_t kWinFame = 30;
constexpr int32_t kLossFame = 20;
constexpr uint32_t kWinGoldBase = 100;
constexpr uint32_t kWinGoldPerLeague = 20;
constexpr uint32_t kLossGold = 25;
constexpr uint32_t kWinExp = 40;
constexpr uint32_t kLossExp = 15;
constexpr uint32_t kStarsPerWin = 1;
constexpr Reward kHighestFameReward{RewardType::Gem, 0, 5};
/// Chances in a hundred of a won box's grade, from the first grade up.
constexpr uint32_t kBoxGradeOdds[] = {60, 25, 10, 5};

constexpr uint32_t kMissionWin = 1;
constexpr uint32_t kBattleWon = 2;
constexpr uint32_t kBattleLost = 1;

struct SeasonReward {
    uint32_t type = 0;
    uint32_t id = 0;
    uint32_t amount = 0;
    ENGINE_RECORD(SeasonReward, type, id, amount)
};

struct TopRow {
    uint64_t account = 0;
    uint32_t fame = 0;
    uint32_t level = 0;
    std::string nickname;
    uint32_t rank = 0;
    ENGINE_RECORD(TopRow, account, fame, level, nickname, rank)
};

struct FinishedSeason {
    uint32_t season = 0;
    std::vector<TopRow> top;
    ENGINE_RECORD(FinishedSeason, season, top)
};

/// What all players share: the season, who is ranked and the hall of fame.
struct LeagueSeasons {
    uint32_t season = 0; ///< 0 until the league is first asked about
    DateTime firstStart{};
    std::vector<uint64_t> rivals;
    std::vector<uint64_t> players;
    std::vector<FinishedSeason> hallOfFame;
    ENGINE_RECORD(LeagueSeasons, season, firstStart, rivals, players, hallOfFame)
};

/// How a player finished a season, and the reward kept for it until asked for.
struct SeasonResult {
    uint32_t season = 0;
    uint32_t fame = 0;
    uint32_t league = 0;
    uint32_t rank = 0;
    uint32_t playCount = 0;
    std::vector<SeasonReward> rewards;
    bool paid = false;
    ENGINE_RECORD(SeasonResult, season, fame, league, rank, playCount, rewards, paid)
};

struct LeagueStanding {
    uint32_t season = 0; ///< the season that `groupRank` and `playCount` are of
    uint32_t groupRank = 0;
    uint32_t playCount = 0;
    SeasonResult last;
    ENGINE_RECORD(LeagueStanding, season, groupRank, playCount, last)
};

struct LeagueStarBox {
    uint32_t idx = 0;
    uint32_t stars = 0;
    uint32_t opens = 0;
    uint32_t lastGot = 0;
    DateTime day{};
    ENGINE_RECORD(LeagueStarBox, idx, stars, opens, lastGot, day)
};

struct LeagueMission {
    uint32_t idx = 0; ///< 0 while the player has none
    uint32_t masterId = 0;
    uint32_t complete = 0;
    uint32_t rewardsToday = 0;
    DateTime given{};
    DateTime day{};
    ENGINE_RECORD(LeagueMission, idx, masterId, complete, rewardsToday, given, day)
};

uint32_t SeasonAt(const LeagueSeasons& seasons, DateTime now)
{
    const TimeSpan since = now - seasons.firstStart;
    return 1 + uint32_t(std::max<int64_t>(0, since.ticks / kSeasonLength.ticks));
}

DateTime SeasonStart(const LeagueSeasons& seasons, uint32_t season)
{
    return seasons.firstStart + TimeSpan{kSeasonLength.ticks * int64_t(season - 1)};
}

const Row* LeagueRow(const World& world, uint32_t league)
{
    return world.tables["league"].Find({{"ID", league}});
}

/// The league that a fame belongs in, moving from `league` one step at a time.
uint32_t LeagueForFame(const World& world, uint32_t league, uint32_t fame)
{
    while (const Row* above = LeagueRow(world, league + 1)) {
        if (fame < LeagueRow(world, league)->Number("PromoteFame"))
            break;
        league = above->Number("ID");
    }
    while (league > 1 && fame < LeagueRow(world, league)->Number("RelegateFame"))
        --league;
    return league;
}

std::string RivalName(size_t n)
{
    static constexpr std::string_view kFirst[] = {"Vex",  "Nico", "Rosa", "Dante", "Mara", "Luca", "Iris", "Tony",
                                                  "Gia",  "Sal",  "Nina", "Rocco", "Zara", "Enzo", "Lena", "Bruno",
                                                  "Cleo", "Dom",  "Ivy",  "Marco", "Tess", "Vito", "Ada"};
    static constexpr std::string_view kLast[] = {"Morano", "Russo",  "Vance",   "Falco",  "Moretti", "Cruz",
                                                 "Kane",   "Santos", "Bellini", "Ortega", "Rinaldi"};
    return engine::Format("{0} {1}", kFirst[n % std::size(kFirst)], kLast[n / std::size(kFirst) % std::size(kLast)]);
}

/// Fills every league with rivals spread over its fame range.
void SeedRivals(World& world, LeagueSeasons& seasons)
{
    size_t n = 0;
    for (const Row& league : world.tables["league"].Rows()) {
        const uint32_t id = league.Number("ID");
        const uint32_t from = league.Number("StartFame");
        const uint32_t to = LeagueRow(world, id + 1) ? league.Number("PromoteFame") : from + kTopLeagueSpread;
        for (size_t i = 0; i < kRivalsPerLeague; ++i, ++n) {
            std::string name = RivalName(n);
            if (world.IsNicknameTaken(name))
                name = engine::Format("{0} {1}", name, n);
            Account& rival = world.AddAccount(name);
            GiveLoadout(world, rival);
            rival.fame = from + world.Random(std::max(1u, to - from));
            rival.highestFame = rival.fame;
            rival.league = rival.highestLeague = id;
            rival.level = 1 + id * 3 + world.Random(4);
            rival.wins = world.Random(40) + 5 * id;
            rival.losses = world.Random(30);
            seasons.rivals.push_back(rival.idx);
        }
    }
}

std::vector<Account*> RankedAccounts(World& world, const LeagueSeasons& seasons)
{
    std::vector<Account*> accounts;
    for (const auto* list : {&seasons.rivals, &seasons.players}) {
        for (const uint64_t idx : *list)
            accounts.push_back(&world.Load(idx));
    }
    return accounts;
}

/// Highest fame first; a tie goes to whoever joined first.
void SortByFame(std::vector<Account*>& accounts)
{
    std::ranges::stable_sort(accounts, [](const Account* a, const Account* b) { return a->fame > b->fame; });
}

std::vector<Account*> GroupOf(World& world, const LeagueSeasons& seasons, uint32_t league)
{
    std::vector<Account*> group;
    for (Account* account : RankedAccounts(world, seasons)) {
        if (account->league == league)
            group.push_back(account);
    }
    SortByFame(group);
    return group;
}

uint32_t RankIn(const std::vector<Account*>& sorted, const Account& account)
{
    const auto found = std::ranges::find(sorted, account.idx, &Account::idx);
    return found == sorted.end() ? 0 : uint32_t(found - sorted.begin()) + 1;
}

/// The season's rewards are the grade's: its rank bands hold in each of its leagues, and a row without a band is
/// the reward of finishing in that one league.
std::vector<SeasonReward> SeasonRewardsFor(const World& world, uint32_t league, uint32_t rank)
{
    std::vector<SeasonReward> rewards;
    const Row* finished = LeagueRow(world, league);
    if (rank == 0 || !finished)
        return rewards;
    for (const Row& row : world.tables["league_season_reward"].Rows()) {
        const Row* of = LeagueRow(world, row.Number("LeagueID"));
        if (!of || of->Text("League") != finished->Text("League"))
            continue;
        const uint32_t from = row.Number("RankFrom");
        const uint32_t to = row.Number("RankTo");
        const bool earned = from != 0 && to != 0 ? std::min(from, to) <= rank && rank <= std::max(from, to)
                                                 : row.Number("LeagueID") == league;
        if (earned)
            rewards.push_back({row.Number("RewardType1"), row.Number("RewardType2"), row.Number("RewardAmount")});
    }
    return rewards;
}

Rewards ToRewards(const std::vector<SeasonReward>& rewards)
{
    Rewards list;
    for (const SeasonReward& reward : rewards)
        list.push_back({RewardType(reward.type), reward.id, reward.amount});
    return list;
}

void PaySeasonReward(World& world, Account& account)
{
    SeasonResult& last = account.State<LeagueStanding>().last;
    if (last.season == 0 || last.paid)
        return;
    last.paid = true;
    Grant(world, account, ToRewards(last.rewards));
}

/// Ends `seasons.season`: results and rewards for the players, the hall of fame, and a new spread for the rivals.
void EndSeason(World& world, LeagueSeasons& seasons)
{
    std::vector<Account*> everyone = RankedAccounts(world, seasons);
    SortByFame(everyone);
    FinishedSeason finished{.season = seasons.season};
    for (size_t i = 0; i < everyone.size() && i < kHallOfFameSize; ++i) {
        const Account& top = *everyone[i];
        finished.top.push_back({top.idx, top.fame, top.level, top.nickname, uint32_t(i) + 1});
    }
    seasons.hallOfFame.push_back(std::move(finished));

    std::map<uint32_t, std::vector<Account*>> groups;
    for (Account* account : everyone)
        groups[account->league].push_back(account);
    for (const uint64_t idx : seasons.players) {
        Account& player = world.Load(idx);
        LeagueStanding& standing = player.State<LeagueStanding>();
        const bool played = standing.playCount > 0;
        // The client is told of one season's end, the last: a season sat out leaves a reward still to be asked for
        // where it is, so that a player away for months is shown, and paid, the season fought in.
        if (played || standing.last.paid || standing.last.rewards.empty()) {
            // Two seasons fought without asking in between: the earlier reward was earned, and is not lost.
            PaySeasonReward(world, player);
            const uint32_t rank = played ? RankIn(groups[player.league], player) : 0;
            standing.last = {.season = seasons.season,
                             .fame = player.fame,
                             .league = player.league,
                             .rank = rank,
                             .playCount = standing.playCount,
                             .rewards = SeasonRewardsFor(world, player.league, rank)};
        }
        // The new season ranks the player nowhere until it is asked or fought in, as for one who enters it.
        standing = {.season = seasons.season + 1, .last = standing.last};
    }
    // The rivals play on: their fame moves within their league.
    for (const uint64_t idx : seasons.rivals) {
        Account& rival = world.Load(idx);
        const Row& league = *LeagueRow(world, rival.league);
        const uint32_t from = league.Number("StartFame");
        const uint32_t span =
            LeagueRow(world, rival.league + 1) ? league.Number("PromoteFame") - from : kTopLeagueSpread;
        rival.fame = from + world.Random(std::max(1u, span));
    }
    ++seasons.season;
}

/// The league as the clock has it now: seeded on first use, with every season that has ended since closed.
LeagueSeasons& Seasons(World& world)
{
    LeagueSeasons& seasons = world.State<LeagueSeasons>();
    if (seasons.season == 0) {
        seasons.season = 1;
        seasons.firstStart = world.now.Date();
        SeedRivals(world, seasons);
    }
    while (seasons.season < SeasonAt(seasons, world.now))
        EndSeason(world, seasons);
    return seasons;
}

/// Makes the account one of the ranked players, in the current season.
LeagueStanding& Enter(World& world, Account& account)
{
    LeagueSeasons& seasons = Seasons(world);
    LeagueStanding& standing = account.State<LeagueStanding>();
    if (std::ranges::find(seasons.rivals, account.idx) == seasons.rivals.end() &&
        std::ranges::find(seasons.players, account.idx) == seasons.players.end())
        seasons.players.push_back(account.idx);
    if (standing.season != seasons.season)
        standing = {.season = seasons.season, .last = standing.last};
    return standing;
}

void UpdateGroupRank(World& world, Account& account)
{
    const LeagueSeasons& seasons = world.State<LeagueSeasons>();
    account.State<LeagueStanding>().groupRank = RankIn(GroupOf(world, seasons, account.league), account);
}

JsonObject LeagueView(World& world, const Account& account, uint32_t season, uint32_t rank)
{
    const uint32_t groups = uint32_t(std::max<size_t>(1, world.tables["league_group_name"].Rows().size()));
    const uint32_t name = 1 + (account.league - 1) % groups;
    return JsonObject{{"season", season},
                      {"account_idx", account.idx},
                      {"user_fame", account.fame},
                      {"league_group_idx", account.league},
                      {"play_count", account.wins + account.losses},
                      {"user_level", account.level},
                      {"user_nickname", account.nickname},
                      {"league_master_id", account.league},
                      {"league_group_name_master_id1", name},
                      {"league_group_name_master_id2", 1 + name % groups},
                      {"league_group_name_master_id3", 1 + (name + 1) % groups},
                      {"league_group_rank", rank}};
}

Json RankingView(World& world, const std::vector<Account*>& sorted, uint32_t season)
{
    boost::json::array rows;
    for (size_t i = 0; i < sorted.size(); ++i)
        rows.push_back(LeagueView(world, *sorted[i], season, uint32_t(i) + 1));
    return rows;
}

// The star box and the mission count their days on the servers' clock.

LeagueStarBox& StarBoxOf(World& world, Account& account)
{
    LeagueStarBox& box = account.State<LeagueStarBox>();
    if (box.idx == 0)
        box.idx = world.NextId();
    if (box.day != world.now.Date()) {
        box.day = world.now.Date();
        box.opens = 0;
    }
    return box;
}

const Row* MissionRow(const World& world, const LeagueMission& mission)
{
    return mission.idx == 0 ? nullptr : world.tables["league_pvp_mission"].Find({{"ID", mission.masterId}});
}

/// A new mission from the rows of the player's league, another than `instead` when there is a choice.
void DrawMission(World& world, Account& account, LeagueMission& mission, uint32_t instead = 0)
{
    std::vector<const Row*> rows = world.tables["league_pvp_mission"].Where({{"LeagueID", account.league}});
    if (rows.size() > 1)
        std::erase_if(rows, [&](const Row* row) { return row->Number("ID") == instead; });
    if (rows.empty()) {
        mission.idx = 0;
        return;
    }
    mission.idx = world.NextId();
    mission.masterId = rows[world.Random(rows.size())]->Number("ID");
    mission.complete = 0;
    mission.given = world.now;
}

LeagueMission& MissionOf(World& world, Account& account)
{
    LeagueMission& mission = account.State<LeagueMission>();
    if (mission.day != world.now.Date()) {
        mission.day = world.now.Date();
        mission.rewardsToday = 0;
    }
    if (mission.idx == 0 || !MissionRow(world, mission))
        DrawMission(world, account, mission);
    return mission;
}

Json MissionView(World& world, const Account& account, const LeagueMission& mission)
{
    const Row* row = MissionRow(world, mission);
    if (!row)
        return Json();
    const Row& condition = world.tables["league_pvp_mission_condition"].Get(row->Number("ConditionID"));
    return JsonObject{{"league_pvp_mission_idx", mission.idx},
                      {"account_idx", account.idx},
                      {"league_pvp_mission_master_id", mission.masterId},
                      {"complete_count", std::min(mission.complete, row->Number("Value"))},
                      {"need_count", row->Number("Value")},
                      {"league_pvp_mission_datetime", mission.given.ToString()},
                      {"reward_count", mission.rewardsToday},
                      {"league_pvp_mission_condition_master_id", row->Number("ConditionID")},
                      {"mission", condition.Number("Mission")},
                      {"condition1", condition.Number("Condition1")},
                      {"condition2", condition.Number("Condition2")}};
}

/// A mission of winning counts the wins; any other counts every battle, in which its skill or throw is used.
void AdvanceMission(World& world, Account& account, bool won)
{
    LeagueMission& mission = MissionOf(world, account);
    const Row* row = MissionRow(world, mission);
    if (!row || mission.complete >= row->Number("Value"))
        return;
    const Row& condition = world.tables["league_pvp_mission_condition"].Get(row->Number("ConditionID"));
    if (won || condition.Number("Mission") != kMissionWin)
        ++mission.complete;
}

PvpBox& BoxOf(Call& call)
{
    return Owned(call.Me().pvpBoxes, call.Number("league_pvp_box_idx"));
}

bool IsUnlocking(const World& world, const PvpBox& box)
{
    return box.started && world.now < box.opensAt;
}

/// A box of the player's league for a win, its grade drawn by `kBoxGradeOdds`.
const Row* DrawBox(World& world, const Account& account)
{
    uint32_t roll = world.Random(100);
    uint32_t grade = 1;
    for (const uint32_t odds : kBoxGradeOdds) {
        if (roll < odds)
            break;
        roll -= odds;
        ++grade;
    }
    return world.tables["league_pvp_box"].Find({{"LeagueID", account.league}, {"Grade", grade}});
}

/// The computer's fame weight for the player's league and streak.
double ComputerFameAdjuster(const World& world, const Account& account)
{
    const bool winning = account.winStreak > 0;
    const uint32_t streak = winning ? account.winStreak : account.lossStreak;
    for (const Row* row : world.tables["leaguedummy"].Where({{"LeagueID", account.league}})) {
        if (row->Text("Type") == (winning ? "Win" : "Lose") && row->Number("StreakMin") <= streak &&
            streak <= row->Number("StreakMax"))
            return row->Real("FameAdjuster");
    }
    return 1;
}

} // namespace

void FillStarBox(World& world, Account& account, uint32_t stars, uint32_t lastGot)
{
    LeagueStarBox& box = StarBoxOf(world, account);
    box.stars = stars;
    box.lastGot = lastGot;
}

Json LeagueBattleResult(World& world, Account& me, bool won, bool againstComputer, bool drawn)
{
    LeagueStanding& standing = Enter(world, me);
    const uint32_t oldLeague = me.league, oldFame = me.fame, oldLevel = me.level, oldExp = me.exp;
    won = won && !drawn;

    double change = drawn ? 0 : won ? kWinFame : -kLossFame;
    if (againstComputer)
        change *= ComputerFameAdjuster(world, me);
    const int64_t fame = std::max<int64_t>(0, int64_t(me.fame) + int64_t(std::lround(change)));
    me.fame = uint32_t(fame);
    me.league = LeagueForFame(world, me.league, me.fame);
    ++standing.playCount;
    if (!drawn) {
        (won ? me.wins : me.losses) += 1;
        me.lossStreak = won ? 0 : me.lossStreak + 1;
    }
    me.winStreak = won ? me.winStreak + 1 : 0;

    Rewards highestLeague, highestFame;
    for (uint32_t reached = me.highestLeague + 1; reached <= me.league; ++reached) {
        const Reward reward =
            RewardOf(*LeagueRow(world, reached), "LeagueRewardType1", "LeagueRewardType2", "LeagueRewardAmount");
        if (reward.amount != 0)
            highestLeague.push_back(reward);
    }
    me.highestLeague = std::max(me.highestLeague, me.league);
    if (won && me.fame > me.highestFame)
        highestFame.push_back(kHighestFameReward);
    me.highestFame = std::max(me.highestFame, me.fame);

    Rewards pay = {{RewardType::Gold, 0, won ? kWinGoldBase + kWinGoldPerLeague * oldLeague : kLossGold},
                   {RewardType::Exp, 0, won ? kWinExp : kLossExp}};
    if (won) {
        if (const Row* box = DrawBox(world, me))
            pay.push_back({RewardType::PvpBox, box->Number("ID")});
        LeagueStarBox& stars = StarBoxOf(world, me);
        stars.stars += kStarsPerWin;
        stars.lastGot = kStarsPerWin;
    } else {
        StarBoxOf(world, me).lastGot = 0;
    }
    AdvanceMission(world, me, won);
    const Rewards paid = Grant(world, me, pay);
    const Rewards paidLeague = Grant(world, me, highestLeague);
    const Rewards paidFame = Grant(world, me, highestFame);
    UpdateGroupRank(world, me);

    JsonObject result{{"result", won ? kBattleWon : kBattleLost},
                      {"star_count", won ? kStarsPerWin : 0},
                      {"rewards", RewardsView(paid)},
                      {"rewards_highest_league", RewardsView(paidLeague)},
                      {"rewards_highest_fame", RewardsView(paidFame)},
                      {"performance_ids", boost::json::array{}},
                      {"reward_fame", int64_t(me.fame) - int64_t(oldFame)},
                      {"old_league_master_id", oldLeague},
                      {"old_fame", oldFame},
                      {"old_level", oldLevel},
                      {"old_exp", oldExp},
                      {"old_max_exp", 0},
                      {"new_league_master_id", me.league},
                      {"new_fame", me.fame},
                      {"new_level", me.level},
                      {"new_exp", me.exp},
                      {"new_max_exp", 0}};
    return result;
}

SANDBOX_PROFILE_PART(league)
{
    const LeagueSeasons& seasons = Seasons(world);
    const LeagueStanding& standing = account.State<LeagueStanding>();
    return LeagueView(world, account, seasons.season, standing.season == seasons.season ? standing.groupRank : 0);
}

SANDBOX_PROFILE_PART(league_star_box)
{
    const LeagueStarBox& box = account.State<LeagueStarBox>();
    const bool today = box.day == world.now.Date();
    return JsonObject{{"league_star_box_idx", box.idx},
                      {"account_idx", account.idx},
                      {"league_star_box_datetime", box.day.ToString()},
                      {"league_star_box_star_count", box.stars},
                      {"league_star_box_open_count", today ? box.opens : 0},
                      {"last_get_star", box.lastGot}};
}

SANDBOX_PROFILE_PART(league_pvp_mission)
{
    const LeagueMission& mission = account.State<LeagueMission>();
    return MissionView(world, account, mission);
}

SANDBOX_HANDLER(GET_LEAGUE_MY_GROUP_RANK)
{
    Account& me = call.Me();
    Enter(call, me);
    const LeagueSeasons& seasons = call.State<LeagueSeasons>();
    const std::vector<Account*> group = GroupOf(call, seasons, me.league);
    me.State<LeagueStanding>().groupRank = RankIn(group, me);
    call.reply["league_group_ranking"] =
        JsonObject{{"league_group_idx", me.league}, {"ranking", RankingView(call, group, seasons.season)}};
}

SANDBOX_HANDLER(GET_LEAGUE_TOP_RANK)
{
    Enter(call, call.Me());
    const LeagueSeasons& seasons = call.State<LeagueSeasons>();
    std::vector<Account*> everyone = RankedAccounts(call, seasons);
    SortByFame(everyone);
    if (everyone.size() > kTopRankingSize)
        everyone.resize(kTopRankingSize);
    call.reply["league_top_ranking"] = RankingView(call, everyone, seasons.season);
}

SANDBOX_HANDLER(GET_LEAGUE_HALL_OF_FAME)
{
    Enter(call, call.Me());
    call.reply["league_hall_of_fame"] =
        ListOf(call.State<LeagueSeasons>().hallOfFame, [](const FinishedSeason& season) {
            return JsonObject{{"season", season.season},
                              {"season_top_ranking", ListOf(season.top, [](const TopRow& row) {
                                   return JsonObject{{"account_idx", row.account},
                                                     {"user_fame", row.fame},
                                                     {"user_level", row.level},
                                                     {"user_nickname", row.nickname},
                                                     {"user_rank", row.rank}};
                               })}};
        });
}

SANDBOX_HANDLER(GET_LEAGUE_SCHEDULE)
{
    Enter(call, call.Me());
    const LeagueSeasons& seasons = call.State<LeagueSeasons>();
    const DateTime start = SeasonStart(seasons, seasons.season);
    call.reply["league_schedule"] = JsonObject{{"start_datetime", start.ToString()},
                                               {"end_datetime", (start + kSeasonLength).ToString()},
                                               {"season", seasons.season}};
}

SANDBOX_HANDLER(GET_LEAGUE_LAST_SEASON)
{
    Account& me = call.Me();
    LeagueStanding& standing = Enter(call, me);
    const SeasonResult& last = standing.last;
    if (last.season == 0)
        return;
    PaySeasonReward(call, me);
    call.MakeDurable();
    call.reply["last_season"] = JsonObject{{"season", last.season},
                                           {"account_idx", me.idx},
                                           {"user_fame", last.fame},
                                           {"user_nickname", me.nickname},
                                           {"league_master_id", last.league},
                                           {"play_count", last.playCount},
                                           {"get_reward", 1},
                                           {"rank", last.rank}};
    call.reply["last_season_reward"] = RewardsView(ToRewards(last.rewards));
}

/// A battle left early asks for the standing as the battle left it.
SANDBOX_HANDLER(GET_USER_LEAGUE)
{
    Enter(call, call.Me());
    call.Include("league");
}

SANDBOX_HANDLER(START_LEAGUE_PVP_BOX)
{
    PvpBox& box = BoxOf(call);
    Require(!box.started, "That box is already open or opening.");
    Require(std::ranges::none_of(call.Me().pvpBoxes, [&](const PvpBox& other) { return IsUnlocking(call, other); }),
            "Another box is being opened.");
    box.started = true;
    box.opensAt = call.now + TimeSpan::FromSeconds(call.tables["league_pvp_box"].Get(box.masterId).Number("Cooltime"));
}

SANDBOX_HANDLER(RESET_COOLTIME_LEAGUE_PVP_BOX)
{
    PvpBox& box = BoxOf(call);
    Require(box.started, "That box has not been started.");
    // The tutorial's box opens for nothing, but only while this server has the account in the tutorial: the flag
    // alone proves nothing. A started five minutes costs the whole price of five minutes; a fraction of a second
    // left costs nothing.
    const bool free = InLeagueTutorial(call.Me()) &&
                      TakeFreeStep(call.Me(), CurrentTutorial(call.Me()), call.Number("is_tutorial") != 0 ? 1 : 0);
    const double left = std::max(0.0, (box.opensAt - call.now).TotalSeconds());
    const uint64_t steps = uint64_t((left + 299) / 300);
    if (!free)
        call.Charge(Currency::Gem, Times(steps, call.Constant("league_pvp_box_cooltime_gem_per_5min")));
    box.opensAt = call.now;
}

SANDBOX_HANDLER(OPEN_LEAGUE_PVP_BOX)
{
    Account& me = call.Me();
    PvpBox& box = BoxOf(call);
    Require(box.started && !IsUnlocking(call, box), "That box cannot be opened yet.");
    const Row& row = call.tables["league_pvp_box"].Get(box.masterId);
    std::erase_if(me.pvpBoxes, [&](const PvpBox& held) { return held.id == box.id; });
    call.reply["league_pvp_box_rewards"] = RewardsView(call.Grant(LeagueBoxContents(row)));
    call.MakeDurable();
}

SANDBOX_HANDLER(OPEN_LEAGUE_STAR_BOX)
{
    Account& me = call.Me();
    LeagueStarBox& box = StarBoxOf(call, me);
    Require(call.Number("league_star_box_idx") == box.idx, "You do not have that.");
    const uint32_t needed = call.Constant("league_star_box_open_star_count");
    Require(box.stars >= needed, "You need more stars to open the box.");
    Require(box.opens < call.Constant("league_star_box_open_count_per_day"), "The box has been opened enough today.");
    box.stars -= needed;
    box.lastGot = 0;
    ++box.opens;
    const Row& row = call.tables["league_star_box_reward"].Get({{"LeagueID", me.league}});
    call.reply["league_star_box_rewards"] = RewardsView(call.Grant(LeagueBoxContents(row)));
    call.Include("league_star_box");
    call.MakeDurable();
}

SANDBOX_HANDLER(GET_LEAGUE_PVP_MISSION)
{
    Account& me = call.Me();
    Enter(call, me);
    MissionOf(call, me);
    call.Include("league_pvp_mission");
}

SANDBOX_HANDLER(GIVE_UP_LEAGUE_PVP_MISSION)
{
    Account& me = call.Me();
    LeagueMission& mission = MissionOf(call, me);
    DrawMission(call, me, mission, mission.masterId);
    call.Include("league_pvp_mission");
}

SANDBOX_HANDLER(GET_LEAGUE_PVP_MISSION_REWARD)
{
    Account& me = call.Me();
    LeagueMission& mission = MissionOf(call, me);
    const Row* row = MissionRow(call, mission);
    Require(row && mission.complete >= row->Number("Value"), "The mission is not complete.");
    Require(mission.rewardsToday < call.Constant("league_pvp_mission_count_per_day"), "No more mission rewards today.");
    ++mission.rewardsToday;
    const Reward reward = RewardOf(*row);
    DrawMission(call, me, mission, mission.masterId);
    call.reply["league_pvp_mission_rewards"] = RewardsView(call.Grant({reward}));
    call.Include("league_pvp_mission");
    call.MakeDurable();
}

void SettleLeagueEndsLeftUnasked(World& world, Account& account)
{
    for (BattleRoom& room : world.State<BattleRooms>().all) {
        const bool againstComputer = room.type == int32_t(BattleType::PVP_AI);
        const bool league =
            againstComputer || room.type == int32_t(BattleType::PVP_User) || room.type == int32_t(BattleType::PVP_CoOp);
        const RoomSeat* seat = room.SeatOf(account.idx);
        if (!league || !room.Ended() || !seat || seat->answered)
            continue;
        AnswerEnd(world, room, account.idx,
                  [&](bool won) { return LeagueBattleResult(world, account, won, againstComputer, room.Drawn()); });
    }
}

} // namespace sandbox
