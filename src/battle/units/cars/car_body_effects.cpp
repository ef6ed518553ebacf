/*
 * Drives four separate visual effects of a car: a weak spot that trembles and flashes, a headlamp
 * halo that fades, a wreck that bounces once, and a part that stays level. Each component works
 * alone on its own object. Events such as a hit or a broken lamp only set timers or targets, and
 * the frame callbacks then carry the change out. The bounce and the levelling act directly on a
 * contact and on each fixed step.
 */
#include "battle/units/cars/car_body_effects.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "engine/base/geometry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"

ENGINE_REGISTER(CarPinpoint, StartVibration, EndVibration)
ENGINE_REGISTER(HeadlightController, Broken, TurnOn, TurnOff)
ENGINE_REGISTER(CarBodyBounce)
ENGINE_REGISTER(NoTremor)

namespace {
constexpr float kWhiteFlash = 0.05f;
constexpr float kRedFlash = 0.25f;
constexpr float kShakePeriod = 0.07f;
constexpr float kShakeDegrees = 15;
constexpr float kPeriodGrowth = 0.25f;
constexpr float kLongestPeriod = 1.5f;
constexpr float kBrokenFlash = 2.25f;
constexpr float kOutBrightness = 0.05f;

// A critically damped spring towards `target`.
float SmoothTowards(float current, float target, float& velocity, float smoothTime, float dt)
{
    // Keeps the division below from meeting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), which keeps the spring stable at long frames.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step reached or passed the target; the value then stops there with no speed
    // left, so it never swings past.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}
} // namespace

void CarPinpoint::OnFirstFrame()
{
    meshRenderer = GetComponentInChildren<engine::MeshRenderer>();
    if (!meshRenderer)
        return;
    // Kept so that the material can be put back after a red flash.
    origin = meshRenderer->GetMaterial();
    const SceneObject& source = meshRenderer->GetObject();
    // The copy is a sibling of the mesh with the same local placement, so it covers the mesh
    // exactly.
    damagedObject = SceneObject::Create(source.name + "_Damaged", source.Parent());
    damagedObject->SetLocalPosition(source.LocalPosition());
    damagedObject->SetLocalRotation(source.LocalRotation());
    damagedObject->SetLocalScale(source.LocalScale());
    damagedObjRenderer = damagedObject->AddComponent<engine::MeshRenderer>();
    damagedObjRenderer->SetMesh(meshRenderer->GetMesh());
    damagedObjRenderer->GetMaterial() = origin;
    // The flash copy glows in its own colour over the mesh.
    damagedObjRenderer->shading = engine::Shading::Unlit;
    damagedObject->SetActive(false);
}

void CarPinpoint::StartVibration()
{
    isVibration = true;
    increasePeriod = false;
    period = 0.05f;
    height = 0.004f;
}

float CarPinpoint::GetRatio(const engine::Ray& ray) const
{
    const Vec3 toPinpoint = GetObject().Position() - ray.origin;
    // For a direction of unit length, the cross product gives the distance from the pinpoint to
    // the line of the shot. A distance of 0.15 gives 1 - 0.075 / 0.225, about 0.67; at 0.3 the
    // result would be 0 and is raised to MIN_RATIO.
    const float distance = glm::length(glm::cross(ray.direction, toPinpoint));
    const float ratio = 1 - (distance - MAX_DAMAGE_RANGE) / (RANGE - MAX_DAMAGE_RANGE);
    return std::clamp(ratio, MIN_RATIO, 1.0f);
}

void CarPinpoint::FlashStart(float pinpointDamageRatio)
{
    // Without a damage material there is no flash at all, not even the white one.
    if (pinpointDamageRatio <= 0 || !damageMat || !meshRenderer || !damagedObject)
        return;
    Color color = Color::White();
    float length = kWhiteFlash;
    if (pinpointDamageRatio > BIG_DAMAGE_RATIO) {
        color = {1, 0, 0, 1};
        // Only a big hit changes the mesh's own material; OnFrame restores it when the flash ends.
        meshRenderer->GetMaterial() = *damageMat;
        length = kRedFlash;
    }
    // A weaker hit must not cut a stronger flash short: with 0.2 seconds of red left, a white
    // flash of 0.05 changes nothing. With 0.03 left, it takes over the colour and the time.
    if (length > flashingTime) {
        damagedObjRenderer->color = color;
        flashingTime = length;
    }
    damagedObject->SetActive(true);
}

void CarPinpoint::OnFrame()
{
    if (flashingTime > 0) {
        flashingTime = std::max(0.0f, flashingTime - engine::Time::Delta());
        // The swing dies away with the time left. At 0.175 seconds the sine is sin(2.5 pi) = 1,
        // which gives 0.175 * 15, about 2.6 degrees; at 0 the yaw is 0, so the children end up
        // straight.
        const float yaw = std::sin(flashingTime / kShakePeriod * glm::pi<float>()) * flashingTime * kShakeDegrees;
        for (int i = 0; i < GetObject().ChildCount(); ++i) {
            SceneObject& child = GetObject().Child(i);
            Vec3 euler = glm::degrees(glm::eulerAngles(child.LocalRotation()));
            euler.y = yaw;
            child.SetLocalRotation(Quat{glm::radians(euler)});
        }
        // Reached once per flash, in the frame that uses up the time.
        if (flashingTime <= 0) {
            if (damagedObject)
                damagedObject->SetActive(false);
            if (meshRenderer)
                meshRenderer->GetMaterial() = origin;
        }
    }
    // The period starts at 0 and is a divisor below.
    if (!isVibration || period == 0)
        return;
    if (increasePeriod) {
        period += engine::Time::Delta() * kPeriodGrowth;
        if (period > kLongestPeriod)
            SetEnabled(false);
        return;
    }
    // A full swing takes two periods, 0.1 seconds at the starting period of 0.05. The result
    // replaces each child's local z rather than adding to it, so the children tremble around z =
    // 0.
    const float z = std::sin(engine::Time::Now() / period * glm::pi<float>()) * height;
    for (int i = 0; i < GetObject().ChildCount(); ++i) {
        SceneObject& child = GetObject().Child(i);
        Vec3 position = child.LocalPosition();
        position.z = z;
        child.SetLocalPosition(position);
    }
}

void HeadlightController::OnCreate()
{
    lensFlare = GetComponent<engine::Halo>();
    broken = false;
    currentVelocity = 0;
    // The halo's alpha at creation is the brightness that TurnOn returns to. Without a halo all
    // three values are 0, so OnFrame has nothing to fade.
    originalBrightness = targetBrightness = brightness = _FlareBrightness();
}

float HeadlightController::_FlareBrightness() const
{
    return lensFlare ? lensFlare->color.a : 0;
}

void HeadlightController::_SetFlareBrightness(float value) const
{
    if (lensFlare)
        lensFlare->color.a = value;
}

void HeadlightController::CheckBroken(Vec3 point, float checkDist)
{
    if (!broken && lensFlare && glm::distance(point, GetObject().Position()) < checkDist)
        Broken();
}

void HeadlightController::Broken()
{
    broken = true;
    // The lamp flares up before it dies: an alpha of 0.4 starts the fade at 0.9.
    brightness = _FlareBrightness() * kBrokenFlash;
    targetBrightness = 0;
}

void HeadlightController::TurnOn()
{
    // Starting from the halo's present alpha lets a fade be reversed midway without a jump.
    brightness = _FlareBrightness();
    targetBrightness = originalBrightness;
}

void HeadlightController::TurnOff()
{
    brightness = _FlareBrightness();
    targetBrightness = 0;
}

void HeadlightController::OnFrame()
{
    if (std::abs(brightness - targetBrightness) <= 0.01f)
        return;
    // A slower time scale stretches the smoothing: at 0.5, the 0.25 becomes 0.5. The lower limit
    // avoids dividing by zero when time stands still.
    const float smoothTime = (broken ? 0.15f : 0.25f) / std::max(engine::Time::Scale(), 0.0001f);
    brightness = SmoothTowards(brightness, targetBrightness, currentVelocity, smoothTime, engine::Time::Delta());
    _SetFlareBrightness(brightness);
    // This threshold lies above the 0.01 at which fading stops, so a broken lamp is switched off
    // before the early return can hold it back.
    if (broken && brightness <= kOutBrightness)
        GetObject().SetActive(false);
}

void CarBodyBounce::OnCreate()
{
    carRigidbody = GetComponent<engine::RigidBody>();
}

void CarBodyBounce::OnFrame()
{
    timer += engine::Time::Delta();
    if (timer > kWatchSeconds)
        SetEnabled(false);
}

void CarBodyBounce::OnContactEnter(const engine::Contact& contact)
{
    // Checked here so that a contact after the bounce, or after the watch time, changes nothing.
    if (!IsEnabled() || !carRigidbody || !contact.collider || contact.points.empty())
        return;
    const engine::Layer floor{"Floor"};
    if (contact.otherLayer != floor || contact.otherLayer == contact.collider->GetObject().layer)
        return;
    // The rebound is set first so that the kick adds to it rather than being overwritten.
    const Vec3 velocity = carRigidbody->Velocity();
    carRigidbody->SetVelocity(velocity * -0.5f);
    // Scaling by the mass makes the change of speed the same for a car of any weight; a push at
    // the contact point can also turn the body.
    carRigidbody->AddForceAtPosition((velocity + engine::kUp) * carRigidbody->mass, contact.points.front().point,
                                     engine::ForceMode::Impulse);
    SetEnabled(false);
}

void NoTremor::OnFixedStep()
{
    if (!target || !target->runner)
        return;
    // Pitch and roll are cancelled, but of the yaw only the drift angle, so the part still follows
    // the car's heading.
    const Vec3 tilt = engine::ToEuler(target->GetObject().Rotation());
    GetObject().SetLocalRotation(engine::FromEuler({-tilt.x, -target->runner->currentDriftAngle, -tilt.z}));
}
