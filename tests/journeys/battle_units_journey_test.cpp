#include "battle/camera/camera_helpers.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/explosion_rigid_body.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/hit_box.h"
#include "battle/units/ragdoll_character.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/zanto_animators.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "net/protocol/battle_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_peer.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

using namespace ZantoPacket;

constexpr int kRelayStand = BT2C::Common::RelayStand;
/// How far from a damaged car, along the road, its smoke may drift before it thins away.
constexpr float kSmokeReach = 10;

using BattlePlayers::Id;
using BattlePlayers::Me;
using BattlePlayers::Rival;

const STATE_BASE* Posture(const Ref<ShooterBase>& shooter)
{
    return shooter->commander->GetState();
}

/// The duel's units against the hit points that the sandbox's battle server gives them.
class UnitsJourney : public RecordedJourney {
protected:
    void EnterDuelAgainstTheComputer()
    {
        AsDeveloper();
        player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
        WaitForBattleState(player, BattleState::Duel, 60);
        player.Wait(1);
        room = server().LiveRooms().at(0);
    }

    sandbox::BattleServer& server() { return sandbox.Find<sandbox::BattleServer>(); }

    /// Looks once no effect's description is sliding over the panels: the computer's skills start effects on both
    /// sides whenever they are ready.
    void LookWhenStill(std::string_view name) { player.WaitForGone("StatusEffectDesc", 5).Look(name); }

    /// Sets the unit's hit points on the server and waits for the client to show them.
    void SetHP(const Unit& unit, float hp, DamageTypeUnit entry = {})
    {
        ASSERT_TRUE(server().SetHitPoints(room, Id(unit), hp, entry));
        const Ref<HealthSystem> health = unit.health;
        player.WaitUntil([&] { return health->currentHP() == std::max(hp, 0.0f); }, "the hit points", 5);
    }

    std::string room;
};

TEST_F(UnitsJourney, TheServersHitPointsMoveTheGaugesWarnOfLowHealthAndKnockAHeadBack)
{
    EnterDuelAgainstTheComputer();
    const Ref<ShooterBase> mine = Me()->GetMainShooter();
    const float full = mine->health->maxHP;
    ASSERT_GT(full, 0);

    SetHP(*mine, full * 0.31f);
    EXPECT_NEAR(mine->health->hpGauge->targetVal, 0.31f, 0.005f) << "the gauge falls with the record";
    EXPECT_FALSE(player.Sees("LowHP"));
    SetHP(*mine, full * 0.30f);
    player.Wait(0.3f).Look("units-low-hp");
    EXPECT_TRUE(player.Sees("LowHP")) << "at 30 % the warning shows";
    SetHP(*mine, full * 0.31f);
    player.WaitForGone("LowHP", 2);

    // A critical head shot snaps the player's own head back and bloodies the screen.
    SetHP(*mine, full * 0.25f,
          {.attack_type = AttackTypeEnum::AtkCritical, .defense_type = DefenseTypeEnum::DefShooterHead});
    EXPECT_TRUE(player.Sees("HitMyheadCri"));
    const Ref<engine::Animator> body = mine->zantoAnimator->animator;
    EXPECT_EQ(body->CurrentState(1).name, "KnockBack");

    // Another player's gunner shows the number of what it lost, and its gauge follows.
    const Ref<ShooterBase> theirs = Rival()->GetMainShooter();
    const float theirFull = theirs->health->maxHP;
    player.WaitForGone("StatusEffectDesc", 5);
    SetHP(*theirs, theirFull - 37);
    player.Wait(0.1f);
    EXPECT_TRUE(player.Sees("37")) << "the damage number";
    EXPECT_NEAR(theirs->health->hpGauge->targetVal, (theirFull - 37) / theirFull, 0.005f);
    player.Look("units-damage-number");
}

