#pragma once

#include "battle/ai/track/track_position_zone.h"
#include "ui/motion/value_tweens.h"

class CarPath;
class CarPathManager;
class ZantoCar;
struct cCarStat;
namespace ZANTO {
class Player;
}

/// A car's place on the track. Each frame it turns the shared track clock, its zone offset and its own timers into a
/// point of the baked curve, the road's edges there, points behind and ahead, the velocity and the drift angle that
/// the track prescribes. The car's tracker lays the body on these values.
class CarPathRunner : public Component {
public:
    static constexpr float CAR_HALF_LENGTH = 1.6f;
    static constexpr float DELAY_DISTANCE = 4.0f;

    CarPathRunner();

    Ref<ZANTO::Player> ownerPlayer() const { return owner; }
    void ownerPlayer(const Ref<ZANTO::Player>& value) { owner = value; }
    /// None when there is no open track manager, or it found no track.
    Ref<CarPath> Path() const;
    /// The shared clock plus this car's own offsets.
    float passedTimeAbsolute() const;

    /// The per-frame step, which the manager calls.
    void FrameMove(float dt);

    /// Sends the car to a zone over `moveTime` seconds; 0 lands within the call.
    void MoveToTrackPosition(TrackPositionZone::Zone zone, float moveTime, Callback<> OnCompleteWave);
    void SetTrackPosition(TrackPositionZone::Zone zone) { MoveToTrackPosition(zone, 0, {}); }
    bool IsArrived() const { return trackPosZone.IsArrivedZonePos(); }
    /// Hands the car's stats to a wandering car again.
    void SetMobilityFromDezezData();

    /// The track evaluation: the curve at this car's time plus `timeDelta`, at the lateral ratio.
    Vec3 GetPointAtTime(float timeDelta, bool updateDriftAngle, float leftRightRatio, bool getLeftRightPos, Vec3& left,
                        Vec3& Right, bool updateWayPoint);
    Vec3 GetPointAtTime(float timeDelta, bool updateDriftAngle, float trackLRRatio);
    Vec3 GetPointAtTime(float timeDelta, bool updateDriftAngle, bool getLeftRightPos, Vec3& left, Vec3& Right);

    Vec3 GetTrackPosition() const { return trackPosition; }
    /// The centre `addTime` seconds of track time behind the car.
    Vec3 GetTrackPosition(float addTime);
    Quat GetTrackRotation() const;
    /// One zone's track time, and the road's width here.
    Vec2 GetZoneRect() const;
    void DisableFrameMove() { disableFrameMove = true; }
    float GetCarHalfLength() const { return CAR_HALF_LENGTH; }
    void StartSpin();
    bool IsInTrack() const { return true; }

    /// The car's current stats, or null before the squid movement handed them over.
    const cCarStat* Stat() const;

    bool managerRunner = false;
    /// The car whose stats the runner reads; empty until handed over.
    OptionalRef<ZantoCar> stat;
    int32_t pathIndex = 0;
    TWEEN_TYPE movement = TWEEN_TYPE::EASE_IN_OUT;
    Ref<CarPathManager> carPathManager;
    float secondsForFullLoop = 70;
    float delayTime = 0;
    float addDistTimer = 0;
    Ref<ZANTO::Player> owner;
    bool isLocalPlayer = false;
    Vec3 head{};
    Vec3 tail{};
    bool isBackRunner = false;
    Vec3 velocity{};
    float chaseTimer = 0;
    bool disableFrameMove = false;
    float currentDriftAngle = 0;
    float flickFlackStartAngle = 0;
    bool isSpin = false;
    float spinSpeed = 0;
    int32_t spinDir = 0;
    Vec3 trackPosition{};
    Vec3 trackLeftPosition{};
    Vec3 trackRightPosition{};
    float trackRectHeight = 6;
    TrackPositionZone trackPosZone;
    Ref<TrackPositionZoneManager> OwnerTrackPosManager;

private:
    float _GetTrackTime() const { return secondsForFullLoop - chaseTimer + addDistTimer; }
    void OnFirstFrame() override;
    void _UpdateDriftAngle(float u, float timeDelta);

    float delayDistRatio = 1;
    float timeGapBetweenHeadTail = 0;
    Vec3 moveVec{};
    float chaseTimerVelocity = 0;
    float spinStartTime = 0;

    ENGINE_COMPONENT(CarPathRunner, Component, pathIndex, movement, trackRectHeight)
};
