/*
 * Flies a reward icon from a world object to a counter of the interface. SetWorldTarget places it,
 * SetDestination picks the random burst and starts the flight, and OnLateFrame moves it until it
 * arrives, plays the counter's animation and destroys itself. Until SetDestination is called the
 * icon stands still.
 */
#include "lobby/shop/rewards/reward_fly_effect_ui.h"

#include "core/ceo.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "lobby/shell/local_ui_root.h"
#include "ui/motion/counters.h"
#include "ui/popup_manager.h"

#include <cmath>
#include <numbers>

ENGINE_REGISTER(RewardFlyEffectUI)

namespace {

constexpr const char* kType = "RewardFlyEffectUI";

float Random(float low, float high)
{
    return engine::Random::Range(low, high);
}

Vec3 Normalised(Vec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector stays zero instead of being divided by its length, which would spread NaN into
    // the position.
    return length > 0 ? v / length : Vec3{};
}

float LengthSquared(Vec3 v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

} // namespace

void RewardFlyEffectUI::OnFirstFrame()
{
    LocalUIRoot::Instance()->Add(kType, Ref<Component>{this});
}

void RewardFlyEffectUI::OnDestroy()
{
    LocalUIRoot::Instance()->Remove(kType, Ref<Component>{this});
}

void RewardFlyEffectUI::SetWorldTarget(const Ref<SceneObject>& target)
{
    const Ref<engine::Camera> world = engine::Camera::Main();
    const OptionalRef<engine::Camera>& ui = CEO::Instance()->popupManager->uiRenderCamera;
    if (!world || !ui)
        return;
    // The viewport is the common ground of the two cameras: the same spot on the screen is looked
    // up through the world camera and turned back into a place for the interface camera. The depth
    // is then flattened to the interface's plane.
    Vec3 place = ui->ViewportToWorld(world->WorldToViewport(target->Position()));
    place.z = 0;
    _MoveTo(place);
}

void RewardFlyEffectUI::SetDestination(const Ref<UIScaleAnimation>& scaleAnimation)
{
    _scaleAnimation = scaleAnimation;
    // Read once, so a counter that moves during the flight is not followed.
    _destination = scaleAnimation->GetObject().Position();
    const float distance = Random(minMoveDistance, maxMoveDistance);
    const float angle = Random(0.0f, 2 * std::numbers::pi_v<float>);
    // The drawn distance serves as the starting speed per second. Angle 0 gives (0, distance), a
    // quarter turn gives (-distance, 0).
    _velocity = Vec3{-distance * std::sin(angle), distance * std::cos(angle), 0};
    _speedFactor = Random(minSpeedFactor, maxSpeedFactor);
    _freeMoveTime = Random(minFreeMoveTime, maxFreeMoveTime);
    _stop = false;
}

void RewardFlyEffectUI::OnLateFrame()
{
    if (_stop)
        return;
    const float delta = engine::Time::Delta();
    const Vec3 position = GetObject().Position();
    _freeMoveTime -= delta;
    if (_freeMoveTime >= 0) {
        // The burst brakes at one unit per second squared.
        _velocity -= Normalised(_velocity) * delta;
        _MoveTo(position + _velocity * delta);
        return;
    }
    const Vec3 toTarget = _destination - position;
    _velocity += Normalised(toTarget) * _speedFactor;
    // Speeding up towards the counter alone would let the burst's sideways drift carry it past for ever; it keeps
    // its speed but always heads for the counter.
    _velocity = Normalised(toTarget) * std::sqrt(LengthSquared(_velocity));
    const Vec3 step = _velocity * delta;
    // Arrival is being near or being about to reach or pass the counter in this frame. At 10 units
    // away with a speed of 700 and a delta of 0.016, the step is 11.2, so it lands now instead of
    // jumping over.
    if (LengthSquared(toTarget) < kArrivedDistanceSquared || LengthSquared(toTarget) <= LengthSquared(step)) {
        // Set before the object is destroyed, so that another late frame could not play the bounce
        // twice.
        _stop = true;
        if (_scaleAnimation)
            _scaleAnimation->Play();
        GetObject().Destroy();
        return;
    }
    _MoveTo(position + step);
}

void RewardFlyEffectUI::_MoveTo(Vec3 place)
{
    // The layout puts the element somewhere each frame and its position is an offset from there.
    const Vec3 laidOut = GetObject().Position() - GetObject().LocalPosition();
    // With the element at 120 and a local offset of 20, the layout put it at 100; to stand at 150
    // the offset becomes 50.
    GetObject().SetLocalPosition(place - laidOut);
}
