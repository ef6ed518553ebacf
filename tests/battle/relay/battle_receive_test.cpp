/*
 * Hands relayed battle messages straight to the handler, without a connection, and checks the
 * boolean answer together with what happened to the units. The fixture registers the shooters of
 * two players under fixed unit ids and gives each a gun that records its replays, a head shot
 * counter and a listener for hits. A message finds its unit through the battle unit registry of
 * BattlePlayerManager, so tests change what a message reaches by changing that registry. The
 * answer does not say that something was done: some ignored messages are answered with true and
 * others with false.
 */
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/panels/head_shot_counter.h"
#include "battle/relay/battle_player_rcv_packet_handler.h"
#include "net/battle/network_rsv_data_holder.h"
#include "support/log_capture.h"

namespace {

using namespace ZantoPacket;

// Player ids and unit ids are separate. A relay names both, and the tests use 99 for a unit that
// nobody holds.
constexpr int32_t kMe = 1;
constexpr int32_t kRival = 2;
constexpr int32_t kMyShooter = 11;
constexpr int32_t kRivalShooter = 21;

/// A gun that keeps what it was asked to replay.
class RecordingGun : public GunBase {
public:
    // Keeps only the play time and the shot's place in its burst, the two values that the replay
    // checks compare.
    void AddFireGunInfo(float playTime, float, float, int32_t shootCountInSameTime, const Ref<HitBox>&, float) override
    {
        replayed.emplace_back(playTime, shootCountInSameTime);
    }

    std::vector<std::pair<float, int32_t>> replayed;

    ENGINE_COMPONENT(RecordingGun, GunBase)
};
ENGINE_REGISTER(RecordingGun)

/// The server's and the peers' messages, handed to the handler as the connection would, over a battle of two
/// players whose shooters hold a recording gun each.
class BattleReceive : public BattleHudTest {
protected:
    BattleReceive()
    {
        // This client reports the local user's actions.
        me->playerInfo->playerData->userType = BATTLE_USER_TYPE::USER;
        for (const auto& [player, unitId] : {std::pair{me, kMyShooter}, std::pair{enemy, kRivalShooter}}) {
            // Gives the shooter what a relayed shot touches: the counter for head hits, the gun
            // manager and its selected gun. Adding it to battleUnits under its id comes last and
            // is what lets the handler find it.
            const Ref<Shooter> shooter = ShooterOf(player);
            shooter->headShotCounter = Make<HeadShotCounter>();
            const Ref<BattleGunManager> guns = shooter->GetObject().AddComponent<BattleGunManager>();
            guns->selectedGunBase = SceneObject::Create("Gun", shooter->GetObject())->AddComponent<RecordingGun>();
            // The event carries the id of the unit that was hit as a float, turned back into an
            // int here. Both guns write to the same list, so hitsRaised tells who was hit but not
            // whose gun raised it.
            guns->selectedGunBase->eventCallbackHandler.AddEvent(
                BATTLE_EVENT_TYPE::RCV_HIT_GUN,
                Callback<float>{guns, [this](float unit) { hitsRaised.push_back(int(unit)); }});
            shooter->gunManager = guns;
            BattlePlayerManager::Instance()->battleUnits.Add(unitId, shooter);
        }
    }

    Ref<Shooter> ShooterOf(const Ref<ZANTO::Player>& player)
    {
        return player->GetObject().Find("Shooter")->GetComponent<Shooter>();
    }

    RecordingGun& GunOf(const Ref<ZANTO::Player>& player)
    {
        return *ShooterOf(player)->gunManager->selectedGunBase.As<RecordingGun>();
    }

    // The target is the rival's shooter in each hit, even when the rival is the one who shoots.
    // That is why hitsRaised holds kRivalShooter in both directions.
    static BulletUnit Hit(AttackTypeEnum attack, DefenseTypeEnum defense, float time = 0.1f)
    {
        return {.player_id = kRival,
                .unit_id = kRivalShooter,
                .attack_type = attack,
                .defense_type = defense,
                .shot_time = time};
    }

    bool Shoot(int32_t player, int32_t unit, std::vector<BulletUnit> hits)
    {
        BulletInfo bullets{.unit_list = std::move(hits)};
        return handler->RcvRelayShoot({}, {}, "room", {player, unit}, bullets);
    }

