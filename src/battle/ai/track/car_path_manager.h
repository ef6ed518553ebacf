#pragma once

#include "battle/ai/track/track_position_zone.h"

class CarPath;
class CarPathRunner;
class Tracker;
class ZantoCarWaypoint;
namespace ZANTO {
class Player;
}

/// The way point a car is in now.
struct RunnerWaypoint {
    RunnerWaypoint(Ref<SceneObject> player, Ref<ZantoCarWaypoint> waypoint)
        : player{std::move(player)}, waypoint{std::move(waypoint)}
    {
    }

    Ref<SceneObject> player;
    Ref<ZantoCarWaypoint> waypoint;
};

/// The one track clock of a battle, kept in step with the battle server's, and the per-frame pass that moves every
/// car: all path runners first, then all trackers, so that the behaviours read this frame's runner values.
class CarPathManager : public Component {
public:
    using PlayerRef = Ref<ZANTO::Player>;
    static constexpr float fDistanceRatio = 1.0f;

    /// The clock's speed correction: 0.9 to 1.1.
    float GetDiffRatio() const;

    /// A new runner under the manager, switched off.
    Ref<CarPathRunner> CreatePathRunner(const PlayerRef& player);
    void ChangeNamePathRunner(const PlayerRef& player);
    /// Registers the player's runner and tracker and switches the runner on.
    void InitPathRunner(const PlayerRef& player);
    /// The id must be registered.
    Ref<CarPathRunner> GetPathRunner(int32_t userId) const;
    /// Sends the player's car to the first zone in front, or with `back` drives it in from behind.
    void SetDirPathRunner(int32_t playerId, bool back);
    /// Front and back swap places.
    void SwapZonePosition(float time);
    float GetTimePosition(bool back) const { return back ? -0.3f : 0.3f; }

    void EraseBoid(const Ref<Tracker>& tracker) { _EraseBoid(tracker); }
    /// Takes a leaving car off the track.
    void EndTracker(const Ref<Tracker>& tracker) { _EraseMe(tracker); }
    /// Tells the way points when a car enters or leaves them.
    void UpdateRunnerWayPoint(const Ref<SceneObject>& player, const Ref<ZantoCarWaypoint>& waypoint);
    void PathEnable(bool value);
    void Clear();
    void Disable();

    TrackPositionZoneManager trackPosManager;
    std::vector<Ref<CarPathRunner>> customRunners;
    OrderedMap<int32_t, Ref<Tracker>> boids;
    OrderedMap<int32_t, Ref<CarPathRunner>> pathRunners;
    Ref<CarPathRunner> managerRunner;
    std::vector<Ref<Tracker>> staticBoid;
    Ref<CarPath> path;
    std::vector<RunnerWaypoint> runnerWaypoint;
    float startTime = 0;
    float passedTime = 0;
    float serverDiffTime = 0;
    bool moveStop = false;
    std::string selectGamePathName;

private:
    /// The server-time synchronisation handler.
    void SyncTime();
    void AddBoid(const Ref<Tracker>& tracker) { _AddBoid(tracker); }
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    void _AddPathRunner(int32_t id, const Ref<CarPathRunner>& runner);
    void _AddBoid(const Ref<Tracker>& tracker);
    void _EraseBoid(const Ref<Tracker>& tracker);
    void _EraseMe(const Ref<Tracker>& tracker);

    int32_t nUID = 0;
    float fDistanceRatioNow = 1;
    /// The server's clock, in whole seconds, when the manager was made. Kept whole: a float of the clock itself
    /// would count only in steps of minutes.
    int64_t serverStartTime = 0;

    ENGINE_COMPONENT(CarPathManager, Component, customRunners, staticBoid, startTime, moveStop, selectGamePathName)
};
