/*
 * Keeps the battle rooms in the world's state and follows each from its match to its answered end.
 * `AddRoom` drops settled and replaced rooms before it appends one, `RecordOutcome` writes the
 * result to the seats, and `AnswerEnd` makes each player's reply from it. Bots are accounts that
 * get used again: `MakeBot` takes a free one and dresses it like the opponent. `Settled` decides
 * both when a room may be dropped and when its bot is free. New rooms go to the back of the list,
 * so searches for a player's room run from there.
 */
#include "sandbox/battle/battle_rooms.h"

#include "engine/base/format.h"
#include "sandbox/refusal.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace sandbox {

namespace {

/// Of a battle result's "result".
constexpr uint32_t kBattleWon = 2;
constexpr uint32_t kBattleLost = 1;

/// Every account made to be a bot, so that one can be used again.
struct BotAccounts {
    std::vector<uint64_t> all;
    ENGINE_RECORD(BotAccounts, all)
};

/// Which of its league's pools a bot's AI comes from.
struct BotPool {
    uint32_t pool = 0;
    ENGINE_RECORD(BotPool, pool)
};

uint32_t PoolFor(World& world, const Account& against)
{
    // Without a win streak the account counts as losing, even if its loss streak is 0. Both bounds
    // of a row are included: with 3 wins in a row, a "Win" row from 2 to 3 fits, and one from 4
    // does not. The first row that fits is taken.
    const bool winning = against.winStreak > 0;
    const uint32_t streak = winning ? against.winStreak : against.lossStreak;
    for (const Row* row : world.tables["leaguedummy"].Where({{"LeagueID", against.league}})) {
        if (row->Text("Type") == (winning ? "Win" : "Lose") && row->Number("StreakMin") <= streak &&
            streak <= row->Number("StreakMax"))
            return row->Number("PoolID");
    }
    // Pool 1 stands in when no row of the league covers the streak.
    return 1;
}

} // namespace

RoomSeat* BattleRoom::SeatOf(uint64_t account)
{
    const auto seat = std::ranges::find(seats, account, &RoomSeat::account);
    return seat == seats.end() ? nullptr : &*seat;
}

bool BattleRoom::Expects(uint64_t account) const
{
    return std::ranges::find(seats, account, &RoomSeat::account) != seats.end();
}

void BattleRoom::StartOnWeb(uint64_t account)
{
    // The room's flag is set even for an account without a seat; the seat's own flag is what
    // `AddRoom` and `MatchedRoomOf` go by.
    startedOnWeb = true;
    if (RoomSeat* seat = SeatOf(account))
        seat->started = true;
}

bool BattleRoom::Settled(DateTime now) const
{
    if (Ended()) {
        // Bots never ask for their result, so only the players' seats are waited for, and no
        // longer than the window.
        const bool allAnswered =
            std::ranges::all_of(seats, [](const RoomSeat& seat) { return seat.bot || seat.answered; });
        return allAnswered || ended + kEndCallWindow <= now;
    }
    // A room that has left `Matched` without ending is not settled however old it is, so it stays
    // in the list and its bot stays taken.
    return state == RoomState::Matched && matched + kJoinWindow <= now;
}

BattleRoom& AddRoom(World& world, int32_t type, const std::vector<uint64_t>& accounts, uint64_t bot)
{
    // A new match replaces an older one that nobody has started. If accounts 7 and 8 share such a
    // room and 8 is matched again, the room goes for 7 too; had either seat started, it would
    // stay.
    const auto replaced = [&](const BattleRoom& room) {
        return room.state == RoomState::Matched &&
               std::ranges::none_of(room.seats, [](const RoomSeat& seat) { return seat.started; }) &&
               std::ranges::any_of(accounts, [&](uint64_t account) { return room.Expects(account); });
    };
    // This destroys rooms, so pointers and references to rooms taken before the call must not be
    // used after it.
    std::erase_if(world.State<BattleRooms>().all,
                  [&](const BattleRoom& room) { return room.Settled(world.now) || replaced(room); });
    BattleRoom room{.id = engine::Format("room-{0}", world.NextId()), .type = type, .matched = world.now};
    for (const uint64_t account : accounts)
        room.seats.push_back({.account = account});
    if (bot != 0)
        room.seats.push_back({.account = bot, .bot = true});
    return world.State<BattleRooms>().all.emplace_back(std::move(room));
}

BattleRoom* FindRoom(World& world, const std::string& id)
{
    auto& all = world.State<BattleRooms>().all;
    const auto room = std::ranges::find(all, id, &BattleRoom::id);
    return room == all.end() ? nullptr : &*room;
}

BattleRoom* LastRoomOf(World& world, uint64_t account, int32_t type)
{
    auto& all = world.State<BattleRooms>().all;
    for (auto room = all.rbegin(); room != all.rend(); ++room) {
        if (room->type == type && room->Expects(account))
            return &*room;
    }
    return nullptr;
}

BattleRoom* MatchedRoomOf(World& world, uint64_t account)
{
    auto& all = world.State<BattleRooms>().all;
    for (auto room = all.rbegin(); room != all.rend(); ++room) {
        const RoomSeat* seat = room->SeatOf(account);
        // Once `StartOnWeb` has marked this account's seat, the room no longer counts for it, but
        // still does for a player who has not started.
        if (room->Expects(account) && !room->Ended() && !(seat && seat->started))
            return &*room;
    }
    return nullptr;
}

