/*
 * Places a car on a looping baked curve once per frame. A step first advances the zone offset and
 * the chase delay, combines them with the shared clock into a track time, and then samples the
 * curve for the centre, the road's edges and two points along the road. Drift angle and waypoint
 * are refreshed during the centre sample and left alone by the other two, so they change once per
 * step. Without a track the evaluation gives back the last position, and the car stays where it
 * is.
 */
#include "battle/ai/track/car_path_runner.h"

#include "battle/ai/track/car_path.h"
#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/track_math.h"
#include "battle/ai/track/track_squid_behaviour.h"
#include "battle/ai/track/tracker.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/scene/time.h"

#include <cmath>

ENGINE_REGISTER(CarPathRunner)

namespace {

constexpr float kChaseSmoothTime = 2.5f;
constexpr float kChaseFloor = 0.0001f;
// Counted in detail points, so the stretch looked at depends on how many of them the track has.
constexpr int kSpinLookAhead = 8;
constexpr float kSpinSpeed = 300;

/// The drift of a detail point on a sub path; a sub path the point lacks reads sub path 0.
float DriftAt(const DetailPathInfo& detail, int pathIndex)
{
    if (detail.driftAngle.empty())
        return 0;
    const size_t index = pathIndex >= 0 && static_cast<size_t>(pathIndex) < detail.driftAngle.size() ? pathIndex : 0;
    return detail.driftAngle[index];
}

} // namespace

CarPathRunner::CarPathRunner() = default;

void CarPathRunner::OnFirstFrame()
{
    // With no track at this moment the loop length keeps its old value and the head-tail gap stays
    // 0; head and tail then coincide and GetTrackRotation gives the identity.
    if (const Ref<CarPath> track = Path()) {
        secondsForFullLoop = track->secondsForFullLoop;
        timeGapBetweenHeadTail = CAR_HALF_LENGTH / secondsForFullLoop * static_cast<float>(track->DIVISION_COUNT);
    }
    delayTime = 0;
    chaseTimer = 0;
    chaseTimerVelocity = 0;
    isSpin = false;
}

Ref<CarPath> CarPathRunner::Path() const
{
    return carPathManager ? carPathManager->path : nullptr;
}

float CarPathRunner::passedTimeAbsolute() const
{
    // Uses the manager unchecked. GetPointAtTime may call this because it has already left when
    // Path() is empty.
    return carPathManager->passedTime + delayTime + carPathManager->startTime + addDistTimer;
}

const cCarStat* CarPathRunner::Stat() const
{
    return stat && stat->carStat.NowCarStat ? stat->carStat.NowCarStat.Get() : nullptr;
}

void CarPathRunner::FrameMove(float dt)
{
    if (disableFrameMove)
        return;
    // The zone moves first, so the time offset and the lateral ratio below both belong to this
    // frame.
    trackPosZone.Update(dt);
    addDistTimer = trackPosZone.GetTrackTimePosition();
    const float ratio = trackPosZone.GetTrackLeftRight();
    if (chaseTimer > 0) {
        // Smoothing nears 0 ever more slowly, so the last remainder is taken off linearly and
        // chaseTimer ends at exactly 0.
        if (chaseTimer < kChaseFloor)
            chaseTimer = std::max(0.0f, chaseTimer - dt);
        else
            chaseTimer = track::SmoothDamp(chaseTimer, 0, chaseTimerVelocity, kChaseSmoothTime, dt);
    }
    const float time = _GetTrackTime();
    trackPosition = GetPointAtTime(time, true, ratio, true, trackLeftPosition, trackRightPosition, true);
    Vec3 unused;
    // Head is sampled at the earlier track time and tail at the later one.
    head = GetPointAtTime(time - timeGapBetweenHeadTail, false, ratio, false, unused, unused, false);
    tail = GetPointAtTime(time + timeGapBetweenHeadTail, false, ratio, false, unused, unused, false);
    SceneObject& object = GetObject();
    const Vec3 old = object.Position();
    object.SetPosition(trackPosition);
    // The rotation is built from head and tail, so both must be sampled before this.
    object.SetRotation(GetTrackRotation());
    moveVec = trackPosition - old;
    // A zero step keeps the last velocity instead of dividing by zero.
    if (dt != 0)
        velocity = moveVec / dt;
}

void CarPathRunner::MoveToTrackPosition(TrackPositionZone::Zone zone, float moveTime, Callback<> OnCompleteWave)
{
    if (OwnerTrackPosManager)
        OwnerTrackPosManager->SetPosition(owner, zone);
    trackPosZone.SetPos(zone, moveTime);
    // Registered before the zero-time update below, so that the callback is in place when such a
    // move lands.
    if (OnCompleteWave)
        trackPosZone.completeMove_ZonePos.Add(OnCompleteWave);
    if (moveTime == 0)
        trackPosZone.Update(0);
    isBackRunner = zone < 0;
    if (owner)
        track::SetBackRunner(*owner, isBackRunner);
}

void CarPathRunner::SetMobilityFromDezezData()
{
    const Ref<Tracker> tracker = owner ? track::TrackerOf(*owner) : nullptr;
    // The type check is what makes the cast below valid; cars with another movement are left as
    // they are.
    if (!tracker || !tracker->trackBehaviour ||
        tracker->trackBehaviour->GetType() != ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::SQUID)
        return;
    static_cast<TrackSquidBehaviour&>(*tracker->trackBehaviour).SetMobility();
}

