#pragma once

#include "sandbox/families.h"

namespace sandbox {

/// The kinds of chat row, by the numbers that the client knows them by.
ENGINE_ENUM(ChatRowType, Message = 1, Joined = 2, DonationRequest = 6, Kick = 7, Left = 8, Promote = 9, Demote = 10,
            BattleRequest = 11, BattleOpened = 12, BattleResult = 13);

/// Copies of a gun that one member gave to a request.
struct ChatGift {
    uint64_t donor = 0;
    uint32_t count = 0;
    bool seen = false; ///< by the member who asked
    ENGINE_RECORD(ChatGift, donor, count, seen)
};

/// One row of a family's chat. The chat server only announces rows; they live here.
struct ChatRow {
    static constexpr uint32_t kShown = 1;
    static constexpr uint32_t kGone = 2;
    /// Of `result`, once a friendly battle has ended.
    static constexpr uint32_t kOpponentWon = 1;
    static constexpr uint32_t kOwnerWon = 2;

    uint64_t id = 0;
    uint64_t family = 0;
    uint64_t account = 0; ///< who wrote it, or whom a notice is about
    ChatRowType type = ChatRowType::Message;
    std::string message{};
    uint32_t gun = 0;
    uint32_t requested = 0;
    std::vector<ChatGift> gifts{};
    uint64_t opponent = 0;
    uint32_t result = 0;
    uint32_t visible = kShown;
    DateTime written{};

    uint32_t Received() const;
    uint32_t GivenBy(uint64_t donor) const;

    ENGINE_RECORD(ChatRow, id, family, account, type, message, gun, requested, gifts, opponent, result, visible,
                  written)
};

/// Every family's rows, oldest first: `world.State<ChatRows>()`.
struct ChatRows {
    std::vector<ChatRow> all;
    ENGINE_RECORD(ChatRows, all)
};

/// The copies of guns that a member has given to requests on one day of the server's clock.
struct DailyGunGifts {
    DateTime day{};
    uint32_t common = 0;
    uint32_t rare = 0;
    ENGINE_RECORD(DailyGunGifts, day, common, rare)
};

/// Today's, started afresh on a new day.
DailyGunGifts& GiftsToday(World& world, Account& account);

/// Adds a row about `subject` to the family's chat.
ChatRow& AddChatRow(World& world, const Family& family, const Account& subject, ChatRowType type,
                    std::string message = {});
/// Refuses the request unless the row is in the viewer's family.
ChatRow& ChatRowOf(World& world, const Family& family, uint64_t id);

/// What the battle server reports when a friendly battle that was taken up ends.
void EndFriendlyBattle(World& world, uint64_t row, bool ownerWon);

/// As the reply key "family_chat" carries it to `viewer`.
Json ChatRowView(World& world, const ChatRow& row, const Account& viewer);

} // namespace sandbox
