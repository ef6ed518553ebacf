// The web calls that frame the battles fought alone against the server's waves: the tutorial's table battle, story
// battles and sponsor challenges.

#include "sandbox/handlers/solo_battles.h"
#include "net/protocol/battle_enums.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/match_server.h"
#include "sandbox/handler.h"
#include "sandbox/handlers/sponsors.h"
#include "sandbox/handlers/story.h"
#include "sandbox/sandbox.h"

#include <algorithm>

namespace sandbox {

namespace {

constexpr int32_t kStory = int32_t(BattleType::PVE_Story);
constexpr int32_t kSponsor = int32_t(BattleType::PVE_Sponsor);

/// The caller's room of that type that the matchmaker filled and nobody has started.
BattleRoom& MatchedRoom(Call& call, int32_t type)
{
    BattleRoom* room = MatchedRoomOf(call, call.Me().idx);
    Require(room && room->type == type, "You have no battle to start.");
    return *room;
}

std::vector<uint32_t> StoryStep(const Call& call)
{
    return {call.Number("story_difficulty"), call.Number("story_chapter"), call.Number("story_spot"),
            call.Number("story_step")};
}

/// The caller's newest room of that type, once its start request has taken what the battle costs; null before.
BattleRoom* StartedRoom(Call& call, int32_t type)
{
    BattleRoom* room = LastRoomOf(call, call.Me().idx, type);
    const RoomSeat* seat = room ? room->SeatOf(call.Me().idx) : nullptr;
    return seat && seat->started ? room : nullptr;
}

/// `onWin` runs once, when the battle's outcome is first told.
Json Answer(Call& call, BattleRoom* room, const std::function<void()>& onWin = {})
{
    Require(room, "You have fought no such battle.");
    Account& me = call.Me();
    return AnswerEnd(call, *room, me.idx, [&](bool won) {
        if (won && onWin)
            onWin();
        return PlainBattleResult(me, won);
    });
}

/// A story battle's "battle_result": a win counts toward the spot's condition, or pays a replay's rewards.
Json StoryBattleResult(World& world, Account& account, const std::vector<uint32_t>& step, bool won)
{
    const Rewards rewards = won ? WinStoryBattle(world, account, step) : Rewards{};
    Json result = PlainBattleResult(account, won);
    result.as_object()["rewards"] = RewardsView(rewards);
    return result;
}

/// What a won sponsor challenge changes.
void WinSponsor(World& world, Account& account, uint32_t sponsorIdx)
{
    CountSponsorWin(world, account);
    WinSponsorChallenge(world, account, sponsorIdx);
}

} // namespace

void SettleSoloEndsLeftUnasked(World& world, Account& account)
{
    for (BattleRoom& room : world.State<BattleRooms>().all) {
        const RoomSeat* seat = room.SeatOf(account.idx);
        if ((room.type != kStory && room.type != kSponsor) || !room.Ended() || !seat || !seat->started ||
            seat->answered)
            continue;
        AnswerEnd(world, room, account.idx, [&](bool won) {
            if (room.type == kStory)
                return StoryBattleResult(world, account, room.storyStep, won);
            if (won)
                WinSponsor(world, account, room.sponsor);
            return PlainBattleResult(account, won);
        });
    }
}

/// The tutorials' table battles are fought in turn on the table maps, by their numbers: the first map until the first
/// tutorial is cleared, the next one after it.
SANDBOX_HANDLER(GET_TABLE_BATTLE_MATCH_SERVER_INFO)
{
    constexpr uint32_t kFirstBattle = 1;
    std::vector<const Row*> maps;
    for (const Row& row : call.tables["map"].Rows()) {
        if (row.Text("BattleType") == "Table")
            maps.push_back(&row);
    }
    Require(!maps.empty(), "There is no map for the table battle.");
    std::ranges::sort(maps, {}, [](const Row* row) { return row->Number("ID"); });
    const Tutorial* first = Find(call.Me().tutorials, kFirstBattle);
    const bool firstCleared = first && first->status == Tutorial::kCleared;
    const Row* map = maps[firstCleared ? std::min<size_t>(1, maps.size() - 1) : 0];
    call.Me().State<TableBattleMap>().map = map->Number("ID");
    call.reply["ip"] = MatchServer::kHost;
    call.reply["port"] = std::to_string(call.server.Find<MatchServer>().Port());
    call.reply["map_id"] = map->Number("ID");
}

SANDBOX_HANDLER(START_STORY_BATTLE)
{
    const std::vector<uint32_t> step = StoryStep(call);
    Require(step[1] != 0 && step[3] != 0, "That story step cannot be played.");
    StartStoryStep(call, call.Me(), step);
    BattleRoom& room = MatchedRoom(call, kStory);
    room.storyStep = step;
    room.StartOnWeb(call.Me().idx);
}

SANDBOX_HANDLER(END_STORY_BATTLE)
{
    BattleRoom* room = StartedRoom(call, kStory);
    Require(room, "You have fought no such battle.");
    const std::vector<uint32_t> step = StoryStep(call);
    Require(room->storyStep == step, "That is not the step you fought.");
    Account& me = call.Me();
    call.reply["battle_result"] =
        AnswerEnd(call, *room, me.idx, [&](bool won) { return StoryBattleResult(call, me, step, won); });
}

SANDBOX_HANDLER(START_SPONSOR)
{
    Require(call.Number("sponsor_idx") != 0, "There is no such challenge.");
    CheckSponsorStart(call, call.Me(), call.Number("sponsor_idx"));
    BattleRoom& room = MatchedRoom(call, kSponsor);
    room.sponsor = call.Number("sponsor_idx");
    room.StartOnWeb(call.Me().idx);
}

SANDBOX_HANDLER(END_SPONSOR)
{
    BattleRoom* room = StartedRoom(call, kSponsor);
    Require(!room || room->sponsor == call.Number("sponsor_idx"), "That is not the challenge you fought.");
    const uint32_t sponsorIdx = call.Number("sponsor_idx");
    call.reply["battle_result"] = Answer(call, room, [&] { WinSponsor(call, call.Me(), sponsorIdx); });
}

} // namespace sandbox
