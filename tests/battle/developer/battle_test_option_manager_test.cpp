/*
 * Checks which cars a zone command from the battle test options reaches. The command goes through
 * the path manager registered with the GameManager, so the fixture opens a battle and registers
 * that manager before it fills pathRunners.
 */
#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/developer/battle_test_option_manager.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

/// An open battle whose track manager has the local player's runner and another.
struct TwoRunners {
    TwoRunners()
    {
        GameManager::Instance()->battleSceneManagerHolder->OpenBattle(BattleType::PVP_AI);
        paths = SceneObject::Create("CarPathManager")->AddComponent<CarPathManager>();
        GameManager::Instance()->carPathManager(paths);
        mine = paths->CreatePathRunner({});
        mine->isLocalPlayer = true;
        other = paths->CreatePathRunner({});
        paths->pathRunners[1] = mine;
        paths->pathRunners[2] = other;
    }

    Ref<CarPathManager> paths;
    Ref<CarPathRunner> mine;
    Ref<CarPathRunner> other;
};

} // namespace

TEST(BattleTestOptionManager, AZoneCommandMovesTheOtherCarsOnlyWhileTheOptionsAreOn)
{
    TwoRunners track;
    const Ref<BattleTestOptionManager> options = BattleTestOptionManager::Instance();
    options->dist(TRACK_POSITION_ZONE::F_03);
    EXPECT_EQ(track.other->trackPosZone.nowZone, 0) << "the options are off until the battle plays";

    options->SetActivate(true);
    // Zone 0 is where the runner already stands, so this also shows that the F_03 given while the
    // options were off was dropped, not kept for later.
    options->dist(TRACK_POSITION_ZONE::CENTER);
    EXPECT_EQ(track.other->trackPosZone.nowZone, 0);
    options->dist(TRACK_POSITION_ZONE::F_03);
    EXPECT_EQ(track.other->trackPosZone.nowZone, 3);
    // Both runners are in the same map; isLocalPlayer is what keeps this one at zone 0.
    EXPECT_EQ(track.mine->trackPosZone.nowZone, 0);
    EXPECT_EQ(options->dist(), TRACK_POSITION_ZONE::F_03);
}
