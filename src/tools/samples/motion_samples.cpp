/*
 * Small per-frame and per-step movers for test scenes. Most stand alone, but the two look-angle
 * components form a pair: one measures the turn between two directions and hands the angles to the
 * other, which places an object by them. The random movers share one pattern, a timer that picks a
 * new goal when it runs out and blends towards it until then.
 */
#include "tools/samples/motion_samples.h"

#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"

#include <glm/gtx/quaternion.hpp>

ENGINE_REGISTER(TestCar)
ENGINE_REGISTER(TestCarReflectionScroll)
ENGINE_REGISTER(TestLoockAt)
ENGINE_REGISTER(TestLookAngleReceiver)
ENGINE_REGISTER(TestLookAngle)
ENGINE_REGISTER(TestRandomMove)
ENGINE_REGISTER(TestRandomRot)
ENGINE_REGISTER(TestPerfCar)
ENGINE_REGISTER(NewBehaviourScript)

void TestCar::OnFixedStep()
{
    const Quat turn = engine::FromEuler(rot);
    for (const Ref<SceneObject>& tire : tires)
        tire->SetLocalRotation(tire->LocalRotation() * turn);
}

void TestCarReflectionScroll::OnFrame()
{
    offset += Vec2{speedX, speedY} * engine::Time::Delta();
    for (const Ref<engine::Renderer>& renderer : targetRenderer)
        renderer->GetMaterial().offset = offset;
}

void TestLookAngleReceiver::UpdateLookAt(float x, float y)
{
    Debug::Log(Format("x : {0}, y : {1}", x, y));
    const Vec3 own = GetObject().Position();
    // The offset is rotated but not scaled, so `Aim` ends up as far from this object as `Target`
    // is.
    Aim->SetPosition(own + engine::FromEuler({x, y, 0}) * (Target->Position() - own));
}

void TestLookAngle::OnFrame()
{
    const SceneObject& own = GetObject();
    const Vec3 toTarget = glm::inverse(own.Rotation()) * (Target->Position() - own.Position());
    const Vec3 toAim = glm::inverse(own.Rotation()) * (Aim->Position() - own.Position());
    // A zero vector has no direction to normalize; the receiver then keeps its last placement.
    if (glm::dot(toTarget, toTarget) == 0 || glm::dot(toAim, toAim) == 0)
        return;
    const Vec3 euler = engine::ToEuler(glm::rotation(glm::normalize(toTarget), glm::normalize(toAim)));
    receiver->UpdateLookAt(euler.x, euler.y);
}

void TestRandomMove::OnFrame()
{
    SceneObject& own = GetObject();
    // Both times start at zero, so the first frame picks a goal and the division below is not
    // reached with a zero `nextTime`.
    if (nowTime >= nextTime) {
        oldPoint = nextPoint;
        const Vec3 centre = (moveMin + moveMax) * 0.5f;
        nextPoint = centre + engine::Random::InsideUnitSphere() * (moveMax - moveMin);
        // Travel time follows from distance: 12 units at speed 4 take 3 seconds.
        nextTime = glm::distance(own.Position(), nextPoint) / speed;
        nowTime = 0;
    } else {
        own.SetPosition(glm::mix(oldPoint, nextPoint, nowTime / nextTime));
    }
    nowTime += engine::Time::Delta();
}

void TestRandomRot::OnFrame()
{
    if (nowTime >= nextTime) {
        oldRot = nextRot;
        const Vec3 angles{engine::Random::Range(rotMin.x, rotMax.x), engine::Random::Range(rotMin.y, rotMax.y),
                          engine::Random::Range(rotMin.z, rotMax.z)};
        nextRot = engine::FromEuler(angles);
        // Here `speed` is a duration, so a larger value turns more slowly.
        nextTime = speed;
        nowTime = 0;
    } else {
        GetObject().SetRotation(glm::slerp(oldRot, nextRot, nowTime / nextTime));
    }
    nowTime += engine::Time::Delta();
}
