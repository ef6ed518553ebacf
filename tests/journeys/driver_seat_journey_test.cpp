#include "battle/guns/gun_battle.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "core/plugin_util.h"
#include "data/battle/player_info.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "sandbox/rewards.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

/// A car and the top of its roof over the driver's seat, above the middle of its floor.
struct Ride {
    uint32_t car;
    float roof;
};

class DriverSeatJourney : public RecordedJourney, public testing::WithParamInterface<Ride> {};

/// How high the top of a driver's head (his hat included) is, in the frame of its car.
float HeadTopInTheCar(const Ref<ZANTO::Player>& player)
{
    const Ref<SceneObject> car = player->GetObject().FindDescendant("SocketCar");
    const Ref<SceneObject>& head = player->GetMainDriver()->zantoAnimator->headBone;
    float top = car->ToLocal(head->Position()).y;
    for (const Ref<engine::MeshRenderer>& piece : head->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds bounds = piece->WorldBounds();
        top = std::max(top, car->ToLocal({bounds.Center().x, bounds.max.y, bounds.Center().z}).y);
    }
    return top;
}

/// What a shot from the camera at the head of a player's seated driver strikes first: the unit whose health owns the
/// collider, or none.
Ref<Unit> StruckAimingAtTheDriver(const Ref<ZANTO::Player>& me, const Ref<ZANTO::Player>& rival)
{
    const Ref<engine::Camera> camera = GunBattle::MainGameCamera();
    const Vec3 origin = camera->GetObject().Position();
    const Vec3 head = rival->GetMainDriver()->zantoAnimator->headBone->Position();
    const engine::LayerMask mask = PluginUtil::GetLayerMask(me->GetMainShooter()->targetLayerName, "Hitable");
    const auto hit = engine::Physics::Raycast({origin, glm::normalize(head - origin)}, 60, mask);
    const Ref<HealthSystem> health = hit ? hit->collider->GetObject().GetComponentInParent<HealthSystem>() : nullptr;
    return health ? health->OwnerUnit() : nullptr;
}

} // namespace

TEST_P(DriverSeatJourney, TheDriverAtTheWheelKeepsHisHatUnderTheRoof)
{
    AsDeveloper();
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& me) {
        sandbox::Grant(world, me, {{sandbox::RewardType::Car, GetParam().car, 1}});
        me.car = GetParam().car;
    });
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    WaitForBattleState(player, BattleState::Duel, 60);
    const Ref<ZANTO::Player> me = BattlePlayerManager::Instance()->GetUserPlayer();
    // The computer drives the same car, with the same crew.
    const Ref<ZANTO::Player> rival =
        BattlePlayerManager::Instance()->GetOtherPlayers(me->playerInfo->playerData->teamNum, true).at(0);
    for (const Ref<ZANTO::Player>& each : {me, rival}) {
        ASSERT_TRUE(each->GetMainDriver() && each->GetMainDriver()->zantoAnimator);
        EXPECT_LT(HeadTopInTheCar(each), GetParam().roof) << "car " << GetParam().car;
    }
    // The car shields the driver who sits in it: a shot aimed at him through its windows strikes the car, whose HP
    // shows, never him, whose gauge shows only once he is out.
    for (int look = 0; look < 6; ++look) {
        const Ref<Unit> struck = StruckAimingAtTheDriver(me, rival);
        EXPECT_NE(struck.Get(), rival->GetMainDriver().Get()) << "car " << GetParam().car << ", look " << look;
        player.Wait(1.5f);
    }
    player.Look(Format("driver-seat-{0}", GetParam().car));
}

// The Bulldog, the low Stiletto and the tall Mastiff.
INSTANTIATE_TEST_SUITE_P(EveryCar, DriverSeatJourney, testing::Values(Ride{1, 1.5f}, Ride{2, 1.34f}, Ride{3, 2.14f}));
