// The web calls that frame a battle: the opponent, the start and the end. The matchmaker and the battle server
// keep the rooms; these calls read and mark them.

#include "net/protocol/battle_enums.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/families.h"
#include "sandbox/handler.h"
#include "sandbox/handlers/league.h"
#include "sandbox/sandbox.h"

namespace sandbox {

namespace {

constexpr int32_t kPvP = int32_t(BattleType::PVP_User);
constexpr int32_t kAI = int32_t(BattleType::PVP_AI);
constexpr int32_t kCoOp = int32_t(BattleType::PVP_CoOp);

/// Another player as the battle keys show an opponent.
void ReplyOpponent(Call& call, Account& opponent)
{
    const auto gun = [&](size_t slot) -> Json {
        const Gun* owned = Find(opponent.guns, opponent.equippedGuns.at(slot));
        return owned ? GunView(call, opponent, *owned) : Json();
    };
    const auto character = [&](uint32_t id) -> Json {
        const Character* owned = Find(opponent.characters, id);
        return owned ? CharacterView(call, opponent, *owned) : Json();
    };
    const Car* car = Find(opponent.cars, opponent.car);
    call.reply["battle_account"] = ProfilePart(call, opponent, "account");
    call.reply["battle_user"] = ProfilePart(call, opponent, "user");
    call.reply["battle_gun1"] = gun(0);
    call.reply["battle_gun2"] = gun(1);
    call.reply["battle_driver_gun"] = gun(2);
    // The family as the caller reads it: one of the city's families has a name in each language, and the
    // opponent's own language would name the family that both of them are in two ways on one screen.
    const Family* family = FamilyOf(call, opponent);
    call.reply["battle_family"] = family ? FamilyView(call, *family, call.Me().language) : Json();
    call.reply["battle_car"] = car ? CarView(call, opponent, *car) : Json();
    call.reply["battle_character"] = character(opponent.shooter);
    call.reply["battle_costume"] = ProfilePart(call, opponent, "costume");
    call.reply["battle_driver"] = character(opponent.driver);
    call.reply["battle_league"] = ProfilePart(call, opponent, "league");
}

/// A battle called off before its duel began has no result: nobody is paid or charged for it.
void RequireFought(const BattleRoom& room)
{
    Require(!room.Ended() || room.winnerTeam != 0 || room.Drawn(), "That battle was called off before it began.");
}

/// The caller's room that the matchmaker filled and nobody has started.
BattleRoom& MatchedRoom(Call& call, std::initializer_list<int32_t> types)
{
    BattleRoom* room = MatchedRoomOf(call, call.Me().idx);
    Require(room && std::ranges::find(types, room->type) != types.end(), "You have no battle to start.");
    return *room;
}

} // namespace

SANDBOX_HANDLER(GET_AI_BOT_INFO)
{
    Account& me = call.Me();
    // A bot that the matchmaker has already put in the caller's room is the one asked for; otherwise a new one.
    BattleRoom* room = MatchedRoomOf(call, me.idx);
    if (!room || room->type != kAI || room->state != RoomState::Matched) {
        const uint64_t bot = MakeBot(call, me).idx;
        room = &AddRoom(call, kAI, {me.idx}, bot);
    }
    ReplyOpponent(call, call.Load(room->seats.back().account));
    call.reply["ai_room_id"] = room->id;
}

SANDBOX_HANDLER(GET_BATTLE_USER_INFO)
{
    const uint64_t asked = call.Get<uint64_t>("battle_account_idx");
    BattleRoom* room = MatchedRoomOf(call, call.Me().idx);
    Require(room && room->Expects(asked) && asked != call.Me().idx, "That player is not in your battle.");
    ReplyOpponent(call, call.Load(asked));
}

SANDBOX_HANDLER(START_PVP)
{
    MatchedRoom(call, {kPvP, kAI, kCoOp, int32_t(BattleType::PVP_FriendlyBattle)}).StartOnWeb(call.Me().idx);
}

SANDBOX_HANDLER(END_PVP)
{
    // Only a duel against people ends here: any other room would pay the league for a battle without a rival.
    BattleRoom* room = FindRoom(call, call.Text("room_id"));
    Require(room && (room->type == kPvP || room->type == kCoOp), "There is no such battle.");
    RequireFought(*room);
    Account& me = call.Me();
    call.reply["battle_result"] = AnswerEnd(
        call, *room, me.idx, [&](bool won) { return LeagueBattleResult(call, me, won, false, room->Drawn()); });
}

SANDBOX_HANDLER(END_PVP_AI)
{
    BattleRoom* room = FindRoom(call, call.Text("ai_room_id"));
    Require(room && room->type == kAI, "There is no such battle.");
    RequireFought(*room);
    Account& me = call.Me();
    call.reply["battle_result"] = AnswerEnd(
        call, *room, me.idx, [&](bool won) { return LeagueBattleResult(call, me, won, true, room->Drawn()); });
}

// Controls for whoever plays against the sandbox.

namespace {

void RequireRunningBattle(World& world, uint64_t player)
{
    const bool fighting = std::ranges::any_of(world.State<BattleRooms>().all, [&](BattleRoom& room) {
        const RoomSeat* seat = room.SeatOf(player);
        return room.state == RoomState::Started && seat && !seat->bot;
    });
    Require(fighting, "The player is in no running battle.");
}

} // namespace

/// Ends the running battle of the player who signed in last, won by the player ("winner=me", the default) or by
/// the other side ("winner=rival"), as the battle server ends one at its time limit.
SANDBOX_ACTION("/control/battle/end")
{
    const uint64_t player = world.State<Seat>().account;
    Require(player != 0, "Nobody has signed in yet.");
    const auto winner = query.find("winner");
    const std::string side = winner == query.end() ? "me" : winner->second;
    Require(side == "me" || side == "rival", "The winner is me or rival.");
    RequireRunningBattle(world, player);
    world.server.Find<BattleServer>().EndBattleOf(player, side == "me");
    return boost::json::serialize(JsonObject{{"winner", side}});
}

/// Leaves the car ("unit=car", the default) or the gunner ("unit=gunner") of the player's side ("side=me", the
/// default) or of the other side ("side=rival") in the running battle of the player who signed in last with that share
/// of its hit points ("left=0.5"), as a hit would: to see each damage level of a car, and what a fall leads to.
SANDBOX_ACTION("/control/battle/hit")
{
    const uint64_t player = world.State<Seat>().account;
    Require(player != 0, "Nobody has signed in yet.");
    const auto Asked = [&](const char* key, const char* otherwise) {
        const auto found = query.find(key);
        return found == query.end() ? std::string(otherwise) : found->second;
    };
    const std::string side = Asked("side", "me");
    const std::string unit = Asked("unit", "car");
    Require(side == "me" || side == "rival", "The side is me or rival.");
    Require(unit == "car" || unit == "gunner", "The unit is car or gunner.");
    const std::string left = Asked("left", "");
    char* end = nullptr;
    // Read and answered as the number that was asked: the single-precision share would echo 0.2 as 0.20000000298.
    const double share = std::strtod(left.c_str(), &end);
    Require(!left.empty() && end == left.c_str() + left.size() && share >= 0 && share <= 1,
            "left is the share of hit points left, from 0 to 1.");
    RequireRunningBattle(world, player);
    world.server.Find<BattleServer>().HitUnitOf(
        player, side == "me", unit == "car" ? BattleServer::Aimed::Car : BattleServer::Aimed::Gunner, float(share));
    // The share goes out in its shortest decimal form, as it was asked: the JSON writer would give 0.7 as 7E-1.
    return fmt::format(R"({{"side":"{}","unit":"{}","left":{}}})", side, unit, share);
}

} // namespace sandbox