    // hp is the value that the unit ends up with and not the amount it loses: 70 followed by 40
    // leaves 40.
    static DamageTypeUnit Damage(float hp, float regenMax = 0) { return {.hp = hp, .hp_regen_max = regenMax}; }

    Ref<BattlePlayerRcvPacketHandler> handler =
        SceneObject::Create("Receiver")->AddComponent<BattlePlayerRcvPacketHandler>();
    std::vector<int> hitsRaised;
};

TEST_F(BattleReceive, AnOwnShotCountsItsHeadHitsAndIsNotReplayed)
{
    EXPECT_TRUE(Shoot(kMe, kMyShooter,
                      {Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody),
                       Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefInitial)}));
    EXPECT_EQ(ShooterOf(me)->headShotCounter->GetHeadShotCount(), 0) << "a body hit is no head shot";
    // Of the two hits only the one on the body raises the event. DefInitial stands for a shot that
    // met nothing.
    EXPECT_EQ(hitsRaised, std::vector{kRivalShooter});
    EXPECT_TRUE(Shoot(kMe, kMyShooter, {Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterHead)}));
    EXPECT_EQ(ShooterOf(me)->headShotCounter->GetHeadShotCount(), 1);
    // The local player's own shots are not played a second time when the server relays them.
    EXPECT_TRUE(GunOf(me).replayed.empty());
}

TEST_F(BattleReceive, AnotherPlayersShotReplaysItsNormalHitsInTurn)
{
    // Three hits, each with a different part to play. The first and the third are normal and are
    // replayed, numbered 1 and 2, so the critical between them takes no number. The critical still
    // adds the one head shot, and only the first raises a hit.
    EXPECT_TRUE(Shoot(kRival, kRivalShooter,
                      {Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody, 0.1f),
                       Hit(AttackTypeEnum::AtkCritical, DefenseTypeEnum::DefShooterHead, 0.2f),
                       Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefInitial, 0.3f)}));
    EXPECT_EQ(ShooterOf(enemy)->headShotCounter->GetHeadShotCount(), 1) << "only the head hit counts";
    EXPECT_EQ(GunOf(enemy).replayed, (std::vector<std::pair<float, int32_t>>{{0.1f, 1}, {0.3f, 2}}));
    EXPECT_EQ(hitsRaised, std::vector{kRivalShooter}) << "neither the critical nor the miss raises a hit";

    EXPECT_TRUE(Shoot(kRival, 99, {Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterHead)}))
        << "an unknown shooter changes nothing";
    EXPECT_EQ(hitsRaised.size(), 1u);
}

TEST_F(BattleReceive, HitPointsFollowTheServerEntryByEntryAndSkipUnknownUnits)
{
    int changes = 0;
    const Ref<Shooter> rival = ShooterOf(enemy);
    rival->eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::UNIT_HP_CHANGED,
                                         Callback<float>{rival, [&](float) { ++changes; }});
    // The unknown unit stands first on purpose: it has to be skipped without ending the loop over
    // the units behind it.
    HPInfo hp{
        .hpinfo_unit_list = {{.unit_info = {99}, .damage_type_list = {Damage(1)}},
                             {.unit_info = {kRivalShooter}, .damage_type_list = {Damage(70, 30), Damage(40, 30)}}}};
    EXPECT_TRUE(handler->RcvHPSync({}, {}, "room", hp));
    // The entries are applied in order, 70 and then 40, so the last one stays and the change event
    // comes twice.
    EXPECT_FLOAT_EQ(rival->health->currentHP(), 40);
    EXPECT_FLOAT_EQ(rival->health->recoveryMaxHP, 30);
    EXPECT_EQ(changes, 2) << "once per entry";
}

