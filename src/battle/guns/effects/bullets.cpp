/*
 * Moves tracers through the air for show; no hit is decided here. SetBulletTarget begins each
 * flight: the base stores the shot and works out the camera offset, and the derived class then
 * places itself from that data. RayBullet flies in a routine that reads its two markers anew each
 * frame, so it can follow a moving target. SimpleBullet steps in OnFrame along a direction fixed
 * at the start. Both blend the camera offset in during the flight instead of jumping to it.
 */
#include "battle/guns/effects/bullets.h"

#include "battle/guns/gun_base.h"
#include "battle/guns/gun_battle.h"
#include "battle/units/shooters/shooter_base.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(BulletBase)
ENGINE_REGISTER(RayBullet)
ENGINE_REGISTER(SimpleBullet)

namespace {

/// The camera's offset reaches its whole after a fifth of a second of flight.
constexpr float kCameraCatchUp = 5;
constexpr float kTrailStretchSeconds = 0.05f;
constexpr float kTrailLength = 0.3f;
constexpr float kSimpleCatchUpShare = 0.3f;

Vec3 SlerpVector(Vec3 from, Vec3 to, float t)
{
    // The offsets are short and nearly parallel; a straight blend matches a spherical one closely enough to see.
    return glm::mix(from, to, std::clamp(t, 0.0f, 1.0f));
}

Quat Looking(Vec3 direction)
{
    // A zero direction cannot be normalized, so it gives the default rotation instead.
    return glm::dot(direction, direction) > 0 ? engine::LookRotation(glm::normalize(direction)) : Quat{};
}

} // namespace

void BulletBase::SetBulletTarget(const BulletFireData& data)
{
    _targetData = data;
    // Tracers are reused, so the offsets of the last shot are cleared first; otherwise a shot that
    // hit something could fly shifted by an old offset.
    cameraDistance = {};
    cameraDistanceNow = {};
    const Ref<GunBase>& gun = data.gun;
    // With the camera at (0, 2, -3) and the shot starting at (0, 1.5, 0), the offset is (0, 0.5,
    // -3). Without a main camera it stays zero.
    if (!data.targetTransform && gun && gun->Owner && GunBattle::IsControlledPlayer(*gun->Owner)) {
        if (const Ref<engine::Camera> camera = GunBattle::MainGameCamera())
            cameraDistance = camera->GetObject().Position() - data.startWorldPos;
    }
}

void RayBullet::SetBulletTarget(const BulletFireData& data)
{
    // The base must store the shot first, because Fire places the markers from _targetData.
    BulletBase::SetBulletTarget(data);
    Fire(MOVEMENT_TYPE::TOTARGET_MOVE, {});
}

void RayBullet::InitData()
{
    const Ref<SceneObject> start =
        _targetData.startTransform ? _targetData.startTransform : Ref<SceneObject>{GetObject()};
    // The offset is set last, since resetting the local transform after it would wipe it out.
    // Without a start object the marker hangs on the tracer itself.
    from->SetParent(start, SceneObject::Keep::LocalPlacement);
    from->ResetLocalTransform();
    from->SetLocalPosition(_targetData.startLocalAddPos);
    if (_targetData.targetTransform) {
        to->SetParent(_targetData.targetTransform, SceneObject::Keep::LocalPlacement);
        to->ResetLocalTransform();
        to->SetLocalPosition(_targetData.targetLocalAddPos);
        // A value left from an earlier miss would otherwise win over the marker in _End.
        _fixedEnd.reset();
    } else {
        to->SetParent(Ref<SceneObject>{GetObject()});
        to->SetPosition(_targetData.targetWorldPos);
        // The end marker rides on the tracer, which moves and turns, so the end is held in the world where it was.
        _fixedEnd = _targetData.targetWorldPos;
    }
    _toTime = _nowTime = 0;
}

Vec3 RayBullet::_End() const
{
    return _fixedEnd ? *_fixedEnd : to->Position();
}

void RayBullet::Fire(MOVEMENT_TYPE moveType, Vec3 valocity)
{
    InitData();
    if (moveType == MOVEMENT_TYPE::FOWARD_MOVE) {
        _FireFoward(valocity);
    } else if (moveType == MOVEMENT_TYPE::TOTARGET_MOVE) {
        // An earlier flight is stopped so that two routines do not move the same tracer.
        _FireTargetRoutine.Stop();
        _FireTargetRoutine = StartRoutine(_FireTarget());
    }
}

void RayBullet::KeepFlights(size_t count)
{
    // A routine that is made and never started holds its frame: those made together and dropped together leave as
    // many blocks of the frame's size at hand for the flights.
    std::vector<Routine> flights;
    flights.reserve(count);
    for (size_t i = 0; i < count; ++i)
        flights.push_back(_FireTarget());
}

