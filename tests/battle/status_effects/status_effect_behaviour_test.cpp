/*
 * Runs behaviours attached to a live status effect and checks which follow-up effects they ask the
 * server for. Run() starts the root effect on a holder, attaches the behaviour to its action and
 * lets one frame pass; hits are then faked as events on the gun. What is asked is collected in
 * requests, and Take() empties it, so each check sees only what came since the last. Requests go
 * out only while the player's skill manager is driven by this client.
 */
#include "battle/hud/status_effects/status_effect_icons.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/status_effects/status_effect_action.h"
#include "battle/status_effects/status_effect_follow_ups.h"
#include "battle/status_effects/status_effect_hit_behaviours.h"
#include "data/battle/unit_info.h"
#include "status_effect_fixture.h"
#include "status_effect_requests.h"

using namespace status_effects;

namespace {

constexpr int32_t kMine = 5;
constexpr int32_t kFirstTarget = 7;
constexpr int32_t kSecondTarget = 9;
constexpr uint32_t kRoot = 40;

/// A behaviour on a live effect of the gun whose follow-up slots name 41 to 45.
class Behaviours : public StatusEffectTest {
protected:
    void SetUp() override
    {
        StatusEffectTest::SetUp();
        if (!player->skillManager)
            player->skillManager = player->GetObject().AddComponent<zqSkillManager>();
        // As RECEIVER the behaviours would stay silent, so the tests begin as the deciding client.
        Drive(SKILL_CONTROLLER_TYPE::MANUAL);
        shooter->unitBaseInfo->nUnitId = kMine;
        registry->battleUnits.Add(kMine, shooter);
        for (const int32_t id : {kFirstTarget, kSecondTarget}) {
            // The gunners' numbers are 107 and 109 while the unit ids are 7 and 9, so a mix-up of
            // the two would show.
            const Ref<Unit> target = gunners::MakeTarget(100 + id, {0, 0, 10});
            target->unitBaseInfo = engine::Make<cShooterBaseInfo>();
            target->unitBaseInfo->nUnitId = id;
            registry->battleUnits.Add(id, target);
        }
    }

    void Drive(SKILL_CONTROLLER_TYPE type) const { player->skillManager->controllerType = type; }

    /// The gunner's own holder, in the battle.
    Ref<zqStatusEffectHolder> UnitHolder() const
    {
        // Built once and then reused, so later calls in a test reach the same holder; the owner
        // fields are set again each time.
        if (!shooter->SEHolder)
            shooter->SEHolder =
                SceneObject::Create("Effects", &shooter->GetObject())->AddComponent<zqStatusEffectHolder>();
        shooter->SEHolder->OwnerBattleObject = shooter;
        shooter->SEHolder->OwnerPlayer = player;
        shooter->SEHolder->SetActive(true);
        return shooter->SEHolder;
    }

    /// Started on the gun, or on another holder, and switched on; the behaviour of type T runs with it.
    template <class T>
    Ref<T> Run(const std::function<void(T&)>& setUp = {}, Ref<zqStatusEffectHolder> holder = {})
    {
        // Only slots 01 and 02 are filled here, which lets a test use slot 03 as an empty one.
        auto info = Effect(kRoot, {});
        info->nextSEId01 = 41;
        info->nextSEId02 = 42;
        // The member keeps just the latest effect, so after two runs Stop() ends the second.
        effect = Start(holder ? holder : gun->SEHolder, info);
        const Ref<T> behaviour = SceneObject::Create("Behaviour", &effect->action->GetObject())->AddComponent<T>();
        // The fields must be filled before the owner is set and the frame runs, because some
        // behaviours ask as soon as they start.
        if (setUp)
            setUp(*behaviour);
        effect->action->behaviour = behaviour;
        behaviour->SetOwnerSE(effect);
        RunFrames(1);
        return behaviour;
    }

    void Hit(int32_t unit) const { gun->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::RCV_HIT_GUN, float(unit)); }
    /// Switches the action, and with it the behaviour, off.
    void Stop() const { effect->OwnerSEHolder->EndSE(kRoot); }

