#include "bench/bench.h"

#include "battle/ai/track/car_path.h"
#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/player.h"
#include "engine/base/files.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

constexpr int kCars = 8;
constexpr float kFrame = 1.0f / 60;

/// The harbour's track with eight cars in their zones, the first one driven by this client, the battle begun.
struct TrackField {
    TrackField()
    {
        Templates::Add(Files::Read("content/battle_tracks/tracks.xml").value(), "tracks.xml");
        const Ref<PathManager> paths = SceneObject::Create("PathManager")->AddComponent<PathManager>();
        paths->pathList = {Templates::Instantiate("Path_Harbor")->GetComponent<CarPath>()};
        PathManagerGetter::Instance()->pathManager = paths;
        GameManager::Instance()->willLoadCarPathName = "Path_Harbor";
        SceneObject::Create("CarPathManager")->AddComponent<CarPathManager>();
        for (int i = 0; i < kCars; ++i) {
            const Ref<SceneObject> object = SceneObject::Create(Format("Player{0}", i));
            const Ref<ZANTO::Player> player = object->AddComponent<ZANTO::Player>();
            player->playerInfo = Make<cPlayerInfo>();
            player->playerInfo->playerData = Make<cPlayerData>();
            player->playerInfo->playerData->player_id = i + 1;
            player->playerInfo->playerData->controlledTarget = i == 0;
            const Ref<Tracker> tracker = object->AddComponent<Tracker>();
            tracker->CreateTracker();
            tracker->InitTracker();
            tracker->FrameMove(0);
            tracker->runner->SetTrackPosition(i % 2 == 0 ? i / 2 : -(i / 2) - 1);
            tracker->OnStartBattle();
        }
        // The first seconds make what the cars keep: way-point entries, wander legs and pauses.
        for (int i = 0; i < 600; ++i)
            World::Step(kFrame);
    }
};

} // namespace

/// Milliseconds for one frame of eight cars on the track.
BENCH("track-frame")
{
    TrackField field;
    return bench::Seconds([] { World::Step(kFrame); }) * 1e3;
}

/// Allocations in 600 frames of those eight cars: none.
BENCH("track-frame-allocations")
{
    TrackField field;
    const size_t before = bench::Allocations();
    for (int i = 0; i < 600; ++i)
        World::Step(kFrame);
    return static_cast<double>(bench::Allocations() - before);
}