void RayBullet::_FireFoward(Vec3 valocity)
{
    to->SetParent({});
    to->SetPosition((to->Forward() * speed + valocity) * 1000.0f);
    _fixedEnd.reset();
    GetObject().SetPosition(from->Position());
    GetObject().LookAt(to->Position());
    _FireTargetRoutine.Stop();
    _FireTargetRoutine = StartRoutine(_FireTarget());
}

Routine RayBullet::_FireTarget()
{
    // Positions are read only after this wait, so the flight starts from where the muzzle and
    // markers stand at the end of the frame.
    co_await engine::EndOfFrame();
    // The muzzle is read once and serves only for the heading; the path itself runs from the start
    // marker, which is read again each frame.
    const Vec3 muzzle = _targetData.muzzleTransform ? _targetData.muzzleTransform->Position() : from->Position();
    Vec3 end = _End();
    GetObject().SetPosition(from->Position());
    GetObject().SetRotation(Looking(end - muzzle));
    // At speed 200 a line of 50 units takes 0.25 seconds. The time is not worked out again if the
    // end moves; the tracer then covers the changed line in the same time.
    _toTime = speed > 0 ? glm::length(end - from->Position()) / speed : 0;
    _nowTime = 0;
    // A line without length or a speed of zero counts as arrived at once, which also keeps the
    // loop from dividing by zero.
    bool arrived = _toTime <= 0;
    while (!arrived) {
        // It turns only when its end moves, as one on a moving target does: most ends stay where they are.
        if (const Vec3 now = _End(); now != end) {
            end = now;
            GetObject().SetRotation(Looking(end - muzzle));
        }
        const float along = std::clamp(_nowTime / _toTime, 0.0f, 1.0f);
        // The offset grows with flight time: after 0.1 seconds half of it is added, after 0.2
        // seconds all of it.
        GetObject().SetPosition(glm::mix(from->Position(), end, along) +
                                SlerpVector(cameraDistanceNow, cameraDistance, _nowTime * kCameraCatchUp));
        _nowTime += Time::Delta();
        if (_nowTime > _toTime) {
            _nowTime = _toTime;
            arrived = true;
        }
        co_await engine::NextFrame();
    }
    // The target may have moved during the last wait, so the end is read again. The whole camera
    // offset is applied here, even after a flight shorter than 0.2 seconds.
    end = _End();
    GetObject().SetPosition(end + cameraDistance);
    GetObject().SetRotation(Looking(end - muzzle));
    // The markers come back under the tracer, so they no longer hang on the shooter or the target
    // once it hides.
    from->SetParent(Ref<SceneObject>{GetObject()});
    to->SetParent(Ref<SceneObject>{GetObject()});
    co_await engine::Seconds(disableTime);
    SetActive(false);
}

void SimpleBullet::OnCreate()
{
    if (!audio)
        audio = GetComponent<engine::AudioSource>();
    if (audio)
        SoundManager::Instance()->SetGroup(ZANTO::SOUND_CATEGORY::effect_vol, audio);
}

void SimpleBullet::OnActivate()
{
    if (audio && !bulletSound.empty())
        audio->clip = bulletSound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bulletSound.size())))];
}

void SimpleBullet::SetBulletTarget(const BulletFireData& data)
{
    BulletBase::SetBulletTarget(data);
    GetObject().SetPosition(data.startWorldPos);
    const Vec3 toward = data.targetWorldPos - data.startWorldPos;
    GetObject().SetRotation(Looking(toward));
    // When start and target coincide there is no direction to normalize, so the tracer flies the
    // way it already faces.
    targetForward = glm::dot(toward, toward) > 0 ? glm::normalize(toward) : GetObject().Forward();
    UpdateBulletLength(0);
}

void SimpleBullet::OnFrame()
{
    const float dt = Time::Delta();
    const Vec3 v = SlerpVector(cameraDistanceNow, cameraDistance, kSimpleCatchUpShare);
    // The position adds up over the frames, so only the part of the camera offset gained since the
    // last frame is added. With a share of 0.3 the first frame adds 30 percent and the second 21
    // percent.
    GetObject().SetPosition(GetObject().Position() + targetForward * speed * dt + gunVelocity +
                            (v - cameraDistanceNow));
    cameraDistanceNow = v;
    // The sound's pitch follows the time scale, so it drops when the game slows down.
    if (audio)
        audio->pitch = Time::Scale();
    if (lengthRatio < 1)
        UpdateBulletLength(std::min(1.0f, lengthRatio + dt / kTrailStretchSeconds));
}

// The children sit 0.3 ahead at ratio 0 and at their origin at ratio 1. A frame of 0.01 seconds
// raises the ratio by 0.2, so after the first one they are 0.24 ahead.
void SimpleBullet::UpdateBulletLength(float ratio)
{
    lengthRatio = ratio;
    for (const Ref<SceneObject>& child : GetObject().Children())
        child->SetLocalPosition({0, 0, (1 - ratio) * kTrailLength});
}
