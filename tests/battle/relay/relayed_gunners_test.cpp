#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/hits/bullet_board.h"
#include "battle/relay/battle_player_rcv_packet_handler.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter.h"
#include "data/battle/player_info.h"
#include "engine/scene/time.h"
#include "support/battle_players.h"
#include "support/gunners.h"

#include <gtest/gtest.h>

#include <array>

using namespace ZantoPacket;

namespace {

constexpr uint32_t kStitcher = 20101;
constexpr std::array<int32_t, 2> kPlayers{2, 3};
constexpr std::array<int32_t, 2> kUnits{23, 33};
constexpr float kNear = 1e-4f;

/// Two other players' gunners with real guns, whose shots and aims the relays replay here. Each one's target has a
/// board, so that an aim at a point of it is worked out.
class RelayedGunners : public testing::Test {
protected:
    RelayedGunners()
    {
        BattlePlayers::OpenBattle(BattleState::Duel);
        for (size_t i = 0; i < kUnits.size(); ++i) {
            gunner[i] = gunners::MakeGunner({kStitcher}, kPlayers[i]);
            gunner[i]->player()->playerInfo->playerData->localUser = false;
            gunner[i]->player()->playerInfo->playerData->userType = BATTLE_USER_TYPE::NONE;
            BattlePlayerManager::Instance()->battleUnits.Add(kUnits[i], gunner[i]);
            const Ref<ZANTO::Player> target = gunner[i]->gunManager->aimTarget()->player();
            target->bulletBoard = SceneObject::Create("Board", target->GetObject())->AddComponent<BulletBoard>();
        }
    }

    BulletGun& Gun(size_t i) const { return *gunner[i]->gunManager->selectedGunBase.As<BulletGun>(); }
    /// How far gunner i's aim is from the way from its muzzle to the point (x, x) of its target's board.
    float Off(size_t i, float x) const
    {
        const Ref<ZANTO::Player> target = gunner[i]->gunManager->aimTarget()->player();
        const Vec3 way = target->bulletBoard->GetObject().ToWorld({x, x, 0}) - Gun(i).GetNowGunMuzzle()->Position();
        return glm::distance(gunner[i]->gunManager->AimDirection(), way);
    }
    /// An aim of the player i at the point (x, x) of the board, naming the unit of gunner j.
    void Aim(size_t i, float x, size_t j) const
    {
        EXPECT_TRUE(handler->RcvRelayAimDirection({}, {}, {.player_id = kPlayers[i], .unit_id = kUnits[j]}, x, x));
    }

    std::array<Ref<Shooter>, 2> gunner;
    Ref<BattlePlayerRcvPacketHandler> handler =
        SceneObject::Create("Receiver")->AddComponent<BattlePlayerRcvPacketHandler>();
};

TEST_F(RelayedGunners, AShotQueuesItsNormalPelletsOnTheGunInTurnEachDueItsTimeAfterTheMessage)
{
    const auto hit = [](AttackTypeEnum attack, DefenseTypeEnum defense, float time, float x) {
        return BulletUnit{.player_id = 1,
                          .unit_id = 101,
                          .attack_type = attack,
                          .defense_type = defense,
                          .shot_time = time,
                          .bullet_checker_x = x,
                          .bullet_checker_y = -x};
    };
    const BulletInfo shot{.unit_list = {hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody, 0.25f, 0.5f),
                                        hit(AttackTypeEnum::AtkCritical, DefenseTypeEnum::DefShooterHead, 0.5f, 0.6f),
                                        hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefInitial, 0.75f, 0.7f)}};
    const float now = engine::Time::Now();
    EXPECT_TRUE(handler->RcvRelayShoot({}, {}, "room", {.player_id = kPlayers[0], .unit_id = kUnits[0]}, shot));

    const std::vector<fireNetComponent>& queued = Gun(0).RelayedShots().fireInfo;
    ASSERT_EQ(queued.size(), 2u) << "the critical hit is not replayed";
    for (size_t k = 0; k < queued.size(); ++k) {
        EXPECT_EQ(queued[k].playTime, now + (k == 0 ? 0.25f : 0.75f));
        EXPECT_EQ(queued[k].bulletCheckerX, k == 0 ? 0.5f : 0.7f);
        EXPECT_EQ(queued[k].bulletCheckerY, k == 0 ? -0.5f : -0.7f);
        EXPECT_EQ(queued[k].shootCountInSameTime, int32_t(k + 1));
        EXPECT_FALSE(queued[k].realHitBox);
        EXPECT_EQ(queued[k].pinpointDamageRatio, 1.0f);
    }
    EXPECT_TRUE(Gun(1).RelayedShots().fireInfo.empty());
}

