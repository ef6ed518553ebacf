/*
 * Keeps the battle's track clock and the maps of path runners and trackers that are moved each
 * frame. Start-up registers the scene's own cars and looks up the track by name; a player's runner
 * is created switched off and joins the maps in InitPathRunner, which needs the tracker to hold it
 * already. OnFrame then advances passedTime and steps both maps, while SyncTime refreshes the
 * value behind the clock's correction. The last way point of each car is remembered, so that enter
 * and exit events come only when it changes.
 */
#include "battle/ai/track/car_path_manager.h"

#include "battle/flow/battle_scene_manager_holder.h"

#include "battle/ai/track/car_path.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/tracker.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/player.h"
#include "data/assets/zanto_string.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "net/battle/battle_server_client.h"

#include <algorithm>

ENGINE_REGISTER(CarPathManager)

namespace {

using ZANTO::TRACK_POSITION_ZONE;

constexpr float kSyncRange = 3000;
constexpr float kMaxCorrection = 0.1f;
constexpr float kDriveInTime = 3;

int64_t ServerTime()
{
    return BattleServerClient::Instance()->Time();
}

} // namespace

void CarPathManager::OnCreate()
{
    track::SetOpenManager(this);
    if (GameManager::OpenManager())
        GameManager::Existing()->carPathManager(this);
    for (const Ref<Tracker>& tracker : std::vector{staticBoid})
        AddBoid(tracker);
    fDistanceRatioNow = 1;
    // The list position serves as the id here, in the same map where InitPathRunner uses the
    // player's id.
    for (size_t i = 0; i < customRunners.size(); ++i)
        _AddPathRunner(static_cast<int32_t>(i), customRunners[i]);
    const Ref<PathManagerGetter> getter = PathManagerGetter::Existing();
    const Ref<PathManager> paths = getter ? getter->pathManager : nullptr;
    path = paths ? paths->GetPathByName(GameManager::Instance()->willLoadCarPathName) : nullptr;
    if (!path)
        engine::Log::Error("Cant find pathName!");
    runnerWaypoint.clear();
    // The server reading and the zeroed passedTime belong together: both count from this moment.
    serverStartTime = ServerTime();
    passedTime = 0;
}

void CarPathManager::OnActivate()
{
    BattleServerClient::Instance()->RcvSynchronizeServerTimeDelegate.Add(this, &CarPathManager::SyncTime);
}

void CarPathManager::OnDeactivate()
{
    // Without a client there is nothing to unsubscribe from.
    if (const Ref<BattleServerClient> client = BattleServerClient::Existing())
        client->RcvSynchronizeServerTimeDelegate.Remove(this, &CarPathManager::SyncTime);
}

void CarPathManager::SyncTime()
{
    serverDiffTime = static_cast<float>(ServerTime() - serverStartTime) + passedTime;
}

// The correction grows linearly and reaches its limit at a serverDiffTime of 300 either way: 150
// gives 150 / 3000 = 0.05, so a ratio of 1.05, while 600 would give 0.2 and is cut to 1.1.
float CarPathManager::GetDiffRatio() const
{
    return 1 + std::clamp(serverDiffTime / kSyncRange, -kMaxCorrection, kMaxCorrection);
}

void CarPathManager::OnFrame()
{
    const float dt = engine::Time::Delta();
    // moveStop halts only this clock; runners and trackers are still stepped, with the uncorrected
    // dt.
    if (!moveStop)
        passedTime += track::TrackSpeed() * (dt * GetDiffRatio());
    // By index: a step may end a car's run, which takes it out of the maps.
    for (size_t i = 0; i < pathRunners.size(); ++i)
        if (const Ref<CarPathRunner> runner = pathRunners.begin()[i].second; runner && runner->GetObject().IsActive())
            runner->FrameMove(dt);
    for (size_t i = 0; i < boids.size(); ++i)
        if (const Ref<Tracker> tracker = boids.begin()[i].second; tracker && tracker->GetObject().IsActive())
            tracker->FrameMove(dt);
}

// The player is not read here: InitPathRunner sets the owner. Until then the runner is in no map,
// so OnFrame does not step it.
Ref<CarPathRunner> CarPathManager::CreatePathRunner(const PlayerRef& /*player*/)
{
    const Ref<SceneObject> object = SceneObject::Create(ZANTO::STRING::carPathRunner, &GetObject());
    const Ref<CarPathRunner> runner = object->AddComponent<CarPathRunner>();
    runner->carPathManager = this;
    object->SetActive(false);
    return runner;
}

void CarPathManager::ChangeNamePathRunner(const PlayerRef& player)
{
    const Ref<Tracker> tracker = player ? track::TrackerOf(*player) : nullptr;
    if (tracker && tracker->runner)
        tracker->runner->GetObject().name = Format("{0}{1}", ZANTO::STRING::carPathRunner, track::PlayerId(*player));
}

void CarPathManager::InitPathRunner(const PlayerRef& player)
{
    const Ref<Tracker> tracker = player ? track::TrackerOf(*player) : nullptr;
    if (!tracker || !tracker->runner)
        return;
    const Ref<CarPathRunner>& runner = tracker->runner;
    // The owner must be set before _AddPathRunner, which reads it to decide whether this runner
    // becomes managerRunner.
    runner->owner = player;
    _AddPathRunner(track::PlayerId(*player), runner);
    runner->isLocalPlayer = track::IsLocalUser(*player);
    runner->GetObject().SetActive(true);
    AddBoid(tracker);
}

