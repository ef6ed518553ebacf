#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/magazine.h"
#include "battle/guns/stray_bullets.h"
#include "battle/guns/throwables/explosion_throwable.h"
#include "battle/hud/emoji_manager.h"
#include "battle/hud/emotes/emoji.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/buttons/skill_buttons.h"
#include "battle/skills/skill_behaviour.h"
#include "battle/skills/skill_cooler.h"
#include "battle/skills/skill_relay.h"
#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/sound/battle_ear_sound_controller.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/battle/gun_info.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/audio/audio_source.h"
#include "engine/graph/state_graph.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "net/protocol/battle_protocol.h"
#include "net/protocol/peer_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_peer.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/seasoned_player.h"

#include <map>
#include <set>

namespace {

using namespace ZantoPacket;

constexpr int kReloadEnd = C2BT::Common::ReloadEnd;
constexpr int kRelayHideEnd = BT2C::Common::RelayHideEnd;
constexpr int kRelayReloadEnd = BT2C::Common::RelayReloadEnd;
constexpr int kRelayGunSwap = BT2C::Common::RelayGunSwap;
constexpr int kRelayShoot = BT2C::Common::RelayShoot;
constexpr int kRelaySkillStart = C2C::Common::RelaySkillStart;
constexpr int kRelaySkillDecision = C2C::Common::RelaySkillRelayInfo;
constexpr int kSkillFire = C2BT::Common::SkillFire;
constexpr int kEndSkill = C2BT::Common::EndSkill;
constexpr int kSkillEnded = BT2C::Common::ReEndSkill;
constexpr int kStatusEffectFire = C2BT::Common::StatusEffectFire;
constexpr int kStatusEffectStarted = BT2C::Common::ReStartStatusEffect;
constexpr int32_t kStrayBulletRecord = 100;
constexpr int32_t kChainObjectRecord = 110;
constexpr int32_t kChainMoveRecord = 111;
constexpr int32_t kChainEndRecord = 112;
constexpr float kChainReturnSeconds = 10;
constexpr uint32_t kRagtime = 202; ///< Its passive, Ricochet, fires stray bullets.
/// The grenade that every gunner carries: two charges, the first a second after the start, thrown from its button.
constexpr int64_t kGrenade = 1;

using BattlePlayers::Id;
using BattlePlayers::Me;
using BattlePlayers::Rival;

std::string StateOf(const Ref<GunBase>& gun)
{
    return gun->commander->mainState->CurrentState();
}

/// A PvP duel between the client under test and a second player, scripted, on the sandbox's servers: what the one
/// does, the other sees as its owner reports it.
class RelayJourney : public Seasoned<RecordedJourney> {
protected:
    void EnterDuel()
    {
        player.EnterLobby();
        StartDuelAgainst(player, sandbox, peer);
    }

    sandbox::BattleServer& server() { return sandbox.Find<sandbox::BattleServer>(); }

    /// The peer's gunner rises, as its owner's posture graph would report it.
    Ref<ShooterBase> TheirGunnerStanding()
    {
        const Ref<ShooterBase> theirs = Rival()->GetMainShooter();
        peer.Stand(Id(*theirs));
        player.WaitUntil([&] { return theirs->commander->GetState() == &SHOOTER_STATE::STAND; }, "their gunner up", 5);
        return theirs;
    }

