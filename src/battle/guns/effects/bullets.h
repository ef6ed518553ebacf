#pragma once

#include "battle/guns/effects/bullet_fire_data.h"
#include "engine/assets/asset.h"
#include "engine/audio/sound_clip.h"

#include <optional>

namespace engine {
class AudioSource;
} // namespace engine

/// A tracer: it only shows a projectile from the muzzle to the point that the shot already hit. A shot of the
/// controlled player that struck nothing is shifted by the camera's offset from the muzzle, so that it reads as
/// leaving the screen's centre.
class BulletBase : public Component {
public:
    virtual void SetBulletTarget(const BulletFireData& data);

    const BulletFireData& Target() const { return _targetData; }

protected:
    BulletFireData _targetData;
    Vec3 cameraDistance{};
    Vec3 cameraDistanceNow{};

    ENGINE_COMPONENT(BulletBase, Component)
};

/// Runs along a line between two markers that hang on the shooter and on what was hit.
class RayBullet : public BulletBase {
public:
    enum class MOVEMENT_TYPE { NONE, TOTARGET_MOVE, FOWARD_MOVE, MAX_COUNT };

    void SetBulletTarget(const BulletFireData& data) override;
    void Fire(MOVEMENT_TYPE moveType, Vec3 valocity);
    void InitData();
    /// Puts memory for the routines of so many of these in flight at once at hand, so that a burst with more in the
    /// air than any before takes none in the middle of a duel. Called on the template of a pool.
    void KeepFlights(size_t count);

    Ref<SceneObject> from;
    Ref<SceneObject> to;
    float speed = 200;
    /// Shown this long after it arrives.
    float disableTime = 0.5f;

private:
    Routine _FireTarget();
    void _FireFoward(Vec3 valocity);
    /// Where the tracer flies to now.
    Vec3 _End() const;

    float _toTime = 0;
    float _nowTime = 0;
    /// The end of a shot that hit nothing, in the world; otherwise the end marker, which stays on what was hit.
    std::optional<Vec3> _fixedEnd;
    RoutineHandle _FireTargetRoutine;

    ENGINE_COMPONENT(RayBullet, BulletBase, from, to, speed, disableTime)
};

/// Flies straight on at a fixed speed and stretches its trail in.
class SimpleBullet : public BulletBase {
public:
    void SetBulletTarget(const BulletFireData& data) override;
    void UpdateBulletLength(float ratio);

    float speed = 200;
    Vec3 gunVelocity{};
    float lengthRatio = 0;
    std::vector<engine::Asset<engine::SoundClip>> bulletSound;
    OptionalRef<engine::AudioSource> audio;
    Vec3 targetForward{0, 0, 1};

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;

    ENGINE_COMPONENT(SimpleBullet, BulletBase, speed, gunVelocity, bulletSound, audio)
};