void CarPathManager::_AddPathRunner(int32_t id, const Ref<CarPathRunner>& runner)
{
    // When the id is refused, the runner gets no zone manager and managerRunner stays as it was.
    if (!runner || !pathRunners.Add(id, runner))
        return;
    runner->OwnerTrackPosManager = &trackPosManager;
    // A runner without an owner, as the scene's own may be, never stands for the controlled car.
    if (runner->owner && track::IsControlled(*runner->owner)) {
        // The old holder loses its flag first, which also works when the same runner is chosen
        // again.
        if (managerRunner)
            managerRunner->managerRunner = false;
        managerRunner = runner;
        runner->managerRunner = true;
    }
}

Ref<CarPathRunner> CarPathManager::GetPathRunner(int32_t userId) const
{
    return pathRunners.at(userId);
}

void CarPathManager::SetDirPathRunner(int32_t playerId, bool back)
{
    const Ref<CarPathRunner> runner = GetPathRunner(playerId);
    if (!back) {
        runner->SetTrackPosition(static_cast<int32_t>(TRACK_POSITION_ZONE::F_01));
        return;
    }
    // The car is put in B_04 first, so that the timed move to B_01 has its starting zone.
    runner->SetTrackPosition(static_cast<int32_t>(TRACK_POSITION_ZONE::B_04));
    runner->MoveToTrackPosition(static_cast<int32_t>(TRACK_POSITION_ZONE::B_01), kDriveInTime, {});
}

void CarPathManager::SwapZonePosition(float time)
{
    // Zones mirror by sign: a car in zone 2 goes to -2, and zone 0 stays. The loop runs over a
    // copy, so it does not depend on the map staying unchanged.
    for (const auto& [id, runner] : std::vector(pathRunners.begin(), pathRunners.end()))
        if (runner)
            runner->MoveToTrackPosition(-runner->trackPosZone.nowZone, time, {});
}

void CarPathManager::_AddBoid(const Ref<Tracker>& tracker)
{
    // A tracker is held once, whatever its id, or OnFrame would step it twice a frame.
    if (!tracker || std::ranges::any_of(boids, [&](const auto& entry) { return entry.second == tracker; }))
        return;
    boids.Add(nUID, tracker);
    // Ids only count up, so that of a removed tracker is not given out again.
    ++nUID;
}

void CarPathManager::_EraseBoid(const Ref<Tracker>& tracker)
{
    if (const auto found = std::ranges::find(staticBoid, tracker); found != staticBoid.end())
        staticBoid.erase(found);
    for (const auto& [id, each] : boids)
        if (each == tracker) {
            boids.Remove(id);
            // Leave at once, as the removal changes the map being walked; _AddBoid lets a tracker
            // in only once.
            break;
        }
}

void CarPathManager::_EraseMe(const Ref<Tracker>& tracker)
{
    if (!tracker)
        return;
    const Ref<CarPathRunner> runner = tracker->runner;
    std::erase(customRunners, runner);
    for (const auto& [id, each] : boids)
        if (each == tracker) {
            boids.Remove(id);
            break;
        }
    // Searched by runner, because its id may be a list position or a player's id.
    for (const auto& [id, each] : pathRunners)
        if (each == runner) {
            pathRunners.Remove(id);
            break;
        }
    if (!runner)
        return;
    trackPosManager.RemovePlayerPosition(runner->owner);
    runner->GetObject().SetActive(false);
}

void CarPathManager::UpdateRunnerWayPoint(const Ref<SceneObject>& player, const Ref<ZantoCarWaypoint>& waypoint)
{
    // Having no way point is not leaving: the last one stays remembered and gets no exit.
    if (!waypoint)
        return;
    const auto entry =
        std::ranges::find_if(runnerWaypoint, [&](const RunnerWaypoint& each) { return each.player == player; });
    if (entry == runnerWaypoint.end()) {
        waypoint->OnEnter(player);
        runnerWaypoint.emplace_back(player, waypoint);
        return;
    }
    if (entry->waypoint == waypoint)
        return;
    // The old way point hears the exit before the new one hears the enter. Going from A to A to B
    // gives enter A, nothing, then exit A and enter B.
    if (entry->waypoint)
        entry->waypoint->OnExit(player);
    waypoint->OnEnter(player);
    entry->waypoint = waypoint;
}

void CarPathManager::PathEnable(bool value)
{
    // The path stays null when OnCreate finds no track of the wanted name.
    if (path)
        path->GetObject().SetActive(value);
}

void CarPathManager::Clear()
{
    staticBoid.clear();
    boids.clear();
    // Forgotten without exit events, so a car's next update counts as a first arrival. The path
    // runners stay registered.
    runnerWaypoint.clear();
}

void CarPathManager::Disable()
{
    // Only the manager that is still the open one withdraws itself, so a successor already set is
    // kept.
    if (track::OpenManager() == Ref<CarPathManager>{this})
        track::SetOpenManager(nullptr);
    runnerWaypoint.clear();
}