    BattlePeer peer{sandbox, "Rival"};
};

TEST_F(RelayJourney, ThePeersShotsReloadsZoomsAndSwapsAreReplayedHereAndNoneIsReportedAgain)
{
    LogCapture log;
    EnterDuel();
    server().notesWhatItHears = true;
    // Its gunner settles in cover as every shooter's posture graph reports it; only a driver's end of it is acted on.
    peer.HideEnd(Id(*Rival()->GetMainShooter()));
    player.Wait(1);
    const Ref<ShooterBase> theirs = TheirGunnerStanding();
    const int32_t unit = Id(*theirs);
    const Ref<GunBase> gun = theirs->selectedGun();
    ASSERT_TRUE(gun && gun->magazine);
    std::set<std::string> passed;
    player.afterFrame = [&](double) {
        if (const Ref<GunBase> now = theirs->selectedGun())
            passed.insert(StateOf(now));
    };

    // A trigger pull as its owner reports it: the zoom that brackets the shots, three reports of one shot each, one
    // a frame, and the zoom off. The shots land on this client's board, past its gunner's head.
    const Ref<ShooterBase> mine = Me()->GetMainShooter();
    const int32_t full = gun->magazine->GetCurMagazineSize();
    const auto flyBys = [] {
        size_t playing = 0;
        for (const Ref<BattleEarSoundController>& ears : engine::World::FindComponents<BattleEarSoundController>()) {
            for (const Ref<engine::AudioSource>& source : ears->Ring())
                playing += source->IsPlaying() ? 1 : 0;
        }
        return playing;
    };
    peer.Zoom(unit, true);
    // The zoom carries their gun through its zoom to the fire state at once, where it waits for the shots.
    player.WaitUntil([&] { return StateOf(gun) == "Fire"; }, "their gun up", 3);
    // The zoom off leaves with the last report, as the owner's gun sends both when its trigger is let go.
    for (int shot = 0; shot < 3; ++shot) {
        peer.Fire({{.unit = Id(*mine), .part = DefenseTypeEnum::DefShooterBody, .x = 0, .y = 0.3f}});
        if (shot == 2)
            peer.Zoom(unit, false);
        player.Step();
    }
    player.WaitUntil([&] { return gun->magazine->GetCurMagazineSize() == full - 3; }, "three shots replayed", 3);
    EXPECT_EQ(flyBys(), 3u) << "each shot past the head whistles by once";
    player.WaitUntil([&] { return StateOf(gun) == "Idle"; }, "their gun at rest", 3);
    player.Look("relays-their-shots");

    // Their reload plays here as it starts; the magazine's refill is their own client's word, which this one neither
    // repeats nor warns about.
    passed.clear();
    peer.Reload(unit);
    player.WaitUntil([&] { return passed.contains("Reload"); }, "their reload", 3);
    player.WaitUntil([&] { return StateOf(gun) == "Idle"; }, "their reload done", 10);
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), full);
    peer.ReloadEnd(unit, 3);
    peer.WaitFor(kRelayReloadEnd, [&] { player.Step(); });
    player.Wait(1);
    EXPECT_EQ(server().CountHeard(sandbox.Account().idx, kReloadEnd), 0u) << "no reload end for another's gun";
    EXPECT_EQ(server().CountHeard(peer.account, kReloadEnd), 1u);
    // Neither a gunner's end of cover nor the server's word of a refilled magazine is taken here, and the network says
    // so; nothing else goes untaken.
    for (const engine::LogMessage& message : log.messages) {
        const bool untaken = message.text.find("is not implemented") != std::string::npos;
        const bool expected = message.text.find(Format("Message {0} ", kRelayHideEnd)) != std::string::npos ||
                              message.text.find(Format("Message {0} ", kRelayReloadEnd)) != std::string::npos;
        EXPECT_TRUE(!untaken || expected) << message.text;
    }

    // A swap puts their gun away and takes up the other.
    const Ref<GunBase> other = theirs->gunManager->GetGun(GunSlot::Slot2);
    ASSERT_TRUE(other) << "the peer carries two guns";
    peer.Swap(unit, static_cast<int32_t>(other->gunInfo->ID));
    peer.WaitFor(kRelayGunSwap, [&] { player.Step(); });
    player.WaitUntil([&] { return theirs->selectedGun() == other && StateOf(other) == "Idle"; }, "their swap", 5);
    EXPECT_EQ(theirs->gunManager->GetNowGunSlot(), GunSlot::Slot2);
    player.Look("relays-their-swap");

    // This client's own shot goes the other way, relayed by the server.
    const size_t relayed = peer.Count(kRelayShoot);
    player.Tap("FirePanel/Cover").Wait(2).Tap("FirePanel/Fire");
    player.WaitUntil([&] { return peer.Count(kRelayShoot) > relayed; }, "this client's shot relayed", 3);
}