TEST_F(UnitsJourney, ACarPassesEachDamageLevelOnceAndItsGunnersDeathBlowsItUpAndThrowsTheCrew)
{
    EnterDuelAgainstTheComputer();
    const Ref<ZANTO::Player> rival = Rival();
    const Ref<ZantoCar> car = rival->GetCar();
    const Shared<cCarInfo> record = car->carInfo;
    const float full = car->health->maxHP;
    ASSERT_GT(record->MalfunctionPoint1, record->MalfunctionPoint2);
    EXPECT_EQ(car->StateCarDamage(), DamagedLevel::NonDamaged);

    SetHP(*car, full * record->MalfunctionPoint1);
    EXPECT_EQ(car->StateCarDamage(), DamagedLevel::Damaged1);
    player.Wait(0.8f);
    LookWhenStill("units-car-damaged-1");
    // The smoke rises off the moving car, rather than being left strewn down the road behind it.
    const Ref<engine::ParticleSystem> smoke = car->crash1BoomEffect->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(smoke && !smoke->Particles().empty());
    for (const engine::Particle& puff : smoke->Particles())
        EXPECT_LT(glm::distance(Vec2{puff.position.x, puff.position.z},
                                Vec2{car->GetObject().Position().x, car->GetObject().Position().z}),
                  kSmokeReach);
    SetHP(*car, full * (record->MalfunctionPoint1 + record->MalfunctionPoint2) / 2);
    EXPECT_EQ(car->StateCarDamage(), DamagedLevel::Damaged1) << "a level comes once";
    SetHP(*car, full * record->MalfunctionPoint2);
    EXPECT_EQ(car->StateCarDamage(), DamagedLevel::Damaged2);
    player.Wait(0.8f);
    LookWhenStill("units-car-damaged-2");
    SetHP(*car, 0);
    EXPECT_EQ(car->StateCarDamage(), DamagedLevel::Damaged3);
    player.Wait(0.8f);
    LookWhenStill("units-car-damaged-3");
    EXPECT_TRUE(rival->GetObject().IsActive()) << "a car at 0 is not its player's death";

    // The gunner's death is its player's: the car flips, blows up and throws its crew and its loose pieces.
    // The end that the death brings is held back, so that the wreck can be watched.
    server().withheld.insert(BT2C::Common::BattleEnd);
    const Ref<ShooterBase> gunner = rival->GetMainShooter();
    const Ref<SceneObject> seat = gunner->GetObject().Parent();
    const Ref<SceneObject> spareTire = car->GetObject().FindDescendant("SpareTire");
    const Ref<SceneObject> pieces = spareTire->Parent();
    ASSERT_TRUE(server().SetHitPoints(room, Id(*gunner), 0));
    player.WaitUntil([&] { return !gunner->GetObject().Parent(); }, "the crew thrown out", 3);
    EXPECT_FALSE(spareTire->Parent()) << "the loose pieces fly";
    player.Wait(0.4f).Look("units-car-explosion");
    const Vec3 thrown = gunner->GetObject().Position();
    player.Wait(1);
    EXPECT_GT(glm::distance(gunner->GetObject().Position(), thrown), 0.1f) << "the body tumbles";

    // Five seconds after the death the player is gone and its wreck whole again.
    player.WaitUntil([&] { return !rival->GetObject().IsActiveSelf(); }, "the player gone", 6);
    EXPECT_EQ(spareTire->Parent(), pieces);
    EXPECT_EQ(gunner->GetObject().Parent(), seat);
}

/// A story battle's first wave on the harbour, opened straight from the lobby: a replay would not see that as a tap.
class WaveJourney : public Journey {
protected:
    sandbox::BattleServer& server() { return sandbox.Find<sandbox::BattleServer>(); }
};

/// A wave's crew falls with its gunner: the gunner plays its death, is thrown out of the wreck and comes to rest lying
/// on the road, not standing on it.
TEST_F(WaveJourney, AWaveGunnerWhoseHitPointsRunOutFallsWithItsCarAndComesToRestLying)
{
    // The wave's fall ends the battle, whose end looks for a story being played: none is, opened like this.
    ExpectError("_playInfo is null");
    constexpr uint32_t kHarbour = 101;
    StartStoryBattleOnMap(player, kHarbour);
    const auto enemies = [] {
        return BattlePlayerManager::Instance()->GetOtherTeamPlayers(ZANTO::BATTLE_TEAM::FRIENDLY, true);
    };
    player.WaitUntil([&] { return !enemies().empty(); }, "the first wave", 20).Wait(1);

    const Ref<ZANTO::Player> crew = enemies().front();
    const Ref<ShooterBase> gunner = crew->GetMainShooter();
    ASSERT_TRUE(gunner && gunner->zantoAnimator);
    const Ref<engine::Animator> body = gunner->zantoAnimator->animator;
    ASSERT_TRUE(server().SetHitPoints(server().LiveRooms().at(0), Id(*gunner), 0));
    player.WaitUntil([&] { return gunner->health->dead; }, "the gunner's fall", 3);
    EXPECT_EQ(body->CurrentState(0).name, "Death") << "the gunner plays its death";
    player.WaitUntil([&] { return !gunner->GetObject().Parent(); }, "the gunner thrown out of the wreck", 3);
    player.Wait(3).Look("units-wave-gunner-down");
    constexpr float kLyingTilt = 0.5f;
    EXPECT_LT(glm::dot(gunner->GetObject().Up(), Vec3{0, 1, 0}), kLyingTilt) << "the body lies where it fell";
}

