#pragma once

#include <map>

#include "sandbox/world.h"

namespace sandbox {

/// How far a battle room has come.
ENGINE_ENUM(RoomState, Matched, Joined, Loading, Loaded, Started, Ended);

/// One account's part in a room, and what its end request was answered once it was.
struct RoomSeat {
    uint64_t account = 0;
    bool bot = false;
    /// Set with the outcome.
    bool won = false;
    bool answered = false;
    std::string answer{};
    /// Whether this seat's web start request came.
    bool started = false;
    /// The badges of how the battle was played, by their rows of the performance table; set with the outcome.
    std::vector<uint32_t> performances{};
    ENGINE_RECORD(RoomSeat, account, bot, won, answered, answer, started, performances)
};

/// A battle as the matchmaker, the battle server and the web calls all see it.
struct BattleRoom {
    std::string id;
    /// A battle type: 1, 4, 7, 8, 10, 101, or 1001 for co-op.
    int32_t type = 0;
    std::vector<RoomSeat> seats{};
    /// The chat row of a friendly battle.
    uint64_t chatRow = 0;
    /// Chosen at the join.
    uint32_t map = 0;
    RoomState state = RoomState::Matched;
    /// Whether a web start request came; each player of a room sends its own.
    bool startedOnWeb = false;
    DateTime matched{};
    /// When the battle server recorded the end.
    DateTime ended{};
    // The outcome.
    int32_t winnerTeam = 0;
    int32_t loserTeam = 0;
    int32_t endState = 0;
    // What the start request named.
    uint32_t sponsor = 0;
    std::vector<uint32_t> storyStep{};

    RoomSeat* SeatOf(uint64_t account);
    bool Expects(uint64_t account) const;
    /// Takes the account's web start request.
    void StartOnWeb(uint64_t account);
    bool Ended() const { return state == RoomState::Ended; }
    /// Whether it ended in its time with nobody the winner: as many hit points left on each side at time-up.
    bool Drawn() const { return Ended() && winnerTeam == 0 && loserTeam == 0 && endState == 0; }
    /// Whether nothing more can come for it: every player has had the end answered, or the time for asking has
    /// passed; or nobody joined it in the time that a join may take.
    bool Settled(DateTime now) const;

    ENGINE_RECORD(BattleRoom, id, type, seats, chatRow, map, state, startedOnWeb, matched, ended, winnerTeam, loserTeam,
                  endState, sponsor, storyStep)
};

/// Every room: `world.State<BattleRooms>()`.
struct BattleRooms {
    std::vector<BattleRoom> all;
    ENGINE_RECORD(BattleRooms, all)
};

/// The map that the table battle's web call chose for an account.
struct TableBattleMap {
    uint32_t map = 0;
    ENGINE_RECORD(TableBattleMap, map)
};

/// How long the end of a battle may still be asked for once the battle server has ended it: a client that lost the
/// reply asks again within seconds, and one that lost its way within minutes.
inline constexpr engine::TimeSpan kEndCallWindow{30 * engine::TimeSpan::kTicksPerMinute};
/// How long a room that the matchmaker made waits for its first join.
inline constexpr engine::TimeSpan kJoinWindow{10 * engine::TimeSpan::kTicksPerMinute};

/// A new room of that type for those accounts. Rooms that are settled go, and so does a room that one of the accounts
/// was matched into before and nobody joined: a new match replaces it.
BattleRoom& AddRoom(World& world, int32_t type, const std::vector<uint64_t>& accounts, uint64_t bot = 0);
/// Null when there is none.
BattleRoom* FindRoom(World& world, const std::string& id);
/// The newest room of that type that the account was in, or null.
BattleRoom* LastRoomOf(World& world, uint64_t account, int32_t type);
/// The room that the account was matched into and has not yet started or fought, or null.
BattleRoom* MatchedRoomOf(World& world, uint64_t account);

/// What a battle server says at the end. `winners` are the accounts that won, `performances` the badges that each
/// account earned.
void RecordOutcome(World& world, BattleRoom& room, int32_t winnerTeam, int32_t loserTeam, int32_t endState,
                   const std::vector<uint64_t>& winners,
                   const std::map<uint64_t, std::vector<uint32_t>>& performances = {});

/// A bot for the account to fight: an account of its own, near the player's levels, from its league's pool. A bot
/// that no kept room seats is dressed anew rather than a new account made.
Account& MakeBot(World& world, const Account& against);

/// The end request of a room, answered once: refused until the battle server has recorded the end; a repeat gets
/// the first answer. `result` makes the "battle_result" of an account that won or lost.
Json AnswerEnd(World& world, BattleRoom& room, uint64_t account, const std::function<Json(bool won)>& result);

/// The "battle_result" that a battle without rewards of its own gives: who won, and the standing as it is.
Json PlainBattleResult(const Account& account, bool won);
/// A "battle_result" with the badges that the seat earned, for a result that lists them.
Json WithPerformances(Json result, const RoomSeat* seat);

} // namespace sandbox
