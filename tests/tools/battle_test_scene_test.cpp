/*
 * Tests the helpers that set up a battle by hand: the cast made from a scene's player ids, the
 * holders that write their figures into master data records, and the AI test that a held key lets
 * start. The cast and the holders are called directly, without a frame in between. The AI test
 * needs input and frames to be stepped first, because its answer depends on the key held at that
 * moment.
 */
#include "tools/battle_test/battle_test_scene_controller.h"
#include "tools/battle_test/match_test_data.h"
#include "tools/battle_test/pve_test.h"

#include "engine/device/input.h"
#include "engine/scene/world.h"
#include "support/frames.h"

#include <gtest/gtest.h>

using namespace ZantoPacket;

namespace {

TEST(BattleTestScene, TheCastNumbersItsUnitsOnFromTheControlledPlayerFriendliesFirst)
{
    const Ref<BattleTestSceneController> scene =
        SceneObject::Create("BattleTest")->AddComponent<BattleTestSceneController>();
    scene->mapId = 101;
    // The ids are out of order on purpose of the check: numbering by role gives 4, 2, 3, 1, which
    // sorting by id would not.
    scene->controllPlayerId = 4;
    scene->friendlyPlayerId = {2, 3};
    scene->enemyPlayerId = {1};

    const BattleTestSceneController::Cast cast = scene->MakeCast();
    ASSERT_EQ(cast.spawns.spawns_.size(), 1u);
    const SpawnedContextInfo& me = cast.spawns.spawns_[0];
    EXPECT_EQ(me.spawn_type, SpawnTypeEnum::Minion);
    EXPECT_EQ(me.spawn_id, 4u);
    // The chosen id 4 went to spawn_id above. player_id is the running number instead, and the
    // first unit takes 1 with the ids 100, 101 and 102.
    EXPECT_EQ((std::tuple{me.unit_id_info.player_id, me.unit_id_info.team_id, me.unit_id_info.car_id,
                          me.unit_id_info.shooter_id, me.unit_id_info.driver_id}),
              (std::tuple{1, 1, 100, 101, 102}));

    EXPECT_EQ(cast.wave.wave_index, 0);
    // Three and not four, since the controlled player is in the spawns and not in the wave.
    EXPECT_EQ(cast.wave.spawn_count, 3);
    const struct {
        uint64_t spawnId;
        // Unit n of the cast, counted from 0 at the controlled player, has player n + 1 and the
        // three ids from 100 + 3n on. The enemy is n = 3: player 4, car 109, shooter 110, driver
        // 111, and team 2 where the friendly units have 1.
        int32_t player, team, car, shooter, driver;
    } expected[] = {{2, 2, 1, 103, 104, 105}, {3, 3, 1, 106, 107, 108}, {1, 4, 2, 109, 110, 111}};
    // Asserted, because the loop below indexes the wave by the length of the expected list.
    ASSERT_EQ(cast.wave.spawns.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const SpawnInfo& spawn = cast.wave.spawns[i];
        const UnitIDInfo& ids = spawn.spawned_context_info.unit_id_info;
        EXPECT_EQ(spawn.spawn_table_id, 1) << i;
        EXPECT_EQ(spawn.spawned_context_info.spawn_type, SpawnTypeEnum::Minion) << i;
        EXPECT_EQ(spawn.spawned_context_info.spawn_id, expected[i].spawnId) << i;
        EXPECT_EQ((std::tuple{ids.player_id, ids.team_id, ids.car_id, ids.shooter_id, ids.driver_id}),
                  (std::tuple{expected[i].player, expected[i].team, expected[i].car, expected[i].shooter,
                              expected[i].driver}))
            << i;
    }

    EXPECT_EQ(cast.loading.start_point, 0);
    EXPECT_EQ(cast.loading.battle_map_id, 101);
    // The battle info carries the ids as they were set on the scene, 4 and 1, and not the running
    // numbers.
    EXPECT_EQ(cast.battleInfo.userPlayerTableId, 4u);
    EXPECT_EQ(cast.battleInfo.enemyPlayerId, std::vector<uint64_t>{1});
    EXPECT_EQ(cast.battleInfo.PVEBattleType, BattleType::PVE_Story);
}

TEST(BattleTestScene, TheTestHoldersWriteTheirFiguresAndLeaveTheRestOfTheRecords)
{
    const Ref<SceneObject> object = SceneObject::Create("Match");
    const Ref<MatchTestData> match = object->AddComponent<MatchTestData>();
    match->Game_Mode = "PVE";
    match->CarHP = 2400;
    // These four ids are filled in first to show that SetData leaves them as they are; they are
    // compared again at the end.
    MasterData::MatchData md{.Match_ID = 7, .Driver_AI_ID = 8, .Shooter_AI_ID = 9, .Script_ID = 10};
    match->SetData(md);
    EXPECT_EQ(md.Game_Mode, "PVE");
    EXPECT_EQ((std::tuple{md.Car_ID, md.CarHP, md.Armor, md.Mobility, md.Throw_Count, md.Potion_Count,
                          md.Grenade_Attack_Ratio, md.Back_Runner, md.Shooter_Exist, md.PathName}),
              (std::tuple{1, 2400.0, 2.0, 5, 2, 2, 1.0, -1, 1, std::string{"Path3"}}));
    EXPECT_EQ((std::tuple{md.Match_ID, md.Driver_AI_ID, md.Shooter_AI_ID, md.Script_ID}), (std::tuple{7, 8, 9, 10}));

    MasterData::AIData ai{.AI_ID = 3};
    // Nothing is set on this holder, so the figures below are what it writes untouched, while
    // AI_ID keeps its 3.
    object->AddComponent<AITestData>()->SetData(ai);
    EXPECT_EQ((std::tuple{ai.AI_ID, ai.Gun_ID, ai.Character_ID, ai.Health, ai.Health_Regen, ai.RegenMax_Ratio,
                          ai.Gun_Attack_Ratio, ai.Accuracy, ai.Aggressive, ai.Aim_Speed, ai.Coolness, ai.Neutrality}),
              (std::tuple{3, 1, 5, 350.0, 35.0, 70.0, 1.0, 0.75, 0.55, 0.75, 0.6, 0.0}));
}

TEST(BattleTestScene, TheAITestStartsOnlyWithAMatchAndTheLeftControlKeyHeld)
{
    const Ref<SceneObject> object = SceneObject::Create("PVETest");
    const Ref<PVETest> test = object->AddComponent<PVETest>();
    EXPECT_FALSE(object->IsActiveSelf()) << "its object starts inactive";

    test->enableTest = true;
    EXPECT_FALSE(test->StartAITestPlay()) << "no match";
    EXPECT_TRUE(test->GetEnableTest()) << "nothing is touched without a match";

    test->matchID = 12;
    const struct {
        engine::Key held;
        bool starts;
    } cases[] = {{engine::Key::None, false}, {engine::Key::RightControl, false}, {engine::Key::LeftControl, true}};
    for (const auto& each : cases) {
        if (each.held != engine::Key::None)
            engine::InputFeed::PressKey(each.held);
        // The key is fed in before the frame begins, and the start is asked for while it is still
        // held.
        engine::InputFeed::BeginFrame();
        RunFrames();
        EXPECT_EQ(test->StartAITestPlay(), each.starts) << static_cast<int>(each.held);
        // Once there is a match, StartAITestPlay sets the switch itself: the first case turns the
        // true from above to false, and the third turns it back to true.
        EXPECT_EQ(test->GetEnableTest(), each.starts) << static_cast<int>(each.held);
        // Let go again, so that the next case has its own key alone.
        if (each.held != engine::Key::None)
            engine::InputFeed::ReleaseKey(each.held);
    }
}

} // namespace