TEST_F(BattleReceive, AUnitThatItsLossDestroysAtOnceTakesNoMoreOfTheSyncAndTheNextUnitsStillDo)
{
    const Ref<Shooter> rival = ShooterOf(enemy);
    const Ref<Shooter> mine = ShooterOf(me);
    // The first entry's loss destroys the rival in the middle of the sync. The second entry then
    // has no unit left to go to, and the handler must notice this before it touches the health
    // again.
    rival->health->onDamageHpCallback.Add(rival, [&](float, float) { rival->GetObject().DestroyNow(); });
    HPInfo hp{.hpinfo_unit_list = {{.unit_info = {kRivalShooter}, .damage_type_list = {Damage(70), Damage(40)}},
                                   {.unit_info = {kMyShooter}, .damage_type_list = {Damage(50)}}}};
    EXPECT_TRUE(handler->RcvHPSync({}, {}, "room", hp));
    // The test still holds this Ref, yet it reads as empty once the object behind it is destroyed.
    EXPECT_FALSE(rival) << "the loss destroyed the unit";
    EXPECT_FLOAT_EQ(mine->health->currentHP(), 50) << "the next unit still takes its hit points";
}

TEST_F(BattleReceive, AnEndedBattleDropsNewActionsAsNotTakenButStillTakesHitPointsAndEnds)
{
    manager->battleState = BattleState::End;
    // Still on their way at the end: each is dropped and answered as not taken.
    const LogCapture log;
    EXPECT_FALSE(Shoot(kRival, kRivalShooter, {Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody)}));
    EXPECT_FALSE(handler->RcvRelayGunSwap({}, {}, "room", {kRival, kRivalShooter}, 2));
    EXPECT_FALSE(handler->RcvSpawnFromServer({}, {}, "room", {}));
    EXPECT_FALSE(handler->RcvReStartStatusEffect({}, {}, {}));
    EXPECT_FALSE(handler->RcvReSkillStart({}, {}, kRival, kRivalShooter, 0, 1));
    EXPECT_FALSE(handler->RcvReSkillRelayInfo({}, {}, kRival, kRivalShooter, 0, 1, {}));
    EXPECT_FALSE(handler->RcvRelayBattleData({}, {}, {.battle_data_type = 100}));
    // The shot above was dropped whole: it was answered with false and also left no replay on the
    // gun.
    EXPECT_TRUE(GunOf(enemy).replayed.empty());
    EXPECT_TRUE(log.Has("RelayGunSwap arrived after the battle's end"));

    // Ends and hit points are still let through after the battle's end, and the sync really is
    // applied: the rival goes to 10.
    EXPECT_TRUE(handler->RcvReEndStatusEffect({}, {}, {}));
    HPInfo hp{.hpinfo_unit_list = {{.unit_info = {kRivalShooter}, .damage_type_list = {Damage(10)}}}};
    EXPECT_TRUE(handler->RcvHPSync({}, {}, "room", hp));
    EXPECT_FLOAT_EQ(ShooterOf(enemy)->health->currentHP(), 10);
}

