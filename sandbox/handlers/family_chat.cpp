// The family chat's rows, requests for guns and challenges to friendly battles. The chat server only announces them.

#include "sandbox/family_chat.h"
#include "engine/base/format.h"
#include "net/protocol/battle_enums.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/handler.h"

namespace sandbox {

namespace {

/// The letters that the client's fields take.
constexpr size_t kLongestMessage = 100;
constexpr size_t kLongestChallenge = 40;
// Counted from the row's `written` time and tested only when somebody accepts: a challenge written
// at 12:00:00 is refused from 12:02:30 on, though its row stays shown.
constexpr uint32_t kRequestBattleSeconds = 150;
// These two match `Rarity_TGunRarity_ID` in the gun table. DONATION_REQUEST lets no other grade
// through, so DONATE can treat whatever is not common as rare.
constexpr uint32_t kCommonGun = 1;
constexpr uint32_t kRareGun = 2;

Family& MyFamily(Call& call)
{
    Family* family = FamilyOf(call, call.Me());
    Require(family, "You are not in a family.");
    return *family;
}

// The view is built at the moment of the call, with the caller as the viewer, so handlers finish
// changing the row before they reply.
void ReplyWithRow(Call& call, const ChatRow& row)
{
    call.reply["family_chat"] = ChatRowView(call, row, call.Me());
}

/// A request for guns that is still open.
bool IsOpen(const World& world, const ChatRow& row)
{
    // Nothing marks a request as closed when it fills up or runs out; that is worked out afresh
    // here. With 10 guns requested, the row is open at 9 received and closed at 10.
    return row.type == ChatRowType::DonationRequest && row.visible == ChatRow::kShown &&
           world.now < row.written.AddSeconds(world.Constant("family_gun_request_show_time")) &&
           row.Received() < row.requested;
}

// The result points into the shared vector of rows, so it must not be kept across anything that
// adds or removes rows. Null means that the player has no open request.
ChatRow* MyOpenRequest(Call& call)
{
    for (ChatRow& row : call.State<ChatRows>().all) {
        if (row.account == call.Me().idx && IsOpen(call, row))
            return &row;
    }
    return nullptr;
}

uint32_t GunRarity(const World& world, uint32_t gun)
{
    return world.tables["gun_client"].Get({{"GunID", gun}}).Number("Rarity_TGunRarity_ID");
}

/// Someone's challenge that nobody has taken up yet.
ChatRow& OpenChallenge(Call& call, const Family& family)
{
    // Neither the age of the challenge nor its owner is checked here; each caller adds the tests
    // that it needs.
    ChatRow& row = ChatRowOf(call, family, call.Get<uint64_t>("family_chat_idx"));
    Require(row.type == ChatRowType::BattleRequest && row.visible == ChatRow::kShown,
            "That challenge is no longer open.");
    return row;
}

} // namespace

// Only the outcome is stored. The row stays `BattleOpened` until a player reports through
// FAMILY_BATTLE_RESULT, and after that its result can no longer change here. An unknown row is
// passed over silently.
void EndFriendlyBattle(World& world, uint64_t row, bool ownerWon)
{
    for (ChatRow& battle : world.State<ChatRows>().all) {
        if (battle.id == row && battle.type == ChatRowType::BattleOpened)
            battle.result = ownerWon ? ChatRow::kOwnerWon : ChatRow::kOpponentWon;
    }
}

SANDBOX_HANDLER(SEND_FAMILY_CHAT)
{
    const Family& family = MyFamily(call);
    // Requests and challenges have handlers of their own, which apply their limits and fill in
    // their extra fields.
    Require(call.Number("chat_type") == uint32_t(ChatRowType::Message), "Only text can be sent that way.");
    const std::string text = call.TypedText("chat_msg", kLongestMessage);
    Require(!text.empty(), "Write something first.");
    ReplyWithRow(call, AddChatRow(call, family, call.Me(), ChatRowType::Message, text));
}

SANDBOX_HANDLER(RECV_FAMILY_CHAT)
{
    ReplyWithRow(call, ChatRowOf(call, MyFamily(call), call.Get<uint64_t>("family_chat_idx")));
}

SANDBOX_HANDLER(RECV_FAMILY_CHAT_LIST)
{
    // Newest first: from the newest row, or from the one before the given index.
    const Family& family = MyFamily(call);
    const uint64_t before = call.Get<uint64_t>("family_chat_idx");
    const size_t count = call.Constant("family_chat_list_count");
    boost::json::array rows;
    const std::vector<ChatRow>& all = call.State<ChatRows>().all;
    // The rows of all families share one list, so the limit counts only the rows that passed the
    // filter. With an index of 50 and a count of 20, the reply holds up to 20 of this family's
    // rows with ids below 50.
    for (auto row = all.rbegin(); row != all.rend() && rows.size() < count; ++row) {
        if (row->family == family.id && (before == 0 || row->id < before))
            rows.push_back(ChatRowView(call, *row, call.Me()));
    }
    call.reply["family_chat_list"] = std::move(rows);
}

SANDBOX_HANDLER(GET_DONATION_RECV_INFO)
{
    MyFamily(call);
    ChatRow* request = MyOpenRequest(call);
    // Without an open request the row is null and the list of gifts is empty, which is not an
    // error.
    call.reply["family_chat"] = request ? ChatRowView(call, *request, call.Me()) : Json();
    boost::json::array gifts;
    if (request) {
        for (ChatGift& gift : request->gifts) {
            gifts.push_back(JsonObject{{"user_nickname", call.Load(gift.donor).nickname},
                                       {"count", gift.count},
                                       {"show_check", int(gift.seen)}});
            // Set after the view is made, so a gift is reported with `show_check` 0 once and with
            // 1 from then on, until the same donor gives again.
            gift.seen = true;
        }
    }
    call.reply["donation_recv_list"] = std::move(gifts);
}

SANDBOX_HANDLER(DONATION_REQUEST)
{
    Account& me = call.Me();
    const Family& family = MyFamily(call);
    // Despite its name, `lastDonationRequest` holds the moment from which the next request is
    // allowed: the cooldown is added when it is stored below.
    Require(call.now >= me.lastDonationRequest, "You cannot ask the family for guns again yet.");
    const uint32_t gun = call.Number("gun_master_id");
    const uint32_t rarity = GunRarity(call, gun);
    Require(rarity == kCommonGun || rarity == kRareGun, "Only common and rare guns can be asked for.");
    const Row& limits = call.tables["family_gun_request"].Get({{"LeagueID", me.league}});

    // Withdrawing the player's earlier requests keeps at most one open, which is what
    // MyOpenRequest relies on. It comes after the checks, so a request refused by them leaves the
    // old one standing.
    for (ChatRow& row : call.State<ChatRows>().all) {
        if (row.account == me.idx && row.type == ChatRowType::DonationRequest)
            row.visible = ChatRow::kGone;
    }
    ChatRow& row = AddChatRow(call, family, me, ChatRowType::DonationRequest);
    row.gun = gun;
    row.requested = limits.Number(rarity == kCommonGun ? "Common" : "Rare");
    me.lastDonationRequest = call.now.AddSeconds(call.Constant("family_gun_request_cooltime"));
    ReplyWithRow(call, row);
}

// Each call moves one copy from the donor to the requester. The limits are tested before any card
// moves; the counters, points and experience follow the transfer.
SANDBOX_HANDLER(DONATE)
{
    Account& me = call.Me();
    Family& family = MyFamily(call);
    ChatRow& row = ChatRowOf(call, family, call.Get<uint64_t>("family_chat_idx"));
    Require(IsOpen(call, row), "That request is closed.");
    Require(row.account != me.idx, "You cannot give to your own request.");

    const uint32_t rarity = GunRarity(call, row.gun);
    const bool common = rarity == kCommonGun;
    // This limit is for one donor on one request, and the next one is for the donor's whole day.
    // With a limit of 2, somebody who has given 2 is refused.
    Require(row.GivenBy(me.idx) <
                call.Constant(common ? "family_gun_donation_common_limit" : "family_gun_donation_rare_limit"),
            "You have given as many as you may to this request.");
    DailyGunGifts& today = GiftsToday(call, me);
    // A reference, so that the increment after the transfer reaches the stored record of the day.
    uint32_t& given = common ? today.common : today.rare;
    Require(given < call.Constant(common ? "family_gun_donation_common_limit_per_day"
                                         : "family_gun_donation_rare_limit_per_day"),
            "You have given as many guns as you may today.");

    Gun& mine = Owned(me.guns, row.gun);
    // The donor keeps a copy: with 2 cards one can go, with 1 none can.
    Require(mine.cards > 1, "You need a spare copy of that gun.");
    SpendCards(mine.cards, 1);
    // The gun goes to the account that wrote the request, so this names the receiver instead of
    // using `call.Grant`, which the other handlers use for the caller.
    Grant(call, call.Load(row.account), {{RewardType::Gun, row.gun, 1}});
    ++given;
    // A donor has a single entry per request. Giving again raises its count and clears `seen`, so
    // that the requester is shown the gift as new.
    const auto gift = std::ranges::find(row.gifts, me.idx, &ChatGift::donor);
    if (gift == row.gifts.end())
        row.gifts.push_back({.donor = me.idx, .count = 1});
    else
        ++gift->count, gift->seen = false;

    const char* grade = common ? "common" : "rare";
    // The grade completes the name of the constant, as in "family_point_common_gun" or
    // "family_exp_rare_gun".
    const uint32_t points = call.Constant(engine::Format("family_point_{0}_gun", grade));
    const uint32_t exp = call.Constant(engine::Format("family_exp_{0}_gun", grade));
    me.familyPoints += points;
    AddFamilyExp(call, family, exp);
    // Counts guns, whatever their grade, and not points.
    family.Member(me.idx)->seasonDonation += 1;
    call.reply["reward_family_point"] = points;
    call.reply["reward_family_exp"] = exp;
    ReplyWithRow(call, row);
}

SANDBOX_HANDLER(FAMILY_BATTLE_REQUEST)
{
    Account& me = call.Me();
    const Family& family = MyFamily(call);
    for (ChatRow& row : call.State<ChatRows>().all) {
        // Only challenges still waiting are withdrawn, so a player has one at a time. One that was
        // taken up has become `BattleOpened` and is left alone.
        if (row.account == me.idx && row.type == ChatRowType::BattleRequest && row.visible == ChatRow::kShown)
            row.visible = ChatRow::kGone;
    }
    // The text may be empty, unlike that of an ordinary message.
    std::string message = call.TypedText("request_msg", kLongestChallenge);
    ReplyWithRow(call, AddChatRow(call, family, me, ChatRowType::BattleRequest, std::move(message)));
}

SANDBOX_HANDLER(FAMILY_BATTLE_REQUEST_CANCLE)
{
    ChatRow& row = ChatRowOf(call, MyFamily(call), call.Get<uint64_t>("family_chat_idx"));
    // A challenge that was taken up but never fought can still be called off: the challenger's match failed.
    const bool unfought = row.type == ChatRowType::BattleOpened && row.result == 0;
    Require((row.type == ChatRowType::BattleRequest || unfought) && row.visible == ChatRow::kShown,
            "That challenge is no longer open.");
    Require(row.account == call.Me().idx, "Only the challenger can call it off.");
    row.visible = ChatRow::kGone;
    ReplyWithRow(call, row);
}

// Narrower than FAMILY_BATTLE_REQUEST_CANCLE: OpenChallenge refuses a challenge that was taken up,
// even if it was never fought.
SANDBOX_HANDLER(FAMILY_BATTLE_REQUEST_REMOVE)
{
    ChatRow& row = OpenChallenge(call, MyFamily(call));
    Require(row.account == call.Me().idx, "Only the challenger can call it off.");
    row.visible = ChatRow::kGone;
    ReplyWithRow(call, row);
}

SANDBOX_HANDLER(FAMILY_BATTLE_ACCEPT)
{
    ChatRow& row = OpenChallenge(call, MyFamily(call));
    Require(row.account != call.Me().idx, "You cannot take up your own challenge.");
    Require(call.now < row.written.AddSeconds(kRequestBattleSeconds), "That challenge has run out.");
    // The new type is what closes the challenge to others, since OpenChallenge then refuses a
    // second taker. The opponent is stored because FAMILY_BATTLE_RESULT admits only the two
    // players.
    row.type = ChatRowType::BattleOpened;
    row.opponent = call.Me().idx;
    ReplyWithRow(call, row);
}

SANDBOX_HANDLER(FAMILY_BATTLE_RESULT)
{
    const Account& me = call.Me();
    ChatRow& row = ChatRowOf(call, MyFamily(call), call.Get<uint64_t>("family_chat_idx"));
    // The first report turns the row into a `BattleResult`, so the second player's report must
    // find that type acceptable too.
    Require(row.type == ChatRowType::BattleOpened || row.type == ChatRowType::BattleResult,
            "That battle was never fought.");
    Require(me.idx == row.account || me.idx == row.opponent, "You did not fight in that battle.");
    // Both sides report the end; the battle server has said who won.
    Require(row.result != 0, "That battle has not ended yet.");
    row.type = ChatRowType::BattleResult;
    const bool ownerWon = row.result == ChatRow::kOwnerWon;
    BattleRoom* room = LastRoomOf(call, me.idx, int32_t(BattleType::PVP_FriendlyBattle));
    // The player's last friendly room may belong to another battle. Unless it carries this row's
    // id, the seat is null and is passed on as such.
    const RoomSeat* seat = room && room->chatRow == row.id ? room->SeatOf(me.idx) : nullptr;
    // The comparison turns the owner's outcome into the caller's: if the owner lost and the caller
    // is the opponent, false equals false, so the caller won.
    call.reply["battle_result"] = WithPerformances(PlainBattleResult(me, ownerWon == (me.idx == row.account)), seat);
    ReplyWithRow(call, row);
}

} // namespace sandbox
