/*
 * Starts a battle with ten players to build, its own two and copies of the rival, and watches the
 * loader's queue shrink. One hook fills the queue while the battle loads; the other compares its
 * length after each frame with the one before, for the checks at the end.
 */
#include "battle/roster/battle_player_loader.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "core/zq_scene_manager.h"
#include "data/battle/player_info.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <algorithm>

using BattleLoadingJourney = Journey;

TEST_F(BattleLoadingJourney, ACrowdedBattleBuildsItsPlayersAFewAFrameAndTellsTheServerOnlyOnceAllAreBuilt)
{
    // Copies of the rival join the battle's own players in the loader's queue, as a crowded battle's would.
    constexpr int kPlayers = 10;
    constexpr int kCopyKeys = 1000;
    const Ref<BattlePlayerLoader> loader = BattlePlayerLoader::Instance();
    bool filled = false;
    player.eachFrame = [&] {
        if (filled || loader->QueuedCount() == 0)
            return;
        filled = true;
        const Shared<BattlePlayerLoaderInfo> rival = loader->QueuedRequests().back();
        // The length is read once, before the copies add to it: with two players waiting, i runs
        // from 2 to 9.
        for (int i = static_cast<int>(loader->QueuedCount()); i < kPlayers; ++i) {
            auto copy = Make<BattlePlayerLoaderInfo>(*rival);
            copy->playerInfo = rival->playerInfo->Clone();
            // Adding i keeps the copies' keys apart: 1002 to 1009 above the rival's.
            copy->spawnInfo.spawn_id = rival->spawnInfo.spawn_id + kCopyKeys + i;
            copy->spawnImmeatly = false;
            loader->AddLoadPlayer(copy);
        }
    };
    size_t queued = 0;
    size_t mostInAFrame = 0;
    size_t framesBuilding = 0;
    bool loadedWithPlayersQueued = false;
    player.afterFrame = [&](double) {
        const size_t now = loader->QueuedCount();
        if (now < queued) {
            mostInAFrame = std::max(mostInAFrame, queued - now);
            ++framesBuilding;
        }
        // Kept once set: by the end the queue is empty, and a load reported too early would no
        // longer show.
        loadedWithPlayersQueued |= now > 0 && zqSceneManager::Instance()->battleInitialized;
        queued = now;
    };

    player.EnterLobby();
    StartBattleAgainstTheComputer(player);

    EXPECT_TRUE(filled);
    EXPECT_EQ(loader->QueuedCount(), 0u);
    constexpr size_t kShare = BattlePlayerLoader::kPlayersPerFrame;
    EXPECT_LE(mostInAFrame, kShare);
    // Rounded up: a share of 3, say, would take (10 + 2) / 3 = 4 frames, the last building one
    // player.
    EXPECT_EQ(framesBuilding, (kPlayers + kShare - 1) / kShare);
    EXPECT_FALSE(loadedWithPlayersQueued) << "the server hears of the load only once every player is built";
    // The battle's own two fight; every copy waits in the pool under its own key, as when all were built at once.
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    EXPECT_TRUE(registry->GetUserPlayer());
    EXPECT_TRUE(registry->GetAnyEnemyPlayer(true));
    EXPECT_EQ(loader->PooledCount(), size_t{kPlayers - 2});
}