TEST_F(BattleReceive, RelaysOfWhatThisClientReportsAreIgnoredAndUnknownUnitsRefused)
{
    // One message with the answer it must get. The text is printed on a failure to tell which of
    // the cases it was.
    struct Case {
        const char* what;
        std::function<bool()> relay;
        bool answer;
    };
    // The same unit 99 gets different answers by its sender: from kMe a stand is ignored with
    // true, before the unit matters, while from kRival it is refused with false. A hide start for
    // an unknown unit is taken with true, but a hide end is not.
    const Case cases[] = {
        {"my stand", [&] { return handler->RcvRelayStand({}, {}, "room", {kMe, 99}); }, true},
        {"a stand of nobody", [&] { return handler->RcvRelayStand({}, {}, "room", {kRival, 99}); }, false},
        {"a hide start of nobody", [&] { return handler->RcvRelayHideStart({}, {}, "room", {kRival, 99}); }, true},
        {"a hide end of a gunner, which only a driver takes",
         [&] { return handler->RcvRelayHideEnd({}, {}, "room", {kRival, kRivalShooter}); }, false},
        {"a hide end of nobody", [&] { return handler->RcvRelayHideEnd({}, {}, "room", {kRival, 99}); }, false},
        {"a zoom of nobody", [&] { return handler->RcvRelayZoom({}, {}, {kRival, 99}, true); }, false},
        {"my zoom", [&] { return handler->RcvRelayZoom({}, {}, {kMe, 99}, true); }, true},
        {"a reload end, never taken",
         [&] { return handler->RcvRelayReloadEnd({}, {}, "room", {kRival, kRivalShooter}, 1); }, false},
        {"an unknown blob", [&] { return handler->RcvRelayBattleData({}, {}, {.battle_data_type = 113}); }, true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.relay(), test.answer) << test.what;
}

// A unit is found by the id it holds now: one that has left or is gone drops its messages, and an id taken again leads
// to the unit that took it.
TEST_F(BattleReceive, AMessageReachesTheUnitThatHoldsItsIdNowAndOneForAGoneUnitIsDropped)
{
    const auto shoot = [&] {
        return Shoot(kRival, kRivalShooter, {Hit(AttackTypeEnum::AtkNormal, DefenseTypeEnum::DefShooterBody)});
    };
    EXPECT_TRUE(shoot());
    EXPECT_EQ(GunOf(enemy).replayed.size(), 1u);

    auto& units = BattlePlayerManager::Instance()->battleUnits;
    // This shooter was registered first, so the rival's moves up when it leaves. A position
    // remembered from the shot before would now be wrong, and only a fresh lookup by id still
    // finds the rival.
    units.Remove(kMyShooter);
    EXPECT_TRUE(shoot()) << "the rival's shooter moved up a place when another unit left";
    EXPECT_EQ(GunOf(enemy).replayed.size(), 2u);

    units.Remove(kRivalShooter);
    // With the unit gone, a shot is dropped but answered with true, whereas a stand is refused
    // with false. Neither adds to the two replays already recorded.
    EXPECT_TRUE(shoot());
    EXPECT_FALSE(handler->RcvRelayStand({}, {}, "room", {kRival, kRivalShooter})) << "a unit that left";
    EXPECT_EQ(GunOf(enemy).replayed.size(), 2u);

    // The rival's unit id now leads to my shooter. The shot still names kRival as its player, so
    // it counts as another player's and is replayed, this time on my gun.
    units.Add(kRivalShooter, ShooterOf(me));
    EXPECT_TRUE(shoot());
    EXPECT_EQ(GunOf(me).replayed.size(), 1u) << "the unit that took the id";
    EXPECT_EQ(GunOf(enemy).replayed.size(), 2u);

    // The shooter is destroyed but stays registered under the id, unlike the removals above. The
    // handler has to treat such an entry as no unit at all.
    ShooterOf(me)->GetObject().DestroyNow();
    EXPECT_TRUE(shoot());
    EXPECT_FALSE(handler->RcvRelayStand({}, {}, "room", {kRival, kRivalShooter})) << "a unit that is gone";
    EXPECT_FALSE(handler->RcvRelayZoom({}, {}, {kRival, kRivalShooter}, true));
}

TEST_F(BattleReceive, ThePeersSpawnStanceThatArrivesBeforeItsPlayerIsEnteredIsKnownAndLogsNoError)
{
    // The peer loaded first: its gunner's and driver's cover at the spawn is relayed while this client is loading.
    constexpr int32_t kLoadingPeer = 3;
    LogCapture log;
    // Player 3 is not in the battle at all, which differs from an unknown unit of a known player:
    // a stand or a hide end of the rival's unit 99 is answered with false, and here both get true.
    EXPECT_TRUE(handler->RcvRelayHideStart({}, {}, "room", {kLoadingPeer, 31}));
    EXPECT_TRUE(handler->RcvRelayHideEnd({}, {}, "room", {kLoadingPeer, 32}));
    EXPECT_TRUE(handler->RcvRelayStand({}, {}, "room", {kLoadingPeer, 31}));
    EXPECT_EQ(log.TakeErrors(), std::vector<std::string>{});
}

TEST_F(BattleReceive, AnOpponentsLoadingIsLoggedAndKeptWithinAHundred)
{
    LogCapture log;
    EXPECT_TRUE(handler->RcvOpponentLoadingState({}, {}, kRival, 150));
    // The log keeps the number as it came, 150, while the stored progress is capped at 100.
    EXPECT_TRUE(log.Has(" opponent Loading : 150"));
    EXPECT_EQ(NetworkRsvDataHolder::Instance()->GetPlayerLoadingProgress(kRival), 100);
}

} // namespace
