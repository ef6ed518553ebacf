#pragma once

#include "core/prelude.h"
#include "engine/render/material.h"

class Tracker;
namespace engine {
class Collider;
class Halo;
class RigidBody;
class MeshRenderer;
class Renderer;
struct Ray;
} // namespace engine

/// One of a car's two weak spots. It trembles while idle, rates how close a shot passed and flashes when hit.
class CarPinpoint : public Component {
public:
    static constexpr float MIN_RATIO = 0.25f;
    static constexpr float BIG_DAMAGE_RATIO = 0.85f;
    static constexpr float MAX_DAMAGE_RANGE = 0.075f;
    static constexpr float RANGE = 0.3f;

    void StartVibration();
    /// The trembling slows down and stops.
    void EndVibration() { increasePeriod = true; }
    /// 1 for a shot that passes within MAX_DAMAGE_RANGE, falling to MIN_RATIO with the distance.
    float GetRatio(const engine::Ray& ray) const;
    /// Red and long above BIG_DAMAGE_RATIO, white and short otherwise.
    void FlashStart(float pinpointDamageRatio);

    Ref<SceneObject> damagedObject;
    Ref<engine::MeshRenderer> damagedObjRenderer;
    Ref<engine::MeshRenderer> meshRenderer;
    std::optional<engine::Material> damageMat;
    engine::Material origin;
    float flashingTime = 0;
    bool isVibration = false;
    bool increasePeriod = false;
    float period = 0;
    float height = 0;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    ENGINE_COMPONENT(CarPinpoint, Component, damageMat)
};

/// Fades a headlamp's halo, flashes it when broken and puts it out.
class HeadlightController : public Component {
public:
    void CheckBroken(Vec3 point, float checkDist);
    void Broken();
    void TurnOn();
    void TurnOff();

    Ref<engine::Halo> lensFlare;
    bool broken = false;
    float originalBrightness = 1;
    float targetBrightness = 1;
    float brightness = 1;
    float currentVelocity = 0;

private:
    void OnCreate() override;
    void OnFrame() override;

    float _FlareBrightness() const;
    void _SetFlareBrightness(float value) const;

    ENGINE_COMPONENT(HeadlightController, Component)
};

/// Makes a falling wreck bounce once off the floor, within its first six seconds.
class CarBodyBounce : public Component {
public:
    static constexpr float kWatchSeconds = 6;

    float timer = 0;
    OptionalRef<engine::RigidBody> carRigidbody;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnContactEnter(const engine::Contact& contact) override;

    ENGINE_COMPONENT(CarBodyBounce, Component)
};

/// Keeps what hangs on a car level while the car tilts and drifts under it.
class NoTremor : public Component {
public:
    OptionalRef<Tracker> target;

private:
    void OnFixedStep() override;

    ENGINE_COMPONENT(NoTremor, Component, target)
};
