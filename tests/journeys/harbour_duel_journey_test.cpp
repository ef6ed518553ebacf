// The league tutorial's duel at the harbour, against Jack of the docks, whose van carries a gunner with a single gun,
// fought as a player fights it: shots, both skills, a grenade, a swap and the other gun. Neither side may fall silent:
// the computer's gunner fires on to the end, and every shot of the player's that strikes the van costs it hit points.
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/magazine.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "engine/scene/time.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/tutorial_chain.h"

using HarbourDuelJourney = Journey;

namespace {

using BattlePlayers::Id;

constexpr uint32_t kThirdBattleSpot = 3;
/// Longer than the computer's gunner ever goes without a shot while it fights: a reload, a spell in cover and a
/// pause before the next burst.
constexpr float kLongestSilence = 20;

/// A player whom the story holds before the league tutorial's first duel.
void StandBeforeTheHarbourDuel(sandbox::Sandbox& servers)
{
    TurnTutorialsOn();
    StandAtLeagueBattle(servers, kThirdBattleSpot, TutorialID::BATTLE_03);
}

} // namespace

TEST_F(HarbourDuelJourney, NeitherSideFallsSilentWhateverThePlayerTaps)
{
    StandBeforeTheHarbourDuel(sandbox);
    TutorialChain tutorial{player, sandbox, "harbour"};
    tutorial.ChallengedToTheSearch();
    tutorial.SearchTheDuel();

    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.notesWhatItHears = true;
    const std::string room = server.LiveRooms().at(0);
    const Ref<ShooterBase> mine = BattlePlayers::Me()->GetMainShooter();
    const Ref<ZANTO::Player> jack = BattlePlayerManager::Instance()->GetAnyEnemyPlayer(false);
    const Ref<ShooterBase> theirs = jack->GetMainShooter();
    ASSERT_EQ(theirs->gunManager->GunCount(), 1) << "Jack's gunner carries one gun";
    const auto vanHitPoints = [&] {
        float sum = 0;
        jack->RunFunctionAllUnit([&](Unit& unit) { sum += server.HitPoints(room, Id(unit)).value_or(0); });
        return sum;
    };

    // The sandbox's server keeps the player's crew alive, as a medic would, so that the duel lasts.
    const float myFull = mine->health->maxHP;
    player.eachFrame = [&] {
        if (server.HitPoints(room, Id(*mine)).value_or(myFull) < myFull * 0.3f)
            server.SetHitPoints(room, Id(*mine), myFull);
    };
    // The computer's gunner reports a shot every few seconds from its first to the end.
    size_t read = 0;
    float lastShot = -1;
    float longestSilence = 0;
    player.afterFrame = [&](double) {
        const float now = engine::Time::Now();
        for (; read < server.shotsHeard.size(); ++read) {
            if (server.shotsHeard[read].shooter.unit_id == Id(*theirs))
                lastShot = now;
        }
        if (lastShot >= 0)
            longestSilence = std::max(longestSilence, now - lastShot);
    };

    const auto fire = [&](int presses, std::string_view what) {
        const float before = vanHitPoints();
        for (int press = 0; press < presses; ++press)
            player.Tap("FirePanel/Fire").Wait(0.5f);
        EXPECT_LT(vanHitPoints(), before) << "the pistol strikes the van " << what;
    };
    player.Tap("FirePanel/Cover").Wait(1.5f);
    fire(6, "at first");
    player.Wait(10);
    player.Tap("GunSkill/Skill").Wait(0.5f).Tap("CharacterSkill/Skill").Wait(0.5f);
    fire(6, "after both skills");
    player.Wait(10);
    player.Tap("ThrowSkill/Skill").Wait(0.5f).Tap("ThrowSkill/Throw").Wait(2);
    player.Tap("GunSkill/Skill").Wait(0.5f).Tap("CharacterSkill/Skill").Wait(0.5f);
    fire(6, "after the grenade");
    player.Wait(10);

    // The other gun comes up and fires; the pistol fires again once it is back.
    player.Tap("SwapRightHand/Swap").Wait(2);
    const Ref<GunBase> second = mine->selectedGun();
    ASSERT_EQ(second->slot, GunSlot::Slot2);
    const int32_t full = second->magazine->GetCurMagazineSize();
    player.Hold("FirePanel/Fire").Wait(1).Release();
    EXPECT_LT(second->magazine->GetCurMagazineSize(), full) << "the second gun fires";
    player.Wait(2).Tap("SwapRightHand/Swap").Wait(2);
    fire(6, "with the pistol back");

    player.Wait(30);
    player.eachFrame = {};
    player.afterFrame = {};
    EXPECT_GE(lastShot, 0) << "the computer fired";
    EXPECT_LT(longestSilence, kLongestSilence) << "the computer's gunner stopped firing";
    EXPECT_EQ(OpenBattleState(), BattleState::Duel);
}