    // Folds unit and effect into one number, so unit 7 with effect 41 gives 741. This stays
    // unambiguous while effect ids are below 100.
    static std::vector<int32_t> Ids(const std::vector<ZantoPacket::StatusEffectTarget>& records)
    {
        std::vector<int32_t> ids;
        for (const auto& record : records)
            ids.push_back(record.unit_id * 100 + record.statueEffectId);
        return ids;
    }

    SentRequests requests;
    Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    Ref<zqStatusEffectBase> effect;
};

using IdList = std::vector<int32_t>;

} // namespace

TEST_F(Behaviours, AnIntervalBehaviourAsksAtItsStartAndThenOnceASecondAtMost)
{
    Run<zqSEActionBehaviour_CallNextSE_Time>([](auto& b) {
        b.everySeconds = 0.5f;
        b.targetTeam = BATTLE_TEAM::ENEMY;
        b.nextSEIDs = {NEXT_SE_SLOT::NEXTSLOT01};
    });
    const std::vector<Request> first = requests.Take();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].root, int32_t(kRoot));
    EXPECT_EQ(first[0].gun, int32_t(kStitcher)) << "the gun's holder asks as the gun";
    // Every 0.5 seconds would make four requests in this time; two show that the interval is held
    // to at least a second.
    RunSeconds(2.05);
    EXPECT_EQ(requests.Take().size(), 2u);
}

TEST_F(Behaviours, AnotherClientsPlayerNeverAsks)
{
    Drive(SKILL_CONTROLLER_TYPE::RECEIVER);
    Run<zqSEActionBehaviour_CallNextSE>([](auto& b) { b.nextSEIDs = {NEXT_SE_SLOT::NEXTSLOT01}; });
    // The range 0 to 100 would fit the one hit below, so only the RECEIVER check keeps the request
    // back at the end.
    Run<zqSEActionBehaviour_SendSE_Me_HittedCount>([](auto& b) { b.nextSEId = {{0, 100, NEXT_SE_SLOT::NEXTSLOT01}}; },
                                                   UnitHolder());
    Hit(kFirstTarget);
    Stop();
    EXPECT_TRUE(requests.Take().empty()) << "not even the count of hits at the end";
}

TEST_F(Behaviours, ItsOwnFollowUpsNameItsOwnObject)
{
    // Slot 03 stands between the filled ones to show that an empty slot is skipped and does not
    // end the list; units and effects come out as 541 and 542.
    Run<zqSEActionBehaviour_CallNextSE>(
        [](auto& b) { b.nextSEIDs = {NEXT_SE_SLOT::NEXTSLOT01, NEXT_SE_SLOT::NEXTSLOT03, NEXT_SE_SLOT::NEXTSLOT02}; });
    const std::vector<Request> sent = requests.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Ids(sent[0].targets), (IdList{kMine * 100 + 41, kMine * 100 + 42})) << "an empty slot asks for nothing";
    EXPECT_EQ(sent[0].targets.at(0).gun_idx, int32_t(kStitcher));
}

TEST_F(Behaviours, EveryThirdHitOnOneUnitAsksAndAHitOnAnotherStartsTheCountAgain)
{
    // The number of hits is not set here, so the three come from the behaviour's own default.
    Run<zqSEActionBehaviour_SendSE_BulletHitCountTarget>([](auto& b) {
        b.targetType = HittedTargetType::SHOOTER;
        b.nextSEId = {.castActionSlot = NEXT_SE_SLOT::NEXTSLOT01};
    });
    for (const int32_t unit : {kFirstTarget, kFirstTarget, kFirstTarget})
        Hit(unit);
    const std::vector<Request> thrice = requests.Take();
    ASSERT_EQ(thrice.size(), 1u);
    EXPECT_EQ(Ids(thrice[0].targets), IdList{kFirstTarget * 100 + 41});

    // The change from 7 to 9 sets the count to 0 without counting that hit, so the three hits on 9
    // give 0, 1 and 2, and the fourth reaches 3.
    for (const int32_t unit : {kFirstTarget, kSecondTarget, kSecondTarget, kSecondTarget})
        Hit(unit);
    EXPECT_TRUE(requests.Take().empty()) << "the first hit on the other unit is not counted";
    Hit(kSecondTarget);
    EXPECT_EQ(requests.Take().size(), 1u);
}

