/*
 * Checks the battle rules by their numbers: what a pellet deals, how many shots and critical
 * rounds a gun is granted, when a skill may be cast, and which effects bear on a hit. Many tests
 * walk a table of cases, each with a fresh state, and feed timed reports to it in rising order,
 * since the rules judge a call by what earlier calls left in GunState, SkillState or Arena. Rows
 * and XML pass through the loadout, effect and bundle readers before they reach those rules as gun
 * stats, bounds or counts. The duel tests share kRows and a newly built arena. The BattleLoadout
 * tests read the sandbox's sample tables and bundles, while the others make their data in place.
 */
#include "engine/base/errors.h"
#include "engine/base/zip.h"
#include "sandbox/battle/arena.h"
#include "sandbox/battle/damage_rules.h"
#include "sandbox/battle/effects_in_force.h"
#include "sandbox/battle/loadout.h"
#include "sandbox/battle/skill_behaviours.h"
#include "sandbox/tables.h"
#include "support/with_sandbox.h"

#include <cmath>
#include <gmock/gmock.h>
#include <map>
#include <string>

namespace {

using namespace sandbox::battle;
using engine::DateTime;
using engine::TimeSpan;
using ZantoPacket::DefenseTypeEnum;

// Turns a case's seconds into a moment one day past tick zero. The offset leaves room to look back
// from At(0): an interval of 0.5 s before it still lies above zero.
DateTime At(double seconds)
{
    return DateTime::FromTicks(0) + TimeSpan::FromDays(1) + TimeSpan::FromSeconds(seconds);
}

// The expected figures follow one path: the gun's damage, split over its pellets, times the
// multiple of the part hit, times the critical multiple for a critical round, then scaled by 100 /
// (100 + armour). So the shotgun's 80 over 8 pellets gives 10 in the body, and the rifle's
// critical body round gives 60 * 1 * 1.5 = 90.
TEST(BattleRules, APelletTakesItsShareOfTheShotByWhereItLandsAndThroughArmour)
{
    const GunStats rifle{.damage = 60, .piercing = 10, .head = 2, .body = 1, .car = 1.2f, .critical = 1.5f};
    const GunStats shotgun{.damage = 80, .pellets = 8, .mostPellets = 8, .body = 1};
    struct Case {
        const char* what;
        // Held by reference, so the guns must be declared before the table and outlive it.
        const GunStats& gun;
        DefenseTypeEnum part;
        bool critical;
        float armour;
        float taken;
    };
    // Piercing comes off the armour before the armour cuts the damage, and the rest is held at no
    // less than nothing. On the car, 60 * 1.2 = 72 meets 60 - 10 = 50 armour, which leaves 72 *
    // 100 / 150 = 48. In the body, 5 - 10 counts as 0 and the 60 goes through whole. The miss
    // deals nothing although it is marked critical.
    for (const Case& hit : {
             Case{"a head", rifle, DefenseTypeEnum::DefShooterHead, false, 0, 120},
             Case{"a critical round in the body", rifle, DefenseTypeEnum::DefShooterBody, true, 0, 90},
             Case{"a car's armour, less the piercing", rifle, DefenseTypeEnum::DefCarBody, false, 60,
                  72 * 100.0f / 150},
             Case{"armour that the piercing takes out of play", rifle, DefenseTypeEnum::DefShooterBody, false, 5, 60},
             Case{"one of a shot's eight pellets", shotgun, DefenseTypeEnum::DefShooterBody, false, 0, 10},
             Case{"a miss", rifle, DefenseTypeEnum::DefInitial, true, 0, 0},
         }) {
        SCOPED_TRACE(hit.what);
        EXPECT_FLOAT_EQ(PelletDamage(hit.gun, hit.part, hit.critical, hit.armour), hit.taken);
    }
}

// ShotsIn divides the reported pellets by the most that a shot may have, not by the gun's own
// count, and rounds up. With mostPellets at 10, 8 pellets are one shot and 11 are two. Dividing by
// the gun's own 8 would charge a second shot as soon as an effect added a ninth pellet. A gun left
// at its defaults has one pellet a shot, so 600 reports are 600 shots.
TEST(BattleRules, AReportStandsForAShotForEachOfItsGunsPellets)
{
    const GunStats pistol{};
    const GunStats shotgun{.pellets = 8, .mostPellets = 10};
    EXPECT_EQ(ShotsIn(pistol, 600), 600);
    EXPECT_EQ(ShotsIn(shotgun, 8), 1) << "its own pellets, with room for what its effects may add";
    EXPECT_EQ(ShotsIn(shotgun, 11), 2);
    EXPECT_EQ(ShotsIn(shotgun, 0), 0);
}

// The counts fit a schedule in which the first shot may have been heard one interval late and a
// shot may come ahead of its due time by an interval and the look-ahead, here 0.5 + 0.2 = 0.7 s. A
// burst at 0 s then has shots due at -0.5, 0 and 0.5, while a fourth, due at 1.0, is too early.
TEST(BattleRules, AGunFiresByItsRateWithOneIntervalOfSlackAndNoMoreThanItsMagazineHolds)
{
    // A shot every half second from a magazine of four; it resolves a fifth of a second ahead.
    const GunStats gun{.shotInterval = 0.5, .magazine = 4};
    struct Step {
        double at;
        int32_t asked;
        // Rounds put in before this step's shots are taken; a step that names none reloads
        // nothing.
        int32_t reload = 0;
        ShotsTaken taken{};
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // When the rate stops the burst, the magazine of four still holds a round, so the other 597
    // count as early and not as empty. In the last timeline the two shots heard at 1.1 s are due
    // at 0.6 and 1.1, the next at 1.6 and the one after at 2.1. That last one may come 0.7 s
    // ahead, so it is refused at 1.35 and fired at 1.4. The reload of four goes in first, so that
    // the refusal is for time and not for want of rounds.
    for (const Case& timeline : {
             Case{"a burst that no gun fires at once", {{.at = 0, .asked = 600, .taken = {.fired = 3, .early = 597}}}},
             Case{"a shot each interval, until the magazine is empty, and after a reload",
                  {{.at = 0, .asked = 1, .taken = {.fired = 1}},
                   {.at = 0.5, .asked = 1, .taken = {.fired = 1}},
                   {.at = 1.0, .asked = 1, .taken = {.fired = 1}},
                   {.at = 1.5, .asked = 1, .taken = {.fired = 1}},
                   {.at = 2.0, .asked = 1, .taken = {.empty = 1}},
                   {.at = 2.5, .asked = 1, .reload = 2, .taken = {.fired = 1}}}},
             Case{"shots that came late and bunched, then ahead by an interval and the look-ahead, then more",
                  {{.at = 0, .asked = 1, .taken = {.fired = 1}},
                   {.at = 1.1, .asked = 2, .taken = {.fired = 2}},
                   {.at = 1.3, .asked = 1, .taken = {.fired = 1}},
                   {.at = 1.35, .asked = 1, .reload = 4, .taken = {.early = 1}},
                   {.at = 1.4, .asked = 1, .taken = {.fired = 1}}}},
         }) {
        SCOPED_TRACE(timeline.what);
        // One state serves the whole timeline, because a report is judged by the shots and rounds
        // that earlier reports used. A new state stands for a full magazine, even after a reload
        // of nothing. A refused shot costs neither time nor rounds: the one refused at 1.35 s does
        // not hold back the one at 1.4 s.
        GunState state;
        for (const Step& step : timeline.steps) {
            SCOPED_TRACE(step.at);
            Reload(gun, state, step.reload);
            const ShotsTaken taken = TakeShots(gun, state, At(step.at), step.asked);
            EXPECT_EQ(taken.fired, step.taken.fired);
            EXPECT_EQ(taken.early, step.taken.early);
            EXPECT_EQ(taken.empty, step.taken.empty);
        }
    }

    // An endless magazine, or a gun whose rows give it none, is bounded by its rate alone.
    for (const GunStats& endless :
         {GunStats{.shotInterval = 0.5, .magazine = 4, .infiniteMagazine = true}, GunStats{.shotInterval = 0.5}}) {
        GunState state;
        int32_t fired = 0;
        // Ten shots exactly on the rate, more than a magazine of four would give. The second gun
        // leaves its magazine at the default, which has to mean no limit rather than no rounds.
        for (int shot = 0; shot < 10; ++shot)
            fired += TakeShots(endless, state, At(shot * 0.5), 1).fired;
        EXPECT_EQ(fired, 10);
    }
}

// A shot costs the gun's rounds per shot, so one shot takes the six rounds to four. A reload adds
// what it reports but stops at the magazine's size: 5 + 100 gives 6. A negative reload changes
// nothing, so a report cannot take rounds out by this road.
TEST(BattleRules, AReloadFillsTheMagazineUpToFull)
{
    const GunStats gun{.magazine = 6, .roundsPerShot = 2};
    GunState state;
    EXPECT_EQ(TakeShots(gun, state, At(0), 1).fired, 1);
    EXPECT_EQ(state.rounds, 4);
    Reload(gun, state, 1);
    EXPECT_EQ(state.rounds, 5);
    Reload(gun, state, 100);
    EXPECT_EQ(state.rounds, 6);
    Reload(gun, state, -3);
    EXPECT_EQ(state.rounds, 6);
}

// A gun reports at once the shots that fall due within its look-ahead, and fires each when it falls due; a swap before
// then drops the rest with their rounds. Here a report of three shots, ten a second, heard at 10 s.
TEST(BattleRules, AGunPutAwayGetsBackTheRoundsOfItsLastReportsShotsThatWereStillToCome)
{
    // The three shots fall due at 10.0, 10.1 and 10.2 s and take the magazine from 30 to 27 as
    // soon as they are reported. PutAway then adds back the rounds of those that had not been
    // fired.
    const GunStats automatic{.shotInterval = 0.1, .magazine = 30};
    struct Case {
        double putAwayAt;
        int32_t rounds;
    };
    // The first shot counts as fired at once, and a later one only when an interval has gone since
    // it fell due, which is at 10.2 s for the second and 10.3 s for the third. So a swap at 10.15
    // gives back two rounds, one at 10.25 gives back one, and one at 10.35 none.
    for (const Case& swap : {
             Case{10.05, 29}, // the second and third were still to come
             Case{10.15, 29}, // the second was due, but may have been heard an interval late
             Case{10.25, 28},
             Case{10.35, 27},
         }) {
        SCOPED_TRACE(swap.putAwayAt);
        GunState state;
        ASSERT_EQ(TakeShots(automatic, state, At(10), 3).fired, 3);
        PutAway(automatic, state, At(swap.putAwayAt));
        EXPECT_EQ(state.rounds, swap.rounds);
        // Put away again at once, it gets nothing more.
        PutAway(automatic, state, At(swap.putAwayAt));
        EXPECT_EQ(state.rounds, swap.rounds);
    }
    // A report of one shot has none to come.
    GunState single;
    ASSERT_EQ(TakeShots(automatic, single, At(10), 1).fired, 1);
    PutAway(automatic, single, At(10.01));
    EXPECT_EQ(single.rounds, 29);
}

// TakeCriticals grants the least of three numbers: the claim, the shots fired, and what is left of
// a running allowance. The allowance is the criticals expected so far, plus four standard
// deviations, plus three, rounded down. For 200 shots at 0.05 that is 10 + 4 * sqrt(9.5) + 3 =
// 25.3, so 25; one shot more lifts it to 25.4, which grants no other. Odds of nil get no margin,
// or a gun that cannot roll a critical would be granted some.
TEST(BattleRules, CriticalShotsAreHeldToWhatTheGunsOddsPlausiblyGiveAndToItsCriticalRefills)
{
    const GunStats plain{.magazine = 12};
    const GunStats lucky{.magazine = 12, .criticalOdds = 0.05f};
    const GunStats sure{.magazine = 12, .criticalOdds = 1};
    const GunStats automatic{.magazine = 30};
    struct Step {
        int32_t fired;
        int32_t claimed;
        int32_t taken;
        // If set, this refill is loaded before the step's shots are judged.
        std::optional<CriticalRefill> refillFirst{};
    };
    struct Case {
        const char* what;
        const GunStats& gun;
        std::vector<Step> steps;
    };
    // A refill lasts for one magazine. With twelve rounds, two reports of six use it up, and the
    // thirteenth shot falls back to the gun's own odds of nil. The two automatic cases round down
    // as well: 15 + 4 * sqrt(7.5) + 3 = 28.95 gives 28, and 10 + 4 * sqrt(20/3) + 3 = 23.3 gives
    // 23.
    for (const Case& battle : {
             Case{"odds of nil and no refill", plain, {{.fired = 10, .claimed = 1, .taken = 0}}},
             Case{"odds that make every round critical", sure, {{.fired = 10, .claimed = 10, .taken = 10}}},
             // Ten expected of 200 at one in twenty; the margin is four deviations of the sqrt(9.5) and three shots.
             Case{"a critical for every shot of a gun with small odds",
                  lucky,
                  {{.fired = 200, .claimed = 200, .taken = 25}, {.fired = 1, .claimed = 1, .taken = 0}}},
             Case{"a critical refill's magazine, then the gun's own rounds",
                  plain,
                  {{.fired = 6, .claimed = 6, .taken = 6, .refillFirst = CriticalRefill{.addedOdds = 1}},
                   {.fired = 6, .claimed = 6, .taken = 6},
                   {.fired = 1, .claimed = 1, .taken = 0}}},
             // Fifteen expected of thirty at even odds, with four deviations of sqrt(7.5) and three shots of margin.
             Case{"a refill whose raised odds fall short of sure",
                  automatic,
                  {{.fired = 30, .claimed = 30, .taken = 28, .refillFirst = CriticalRefill{.addedOdds = 0.5f}}}},
             // A third of thirty expected, with four deviations of sqrt(20/3) and three shots of margin.
             Case{"a refill with every third round critical",
                  automatic,
                  {{.fired = 30, .claimed = 30, .taken = 23, .refillFirst = CriticalRefill{.everyThird = true}}}},
             Case{"fewer claimed than allowed, and never more than were fired",
                  sure,
                  {{.fired = 4, .claimed = 2, .taken = 2}, {.fired = 1, .claimed = 5, .taken = 1}}},
         }) {
        SCOPED_TRACE(battle.what);
        // Kept across the steps, since the allowance runs over the reports together. With a new
        // state for each report, the margin of three shots and four deviations would be granted
        // again and again.
        GunState state;
        for (const Step& step : battle.steps) {
            if (step.refillFirst)
                RefillCritical(battle.gun, state, *step.refillFirst);
            EXPECT_EQ(TakeCriticals(battle.gun, state, step.fired, step.claimed), step.taken);
        }
    }
}

TEST(BattleRules, ASkillIsCastOnAChargeAndACoolingSkillOnlyOnceItsCoolHasRunOrItsHitsHaveCutItShort)
{
    const SkillRules rally{.coolTime = 20, .charges = 1};
    const SkillRules grenade{.coolTime = 15, .charges = 2};
    const SkillRules rounds{.coolTime = 8, .charges = 1, .coolsByHits = true};

    // OpenCast spends a charge and opens a cast, and CastOpen tells whether that cast still takes
    // reports. EndCast closes the cast but does not give the charge back, so at 10 s the skill is
    // still cooling from the cast at 0 s.
    SkillState one;
    EXPECT_TRUE(OpenCast(rally, one, At(0)));
    EXPECT_TRUE(CastOpen(one, At(1))) << "the cast's further reports";
    EndCast(one);
    EXPECT_FALSE(CastOpen(one, At(1)));
    EXPECT_FALSE(OpenCast(rally, one, At(10)));
    // This cast is left without an EndCast on purpose, so that the next check sees it close by the
    // time that a cast lasts.
    EXPECT_TRUE(OpenCast(rally, one, At(20 - kCoolSlackSeconds))) << "latency allowed";
    EXPECT_FALSE(CastOpen(one, At(20 + SkillState::kCastLasts))) << "a cast that never ends closes by itself";

    // Two charges allow two casts within a second and no third. At 15 s the charge spent at 0 s is
    // back, and casting spends it at once. At 15.1 s the other charge is still out, which shows
    // that one cool brings back one charge and not both.
    SkillState two;
    EXPECT_TRUE(OpenCast(grenade, two, At(0)));
    EXPECT_TRUE(OpenCast(grenade, two, At(1)));
    EXPECT_FALSE(OpenCast(grenade, two, At(2)));
    EXPECT_TRUE(OpenCast(grenade, two, At(15))) << "the first charge is back";
    EXPECT_FALSE(OpenCast(grenade, two, At(15.1)));

    // Eight hits of 0.5 s bring a cool of 8 s down to 4 s. The refusal at 3 s and the cast at 4 s
    // hold the cut between those two times.
    SkillState hits;
    EXPECT_TRUE(OpenCast(rounds, hits, At(0)));
    for (int hit = 0; hit < 8; ++hit)
        CoolByHit(rounds, hits, 0.5);
    EXPECT_FALSE(OpenCast(rounds, hits, At(3)));
    EXPECT_TRUE(OpenCast(rounds, hits, At(4))) << "eight hits took four seconds off its cool";
    SkillState plain;
    OpenCast(rally, plain, At(0));
    CoolByHit(rally, plain, 5);
    EXPECT_FALSE(OpenCast(rally, plain, At(10))) << "hits do not cool another skill";
}

// The body hit picks the row's column, and both parts of a car read the car's damage. The share is
// held between 0 and 1: 0.5 of the driver's 180 is 90, a share of 3 still gives the whole 420, and
// a negative share gives 0. A share that is not a number also gives 0; ordinary comparisons with
// such a value are false, so clamping by them alone could let it through.
TEST(BattleRules, ASkillDamageRowGivesEachKindOfTargetItsDamageAtItsShareOfTheWhole)
{
    const SkillDamageRow blast{.shooter = 260, .driver = 180, .car = 420};
    struct Case {
        DefenseTypeEnum body;
        float share;
        float taken;
    };
    for (const Case& hit : {Case{DefenseTypeEnum::DefShooterBody, 1, 260}, Case{DefenseTypeEnum::DefDriver, 0.5f, 90},
                            Case{DefenseTypeEnum::DefCarEngine, 3, 420}, Case{DefenseTypeEnum::DefCarBody, -1, 0},
                            Case{DefenseTypeEnum::DefShooterBody, std::nanf(""), 0}}) {
        SCOPED_TRACE(hit.share);
        EXPECT_FLOAT_EQ(SkillDamage(blast, hit.body, hit.share), hit.taken);
    }
    // The arguments are whether the effect is a bane, the layer's side and the target's side. A
    // bane may go only to the other side, and a boon only to the layer's own.
    EXPECT_TRUE(MayLay(true, 1, 2));
    EXPECT_FALSE(MayLay(true, 1, 1)) << "a bane on the layer's own side";
    EXPECT_TRUE(MayLay(false, 2, 2));
    EXPECT_FALSE(MayLay(false, 2, 1)) << "a boon on the other side";
}

// Gives its tests the sandbox with its sample tables and its content folder, for rules that have
// to hold on real rows and bundles and not just on made ones.
class BattleLoadout : public WithSandbox {};

TEST_F(BattleLoadout, ASkillsLoadoutLaysTheEffectsOfItsRowsAndTheirGunsFireAsFastAsThoseEffectsAllow)
{
    // Of the sample tables: Chain Spark lays Shaken; Cold Blood and Rally's Adrenaline each raise the fire rate, by
    // 25 and by 15 hundredths. Chain Spark and Cold Blood are the gunner's, Rally the car's.
    constexpr int32_t kGunner = 13;
    constexpr int32_t kDriver = 12;
    constexpr int32_t kCar = 11;
    // Skills are listed by the unit that brings them. Ownership is checked per unit, so skill 5
    // counts for the gunner and not for the car. The skill without a row is dropped quietly
    // instead of failing the loadout, which leaves 5, 2011 and 2.
    const Loadout loadout = LoadoutOf(sandbox.tables, {{kGunner, {5, 2011}}, {kCar, {2, 999999}}});
    EXPECT_THAT(loadout.skills, testing::SizeIs(3)) << "a skill that no row has is none";
    EXPECT_TRUE(loadout.Owns(kGunner, 5));
    EXPECT_FALSE(loadout.Owns(kCar, 5)) << "another unit's skill";
    EXPECT_FALSE(loadout.Owns(kDriver, 2)) << "a unit that brings none";
    EXPECT_TRUE(loadout.Owns(kCar, 2));
    EXPECT_FALSE(loadout.Owns(kCar, 999999));
    // The effects of the skills that remain, gathered over the units into one set. MayLay on the
    // loadout refuses an effect outside it.
    EXPECT_EQ(loadout.effects, (std::set<int32_t>{2011, 4011, 5031}));
    EXPECT_FALSE(loadout.MayLay(777777));
    const SkillRules& spark = loadout.skills.at(5);
    EXPECT_EQ(spark.coolTime, 12);
    EXPECT_EQ(spark.damageRows, std::vector<uint32_t>{2});
    EXPECT_EQ(spark.effects, std::vector<uint32_t>{5031});
    EXPECT_EQ(spark.behaviour, "Skill_ChainSpark");

    // The computer's automatic: 600 rounds a minute, 30 to a magazine, 11 a shot, and no round critical by chance.
    const GunStats plain = NpcGun(sandbox.tables, 3001, {});
    EXPECT_DOUBLE_EQ(plain.shotInterval, 0.1);
    EXPECT_EQ(plain.magazine, 30);
    EXPECT_FLOAT_EQ(plain.damage, 11);
    EXPECT_EQ(plain.pellets, 1);
    EXPECT_FLOAT_EQ(plain.critical, 1.5f);
    EXPECT_FLOAT_EQ(plain.criticalOdds, 0);
    const GunStats boosted = NpcGun(sandbox.tables, 3001, loadout);
    // The raises are added before they are applied: 600 * (1 + 0.25 + 0.15) = 840 rounds a minute,
    // or 60 / 840 s between shots. Applying them one after the other would give 862.5. The
    // gunner's and the car's effects both count for the gun.
    EXPECT_NEAR(boosted.shotInterval, 60.0 / 840, 1e-6);
    EXPECT_FLOAT_EQ(boosted.damage, 11) << "its damage is its rows'";
}

TEST(BattleRules, EffectsThatRaiseTheCriticalOddsRaiseTheGunsBoundAndAClaimPastItCountsAsPlain)
{
    // A small set of rows: an automatic and a shotgun that reloads a round at a time, each with one round in ten
    // critical; skills whose effects add a fifth to the odds, add half of the gun's own, or make every third round of
    // each reload critical; and one whose effect, laid on the other side, adds to the odds there.
    const std::vector<engine::ZipEntry> rows{
        {"gun_npc_client.csv",
         "ID,Damage,UsageBulletCountAtOnce,Piercing,HeadMultiplier,CharMultiplier,CriMultiplier,DriverMultiplier,"
         "EngineMultiplier,CarMultiplier,CriBulletOdds,Firerate,BulletAtOnce,MagazineSize,ReloadType\n"
         "1,10,1,0,2,1,1.5,1,1,1,0.1,600,1,30,Change_Magazine\n"
         "2,60,1,0,2,1,1.5,1,1,1,0.1,60,6,6,Add_Bullet\n"},
        {"skill.csv", "ID,BehaviourName,CoolTime,StackMax,CoolType,StatusEffectID_1\n"
                      "1,,0,1,0,11\n2,,0,1,0,12\n3,,0,1,0,13\n4,,0,1,0,14\n"},
        {"skill_status_effect.csv", "StatusEffectID,Type,What,Value1,Value2,Value3,NextSE1\n"
                                    "11,1,1,1,115,0.2,0\n12,1,1,2,115,50,0\n13,1,6,0,617,2,0\n14,2,1,1,115,0.5,0\n"},
    };
    // Tables is built from these three files alone, so a test needs to give only the rows that it
    // uses.
    const sandbox::Tables tables(engine::WriteZip(rows));
    constexpr int32_t kGunner = 13;
    // Builds the loadout that bears on the gunner's guns: its own skills first, then the effects
    // that others bring. The last argument of TakeEffectsOf says whether they are on the same
    // side. From teammates only boons are taken, and from rivals only banes.
    const auto loadout = [&](std::vector<uint32_t> skills, std::vector<uint32_t> teammates = {},
                             std::vector<uint32_t> rivals = {}) {
        Loadout own = LoadoutOf(tables, {{kGunner, std::move(skills)}});
        TakeEffectsOf(tables, own, LoadoutOf(tables, {{kGunner, std::move(teammates)}}), true);
        TakeEffectsOf(tables, own, LoadoutOf(tables, {{kGunner, std::move(rivals)}}), false);
        return own;
    };
    constexpr uint32_t kAutomatic = 1;
    constexpr uint32_t kShotgun = 2;
    struct Case {
        const char* what;
        uint32_t gun;
        Loadout loadout;
        float odds;
        /// Of 100 shots, the critical ones taken at the most: the odds' hundredfold, four deviations of the count and
        /// three shots.
        int32_t most;
    };
    // Raises start from the gun's own 0.1. Skill 1 adds 0.2 outright and skill 2 adds half of 0.1,
    // so both together give 0.1 + 0.2 + 0.05 = 0.35. An effect that the gunner and a teammate both
    // bring counts once: 0.3, not 0.5. In the bounds, fractions are dropped, as in 30 + 4 *
    // sqrt(21) + 3 = 51.3, which gives 51.
    for (const Case& battle : {
             // 10 + 4 * 3 + 3.
             Case{"the gun's own odds", kAutomatic, loadout({}), 0.1f, 25},
             // 30 + 4 * sqrt(21) + 3.
             Case{"a fifth added", kAutomatic, loadout({1}), 0.3f, 51},
             // 15 + 4 * sqrt(12.75) + 3.
             Case{"half the gun's own added", kAutomatic, loadout({2}), 0.15f, 32},
             // 35 + 4 * sqrt(22.75) + 3.
             Case{"both", kAutomatic, loadout({1, 2}), 0.35f, 57},
             // A tenth, and a third of the other nine tenths: 40 + 4 * sqrt(24) + 3.
             Case{"every third round of each reload", kAutomatic, loadout({3}), 0.4f, 62},
             Case{"every third round laid again after each round reloaded", kShotgun, loadout({3}), 1, 100},
             Case{"a fifth added to a shotgun", kShotgun, loadout({1}), 0.3f, 51},
             Case{"a teammate's boon", kAutomatic, loadout({}, {1}), 0.3f, 51},
             Case{"a teammate's boon that the gunner lays too, once", kAutomatic, loadout({1}, {1}), 0.3f, 51},
             Case{"a rival's boon or a teammate's bane", kAutomatic, loadout({}, {4}, {1}), 0.1f, 25},
             // 60 + 4 * sqrt(24) + 3.
             Case{"a rival's bane", kAutomatic, loadout({}, {}, {4}), 0.6f, 82},
         }) {
        SCOPED_TRACE(battle.what);
        const GunStats gun = NpcGun(tables, battle.gun, battle.loadout);
        EXPECT_FLOAT_EQ(gun.criticalOdds, battle.odds);
        // Each claim gets its own state, because criticals granted to the first would use up the
        // allowance of the second. A claim right at the bound is granted whole, and a claim for
        // all 100 shots is cut to the same number.
        GunState honest;
        EXPECT_EQ(TakeCriticals(gun, honest, 100, battle.most), battle.most) << "as many as the odds allow";
        GunState cheat;
        EXPECT_EQ(TakeCriticals(gun, cheat, 100, 100), battle.most) << "every shot critical";
    }
}

TEST(BattleRules, ASkillBehaviourRefillsWithCriticalRoundsByItsOwnStepOrByAFragmentItTakesIn)
{
    // The reader looks for the refill step at whatever depth it stands, and among several names in
    // one "with" list. A tag that names a fragment stands for that fragment's content, even when
    // the fragment is defined further down. A name that merely begins like the step's does not
    // count. The fragment that takes in itself must not send the reader round without end.
    const CriticalRefills refills = CriticalRefillsIn(R"(
        <Templates bundle="battle_skill_behaviour">
          <Template name="Sure"><Object with="SkillBehaviour"><Object with="SkillAction_CriticalBullet"/></Object></Template>
          <Template name="Half"><Object with="SkillAction_CriticalBullet" addCriRatio="0.5"/></Template>
          <Template name="Third"><Object with="SkillBehaviour SkillAction_CriticalBullet_3th"/></Template>
          <Template name="Taken"><Object><Rounds name="Load"/></Object></Template>
          <Template name="Plain"><Object with="SkillAction_SkillFire"/><SkillAction_CriticalBulletless/></Template>
          <Fragment name="Rounds"><Object with="SkillAction_CriticalBullet" addCriRatio="2"/></Fragment>
          <Fragment name="Loop"><Loop/></Fragment>
          <Template name="Endless"><Loop/></Template>
        </Templates>)");
    // Sure, Half, Third and Taken. Fragments get no entry of their own, and neither do templates
    // without a refill.
    EXPECT_THAT(refills, testing::SizeIs(4));
    EXPECT_FLOAT_EQ(refills.at("Sure").addedOdds, 1) << "a step that gives no ratio adds one";
    EXPECT_FLOAT_EQ(refills.at("Half").addedOdds, 0.5f);
    EXPECT_TRUE(refills.at("Third").everyThird);
    EXPECT_FLOAT_EQ(refills.at("Taken").addedOdds, 2);
    // Text that is not well-formed XML throws; it is not read as bundles without refills.
    EXPECT_THROW(CriticalRefillsIn("<Templates>"), engine::DataError);
}

TEST_F(BattleLoadout, TheServerKnowsTheCriticalRefillsOfTheBehavioursThatTheClientsPlay)
{
    const CriticalRefills refills = ReadCriticalRefills(sandbox.options.content / "bundles");
    // Stops the test here if the behaviour is missing, since at() below would throw on it.
    ASSERT_TRUE(refills.contains("Skill_CriticalRounds"));
    EXPECT_FLOAT_EQ(refills.at("Skill_CriticalRounds").addedOdds, 1);
    EXPECT_FALSE(refills.contains("Skill_Rally"));
    // A folder that does not exist is an error and not an empty result, so a wrong path cannot
    // pass for content without refills.
    EXPECT_THROW(ReadCriticalRefills(sandbox.options.content / "nowhere"), engine::DataError);
}

TEST(BattleRules, ABehaviourThatThrowsAChainObjectMayStrikeAUnitEveryOtherStrikeOfTheChain)
{
    // Collects the jumps of each chain object by its template's name, found at any depth. These
    // counts are then handed to ChainStrikesIn, which knows the objects only by those names.
    const auto jumps = ChainJumpsIn(R"(
        <Templates bundle="battle_component">
          <Template name="Twice"><Object with="FireChainStrayBulletSkill" chainCount="2"/></Template>
          <Template name="Four"><Object><Object with="FireChainStrayBulletSkill" chainCount="4"/></Object></Template>
          <Template name="Once"><Object with="FireChainStrayBulletSkill"/></Template>
          <Template name="Effect"><Object with="FireChainStrayBulletSE" chainCount="3"/></Template>
        </Templates>)");
    EXPECT_EQ(jumps, (std::map<std::string, int32_t, std::less<>>{{"Four", 4}, {"Once", 1}, {"Twice", 2}}))
        << "an object that gives no count jumps once; an effect's chain strikes with no skill";
    // A chain of n jumps strikes n + 1 times and can come back to one unit at every other strike,
    // which makes n / 2 + 1 in whole numbers: 2 gives 2, 4 gives 3 and 1 gives 1. Long gets its
    // object through the fragment Throw, matched by the tag and not by its name attribute. Plain
    // names an object that has no jump count, so it gets no entry at all.
    const ChainStrikes strikes = ChainStrikesIn(R"(
        <Templates bundle="battle_skill_behaviour">
          <Template name="Back"><Object with="SkillBehaviour"><Object chainObjectName="Twice"/></Object></Template>
          <Template name="Long"><Throw name="Aim"/></Template>
          <Template name="Short"><Object chainObjectName="Once"/></Template>
          <Template name="Plain"><Object chainObjectName="Effect"/></Template>
          <Fragment name="Throw"><Object chainObjectName="Four"/></Fragment>
        </Templates>)",
                                                jumps);
    // Two jumps strike A, B and A again; four A, B, A, B, A; one A and B.
    EXPECT_EQ(strikes, (ChainStrikes{{"Back", 2}, {"Long", 3}, {"Short", 1}}));
    EXPECT_THROW(ChainJumpsIn("<Templates>"), engine::DataError);
}

TEST_F(BattleLoadout, TheServerKnowsHowOftenTheChainSparkMayStrikeOneCar)
{
    // Only the folder is given, so the reader has to find both the chain objects and the
    // behaviours that throw them there, and join them as the two calls of the test above do.
    const ChainStrikes strikes = ReadChainStrikes(sandbox.options.content / "bundles");
    ASSERT_TRUE(strikes.contains("Skill_ChainSpark"));
    EXPECT_EQ(strikes.at("Skill_ChainSpark"), 2) << "its object jumps twice, and may come back to the first car";
    EXPECT_FALSE(strikes.contains("Skill_Grenade"));
    EXPECT_THROW(ReadChainStrikes(sandbox.options.content / "nowhere"), engine::DataError);
}

// A duel: player 1's gunner (13) holds gun 1, and gun 2 beside it, which the clients name by the rows 101 and 102;
// player 2's gunner (23) has 20 armour and its car (21) 50.
constexpr int32_t kGunner = 13;
constexpr int32_t kRival = 23;
constexpr int32_t kRivalCar = 21;
// The key of the gun in hand among the unit's guns. Effects name a gun by its row instead, so one
// laid on 101 reaches this gun through gunRows, and one laid on 102 reaches the gun beside it.
constexpr int32_t kInHand = 1;

// The effects: the head's multiple raised by half for three seconds; a critical round's damage by 1.6, which counts
// as 1; the gunner's armour cut by half; the head's multiple cut by half while the gun's bearer is crouched; the head
// raised by 1 against a target below half its health; every bane cleansed; the engine raised by half a multiple once
// three seconds have gone; the car's armour raised by a tenth and the gunner's by half, each a boon of its crew's own.
const std::vector<engine::ZipEntry> kRows{
    {"skill_status_effect.csv",
     "StatusEffectID,Type,What,Value1,Value2,Value3,StartConditionID,UpdateConditionID,EndConditionID\n"
     "11,1,1,2,112,50,1,1,103\n"
     "12,1,2,1,203,1.6,1,1,2\n"
     "13,2,5,2,501,-50,1,1,2\n"
     "14,2,1,2,112,-50,1,301,2\n"
     "16,1,1,1,112,1,1,202,2\n"
     "17,1,6,0,606,2,1,1,2\n"
     "18,1,1,1,111,0.5,103,1,2\n"
     "19,1,4,2,402,10,1,1,2\n"
     "20,1,5,2,501,50,1,1,2\n"},
    {"skill_condition.csv", "ConditionID,Condition,Value1,Value2,Value3\n"
                            "1,4,0,0,0\n2,5,0,0,0\n103,6,3,0,0\n301,3,0,302,0\n202,2,202,4,0.5\n"},
};

// Builds a new arena on each call, so that effects, health and stances set by one case do not
// reach the next. The shooter's driver and car and the rival's driver are listed as members' units
// but have no entry in arena.units; a case that shoots at one has to add it first.
Arena Duel()
{
    Arena arena;
    arena.members.push_back({.player = 1, .team = kFriendlyTeam, .units = {1, 1, 13, 12, 11}});
    arena.members.push_back({.player = 2, .team = kEnemyTeam, .units = {2, 2, 23, 22, 21}});
    arena.units[kGunner] = {.player = 1, .hp = 100, .maxHp = 100, .gun = kInHand, .gunRows = {{101, 1}, {102, 2}}};
    arena.units[kGunner].guns = {{1, {}}, {2, {}}};
    arena.units[kRival] = {.player = 2, .hp = 100, .maxHp = 100, .armor = 20};
    arena.units[kRivalCar] = {.player = 2, .body = DefenseTypeEnum::DefCarBody, .hp = 500, .maxHp = 500, .armor = 50};
    return arena;
}

// A shot may have left at any moment in the 0.3 s before it is heard, and the cases settle that
// doubt for the shooter. What helps the shot counts if it was in force at some moment of that
// span: a boon that ended at 4.0 still helps a shot heard at 4.2. What hinders it counts only if
// it was in force for the whole span: armour raised at 1.0 does not hinder a shot heard at 1.01,
// but does at 1.5.
TEST(BattleRules, AHitIsReckonedWithTheEffectsInForceOnTheGunAndItsTargetWhenTheShotCouldHaveLeft)
{
    // Condition row 103, three seconds gone, serves in two places of these rows: it ends effect
    // 11, and it starts effect 18. Laid at 1 s, effect 11 therefore acts until 4 s and effect 18
    // from 4 s on.
    const sandbox::Tables tables(engine::WriteZip(kRows));
    // Ten a shot, a shot every tenth of a second, so that a shot may have left up to 0.3 seconds (its interval and the
    // look-ahead) before it is heard.
    const GunStats gun{
        .damage = 10, .shotInterval = 0.1, .head = 2, .body = 1, .engine = 1.5f, .car = 1, .critical = 1.5f};
    constexpr double kSlack = 0.1 + kShotLookAheadSeconds;
    // One laying of an effect. A gun of 0 lays it on the unit itself, otherwise the gun is named
    // by its row. Layer 1 is the shooter's side of the duel and 2 the rival's.
    struct Laid {
        double at;
        int32_t unit;
        int32_t gun;
        int32_t effect;
        int32_t layer = 1;
    };
    struct Shot {
        double at;
        int32_t target = kRival;
        DefenseTypeEnum part = DefenseTypeEnum::DefShooterHead;
        bool critical = false;
    };
    struct Case {
        const char* what;
        std::vector<Laid> laid;
        Shot shot;
        /// Through armour: a raw hit of r on armour a takes r * 100 / (100 + a).
        float taken;
        // When set, the first effect in the list is ended by hand at this moment, after all the
        // layings.
        std::optional<double> firstEndedAt{};
        // Stances that the shooter takes and when; the arena keeps only the last of them with its
        // start.
        std::vector<std::pair<double, Stance>> gunnerStances{};
        float rivalHp = 100;
    };
    // Raises by a part are reckoned from the base and added up: two boons of half on a head of 2
    // give 2 + 1 + 1 = 4, so 40 and not 45. A boon and a bane of half on 20 armour cancel out to
    // 20. The same effect laid again on the same gun renews its time but does not stack: laid at 1
    // and 3 s it gives 30 at 5 s, not 40. A cleansing takes off the banes already there, and a
    // bane laid later stands.
    for (const Case& hit : {
             Case{"no effect: a head shot of twice ten through 20 armour", {}, {.at = 1}, 20 * 100.0f / 120},
             Case{"a boon laid on the gun during the battle raises the head by half its own",
                  {{1, kGunner, 101, 11}},
                  {.at = 2},
                  30 * 100.0f / 120},
             Case{"a boon on the other gun", {{1, kGunner, 102, 11}}, {.at = 2}, 20 * 100.0f / 120},
             Case{"a boon on the unit acts on the gun in its hands",
                  {{1, kGunner, 0, 11}},
                  {.at = 2},
                  30 * 100.0f / 120},
             Case{"a boon just laid", {{1, kGunner, 101, 11}}, {.at = 1.01}, 30 * 100.0f / 120},
             Case{"a boon that ran out of time within the slack",
                  {{1, kGunner, 101, 11}},
                  {.at = 4.2},
                  30 * 100.0f / 120},
             Case{"a boon that ran out of time before it", {{1, kGunner, 101, 11}}, {.at = 4.5}, 20 * 100.0f / 120},
             Case{"a boon that its owner ended", {{1, kGunner, 101, 11}}, {.at = 2.5}, 20 * 100.0f / 120, 2.0},
             Case{"two of one boon on the gun and on the unit",
                  {{1, kGunner, 101, 11}, {1, kGunner, 0, 11}},
                  {.at = 2},
                  40 * 100.0f / 120},
             Case{"a boon laid again starts its time again",
                  {{1, kGunner, 101, 11}, {3, kGunner, 101, 11}},
                  {.at = 5},
                  30 * 100.0f / 120},
             Case{"a critical round's damage raised by whole steps",
                  {{1, kGunner, 101, 12}},
                  {.at = 2, .part = DefenseTypeEnum::DefShooterBody, .critical = true},
                  10 * 2.5f * 100 / 120},
             Case{"a bane on the target halves its armour", {{1, kRival, 0, 13}}, {.at = 1.5}, 20 * 100.0f / 110},
             Case{"a boon of the gunner's own raises its armour by half",
                  {{1, kRival, 0, 20, 2}},
                  {.at = 1.5},
                  20 * 100.0f / 130},
             Case{"a boon of the car's own raises its armour by a tenth",
                  {{1, kRivalCar, 0, 19, 2}},
                  {.at = 1.5, .target = kRivalCar, .part = DefenseTypeEnum::DefCarBody},
                  10 * 100.0f / 155},
             Case{"a boon on a car's armour does not raise its gunner's",
                  {{1, kRival, 0, 19, 2}},
                  {.at = 1.5},
                  20 * 100.0f / 120},
             Case{"a boon on the shooter's crew does not raise the armour of the car that it hits",
                  {{1, kGunner, 0, 19}},
                  {.at = 1.5, .target = kRivalCar, .part = DefenseTypeEnum::DefCarBody},
                  10 * 100.0f / 150},
             Case{"a boon just laid, which the shot may have left before",
                  {{1, kRival, 0, 20, 2}},
                  {.at = 1.01},
                  20 * 100.0f / 120},
             Case{"a boon and a bane on one gunner",
                  {{1, kRival, 0, 20, 2}, {1, kRival, 0, 13}},
                  {.at = 1.5},
                  20 * 100.0f / 120},
             Case{"a bane just laid", {{1, kRival, 0, 13}}, {.at = 1.01}, 20 * 100.0f / 110},
             Case{"a rival's bane on the gun of a gunner in cover",
                  {{1, kGunner, 101, 14, 2}},
                  {.at = 2},
                  10 * 100.0f / 120,
                  {},
                  {{0, Stance::Crouched}}},
             Case{"a bane that cuts, just laid, which the shot may have left before",
                  {{1, kGunner, 101, 14, 2}},
                  {.at = 1.1},
                  20 * 100.0f / 120,
                  {},
                  {{0, Stance::Crouched}}},
             Case{"a bane in cover on a gunner that stands", {{1, kGunner, 101, 14, 2}}, {.at = 2}, 20 * 100.0f / 120},
             Case{"a bane in cover on a gunner that got up within the slack",
                  {{1, kGunner, 101, 14, 2}},
                  {.at = 2},
                  20 * 100.0f / 120,
                  {},
                  {{0, Stance::Crouched}, {1.9, Stance::Rising}}},
             Case{"a boon against a target below half",
                  {{1, kGunner, 101, 16}},
                  {.at = 2},
                  30 * 100.0f / 120,
                  {},
                  {},
                  40},
             Case{"a boon against a target below half, on one above",
                  {{1, kGunner, 101, 16}},
                  {.at = 2},
                  20 * 100.0f / 120,
                  {},
                  {},
                  60},
             Case{"a bane cleansed", {{1, kRival, 0, 13}, {2, kRival, 0, 17, 2}}, {.at = 2.5}, 20 * 100.0f / 120},
             Case{"a bane laid after the cleansing",
                  {{1, kRival, 0, 17, 2}, {2, kRival, 0, 13}},
                  {.at = 2.5},
                  20 * 100.0f / 110},
             Case{"an engine boon that starts after three seconds, before",
                  {{1, kGunner, 101, 18}},
                  {.at = 3.5, .target = kRivalCar, .part = DefenseTypeEnum::DefCarEngine},
                  15 * 100.0f / 150},
             Case{"an engine boon that starts after three seconds, after",
                  {{1, kGunner, 101, 18}},
                  {.at = 4.5, .target = kRivalCar, .part = DefenseTypeEnum::DefCarEngine},
                  20 * 100.0f / 150},
         }) {
        SCOPED_TRACE(hit.what);
        Arena arena = Duel();
        arena.units[kRival].hp = hit.rivalHp;
        // The last stance wins. For the gunner that rises at 1.9 s, the arena at 2 s knows only
        // that it has been rising for 0.1 s, less than the slack, so the bane that needs it
        // crouched cannot have held for the whole span.
        for (const auto& [at, stance] : hit.gunnerStances) {
            arena.units[kGunner].stance = stance;
            arena.units[kGunner].stanceSince = At(at);
        }
        for (const Laid& laid : hit.laid) {
            // Brings the arena up to the moment of the laying, so that effects whose time ran out
            // before then have ended. For this the layings of a case have to be listed in the
            // order of time.
            SettleEffects(arena, At(laid.at));
            const LiveEffect on{.unit = laid.unit, .gun = laid.gun, .effect = laid.effect};
            // The rules are dereferenced without a check, so an effect named in a case must have
            // its row in kRows.
            LayEffect(arena, on, laid.layer, *EffectRulesOf(tables, uint32_t(laid.effect)), At(laid.at));
        }
        if (hit.firstEndedAt) {
            const Laid& first = hit.laid.front();
            SettleEffects(arena, At(*hit.firstEndedAt));
            EndEffect(arena, {.unit = first.unit, .gun = first.gun, .effect = first.effect}, At(*hit.firstEndedAt));
        }
        const DateTime now = At(hit.shot.at);
        SettleEffects(arena, now);
        // The target is passed as well, since a boon may depend on it: effect 16 raises the head
        // from 2 to 3 at 40 of 100 health and does nothing at 60. The armour is reckoned apart,
        // from the effects on the target, with the same moment and slack.
        const GunStats inForce = GunInForce(arena, kGunner, kInHand, gun, now, kSlack, hit.shot.target);
        EXPECT_FLOAT_EQ(
            PelletDamage(inForce, hit.shot.part, hit.shot.critical, ArmourInForce(arena, hit.shot.target, now, kSlack)),
            hit.taken);
    }
}

TEST(BattleRules, AnEffectThatRunsOutOfTimeIsToldAndForgottenOnceNoShotCanHaveLeftUnderIt)
{
    const sandbox::Tables tables(engine::WriteZip(kRows));
    Arena arena = Duel();
    const LiveEffect on{.unit = kGunner, .gun = 101, .effect = 11};
    // Laid at 1 s, the effect ends at 4 s. The calls at 3.9 and 4.1 s stand on either side of that
    // moment.
    LayEffect(arena, on, 1, *EffectRulesOf(tables, 11), At(1));
    EXPECT_TRUE(SettleEffects(arena, At(3.9)).empty());
    ASSERT_NE(LiveEffectOn(arena, on), nullptr);
    // SettleEffects returns the effects that it has just found to be over, so that their end can
    // be told once. From then on LiveEffectOn no longer finds the effect, although the arena still
    // holds its record.
    EXPECT_EQ(SettleEffects(arena, At(4.1)), std::vector<LiveEffect>{on}) << "three seconds after it began to act";
    EXPECT_EQ(LiveEffectOn(arena, on), nullptr);
    EXPECT_TRUE(SettleEffects(arena, At(5)).empty()) << "told once";
    EXPECT_EQ(arena.effects.size(), 1u) << "kept a while for the shots heard late";
    // The record must outlast the slack of a late shot, or a boon that ended just before the shot
    // was heard could not be counted for it. A second past that keep, settling drops it, so ended
    // effects do not pile up over a battle.
    SettleEffects(arena, At(4 + kEndedKeptSeconds + 1));
    EXPECT_TRUE(arena.effects.empty());
}

} // namespace
