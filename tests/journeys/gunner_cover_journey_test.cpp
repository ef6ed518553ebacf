#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/zanto_animators.h"
#include "data/battle/player_info.h"
#include "engine/render/renderer.h"
#include "sandbox/rewards.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

/// A car, the top of its roof over the gunner's seat, and the gunner who rides it.
struct Crew {
    uint32_t car;
    float roof;
    uint32_t character;
};

/// A battle against the computer in a car of the given kind, with the given gunner.
class CarJourney : public RecordedJourney {
protected:
    Ref<ZANTO::Player> DuelIn(uint32_t carId, uint32_t character)
    {
        AsDeveloper();
        sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
            sandbox::Grant(world, me, {{sandbox::RewardType::Car, carId, 1}});
            me.car = carId;
            me.shooter = character;
        });
        player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
        WaitForBattleState(player, BattleState::Duel, 60);
        return BattlePlayerManager::Instance()->GetUserPlayer();
    }
};

class GunnerCoverJourney : public CarJourney, public testing::WithParamInterface<Crew> {};

/// The highest and the lowest points of what a body shows, in the frame of its car.
struct Reach {
    float top = -1e9f;
    float headBottom = 1e9f;
};

Reach ReachInTheCar(const Ref<ZANTO::Player>& player)
{
    const Ref<SceneObject> car = player->GetObject().FindDescendant("SocketCar");
    const Ref<ShooterBase> gunner = player->GetMainShooter();
    Reach reach;
    for (const Ref<engine::MeshRenderer>& piece : gunner->GetObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds bounds = piece->WorldBounds();
        reach.top = std::max(reach.top, car->ToLocal({bounds.Center().x, bounds.max.y, bounds.Center().z}).y);
    }
    const Ref<SceneObject>& head = gunner->zantoAnimator->headBone;
    for (const Ref<engine::MeshRenderer>& piece : head->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds bounds = piece->WorldBounds();
        reach.headBottom =
            std::min(reach.headBottom, car->ToLocal({bounds.Center().x, bounds.min.y, bounds.Center().z}).y);
    }
    return reach;
}

} // namespace

// Down in cover the whole gunner, hat, knees and gun, is under the roof; risen, its head is clear of it.
TEST_P(GunnerCoverJourney, TheGunnerInCoverKeepsUnderTheRoofAndRisesAboveIt)
{
    const Crew crew = GetParam();
    const Ref<ZANTO::Player> me = DuelIn(crew.car, crew.character);
    ASSERT_TRUE(me->GetMainShooter() && me->GetMainShooter()->zantoAnimator);
    ASSERT_TRUE(me->GetMainShooter()->crouched);
    player.Wait(0.5f);
    const Reach down = ReachInTheCar(me);
    EXPECT_LT(down.top, crew.roof) << "car " << crew.car << ", character " << crew.character << ", in cover";

    player.Tap("FirePanel/Cover").Wait(2.5f);
    ASSERT_FALSE(me->GetMainShooter()->crouched);
    const Reach up = ReachInTheCar(me);
    EXPECT_GT(up.headBottom, crew.roof) << "car " << crew.car << ", character " << crew.character << ", risen";

    // The computer's gunner, the same crew in the same car, goes down in front of the camera.
    const Ref<ZANTO::Player> rival =
        BattlePlayerManager::Instance()->GetOtherPlayers(me->playerInfo->playerData->teamNum, true).at(0);
    ShooterCommandEx::cmd_Shooter_Crouch(rival->GetMainShooter(), true);
    player.WaitUntil([&] { return rival->GetMainShooter()->shooterCommander->GetState() == &SHOOTER_STATE::CROUCH; },
                     "the rival in cover", 3);
    EXPECT_LT(ReachInTheCar(rival).top, crew.roof) << "car " << crew.car << ", the rival in cover";
    player.Look(Format("gunner-cover-{0}-{1}", crew.car, crew.character));
}

// The Bulldog, the low Stiletto and the tall Mastiff, each with the shortest and the tallest character.
INSTANTIATE_TEST_SUITE_P(EveryCar, GunnerCoverJourney,
                         testing::Values(Crew{1, 1.55f, 1}, Crew{1, 1.55f, 2}, Crew{2, 1.34f, 1}, Crew{2, 1.34f, 2},
                                         Crew{3, 2.14f, 1}, Crew{3, 2.14f, 2}));

class WeakSpotJourney : public CarJourney, public testing::WithParamInterface<uint32_t> {};

/// How far a point is from the surface of a box, whether it lies inside the box or out.
float FromTheSurface(const engine::Bounds& box, Vec3 point)
{
    const Vec3 outside = glm::max(box.min - point, point - box.max);
    const float farthest = std::max({outside.x, outside.y, outside.z});
    return farthest > 0 ? glm::length(glm::max(outside, Vec3{0})) : -farthest;
}

// Each weak spot lies on the paint of the panel over it, the engine's on the bonnet and the other on the boot lid,
// neither in the air over it nor sunk into the body.
TEST_P(WeakSpotJourney, TheWeakSpotsLieOnTheBonnetAndTheBootLid)
{
    constexpr float kOnThePaint = .03f;
    const Ref<ZANTO::Player> me = DuelIn(GetParam(), 1);
    const SceneObject& car = me->GetCar()->GetObject();
    for (const auto& [spot, panel] : {std::pair{"Pinpoint_F", "Bonnet"}, std::pair{"Pinpoint_B", "Trunk"}}) {
        const Ref<SceneObject> weakSpot = car.FindDescendant(spot);
        const Ref<SceneObject> lid = car.FindDescendant(panel);
        ASSERT_TRUE(weakSpot && lid) << "car " << GetParam();
        const engine::Bounds paint = lid->GetComponentsInChildren<engine::MeshRenderer>().at(0)->WorldBounds();
        EXPECT_LT(FromTheSurface(paint, weakSpot->Position()), kOnThePaint) << "car " << GetParam() << ", " << spot;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCar, WeakSpotJourney, testing::Values(1u, 2u, 3u));