Vec3 CarPathRunner::GetPointAtTime(float timeDelta, bool updateDriftAngle, float leftRightRatio, bool getLeftRightPos,
                                   Vec3& left, Vec3& Right, bool updateWayPoint)
{
    const Ref<CarPath> track = Path();
    if (!track || !track->bezier) {
        left = Right = {};
        return trackPosition;
    }
    // Wraps the time into one loop and scales it to 0..1. With a loop of 70, a clock of 30 and a
    // timeDelta of 75, 105 wraps to 35 and u is 0.5. The whole loop that _GetTrackTime adds
    // therefore drops out again.
    const float u = engine::Repeat(passedTimeAbsolute() + timeDelta, secondsForFullLoop) / secondsForFullLoop;
    if (updateDriftAngle)
        _UpdateDriftAngle(u, timeDelta);
    MyBezier& curve = *track->bezier;
    if (getLeftRightPos) {
        constexpr std::array<float, 2> kEdges{-1, 1};
        std::array<Vec3, 2> edges;
        curve.GetPointsAtTime(u, kEdges, edges, pathIndex);
        left = edges[0];
        Right = edges[1];
    } else {
        left = Right = {};
    }
    if (updateWayPoint && !track->waypoints.empty()) {
        const size_t count = track->waypoints.size();
        // Splits the loop into equal shares: with 10 waypoints, u = 0.47 picks index 4. The min
        // keeps the index valid should u round up to 1.
        const size_t index = std::min(count - 1, static_cast<size_t>(u * static_cast<float>(count)));
        carPathManager->UpdateRunnerWayPoint(owner ? Ref<SceneObject>{&owner->GetObject()} : nullptr,
                                             track->waypoints[index]);
    }
    return curve.GetPointAtTime(u, leftRightRatio, pathIndex);
}

Vec3 CarPathRunner::GetPointAtTime(float timeDelta, bool updateDriftAngle, float trackLRRatio)
{
    Vec3 unused;
    return GetPointAtTime(timeDelta, updateDriftAngle, trackLRRatio, false, unused, unused, false);
}

Vec3 CarPathRunner::GetPointAtTime(float timeDelta, bool updateDriftAngle, bool getLeftRightPos, Vec3& left,
                                   Vec3& Right)
{
    return GetPointAtTime(timeDelta, updateDriftAngle, 0, getLeftRightPos, left, Right, false);
}

Vec3 CarPathRunner::GetTrackPosition(float addTime)
{
    // Leaves drift angle and waypoint untouched, so it can be called at any point of a frame. A
    // negative addTime gives a point ahead.
    return GetPointAtTime(_GetTrackTime() - addTime, false, 0.0f);
}

Quat CarPathRunner::GetTrackRotation() const
{
    const Vec3 along = tail - head;
    // Tail minus head points towards later track time. Coinciding points have no direction and
    // give the identity.
    return glm::dot(along, along) > 0 ? engine::LookRotation(engine::Normalized(along), engine::kUp) : Quat{1, 0, 0, 0};
}

Vec2 CarPathRunner::GetZoneRect() const
{
    return {trackPosZone.zoneLengh, glm::length(trackRightPosition - trackLeftPosition)};
}

void CarPathRunner::StartSpin()
{
    isSpin = true;
    spinStartTime = engine::Time::Now();
    // spinDir comes from the last drift update before the spin; while it is still 0 the spin speed
    // is 0 too.
    spinSpeed = static_cast<float>(spinDir) * kSpinSpeed;
    // A drift of -40 adds 10 to the random part, giving a start angle between 80 and 90.
    flickFlackStartAngle = std::abs(currentDriftAngle * 0.25f) + engine::Random::Range(70.0f, 80.0f);
}

void CarPathRunner::_UpdateDriftAngle(float u, float timeDelta)
{
    if (isSpin) {
        const float elapsed = engine::Time::Now() - spinStartTime;
        // The factor starts at about -0.67, reaches 0 after 0.4 seconds and 1 after 1.2, so the
        // car first swings against spinDir and then turns with it.
        const float f = elapsed < 0.4f ? (elapsed - 0.4f) / 0.6f : std::min((elapsed - 0.4f) / 0.8f, 1.0f);
        currentDriftAngle += f * spinSpeed * timeDelta;
        return;
    }
    const std::vector<DetailPathInfo>& details = Path()->detail_PathInfo;
    const int n = static_cast<int>(details.size());
    if (n == 0)
        return;
    // With 100 detail points, u = 0.255 gives 25.5: point 25 blended halfway into point 26. The
    // last point blends into the first, which closes the loop.
    const float scaled = u * static_cast<float>(n);
    const int i = std::min(n - 1, static_cast<int>(scaled));
    float ahead = 0;
    for (int k = 0; k < kSpinLookAhead; ++k)
        ahead += DriftAt(details[(i + k) % n], pathIndex);
    // The sign of the summed drift ahead sets the direction of a later spin; a sum of 0 picks one
    // at random.
    spinDir = ahead < 0 ? -1 : ahead > 0 ? 1 : (engine::Random::Range(0, 2) == 0 ? -1 : 1);
    const float a = DriftAt(details[i], pathIndex);
    const float b = DriftAt(details[(i + 1) % n], pathIndex);
    currentDriftAngle = a + (scaled - static_cast<float>(i)) * (b - a);
}
