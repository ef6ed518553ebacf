/*
 * Keeps the chat rows of all families in one list in the world's state, and turns a row into the
 * JSON that a given viewer gets. A row's gun totals are not stored but worked out from its gifts
 * whenever they are asked for. Each account's daily gift counts live apart from the rows, in that
 * account's own state.
 */
#include "sandbox/family_chat.h"

#include <numeric>

namespace sandbox {

uint32_t ChatRow::Received() const
{
    return std::accumulate(gifts.begin(), gifts.end(), 0u,
                           [](uint32_t sum, const ChatGift& gift) { return sum + gift.count; });
}

// Reads the first entry of that donor only, so a donor's gifts must be summed in one entry: with
// two entries of 2 and 3, this gives 2 while `Received` gives 5.
uint32_t ChatRow::GivenBy(uint64_t donor) const
{
    const auto gift = std::ranges::find(gifts, donor, &ChatGift::donor);
    return gift == gifts.end() ? 0 : gift->count;
}

DailyGunGifts& GiftsToday(World& world, Account& account)
{
    DailyGunGifts& gifts = account.State<DailyGunGifts>();
    // The counts go back to zero on the first call of another date, so reading the record without
    // this function may show an earlier day's.
    if (gifts.day != world.now.Date())
        gifts = {.day = world.now.Date()};
    return gifts;
}

// The reference lasts only until the next row is added, since the vector may then move its rows.
ChatRow& AddChatRow(World& world, const Family& family, const Account& subject, ChatRowType type, std::string message)
{
    return world.State<ChatRows>().all.emplace_back(ChatRow{.id = world.NextId(),
                                                            .family = family.id,
                                                            .account = subject.idx,
                                                            .type = type,
                                                            .message = std::move(message),
                                                            .written = world.now});
}

ChatRow& ChatRowOf(World& world, const Family& family, uint64_t id)
{
    ChatRow* row = Find(world.State<ChatRows>().all, id);
    // An unknown id and another family's row get the same refusal, so the reply doesn't tell which
    // it was.
    Require(row && row->family == family.id, "That message is not in your family's chat.");
    return *row;
}

Json ChatRowView(World& world, const ChatRow& row, const Account& viewer)
{
    const Account& writer = world.Load(row.account);
    // An `opponent` of 0 means none, and no account is loaded for it; the nickname is then sent
    // empty.
    const Account* opponent = row.opponent ? &world.Load(row.opponent) : nullptr;
    return JsonObject{{"family_chat_idx", row.id},
                      {"family_idx", row.family},
                      {"account_idx", row.account},
                      {"user_nickname", writer.nickname},
                      {"user_fame", writer.fame},
                      {"family_chat_type", uint32_t(row.type)},
                      {"family_chat_msg", row.message},
                      {"family_chat_gun_master_id", row.gun},
                      {"family_chat_gun_request_cnt", row.requested},
                      {"family_chat_gun_recv_cnt", row.Received()},
                      {"family_chat_gun_send_cnt", row.GivenBy(viewer.idx)},
                      {"family_chat_battle_account_idx", row.opponent},
                      {"family_chat_battle_user_nickname", opponent ? opponent->nickname : std::string()},
                      {"family_chat_battle_result", row.result},
                      {"family_chat_visible", row.visible},
                      {"family_chat_datetime", row.written.ToString()}};
}

} // namespace sandbox
