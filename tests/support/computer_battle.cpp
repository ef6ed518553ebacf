/*
 * Brings a client into a battle and out again. The start helpers use taps, a direct call on the
 * battle holder or a scripted peer, and then poll the open battle's state until it is Duel;
 * OpenStoryBattleOnMap alone returns as soon as it has asked for the match. To finish, the server
 * closes the room and taps take the client from the result to the lobby.
 */
#include "support/computer_battle.h"

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/unit.h"
#include "data/battle/player_info.h"
#include "net/protocol/battle_protocol.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "support/battle_peer.h"
#include "support/journey.h"

engine::Ref<BattleSceneManagerBase> OpenBattle()
{
    // Without a holder the answer is null, which OpenBattleState turns into None, so waits can
    // poll before there is a battle.
    const auto& holder = GameManager::Instance()->battleSceneManagerHolder;
    return holder ? holder->GetManager() : nullptr;
}

BattleState OpenBattleState()
{
    const engine::Ref<BattleSceneManagerBase> open = OpenBattle();
    return open ? open->battleState : BattleState::None;
}

Player& WaitForBattleState(Player& player, BattleState state, float seconds)
{
    return player.WaitUntil([state] { return OpenBattleState() == state; },
                            engine::Format("the battle's state {0}", engine::EnumName(state)), seconds);
}

float HitPointsOnTheServer(sandbox::Sandbox& sandbox, const std::string& room, const ZANTO::Player& player)
{
    auto& server = sandbox.Find<sandbox::BattleServer>();
    float sum = 0;
    // Units at 300 and 200 and a third that the server does not know add up to 500.
    player.RunFunctionAllUnit([&](Unit& unit) { sum += server.HitPoints(room, unit.GetIDs().unit_id).value_or(0); });
    return sum;
}

void StartBattleAgainstTheComputer(JourneyPlayer& player)
{
    player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("ReadyForBattlePopup/Start");
    // With every box slot full, the search asks first whether to fight for no box.
    player.WaitUntil([&] { return OpenBattleState() != BattleState::None || player.Sees("InfoPopup"); }, "the search",
                     20);
    // The wait ends on a battle or on a popup, so the popup's text is checked too: one with
    // another message is left untapped.
    if (player.Sees("InfoPopup") && player.Reads("InfoPopup").find("box slot is full") != std::string::npos)
        player.Tap("InfoPopup/LABEL_OK");
    WaitForBattleState(player, BattleState::Duel, 60);
}

void EnterDuelByTheDevelopersButton(JourneyPlayer& player)
{
    player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Duel, 60);
}

void StartStoryBattleOnMap(JourneyPlayer& player, uint32_t mapGroup)
{
    player.EnterLobby();
    OpenStoryBattleOnMap(mapGroup);
    WaitForBattleState(player, BattleState::Duel, 60);
}

void OpenStoryBattleOnMap(uint32_t mapGroup)
{
    const engine::Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    // The group goes in as the map id while the step stays the first. The battle is opened before
    // the match is requested through the same holder.
    holder->OpenBattle(BattleType::PVE_Story,
                       PVE_Story_BattleInfo{.difficulty = 1, .chapter = 1, .spot = 1, .step = 1, .mapId = mapGroup});
    holder->GameSceneNetCtrl()->Req_WAS_Match();
}

void EquipShootersGuns(sandbox::Sandbox& sandbox, uint32_t main, uint32_t second)
{
    // Both guns join the account before the slots name them, so neither slot points at a gun not
    // owned. The two slots must exist already, since at() does not add them.
    sandbox.EditPlayer([&](sandbox::World&, sandbox::Account& me) {
        for (const uint32_t gun : {main, second})
            sandbox::Obtain(me.guns, gun);
        me.equippedGuns.at(0) = main;
        me.equippedGuns.at(1) = second;
    });
}

void StartDuelAgainst(JourneyPlayer& player, sandbox::Sandbox& sandbox, BattlePeer& peer)
{
    peer.EnterMatchServer();
    // This hook holds the peer by reference and stays set after the return, so the peer must
    // outlive the player's last frame.
    player.eachFrame = [&peer] { peer.Pump(); };
    player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("ReadyForBattlePopup/Start");
    player.WaitUntil([&] { return sandbox.Find<sandbox::MatchServer>().IsSearching(sandbox.Account().idx); },
                     "the search", 10);
    // The peer searches once the server lists the player as searching, so the player is already
    // waiting to be paired.
    peer.Search(BattleType::PVP_User);
    // The peer's waits step the player, whose client would otherwise stand still meanwhile.
    const BattlePeer::Match match = peer.WaitForMatch([&] { player.Step(); });
    // A code other than 200 returns from this helper before the peer joins; the caller still runs
    // on.
    ASSERT_EQ(match.code, 200);
    peer.Join(match, ZantoPacket::GameMode::PVP);
    peer.WaitFor(BT2C::Common::StartLoading, [&] { player.Step(); });
    // The server's messages pace the peer: it reports full loading after StartLoading and stands
    // ready after FinishLoadingAllUser.
    peer.SendLoading(100);
    peer.WaitFor(BT2C::Common::FinishLoadingAllUser, [&] { player.Step(); });
    peer.Ready();
    WaitForBattleState(player, BattleState::Duel, 60);
    player.Wait(1);
}

void EndBattleAndReturnToLobby(JourneyPlayer& player, sandbox::Sandbox& sandbox, bool won)
{
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    // Takes the first live room, so one must exist. For a loss the winner is another number than
    // this client's team: 2 when its own is 1.
    server.EndRoom(server.LiveRooms().at(0), won ? myTeam : myTeam + 1);
    LeaveTheResultForTheLobby(player);
}

void LeaveTheResultForTheLobby(JourneyPlayer& player)
{
    player.WaitFor("GameResultPopup", 20);
    // A new highest fame waits for a tap before the way out shows.
    player.WaitUntil([&] { return player.CanTap("GameResultPopup/ConfirmButton") || player.CanTap("NewRecordTap"); },
                     "the way out of the result", 20);
    if (player.CanTap("GameResultPopup/NewRecordTap"))
        player.Tap("GameResultPopup/NewRecordTap");
    player.Tap("GameResultPopup/ConfirmButton");
    player.WaitForZone(GAME_ZONE_TYPE::Lobby, 30);
    player.WaitFor("LobbyMenuPopup");
}