TEST_F(RelayJourney, AnEmoteSentByThePeerShowsInTheEnemyBubble)
{
    EnterDuel();
    const Ref<EmojiManager> emotes = EmojiManager::Current();
    ASSERT_TRUE(emotes && emotes->enemyEmoji);
    const auto& list = emotes->enemyEmoji->emojiList();
    ASSERT_GE(list.size(), 2u);
    const auto shown = [&](size_t index) { return list[index] && list[index]->IsActiveSelf(); };

    peer.Emote(1);
    player.WaitUntil([&] { return shown(1); }, "their emote", 3);
    EXPECT_FALSE(emotes->userEmoji->emojiList().at(1)->IsActiveSelf()) << "not over this player";
    player.Look("relays-their-emote");
    // A second one takes the place of the first.
    peer.Emote(0);
    player.WaitUntil([&] { return shown(0); }, "their next emote", 3);
    EXPECT_FALSE(shown(1));
    player.WaitUntil([&] { return !shown(0); }, "the bubble empty again", 4);

    // One that it claims for this client's player does not get past the server.
    const auto& mine = emotes->userEmoji->emojiList();
    peer.Emote(1, Me()->playerInfo->playerData->player_id);
    peer.Emote(0);
    player.WaitUntil([&] { return shown(0); }, "its own emote after the forged one", 3);
    EXPECT_FALSE(mine.at(1)->IsActiveSelf()) << "no emote over this player";
}

TEST_F(RelayJourney, AGrenadeThrownHereFliesOnItsDecisionsAndTheServerEndsItForBothClients)
{
    EnterDuel();
    server().notesWhatItHears = true;
    const Ref<zqSkillBase> grenade = Me()->skillManager->GetSkill(kGrenade);
    const Ref<zqSkillBase> theirGrenade = Rival()->skillManager->GetSkill(kGrenade);
    ASSERT_TRUE(grenade && theirGrenade);
    player.Tap("FirePanel/Cover");

    // Its first charge comes a second into the duel, and its button pops.
    player.WaitUntil([&] { return grenade->coolTimer->GetNowChargeCount() == 1; }, "the first charge", 2);
    EXPECT_TRUE(grenade->CanUse(true));
    EXPECT_EQ(grenade->GetSkillIButton()->skillCountLabel->Text(), "1");

    // A tap starts the cast, whose start and target the other client hears; the gauge swings until the throw.
    player.Tap("ThrowSkillButton/Skill").Wait(0.5f);
    EXPECT_EQ(grenade->State(), &SKILL_STATE::DOSKILL);
    const std::string room = server().LiveRooms().at(0);
    std::map<int32_t, float> before;
    Rival()->RunFunctionAllUnit([&](Unit& unit) { before[Id(unit)] = server().HitPoints(room, Id(unit)).value_or(0); });
    player.Look("relays-grenade-swinging").Tap("ThrowSkillButton/Throw");
    // Thrown early, while the gauge is still low: a poor throw, which still does its share of the damage.
    const float strength = grenade->skillBehaviour->endValue;
    EXPECT_GT(strength, 0);
    EXPECT_LT(strength, 0.5f);
    const auto flying = [] { return engine::World::FindComponents<ExplosionThowableObj>(); };
    player.WaitUntil([&] { return !flying().empty(); }, "the grenade in flight", 2);
    const Ref<ExplosionThowableObj> thrown = flying().front();
    EXPECT_TRUE(thrown->followTarget && thrown->followTarget->GetComponentInParent<ZANTO::Player>() == Rival());
    const Ref<Unit> struck = thrown->followTarget->GetComponentInParent<Unit>();
    ASSERT_TRUE(struck);
    player.Wait(0.3f).Look("relays-grenade-flying");
    player.WaitUntil([&] { return grenade->State() != &SKILL_STATE::DOSKILL; }, "the cast over", 5);
    // The throw's grade shows for a moment a little after it.
    const Ref<ThrowSkillButton> button = grenade->GetSkillIButton().As<ThrowSkillButton>();
    const auto graded = [&] {
        return std::ranges::any_of(button->hitGrades, [](const Ref<SceneObject>& grade) { return grade->IsActive(); });
    };
    player.WaitUntil(graded, "the grade", 2).Look("relays-grenade-graded");
    player.WaitUntil([&] { return !graded(); }, "the grade gone", 3);

    // The blast claims the damage once it lands, after the end was asked for.
    player.Wait(2);
    EXPECT_EQ(peer.Count(kRelaySkillStart), 1u);
    EXPECT_GE(peer.Count(kRelaySkillDecision), 2u) << "the target and the strength";
    EXPECT_EQ(server().CountHeard(sandbox.Account().idx, kSkillFire), 1u) << "one claim of its damage";
    EXPECT_EQ(server().CountHeard(sandbox.Account().idx, kEndSkill), 1u);
    const auto at = [&](int id) {
        return std::ranges::find_if(server().heard, [&](const sandbox::BattleServer::Heard& heard) {
            return heard.account == sandbox.Account().idx && heard.id == id;
        });
    };
    EXPECT_LT(at(kSkillFire), at(kEndSkill)) << "the blast's damage is claimed before the cast ends";
    // The damage row's figure for what was struck, scaled by the strength.
    const float full = struck->GetBattleObjectType() == BATTLE_OBJECT_TYPE::CAR ? 420.0f : 260.0f;
    EXPECT_NEAR(before.at(Id(*struck)) - server().HitPoints(room, Id(*struck)).value_or(0), full * strength, 0.5f);
    EXPECT_EQ(peer.Count(kSkillEnded), 1u) << "the end goes to every client";
    EXPECT_EQ(grenade->coolTimer->GetNowChargeCount(), 0) << "one charge spent";

    // The peer throws its own, and this client plays the same steps from its decisions alone, claiming nothing.
    player.WaitUntil([&] { return theirGrenade->coolTimer->GetNowChargeCount() >= 1; }, "their charge", 2);
    const int32_t unit = Id(*Rival()->GetMainShooter());
    peer.Stand(unit);
    player.Wait(2);
    const int32_t skill = static_cast<int32_t>(kGrenade);
    peer.StartSkill(unit, 0, skill);
    player.WaitUntil([&] { return theirGrenade->State() == &SKILL_STATE::DOSKILL; }, "their cast", 3);
    peer.RelaySkill(unit, 0, skill, SkillDataConvertor::CreateTargetPacket(Id(*Me()->GetMainShooter()), 0));
    player.Wait(0.5f);
    peer.RelaySkill(unit, 0, skill, SkillDataConvertor::CreateStringPacket("cursorInput", "0.8"));
    player.Wait(0.2f);
    const auto atMe = [&] {
        for (const Ref<ExplosionThowableObj>& each : flying()) {
            if (each->GetObject().IsActive() && each->followTarget &&
                each->followTarget->GetComponentInParent<ZANTO::Player>() == Me())
                return true;
        }
        return false;
    };
    player.WaitUntil(atMe, "their grenade in flight at this player", 2);
    player.Wait(0.3f).Look("relays-their-grenade");
    player.Wait(2);
    EXPECT_EQ(server().CountHeard(sandbox.Account().idx, kSkillFire), 1u) << "none for the peer's grenade";
    EXPECT_EQ(theirGrenade->State(), &SKILL_STATE::DOSKILL) << "until the server ends it";
    peer.EndSkill(unit, 0, skill);
    player.WaitUntil([&] { return theirGrenade->State() != &SKILL_STATE::DOSKILL; }, "their cast ended", 3);
    EXPECT_EQ(server().CountHeard(sandbox.Account().idx, kEndSkill), 1u) << "only the deciding client asks to end";
}