TEST_F(UnitsJourney, TheBattleCameraLooksPastItsOwnGunnersHeadButSeesTheRivals)
{
    EnterDuelAgainstTheComputer();
    player.Tap("FirePanel/Cover").Wait(1);
    // The camera stands just behind the gunner's head, which would fill the view whenever it turned that way.
    const auto headPieces = [](const Ref<ZANTO::Player>& someone) {
        std::vector<Ref<engine::MeshRenderer>> pieces;
        const Ref<SceneObject> head = someone->GetMainShooter()->zantoAnimator->headBone;
        for (const Ref<TurnOffIfItIsTooCloseToCamera>& hiding :
             head->GetComponentsInChildren<TurnOffIfItIsTooCloseToCamera>())
            pieces.push_back(hiding->GetComponent<engine::MeshRenderer>());
        return pieces;
    };
    const auto mine = headPieces(Me());
    ASSERT_GE(mine.size(), 10u) << "a face and a hat";
    for (const Ref<engine::MeshRenderer>& piece : mine)
        EXPECT_FALSE(piece->IsEnabled()) << piece->GetObject().name;
    const auto theirs = headPieces(Rival());
    ASSERT_GE(theirs.size(), 10u);
    for (const Ref<engine::MeshRenderer>& piece : theirs)
        EXPECT_TRUE(piece->IsEnabled()) << piece->GetObject().name;

    // A win's end cut-scene films the gunner from its own camera, with the battle camera put away: the head shows.
    server().EndRoom(server().LiveRooms().at(0), Me()->playerInfo->playerData->teamNum);
    WaitForBattleState(player, BattleState::End, 10).Wait(0.5f);
    for (const Ref<engine::MeshRenderer>& piece : mine)
        EXPECT_TRUE(piece->IsEnabled()) << piece->GetObject().name;
}

TEST_F(UnitsJourney, AShotAtAStandingGunnersHipsStrikesTheGunnerAndOneBelowItsThighsTheCar)
{
    EnterDuelAgainstTheComputer();
    const Ref<ShooterBase> mine = Me()->GetMainShooter();
    const Ref<ShooterBase> theirs = Rival()->GetMainShooter();
    ShooterCommandEx::cmd_Shooter_Stand(mine, true);
    ShooterCommandEx::cmd_Shooter_Stand(theirs, true);
    player.WaitUntil([&] { return Posture(mine) == &SHOOTER_STATE::STAND && Posture(theirs) == &SHOOTER_STATE::STAND; },
                     "both up", 5);
    // What a bullet of this gunner can strike, from where it looks.
    const engine::LayerMask struck =
        engine::LayerMask::Of(engine::Layer{mine->targetLayerName}).With(engine::Layer{"Hitable"});
    const Vec3 eye = mine->zantoAnimator->headBone->Position();
    const auto unitAt = [&](Vec3 aim) -> Ref<Unit> {
        const auto hit = engine::Physics::Raycast({eye, glm::normalize(aim - eye)}, 60, struck);
        const Ref<HitBox> box = hit ? hit->collider->GetComponent<HitBox>() : nullptr;
        return box && box->health ? box->health->OwnerUnit() : nullptr;
    };
    SceneObject& body = theirs->zantoAnimator->GetObject();
    const Vec3 hips = theirs->zantoAnimator->pelvisBone->Position();
    const Vec3 knee = body.FindDescendant("RightShin")->Position();
    const Vec3 thigh = (body.FindDescendant("RightThigh")->Position() + knee) / 2.0f;
    for (const Vec3& aim : {hips, hips - Vec3{0, 0.2f, 0}, thigh})
        EXPECT_EQ(unitAt(aim), Ref<Unit>{theirs}) << aim.y - hips.y << " m below the hips";
    const Ref<Unit> car = Rival()->GetCar();
    EXPECT_EQ(unitAt(knee - Vec3{0, 0.3f, 0}), car) << "the roof hides the shins";
}