void RecordOutcome(World& world, BattleRoom& room, int32_t winnerTeam, int32_t loserTeam, int32_t endState,
                   const std::vector<uint64_t>& winners, const std::map<uint64_t, std::vector<uint32_t>>& performances)
{
    room.state = RoomState::Ended;
    room.ended = world.now;
    room.winnerTeam = winnerTeam;
    room.loserTeam = loserTeam;
    room.endState = endState;
    for (RoomSeat& seat : room.seats) {
        // Whoever is not among the winners has lost, so an empty list makes every seat a loser.
        seat.won = std::ranges::find(winners, seat.account) != winners.end();
        const auto earned = performances.find(seat.account);
        seat.performances = earned == performances.end() ? std::vector<uint32_t>{} : earned->second;
    }
}

namespace {

/// A bot account that no room seats until it is settled, or a new one.
Account& FreeBot(World& world)
{
    std::vector<uint64_t>& bots = world.State<BotAccounts>().all;
    const auto& rooms = world.State<BattleRooms>().all;
    const auto seats = [&](uint64_t bot) {
        // A settled room may still be listed, as rooms are only dropped when `AddRoom` runs; it
        // does not hold its bot.
        return std::ranges::any_of(
            rooms, [&](const BattleRoom& room) { return room.Expects(bot) && !room.Settled(world.now); });
    };
    for (const uint64_t idx : bots) {
        if (!seats(idx)) {
            Account& bot = world.Load(idx);
            // Nothing of the last fight stays: the bot is dressed from nothing as a new one would be.
            Account fresh;
            // The index must survive the reset, since the list of bots and the rooms' seats know
            // the account by it.
            fresh.idx = bot.idx;
            fresh.nickname = bot.nickname;
            bot = std::move(fresh);
            return bot;
        }
    }
    Account& made = world.AddAccount(engine::Format("Rival{0}", world.NextId()));
    bots.push_back(made.idx);
    return made;
}

} // namespace

Account& MakeBot(World& world, const Account& against)
{
    // Nothing reserves the bot until a room seats it, so its room must be added before another bot
    // is made, or both calls may give the same account.
    Account& bot = FreeBot(world);
    bot.standing = against.standing;
    bot.level = against.level;
    bot.fame = against.fame;
    bot.league = against.league;
    bot.equippedGuns = against.equippedGuns;
    bot.shooter = against.shooter;
    bot.driver = against.driver;
    bot.car = against.car;
    // The same pieces at the same levels: a fair fight, from the tables the player's own client has.
    for (const uint32_t gun : against.equippedGuns) {
        // Guns that the opponent does not own are skipped, and one in two slots is added once:
        // slots 5, 5 and 9 with only gun 5 owned give one gun. Its cards and add-ons stay at their
        // defaults, while characters and the car are copied whole.
        if (const Gun* owned = Find(against.guns, gun); owned && !Find(bot.guns, gun))
            bot.guns.push_back({.id = gun, .level = owned->level});
    }
    for (const uint32_t character : {against.shooter, against.driver}) {
        if (const Character* owned = Find(against.characters, character); owned && !Find(bot.characters, character))
            bot.characters.push_back(*owned);
    }
    if (const Car* owned = Find(against.cars, against.car))
        bot.cars.push_back(*owned);
    bot.costumes = against.costumes;
    bot.State<BotPool>().pool = PoolFor(world, against);
    return bot;
}

Json AnswerEnd(World& world, BattleRoom& room, uint64_t account, const std::function<Json(bool won)>& result)
{
    RoomSeat* seat = room.SeatOf(account);
    Require(seat, "You did not fight in that battle.");
    Require(room.Ended(), "That battle has not ended yet.");
    // `result` is called for a seat until it succeeds once; later calls get the stored text, even
    // if the account has changed since. `answered` is set last, so that if `result` throws, the
    // next call tries again.
    if (!seat->answered) {
        seat->answer = boost::json::serialize(WithPerformances(result(seat->won), seat));
        seat->answered = true;
    }
    return boost::json::parse(seat->answer);
}

Json WithPerformances(Json result, const RoomSeat* seat)
{
    JsonObject* object = result.if_object();
    // Only a result that already has the key is filled in; others pass through unchanged.
    if (!object || !object->contains("performance_ids") || !seat)
        return result;
    boost::json::array ids;
    for (const uint32_t id : seat->performances)
        ids.push_back(id);
    (*object)["performance_ids"] = std::move(ids);
    return result;
}

Json PlainBattleResult(const Account& account, bool won)
{
    const auto standing = [&](JsonObject& result, const char* when) {
        result[engine::Format("{0}_league_master_id", when)] = account.league;
        result[engine::Format("{0}_fame", when)] = account.fame;
        result[engine::Format("{0}_level", when)] = account.level;
        result[engine::Format("{0}_exp", when)] = account.exp;
        result[engine::Format("{0}_max_exp", when)] = 0;
    };
    JsonObject result{{"result", won ? kBattleWon : kBattleLost},
                      {"star_count", 0},
                      {"rewards", boost::json::array{}},
                      {"rewards_highest_league", boost::json::array{}},
                      {"rewards_highest_fame", boost::json::array{}},
                      {"performance_ids", boost::json::array{}},
                      {"reward_fame", 0}};
    // Both standings come from the same account, so the result shows no progress: with a fame of
    // 1200, `old_fame` and `new_fame` are both 1200.
    standing(result, "old");
    standing(result, "new");
    return result;
}

} // namespace sandbox