TEST_F(RelayJourney, StrayBulletsFlyOnBothClientsAndOnlyTheFiringOneAsksForTheirStrikesFollowUps)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.equippedGuns[0] = kRagtime; });
    EnterDuel();
    server().notesWhatItHears = true;
    const int32_t myGunner = Id(*Me()->GetMainShooter());
    const auto strayBullets = [] { return engine::World::FindComponents<FireStrayBulletSE>(); };
    const auto flownBy = [&](int32_t unit) {
        return std::ranges::count_if(
            strayBullets(), [&](const Ref<FireStrayBulletSE>& bullet) { return bullet->data.actiorUnitId == unit; });
    };
    const auto records = [&] {
        std::vector<BP_FIRE_STRAYBULLET> read;
        for (const BattleData& data : peer.battleData) {
            if (data.battle_data_type != kStrayBulletRecord)
                continue;
            BP_FIRE_STRAYBULLET record;
            record.FromBytes({reinterpret_cast<const char*>(data.dummy_data.data()), data.dummy_data.size()});
            read.push_back(record);
        }
        return read;
    };

    // This client's gunner fires a hundred shots: each stray bullet is relayed to the other client as it leaves, and
    // each strike asks the server, once, for its follow-ups, which the server starts for all. Flown stray bullets go
    // back to their pool, which stops growing.
    const size_t startedBefore = peer.Count(kStatusEffectStarted);
    const Ref<GunBase> gun = Me()->GetMainShooter()->selectedGun();
    int shots = 0;
    int32_t left = gun->magazine->GetCurMagazineSize();
    // The server keeps the peer, who does not fight back, alive for as long as this takes.
    const std::string room = server().LiveRooms().at(0);
    std::vector<std::pair<int32_t, float>> theirUnits;
    Rival()->RunFunctionAllUnit(
        [&](Unit& unit) { theirUnits.emplace_back(Id(unit), server().HitPoints(room, Id(unit)).value_or(0)); });
    player.afterFrame = [&](double) {
        const int32_t now = gun->magazine->GetCurMagazineSize();
        shots += std::max(0, left - now);
        left = now;
        for (const auto& [unit, full] : theirUnits) {
            if (server().HitPoints(room, unit).value_or(full) < full / 2)
                server().SetHitPoints(room, unit, full);
        }
    };
    player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire");
    player.WaitUntil([&] { return shots >= 50; }, "fifty shots", 60);
    const size_t halfway = strayBullets().size();
    // The empty gun reloads by itself; a new press fires on.
    player.Release().WaitUntil([&] { return left == gun->magazine->GetMaxMagazineSize(); }, "the reload", 10);
    player.Hold("FirePanel/Fire");
    player.WaitUntil([&] { return shots >= 100; }, "a hundred shots", 60);
    player.Release().Wait(2).Look("relays-stray-bullets");
    EXPECT_LE(strayBullets().size(), halfway + 2) << "the pool after a hundred shots, against " << halfway;
    // Whether a stray bullet strikes a unit, and so has follow-ups, is a draw of its own: the gunner fires on, a
    // magazine at a time, until one has.
    constexpr int kMoreMagazines = 6;
    for (int magazine = 0; magazine < kMoreMagazines && peer.Count(kStatusEffectStarted) == startedBefore; ++magazine) {
        player.WaitUntil([&] { return left == gun->magazine->GetMaxMagazineSize(); }, "the reload", 10);
        player.Hold("FirePanel/Fire").WaitUntil([&] { return left == 0; }, "an empty magazine", 30);
        player.Release().Wait(2);
    }
    player.afterFrame = {};
    EXPECT_GE(server().CountHeard(sandbox.Account().idx, kStatusEffectFire), 2u);
    const auto sent = records();
    ASSERT_GE(sent.size(), 2u);
    for (const BP_FIRE_STRAYBULLET& record : sent)
        EXPECT_EQ(record.actiorUnitId, myGunner);
    EXPECT_GE(static_cast<size_t>(flownBy(myGunner)), 1u) << "flown here too";
    EXPECT_EQ(server().CountHeard(sandbox.Account().idx, kStatusEffectFire), sent.size()) << "one per stray bullet";
    EXPECT_GT(peer.Count(kStatusEffectStarted), startedBefore) << "the follow-ups started";

    // The peer's gunner fires one: this client flies it, and leaves its strike's follow-ups to the peer.
    const size_t asked = server().CountHeard(sandbox.Account().idx, kStatusEffectFire);
    const int32_t theirGunner = Id(*Rival()->GetMainShooter());
    peer.Stand(theirGunner);
    player.Wait(2);
    BP_FIRE_STRAYBULLET theirs = sent.front();
    theirs.actiorUnitId = theirGunner;
    theirs.targetUnitId = myGunner;
    theirs.hitted = false;
    const std::string bytes = theirs.ToBytes();
    peer.RelayBattleData({.battle_data_type = kStrayBulletRecord,
                          .dummy_data_count = static_cast<int32_t>(bytes.size()),
                          .dummy_data = {bytes.begin(), bytes.end()}});
    player.WaitUntil([&] { return flownBy(theirGunner) == 1; }, "their stray bullet", 3).Wait(0.2f);
    player.Look("relays-their-stray-bullet").Wait(3);
    EXPECT_EQ(server().CountHeard(sandbox.Account().idx, kStatusEffectFire), asked);
}