// The pellets are queued on the gun in hand, read again after each hit that someone hears: one who takes the gun
// away on the first hit leaves the rest of the shot with no gun to queue on or to tell.
TEST_F(RelayedGunners, APelletHeardThatTakesTheGunAwayEndsTheShotThere)
{
    const BulletUnit body{.player_id = 1,
                          .unit_id = 101,
                          .attack_type = AttackTypeEnum::AtkNormal,
                          .defense_type = DefenseTypeEnum::DefShooterBody};
    int heard = 0;
    size_t queuedWhenHeard = 0;
    Gun(0).eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::RCV_HIT_GUN,
                                         Callback<float>{handler, [&](float) {
                                                             ++heard;
                                                             queuedWhenHeard = Gun(0).RelayedShots().fireInfo.size();
                                                             Gun(0).GetObject().DestroyNow();
                                                         }});
    EXPECT_TRUE(handler->RcvRelayShoot({}, {}, "room", {.player_id = kPlayers[0], .unit_id = kUnits[0]},
                                       {.unit_list = {body, body, body}}));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(queuedWhenHeard, 1u) << "each pellet is queued before its hit is told";
}

// A frame's aims of one gunner after its first go straight to its gun manager: one of another gunner between them,
// or a unit that took the id, must still reach the gunner that the message names now.
TEST_F(RelayedGunners, EachAimReachesTheGunnerThatHoldsItsIdNowHoweverTheAimsFollowOneAnother)
{
    Aim(0, 0.1f, 0);
    Aim(0, 0.2f, 0);
    Aim(1, 0.3f, 1);
    Aim(0, 0.4f, 0);
    Aim(1, 0.5f, 1);
    handler->SettleRelayedAims();
    EXPECT_LT(Off(0, 0.4f), kNear);
    EXPECT_LT(Off(1, 0.5f), kNear);

    Aim(0, 0.6f, 0);
    auto& units = BattlePlayerManager::Instance()->battleUnits;
    units.Remove(kUnits[0]);
    units.Add(kUnits[0], gunner[1]);
    Aim(0, 0.7f, 0);
    handler->SettleRelayedAims();
    EXPECT_LT(Off(0, 0.6f), kNear);
    EXPECT_LT(Off(1, 0.7f), kNear) << "the unit that took the id";
}

// Only the local user's own aims are filtered, whichever aim of a frame names them.
TEST_F(RelayedGunners, AnAimInTheLocalUsersNameIsFilteredAfterOthersOfTheSameGunnerInAFrame)
{
    constexpr int32_t kMe = 7;
    BattlePlayerInfoHolder::Instance()->localUserIds->player_id = kMe;
    Aim(0, 0.1f, 0);
    Aim(0, 0.2f, 0);
    EXPECT_TRUE(handler->RcvRelayAimDirection({}, {}, {.player_id = kMe, .unit_id = kUnits[0]}, 0.9f, 0.9f));
    handler->SettleRelayedAims();
    EXPECT_LT(Off(0, 0.2f), kNear) << "the local user's aim is not taken";

    EXPECT_TRUE(handler->RcvRelayAimDirection({}, {}, {.player_id = kMe, .unit_id = kUnits[0]}, 0.9f, 0.9f));
    Aim(0, 0.3f, 0);
    handler->SettleRelayedAims();
    EXPECT_LT(Off(0, 0.3f), kNear) << "nor as a frame's first";
}

} // namespace
