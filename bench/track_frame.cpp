#include "bench/bench.h"

#include "battle/ai/track/car_path.h"
#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/ai/unit_ai.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/battle/ai_info.h"
#include "data/battle/unit_info.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <stdexcept>

using namespace engine;

namespace {

constexpr int kCars = 8;
constexpr float kFrame = 1.0f / 60;

/// The harbour's track with eight cars in their zones, the first one driven by this client, each with a gunner whose
/// computer mind thinks, the battle begun.
struct TrackField {
    TrackField()
    {
        AssetBundleController::Instance()->UsePackedBundles();
        Templates::Add(R"(<Templates><Template name="BenchCrew"><Object with="Player">
              <Shooter name="Gunner" shooterCommander="@ShooterStateCommander" with="HealthSystem">
                <Object name="Body" with="ZantoCharacterAnimator"/>
              </Shooter>
            </Object></Template></Templates>)");
        const Ref<PathManager> paths = SceneObject::Create("PathManager")->AddComponent<PathManager>();
        // The tracks come with the program's built-in content, which is found beside the program from any folder.
        const Ref<SceneObject> harbour = Templates::Instantiate("Path_Harbor");
        if (!harbour)
            throw std::runtime_error("The built-in content has no track \"Path_Harbor\"");
        paths->pathList = {harbour->GetComponent<CarPath>()};
        PathManagerGetter::Instance()->pathManager = paths;
        GameManager::Instance()->willLoadCarPathName = "Path_Harbor";
        SceneObject::Create("CarPathManager")->AddComponent<CarPathManager>();
        for (int i = 0; i < kCars; ++i) {
            const Ref<SceneObject> object = Templates::Instantiate("BenchCrew");
            const Ref<ZANTO::Player> player = object->GetComponent<ZANTO::Player>();
            player->playerInfo = Make<cPlayerInfo>();
            player->playerInfo->playerData = Make<cPlayerData>();
            player->playerInfo->playerData->player_id = i + 1;
            player->playerInfo->playerData->controlledTarget = i == 0;
            player->playerInfo->playerData->teamNum = i % 2;
            const Ref<Shooter> gunner = object->Find("Gunner")->GetComponent<Shooter>();
            auto info = Make<cShooterBaseInfo>();
            info->nUnitId = i + 1;
            info->AIInfo = Make<cShooterAIInfo>();
            info->AIInfo->Aggresiveness = 0.5f;
            info->AIInfo->CrouchFrequencyTime = 2;
            gunner->SetInfo(info);
            gunner->ChangeAvatar(gunner->GetObject().FindDescendant("Body"));
            gunner->SetPlayer(player);
            gunner->health = gunner->GetComponent<HealthSystem>();
            gunner->health->SetOwnerUnit(Ref<Unit>{gunner});
            gunner->Init();
            gunner->OnStart();
            gunner->SetAI(ZANTO::UNIT_AI_TYPE::SHOOTER_AI_NORMAL, false);
            gunners.push_back(gunner);
            const Ref<Tracker> tracker = object->AddComponent<Tracker>();
            tracker->CreateTracker();
            tracker->InitTracker();
            tracker->FrameMove(0);
            tracker->runner->SetTrackPosition(i % 2 == 0 ? i / 2 : -(i / 2) - 1);
            tracker->OnStartBattle();
        }
        for (const Ref<Shooter>& gunner : gunners) {
            for (const Ref<Shooter>& other : gunners)
                gunner->AI->sensor->InsertTarget(other, true);
            gunner->AI->Ready();
            gunner->AI->Enable(true);
        }
        // The first seconds make what the cars keep: way-point entries, wander legs and pauses.
        for (int i = 0; i < 600; ++i)
            World::Step(kFrame);
    }

    std::vector<Ref<Shooter>> gunners;
};

} // namespace

/// Milliseconds for one frame of eight cars on the track, with eight computer gunners.
BENCH("track-frame")
{
    TrackField field;
    return bench::Seconds([] { World::Step(kFrame); }) * 1e3;
}

/// Allocations in 600 frames of those eight cars and gunners: none.
BENCH("track-frame-allocations")
{
    TrackField field;
    const size_t before = bench::Allocations();
    {
        const bench::AllocationStacks stacks;
        for (int i = 0; i < 600; ++i)
            World::Step(kFrame);
    }
    return static_cast<double>(bench::Allocations() - before);
}
