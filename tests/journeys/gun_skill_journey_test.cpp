#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "data/battle/gun_info.h"
#include "engine/anim/animator.h"
#include "net/protocol/battle_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/rewards.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

constexpr uint32_t kAvalanche = 303; ///< Its launcher is a skill with a button of its own.
constexpr int64_t kLauncher = 1091;
constexpr int kSkillFire = C2BT::Common::SkillFire;

using BattlePlayers::Me;
using BattlePlayers::Rival;

using GunSkillJourney = RecordedJourney;

} // namespace

TEST_F(GunSkillJourney, AHolsteredGunsSkillButtonHidesAndComesBackWithTheGun)
{
    AsDeveloper();
    // Dutch as the gunner, whose own skills leave the gun's slot free, with the Avalanche as his second gun.
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        std::swap(me.shooter, me.driver);
        sandbox::Grant(world, me, {{sandbox::RewardType::Gun, kAvalanche, 1}});
        me.equippedGuns[1] = kAvalanche;
    });
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Duel, 60);
    const Ref<ShooterBase> gunner = Me()->GetMainShooter();
    // A gun has a row per level, numbered on from a hundred times its id.
    const auto inHand = [&] { return gunner->selectedGun()->gunInfo->ID / 100; };
    ASSERT_NE(inHand(), kAvalanche);
    const Ref<zqSkillBase> launcher = Me()->skillManager->GetSkill(kLauncher);
    ASSERT_TRUE(launcher) << "the holstered gun's skill is made with the battle";
    player.Wait(1);
    EXPECT_FALSE(player.Sees("GunSkill/Skill")) << "its button waits for the gun";

    // Drawn, the gun brings its button into the gun's slot.
    player.Tap("FirePanel/Cover").Wait(1.5f).Tap("GunSwap/Swap");
    player.WaitUntil([&] { return inHand() == kAvalanche; }, "the Avalanche drawn", 4);
    player.WaitFor("GunSkill/Skill", 3).Wait(1).Look("gun-skill-drawn");
    EXPECT_TRUE(launcher->CanUse(true)) << "its first charge a second after it was drawn";

    // A tap fires the grenade at what the gun aims at, and its blast is claimed.
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.notesWhatItHears = true;
    // Its blast claims the damage, then knocks back the rival's gunner whom it catches.
    const Ref<engine::Animator> theirs = Rival()->GetMainShooter()->zantoAnimator->animator;
    bool knockedBack = false;
    player.afterFrame = [&](double) { knockedBack = knockedBack || theirs->CurrentState(1).name == "KnockBack"; };
    player.Tap("GunSkill/Skill");
    player.WaitUntil([&] { return server.CountHeard(sandbox.Account().idx, kSkillFire) == 2; }, "the blast", 5);
    player.WaitUntil([&] { return knockedBack; }, "the rival's gunner knocked back", 2);
    player.afterFrame = nullptr;
    player.Wait(0.3f).Look("gun-skill-fired");

    // Put away, the gun takes its button with it; drawn again, the button is back, still cooling.
    player.Wait(1).Tap("GunSwap/Swap");
    player.WaitUntil([&] { return inHand() != kAvalanche; }, "the Avalanche holstered", 4);
    player.WaitForGone("GunSkill/Skill", 3);
    EXPECT_FALSE(Me()->skillManager->GetActivatedSkill(launcher->skillKeyId));
    player.Wait(1).Tap("GunSwap/Swap");
    player.WaitUntil([&] { return inHand() == kAvalanche; }, "the Avalanche drawn again", 4);
    player.WaitFor("GunSkill/Skill", 3);
    EXPECT_FALSE(launcher->CanUse(true)) << "its cool went on while it was away";
}