TEST_F(Behaviours, AnEffectOnTheLastUnitStruckMovesWithEachHitAndIsReleasedOnAMiss)
{
    Run<zqSEActionBehaviour_SendSE_BulletHittedTarget>([](auto& b) {
        b.nextSEId = {{.deleteSlot = NEXT_SE_SLOT::NEXTSLOT02, .castActionSlot = NEXT_SE_SLOT::NEXTSLOT01}};
    });
    Hit(kFirstTarget);
    Hit(kSecondTarget);
    // No unit is registered under this id, so the hit counts as a miss.
    Hit(12345);
    const std::vector<Request> sent = requests.Take();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Ids(sent[1].targets), IdList{kSecondTarget * 100 + 41});
    // On the new unit the delete slot's effect is taken off (942), and the effect asked for
    // earlier is withdrawn from the old one (741).
    EXPECT_EQ(Ids(sent[1].deletes), (IdList{kSecondTarget * 100 + 42, kFirstTarget * 100 + 41}));
    EXPECT_TRUE(sent[2].targets.empty());
    EXPECT_EQ(Ids(sent[2].deletes), IdList{kSecondTarget * 100 + 41});
}

TEST_F(Behaviours, TheHitsCountedWhileItRunsChooseTheEffectAskedForAtItsEnd)
{
    struct Case {
        int hits;
        int32_t asked;
    };
    // 2 hits fall in the range from 0 to 3 and 5 in the one from 3 to 100, which picks slot 01 or
    // slot 02.
    for (const Case c : {Case{2, 41}, Case{5, 42}}) {
        // On the unit's own holder: the count is of hits by a gunner.
        const auto behaviour = Run<zqSEActionBehaviour_SendSE_Me_HittedCount>(
            [](auto& b) { b.nextSEId = {{0, 3, NEXT_SE_SLOT::NEXTSLOT01}, {3, 100, NEXT_SE_SLOT::NEXTSLOT02}}; },
            UnitHolder());
        for (int i = 0; i < c.hits; ++i)
            Hit(kFirstTarget);
        // Each run has a new behaviour that counts from zero, so the second shows 5 and not 7.
        EXPECT_EQ(behaviour->hitCount, c.hits);
        Stop();
        const std::vector<Request> sent = requests.Take();
        ASSERT_EQ(sent.size(), 1u) << c.hits;
        EXPECT_EQ(Ids(sent[0].targets), IdList{kMine * 100 + c.asked}) << c.hits;
    }
}

TEST_F(Behaviours, TheSameEffectStartedAgainAsksAtItsCountAndRepeatsWhileTheCountStays)
{
    const Ref<zqStatusEffectHolder> own = UnitHolder();
    // This effect runs on the gun's holder, while the starts that it watches for are made on the
    // gunner's own.
    Run<zqSEActionBehaviour_CallNextSE_Overlap>(
        [](auto& b) { b.SEId = {{.overlapCount = 1, .nextSEIDs = {NEXT_SE_SLOT::NEXTSLOT01}}}; });
    Start(own, Effect(77, {}));
    EXPECT_TRUE(requests.Take().empty()) << "another effect does not count";
    // The first start of the root effect on this holder brings its count to 1, which matches
    // overlapCount.
    Start(own, Effect(kRoot, {}));
    EXPECT_EQ(requests.Take().size(), 1u);
    // Effect 78 does not change the root's count, but its start makes the behaviour compare again,
    // and 1 still matches.
    Start(own, Effect(78, {}));
    EXPECT_EQ(requests.Take().size(), 1u) << "the count still sits on the record";
}
