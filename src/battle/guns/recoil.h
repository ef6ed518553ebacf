#pragma once

#include "data/battle/gun_info.h"
#include "engine/base/geometry.h"

/// Moves the point a gun fires at away from the screen's centre with each shot and lets it drift back, in pixels.
/// It reads the gun's live stats, so status effects that change them take hold at once.
class GunRecoil : public Component {
public:
    /// Takes the screen's size now and the gun's live record.
    void SetRecoilParam(const Shared<cGunStat>& stat);
    Vec2 CurAimPosition() const { return _curAimPosition; }
    float CameraFollowingRatio() const { return _gunStat->cameraFollowingRatio; }

    virtual float GetCurAimRadius() const { return glm::length(_curAimPosition); }
    /// The main camera's ray through the aim point.
    virtual engine::Ray GetRecoilRay();
    /// False when the trigger is pulled, true when it is let go: a return already under way is shortened.
    virtual void EnableDetrigger(bool enable);
    /// One shot's kick.
    virtual void IncreseRecoil();
    virtual void InitRecoil();
    void ResetRecoil() { InitRecoil(); }
    void UpdateRecoil() { _curDecrement = _gunStat->decrement; }
    /// Degrees for the recoiling camera to turn by.
    Vec3 GetRecoilRotation() const;

    /// Of the HUD's root, which the crosshair follows; kept for it.
    float hudRootRatio = 1;

protected:
    void OnFrame() override { _Step(Time::Delta()); }
    virtual void _Step(float dt);
    static engine::Ray _RayThrough(Vec2 screenPoint);
    /// How far along the current return is, from 0 to 1.
    float _ReturnProgress() const;

    Shared<cGunStat> _gunStat = Make<cGunStat>();
    float _curDecrement = 0;
    Vec2 _curAimPosition{};
    Vec2 _nextAimPosition{};
    Vec2 _screenSize{};
    float _decrementStartTime = 0;
    float _decrementDuration = 0;

    ENGINE_COMPONENT(GunRecoil, Component)
};

/// Keeps the aim point centred but sends each ray through a random point of a circle that grows with every shot.
class RadiusGunRecoil : public GunRecoil {
public:
    float GetCurAimRadius() const override { return _curRecoilRadius; }
    engine::Ray GetRecoilRay() override;
    void EnableDetrigger(bool enable) override;
    void IncreseRecoil() override {}
    void InitRecoil() override { _curRecoilRadius = 0; }

protected:
    void _Step(float dt) override;

    float _curRecoilRadius = 0;

    ENGINE_COMPONENT(RadiusGunRecoil, GunRecoil)
};

/// Two vectors closer than 1e-5 are the same point.
inline bool NearlyEqual(Vec2 a, Vec2 b)
{
    const Vec2 difference = a - b;
    return glm::dot(difference, difference) < 1e-10f;
}
