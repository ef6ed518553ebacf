/*
 * Pushes a gun's aim offset away from the screen's centre with each kick, eases it back, and turns
 * it into a firing ray or camera angles. SetRecoilParam comes first, as the rays start from the
 * screen size it stores, and nothing returns until UpdateRecoil or EnableDetrigger has set a
 * return speed. IncreseRecoil just sets a target; _Step chases it over the frames, then starts the
 * timed return that _ReturnProgress measures. The radius variant has no offset: its GetRecoilRay
 * both draws the point and widens the circle, so a call made merely to look counts as a shot.
 */
#include "battle/guns/recoil.h"

#include "battle/guns/gun_battle.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"

ENGINE_REGISTER(GunRecoil)
ENGINE_REGISTER(RadiusGunRecoil)

namespace {

Vec2 Turned(Vec2 vector, float degrees)
{
    const float radians = glm::radians(degrees);
    return {vector.x * std::cos(radians) - vector.y * std::sin(radians),
            vector.x * std::sin(radians) + vector.y * std::cos(radians)};
}

float HalfAngle(const cGunStat& stat)
{
    return engine::Random::Range(-stat.recoilAngle * 0.5f, stat.recoilAngle * 0.5f);
}

/// Half to the even neighbour, as screen points are rounded.
float RoundedPixel(float value)
{
    return std::nearbyint(value);
}

} // namespace

void GunRecoil::SetRecoilParam(const Shared<cGunStat>& stat)
{
    _screenSize = engine::Screen::Size();
    _gunStat = stat;
    GunBattle::ShowRecoilTuning(*stat);
}

engine::Ray GunRecoil::_RayThrough(Vec2 screenPoint)
{
    const Ref<engine::Camera> camera = GunBattle::MainGameCamera();
    return camera->ScreenPointToRay({RoundedPixel(screenPoint.x), RoundedPixel(screenPoint.y)});
}

engine::Ray GunRecoil::GetRecoilRay()
{
    return _RayThrough(_screenSize * 0.5f + _curAimPosition);
}

void GunRecoil::EnableDetrigger(bool enable)
{
    if (!enable) {
        _curDecrement = _gunStat->decrement;
        return;
    }
    _curDecrement = _gunStat->decrement * std::max(1.0f, _gunStat->detriggerDecrementBonus);
    // The start time stays as it was, so time already spent counts against the new duration: a
    // radius of 60 at a speed of 120 gives 0.5 s in all.
    _decrementDuration = _curDecrement > 0 ? GetCurAimRadius() / _curDecrement : 0;
}

void GunRecoil::IncreseRecoil()
{
    const cGunStat& stat = *_gunStat;
    float increment = engine::Random::Range(stat.minIncrement, stat.maxIncrement);
    // The further out the aim already is, the harder the kick: an offset of 40 with a weight of
    // 0.5 adds 20 pixels.
    increment += glm::length(_curAimPosition) * stat.recoilWeight;
    // Built on the current offset, not on the pending target, so a shot during a kick replaces
    // that target.
    _nextAimPosition = _curAimPosition + Turned({0, increment}, HalfAngle(stat));
    const float length = glm::length(_nextAimPosition);
    if (stat.maxRecoilRadius <= length) {
        // Pulls the target back onto the limit circle and turns it again, so shots at the limit
        // still scatter. The zero check covers a limit of 0.
        const Vec2 direction = length > 0 ? _nextAimPosition / length : Vec2{};
        _nextAimPosition = Turned(direction * stat.maxRecoilRadius, HalfAngle(stat));
    }
}

void GunRecoil::InitRecoil()
{
    _curAimPosition = {};
    _nextAimPosition = {};
}

float GunRecoil::_ReturnProgress() const
{
    // With no speed of return the offset stays where it is.
    if (_decrementDuration <= 0 || !std::isfinite(_decrementDuration))
        return _curDecrement > 0 ? 1.0f : 0.0f;
    return std::clamp((Time::Now() - _decrementStartTime) / _decrementDuration, 0.0f, 1.0f);
}

void GunRecoil::_Step(float dt)
{
    if (NearlyEqual(_curAimPosition, {}) && NearlyEqual(_nextAimPosition, {}))
        return;
    if (!NearlyEqual(_nextAimPosition, {})) {
        const Vec2 delta = _nextAimPosition - _curAimPosition;
        const float length = glm::length(delta);
        const Vec2 step = length > 0 ? delta / length * _gunStat->recoilSpeed * dt : Vec2{};
        // Lands exactly on the target once a frame's step would reach or pass it. Clearing the
        // target marks the kick as done and lets the return start.
        if (glm::dot(delta, delta) <= glm::dot(step, step)) {
            _curAimPosition = _nextAimPosition;
            _nextAimPosition = {};
            _decrementStartTime = Time::Now();
            _decrementDuration = _curDecrement > 0 ? glm::length(_curAimPosition) / _curDecrement : 0;
        } else {
            _curAimPosition += step;
        }
        return;
    }
    const float t = _ReturnProgress();
    // Applied to the already reduced offset each frame, so the return compounds; at t = 0.5 a
    // frame keeps 75% of what is left, and at t = 1 nothing.
    _curAimPosition *= 1 - t * t;
}

Vec3 GunRecoil::GetRecoilRotation() const
{
    const Ref<engine::Camera> camera = GunBattle::MainGameCamera();
    const float fov = camera->fieldOfView;
    const float aspect = camera->Aspect();
    if (_screenSize.x <= 0 || _screenSize.y <= 0)
        return {};
    return {-fov * _curAimPosition.y / _screenSize.y, fov / aspect * _curAimPosition.x / _screenSize.x, 0};
}

engine::Ray RadiusGunRecoil::GetRecoilRay()
{
    // Uses the radius from before this shot, so the first one after InitRecoil goes through the
    // exact centre.
    const Vec2 point = engine::Random::InsideUnitCircle() * _curRecoilRadius;
    const cGunStat& stat = *_gunStat;
    const float increment = engine::Random::Range(stat.minIncrement, stat.maxIncrement);
    _curRecoilRadius = std::min(stat.maxRecoilRadius, increment + _curRecoilRadius * stat.recoilWeight);
    _decrementStartTime = Time::Now();
    _decrementDuration = _curDecrement > 0 ? _curRecoilRadius / _curDecrement : 0;
    return _RayThrough(point + _screenSize * 0.5f);
}

void RadiusGunRecoil::EnableDetrigger(bool enable)
{
    if (!enable) {
        _curDecrement = _gunStat->decrement;
        return;
    }
    _curDecrement = _gunStat->decrement * std::max(1.0f, _gunStat->detriggerDecrementBonus);
    _decrementDuration = _curDecrement > 0 ? _curRecoilRadius / _curDecrement : 0;
}

void RadiusGunRecoil::_Step(float)
{
    const float t = _ReturnProgress();
    _curRecoilRadius *= 1 - t * t;
}
