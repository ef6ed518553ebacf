#include "bench/bench.h"

#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_peer.h"
#include "support/with_sandbox.h"

#include <cstdio>
#include <malloc.h>

namespace {

/// One player fighting the computer again and again against the sandbox, as its client would from the web calls to
/// the end call, with a few shots in each battle; no client draws anything.
class ServerBattles : public WithSandbox {
public:
    ServerBattles() : _player(sandbox, "Regular") { _player.EnterMatchServer(); }

    void Fight(bool won)
    {
        // What the player heard is the bench's own and would grow with the battles, the matchmaker's answers too.
        _player.heard.clear();
        _player.heardFromMatchmaker.clear();
        _player.ends.clear();
        _player.hitPoints.clear();
        _player.battleData.clear();
        _player.Ask(WASAPI::GET_AI_BOT_INFO);
        _player.Search(BattleType::PVP_AI);
        const BattlePeer::Match match = _player.WaitForMatch();
        _player.Ask(WASAPI::START_PVP, {{"ai_battle", 2}});
        _player.Join(match, ZantoPacket::GameMode::PVP_AI);
        _player.WaitFor(BT2C::Common::StartLoading);
        _player.SendLoading(100);
        _player.WaitFor(BT2C::Common::FinishLoadingAllUser);
        _player.Ready();
        _player.WaitFor(BT2C::Common::BattleStart);
        const ZantoPacket::UnitIDInfo bot = _player.UnitsOf(2);
        _player.ShootInTime(bot.car_id, DefenseTypeEnum::DefCarBody, 3);
        auto& server = sandbox.Find<sandbox::BattleServer>();
        server.EndRoom(match.room, won ? 1 : 2);
        _player.WaitFor(BT2C::Common::BattleEnd);
        _player.Ask(WASAPI::END_PVP_AI, {{"ai_room_id", match.room}});
        // Past the time that an ended room is kept for.
        sandbox.clock.Advance(server.keptAfterEnd);
        sandbox.Poll();
    }

    /// What the sandbox holds: the bytes in use on the heap, its battle server's rooms and the world's.
    struct Held {
        double megabytes = 0;
        size_t arenas = 0;
        size_t rooms = 0;
    };
    Held Holds()
    {
        Held held{.megabytes = double(mallinfo2().uordblks) / (1024.0 * 1024.0),
                  .arenas = sandbox.Find<sandbox::BattleServer>().KeptRooms()};
        sandbox.Transact([&](sandbox::World& world) { held.rooms = world.State<sandbox::BattleRooms>().all.size(); });
        return held;
    }

private:
    void TestBody() override {}

    BattlePeer _player;
};

} // namespace

/// What battles leave behind in the sandbox that later ones do not take away: after 200 battles against the computer,
/// less after the first 20, the heap's whole megabytes in use and the rooms kept by the battle server and the world.
BENCH("server-battle-leak")
{
    constexpr int kEarly = 20;
    constexpr int kLate = 200;
    ServerBattles battles;
    ServerBattles::Held early;
    for (int battle = 1; battle <= kLate; ++battle) {
        battles.Fight(battle % 2 == 0);
        if (battle == kEarly)
            early = battles.Holds();
    }
    const ServerBattles::Held late = battles.Holds();
    const double megabytes = std::max(0.0, late.megabytes - early.megabytes);
    std::fprintf(stderr, "server-battle-leak: %.2f MB more on the heap, %+lld battle server rooms, %+lld world rooms\n",
                 megabytes, static_cast<long long>(late.arenas) - static_cast<long long>(early.arenas),
                 static_cast<long long>(late.rooms) - static_cast<long long>(early.rooms));
    return double(int64_t(megabytes)) + double(int64_t(late.arenas) - int64_t(early.arenas)) +
           double(int64_t(late.rooms) - int64_t(early.rooms));
}