TEST_F(UnitsJourney, TheOtherClientSeesCoverAsItsOwnerReportsIt)
{
    BattlePeer rivalPeer(sandbox, "Rival");
    player.EnterLobby();
    StartDuelAgainst(player, sandbox, rivalPeer);

    // Both crews start in cover.
    const Ref<ZANTO::Player> rival = Rival();
    const Ref<ShooterBase> theirGunner = rival->GetMainShooter();
    const Ref<ShooterBase> theirDriver = rival->GetMainDriver();
    const Ref<ShooterBase> myGunner = Me()->GetMainShooter();
    for (const Ref<ShooterBase>& shooter : {theirGunner, theirDriver, myGunner})
        EXPECT_EQ(Posture(shooter), &SHOOTER_STATE::CROUCH) << shooter->GetObject().name;

    // This client's gunner rises: the other client hears it, and only then.
    EXPECT_FALSE(rivalPeer.Heard(kRelayStand));
    player.Tap("FirePanel/Cover").Wait(0.5f);
    rivalPeer.WaitFor(kRelayStand, [&] { player.Step(); });
    EXPECT_FALSE(myGunner->crouched);
    player.Wait(2);
    EXPECT_EQ(rivalPeer.Count(kRelayStand), 1u) << "one tap, one rise";

    // The other's gunner and driver rise when it says so.
    rivalPeer.Stand(Id(*theirGunner));
    rivalPeer.Stand(Id(*theirDriver));
    player.WaitUntil([&] { return Posture(theirGunner) == &SHOOTER_STATE::STAND; }, "their gunner up", 5);
    player.WaitUntil([&] { return Posture(theirDriver) == &SHOOTER_STATE::STAND; }, "their driver up", 5);
    player.Look("units-rival-standing");

    // A gunner goes down as soon as its owner starts to; a driver only once its owner's is fully down.
    rivalPeer.HideStart(Id(*theirGunner));
    rivalPeer.HideStart(Id(*theirDriver));
    player.WaitUntil([&] { return theirGunner->crouched; }, "their gunner taking cover", 3);
    player.Wait(0.5f);
    EXPECT_EQ(Posture(theirDriver), &SHOOTER_STATE::STAND) << "a driver ignores the start";
    rivalPeer.HideEnd(Id(*theirDriver));
    player.WaitUntil([&] { return theirDriver->crouched; }, "their driver taking cover", 3);
    player.WaitUntil([&] { return Posture(theirGunner) == &SHOOTER_STATE::CROUCH; }, "their gunner down", 5);
}

} // namespace

TEST_F(UnitsJourney, TheAimPassesFromTheRivalsWreckToItsGunnerWhoFightsOn)
{
    EnterDuelAgainstTheComputer();
    const Ref<ZANTO::Player> rival = Rival();
    const Ref<ZantoCar> car = rival->GetCar();
    const Ref<BattleGunManager> guns = Me()->GetMainShooter()->gunManager;
    player.Tap("FirePanel/Cover").Wait(1).Tap("FirePanel/Fire").Wait(0.5f);
    ASSERT_EQ(guns->aimTarget().Get(), car.Get()) << "the shot struck the car";

    SetHP(*car, 0);
    player.Wait(0.5f);
    ASSERT_FALSE(rival->IsDead()) << "the wreck burns on under its crew";
    EXPECT_EQ(guns->aimTarget().Get(), rival->GetMainShooter().Get());
    // A shot that strikes the wreck again takes the aim back only until the next frame.
    player.Tap("FirePanel/Fire").Wait(0.5f);
    EXPECT_EQ(guns->aimTarget().Get(), rival->GetMainShooter().Get());
}
