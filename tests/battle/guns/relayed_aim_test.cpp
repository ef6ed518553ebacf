/*
 * Follows an aim relayed by a peer from the packet handler to the direction of another player's
 * gun. The handler takes two coordinates on the target's board, and the latest pair is kept
 * without being worked out at once. Reading AimDirection, or the handler's SettleRelayedAims,
 * turns the kept pair into a direction from the muzzle, while SetAim puts a direction of its own
 * in its place.
 */
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/hits/bullet_board.h"
#include "battle/relay/battle_player_rcv_packet_handler.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter.h"
#include "data/battle/player_info.h"
#include "support/battle_players.h"
#include "support/frames.h"
#include "support/gunners.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kStitcher = 20101;
constexpr int32_t kRival = 2;
constexpr int32_t kRivalShooter = 23;

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// Another player's gunner, whose aims at its target's board the peers relay.
class RelayedAim : public testing::Test {
protected:
    RelayedAim()
    {
        BattlePlayers::OpenBattle(BattleState::Duel);
        rival = gunners::MakeGunner({kStitcher}, kRival);
        rival->player()->playerInfo->playerData->localUser = false;
        rival->player()->playerInfo->playerData->userType = BATTLE_USER_TYPE::NONE;
        // A relayed aim names its gunner by player and unit number, so the gunner is entered under
        // the number that Relay() sends.
        BattlePlayerManager::Instance()->battleUnits.Add(kRivalShooter, rival);
        // The board stands a little off the target and turned, so that a point on it is not a point of the world.
        const Ref<ZANTO::Player> target = guns().aimTarget()->player();
        SceneObject& board = *SceneObject::Create("Board", target->GetObject());
        board.SetPosition(guns().aimTarget()->GetObject().Position() + Vec3{1, 2, 0});
        board.SetRotation(engine::FromEuler({0, 90, 0}));
        target->bulletBoard = board.AddComponent<BulletBoard>();
    }

    BattleGunManager& guns() const { return *rival->gunManager; }
    /// From the muzzle to that point of the board, as the gunner stands now.
    Vec3 ToBoard(Vec3 point) const
    {
        const Ref<ZANTO::Player> target = guns().aimTarget()->player();
        // The difference is not scaled to a length of 1, so the tests compare the aim's length as
        // well as its direction.
        return target->bulletBoard->GetObject().ToWorld(point) - rival->selectedGun()->GetNowGunMuzzle()->Position();
    }
    void Relay(float x, float y) const
    {
        EXPECT_TRUE(handler->RcvRelayAimDirection({}, {}, {.player_id = kRival, .unit_id = kRivalShooter}, x, y));
    }

    Ref<Shooter> rival;
    Ref<BattlePlayerRcvPacketHandler> handler =
        SceneObject::Create("Receiver")->AddComponent<BattlePlayerRcvPacketHandler>();
};

TEST_F(RelayedAim, TheLastAimOfAFrameIsWorkedOutWhenItsMessagesAreRead)
{
    const Vec3 before = guns().AimDirection();
    Relay(0.1f, 0.2f);
    Relay(0.3f, -0.4f);
    handler->SettleRelayedAims();
    // The second pair replaces the first, which never shows in the direction.
    ExpectNear(guns().AimDirection(), ToBoard({0.3f, -0.4f, 0}));
    EXPECT_NE(guns().AimDirection(), before);
    EXPECT_FALSE(guns().SettleAim()) << "nothing is kept once it is worked out";
}

TEST_F(RelayedAim, AReadBeforeTheSettlingWorksTheKeptAimOutAndALaterWriteWins)
{
    Relay(0.5f, 0.5f);
    ExpectNear(guns().AimDirection(), ToBoard({0.5f, 0.5f, 0}));

    Relay(-0.5f, 0.5f);
    // This write comes after the second relay, so the settling below must find nothing left to
    // work out and leave the direction alone.
    guns().SetAim({0, 0, 1});
    handler->SettleRelayedAims();
    ExpectNear(guns().AimDirection(), {0, 0, 1});
}

TEST_F(RelayedAim, AnAimKeptForAGunnerThatWentIsDroppedWithNoHarm)
{
    Relay(0.1f, 0.1f);
    rival->GetObject().Destroy();
    BattlePlayerManager::Instance()->battleUnits.Remove(kRivalShooter);
    RunFrames(1);
    // The aim was relayed while the gunner still existed, so the handler now settles for one that
    // is gone; coming back from this call is all the test asks.
    handler->SettleRelayedAims();
    SUCCEED();
}

} // namespace