TEST_F(RelayJourney, APeersChainObjectLandsHereUnderThePeersIdAndJumpsAndEndsWithItsRecords)
{
    EnterDuel();
    const Ref<ShooterBase> theirGunner = TheirGunnerStanding();
    const auto relay = [&](const auto& record, int32_t type) {
        const std::string bytes = record.ToBytes();
        peer.RelayBattleData({.battle_data_type = type,
                              .dummy_data_count = static_cast<int32_t>(bytes.size()),
                              .dummy_data = {bytes.begin(), bytes.end()}});
    };
    const auto copyHere = [](const BattleSmartObjectID& id) -> Ref<FireChainStrayBullet> {
        for (const Ref<FireChainStrayBullet>& chain : engine::World::FindComponents<FireChainStrayBullet>()) {
            if (chain->IdSet == id)
                return chain;
        }
        return nullptr;
    };
    const int32_t myCar = Id(*Me()->GetCar());

    // Two of the peer's chain objects in turn, the second once the first has gone back to its pool, so that this
    // client's copy of the second may be the first taken out again.
    for (const int32_t number : {9000, 9001}) {
        BP_FIRE_CHAIN_OBJECT fired;
        fired.actiorUnitId = Id(*theirGunner);
        fired.strayBulletTemplateName = "FIRE_CHAIN_OBJECT_1";
        fired.targetUnitId = Id(*Me()->GetMainShooter());
        fired.smartObjectID = {.type = SMARTOBJECT_CREATETYPE::USER, .Id = number, .playerId = peer.player};
        relay(fired, kChainObjectRecord);
        player.WaitUntil([&] { return bool(copyHere(fired.smartObjectID)); }, "their chain object here", 3);
        const Ref<FireChainStrayBullet> copy = copyHere(fired.smartObjectID);
        player.Wait(0.5f);
        BP_MOVE_CHAIN_OBJECT move;
        move.smartObjectID = fired.smartObjectID;
        move.targetUnitID = myCar;
        relay(move, kChainMoveRecord);
        player.WaitUntil([&] { return copy->TargetUnit() && Id(*copy->TargetUnit()) == myCar; }, "their jump here", 3);
        player.Wait(0.3f).Look("relays-their-chain-object");
        BP_END_CHAIN_OBJECT end;
        end.smartObjectID = fired.smartObjectID;
        relay(end, kChainEndRecord);
        player.Wait(kChainReturnSeconds - 1);
        EXPECT_TRUE(copy->GetObject().IsActive()) << "it stays a while after its end";
        player.Wait(1.5f);
        EXPECT_FALSE(copy->GetObject().IsActive()) << "then goes back to its pool";
    }
}

