#pragma once

#include "core/singleton.h"
#include "data/master/defs/defs_battle.h"

using ZANTO::TRACK_POSITION_ZONE;

/// The tuning values of the live battle. Each has a stored value, in force while the holder is switched on, and a
/// fixed value otherwise. Every battle switches it on as the duel starts; the developer panels write the stores.
class BattleTestOptionManager : public Singleton<BattleTestOptionManager> {
public:
    /// Switching on applies the stored car factors and the enemy AI switch again.
    void SetActivate(bool on);

    // The last prepared gun's recoil, copied in when a gun's recoil is set up.
    float MinIncrement() const { return activate ? minIncrement : 300; }
    void MinIncrement(float value) { minIncrement = value; }
    float MaxIncrement() const { return activate ? maxIncrement : 400; }
    void MaxIncrement(float value) { maxIncrement = value; }
    float RecoilAngle() const { return activate ? recoilAngle : 60; }
    void RecoilAngle(float value) { recoilAngle = value; }
    float MaxRecoilRadius() const { return activate ? maxRecoilRadius : 100; }
    void MaxRecoilRadius(float value) { maxRecoilRadius = value; }
    float MaxSpreadRadius() const { return activate ? maxSpreadRadius : 100; }
    void MaxSpreadRadius(float value) { maxSpreadRadius = value; }
    float Decrement() const { return activate ? decrement : 500; }
    void Decrement(float value) { decrement = value; }
    float DeTriggerDecrement() const { return activate ? deTriggerDecrement : 3000; }
    void DeTriggerDecrement(float value) { deTriggerDecrement = value; }
    float RecoilWeight() const { return activate ? recoilWeight : 0.4f; }
    void RecoilWeight(float value) { recoilWeight = value; }
    float CameraFollowRatio() const { return activate ? cameraFollowingRatio : 1; }
    void CameraFollowRatio(float value) { cameraFollowingRatio = value; }
    float RecoilSpeed() const { return activate ? recoilSpeed : 100; }
    void RecoilSpeed(float value) { recoilSpeed = value; }

    // The controls and the track.
    float throwSensitive() const { return activate ? _throwSensitive : 1; }
    void throwSensitive(float value) { _throwSensitive = value; }
    float throwFlyTime() const { return activate ? _throwFlyTime : 1; }
    void throwFlyTime(float value) { _throwFlyTime = value; }
    float trackSpeed() const { return activate ? _trackSpeed : 1; }
    void trackSpeed(float value) { _trackSpeed = value; }
    bool traceBullet() const { return activate && _traceBullet; }
    void traceBullet(bool value) { _traceBullet = value; }
    float carMovement() const { return activate ? _carMovement : 1; }
    /// Applied to every car on a graph track: the value while on, 2 while off.
    void carMovement(float value);
    float carSpeed() const { return activate ? _carSpeed : 1; }
    /// Applied to every car on a graph track: the value while on, 1 while off.
    void carSpeed(float value);
    /// Every enemy unit's AI: on or off as given while on, on while off.
    void shooterAI(bool value);
    /// While on, moves every other player's car to that zone.
    void dist(TRACK_POSITION_ZONE zone);
    TRACK_POSITION_ZONE dist() const { return _dist; }

    static constexpr float kCarMovementOff = 2;
    static constexpr float kCarSpeedOff = 1;
    static constexpr float kZoneMoveSeconds = 3;

    bool activate = false;
    /// While on, the pad aim ignores every drag.
    bool stopAim = false;

    float minIncrement = 100;
    float maxIncrement = 120;
    float recoilAngle = 60;
    float maxRecoilRadius = 100;
    float maxSpreadRadius = 100;
    float decrement = 20;
    float deTriggerDecrement = 100;
    float recoilWeight = 3;
    float cameraFollowingRatio = 1;
    float recoilSpeed = 100;

    bool _traceBullet = false;
    TRACK_POSITION_ZONE _dist = TRACK_POSITION_ZONE::CENTER;
    float _trackSpeed = 1;
    float _carMovement = 1;
    float _carSpeed = 1;
    bool _shooterAI = true;
    float _throwSensitive = 1;
    float _throwFlyTime = 1;

    /// The recoil of the gun prepared last, for the test panels to show and change.
    struct RecoilValues {
        float MinIncrement = 0, MaxIncrement = 0, RecoilAngle = 0, RecoilWeight = 0, MaxRecoilRadius = 0,
              MaxSpreadRadius = 0, Decrement = 0, DeTriggerDecrement = 0, CameraFollowRatio = 0, RecoilSpeed = 0;
    } recoil;

private:
    const bool testDebug = true;

    ENGINE_COMPONENT(BattleTestOptionManager, Component)
};
