// What the random player of battles found, played on purpose.
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "core/zq_scene_manager.h"
#include "data/battle/player_info.h"
#include "engine/device/application.h"
#include "sandbox/battle/battle_server.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <gmock/gmock.h>

namespace {

const engine::DateTime kMonday{2027, 1, 4, 12};
constexpr uint32_t kCompanyGuns[] = {101, 203, 301};

/// A player with what a sponsor's day asks for: its company's guns, and the level.
class BattleSoakFindings : public RecordedJourney {
protected:
    BattleSoakFindings()
    {
        sandbox.clock.Set(kMonday);
        sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
            for (uint32_t gun : kCompanyGuns)
                sandbox::Obtain(me.guns, gun);
            me.level = 6;
        });
    }
};

} // namespace

TEST_F(BattleSoakFindings, ALostSponsorBattlePlayedAgainLeavesOneCurrencyBarAndTheBackKeyLeadsToTheLobby)
{
    player.EnterLobby();
    player.Tap("LobbyMenuPopup/BattleList").WaitFor("BattleListPopup");
    player.Tap("BattleListPopup/Open#1").WaitFor("SponsorBattlePopup", 10);
    player.WaitForGone("SponsorOpen", 8).WaitFor("Battle/Gun1").Wait(3);
    player.Tap("Battle/Start").WaitFor("InfoPopup");
    player.Tap("InfoPopup/LABEL_OK");
    WaitForBattleState(player, BattleState::Duel, 60);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    server.EndRoom(server.LiveRooms().at(0), myTeam + 1);
    player.WaitFor("GameResultPopup/RetryButton", 30).Tap("GameResultPopup/RetryButton");
    // Back on the sponsor's screen, which sets the bar twice as it opens, the bar is there once, and the back key is
    // its own again.
    player.WaitFor("SponsorBattlePopup/Battle/Gun1", 30).Wait(2);
    EXPECT_EQ(player.Count("MoneyBarPopup"), 1u);
    player.Back().WaitFor("LobbyMenuPopup/Battle", 10);
}

TEST_F(BattleSoakFindings, ABattleLeftInTheBackgroundThroughItsIntroIsCalledOffAndLeadsBackToTheLobby)
{
    AsDeveloper();
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Wating, 60);
    const sandbox::Account before = sandbox.Account();
    // Away for 40 s, longer than the 30 s that the battle server waits for its players to be ready: before the duel
    // nobody loses, and the battle is called off.
    engine::Application::SetPaused(true);
    player.Step(2400);
    engine::Application::SetPaused(false);
    player.WaitUntil([&] { return player.Sees("GameResultPopup") || player.Sees("InfoPopup"); },
                     "the result or a dialog", 60);
    EXPECT_FALSE(player.Sees("GameResultPopup"));
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr("cancelled the battle"));
    player.Look("battle-called-off").Tap("InfoPopup/LABEL_OK");
    player.WaitFor("LobbyMenuPopup/Battle", 60).Look("lobby-after-the-call-off");
    EXPECT_EQ(OpenBattleState(), BattleState::None);
    EXPECT_EQ(sandbox.Account().losses, before.losses) << "nothing was counted";
    EXPECT_EQ(sandbox.Account().wins, before.wins);
    EXPECT_THAT(sandbox.Find<sandbox::BattleServer>().LiveRooms(), testing::IsEmpty());
}