TEST_F(RelayJourney, RelaysThatArriveAfterTheBattlesEndAreDroppedAndAnsweredAsNotTaken)
{
    EnterDuel();
    const Ref<ShooterBase> theirGunner = TheirGunnerStanding();
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    server().EndRoom(server().LiveRooms().at(0), myTeam);
    const auto ended = [] {
        const auto open = GameManager::Instance()->battleSceneManagerHolder->GetManager();
        return open && open->battleState == BattleState::End;
    };
    player.WaitUntil(ended, "the battle's end", 10);

    // What the peer's client sent as the battle ended: a step of its grenade and one of its chain objects.
    LogCapture log;
    const int32_t unit = Id(*theirGunner);
    const int32_t skill = static_cast<int32_t>(kGrenade);
    peer.RelaySkill(unit, 0, skill, SkillDataConvertor::CreateTargetPacket(Id(*Me()->GetMainShooter()), 0));
    BP_FIRE_CHAIN_OBJECT fired;
    fired.actiorUnitId = unit;
    fired.strayBulletTemplateName = "FIRE_CHAIN_OBJECT_1";
    fired.targetUnitId = Id(*Me()->GetMainShooter());
    fired.smartObjectID = {.type = SMARTOBJECT_CREATETYPE::USER, .Id = 9000, .playerId = peer.player};
    const std::string bytes = fired.ToBytes();
    peer.RelayBattleData({.battle_data_type = kChainObjectRecord,
                          .dummy_data_count = static_cast<int32_t>(bytes.size()),
                          .dummy_data = {bytes.begin(), bytes.end()}});
    player.Wait(1);
    EXPECT_TRUE(log.Has("RelaySkillRelayInfo arrived after the battle's end"));
    EXPECT_TRUE(log.Has("RelayBattleData arrived after the battle's end"));
    EXPECT_TRUE(log.Has("RelayBattleData is not implemented")) << "answered as not taken";
    const auto made = engine::World::FindComponents<FireChainStrayBullet>();
    EXPECT_TRUE(std::ranges::none_of(made, [](const auto& chain) { return chain->GetObject().IsActive(); }))
        << "nothing of the relays is made";
}

} // namespace
