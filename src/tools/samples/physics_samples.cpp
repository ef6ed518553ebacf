/*
 * Exercises ray casts, overlaps, triggers and forces. The ray components cast on request or every
 * frame and turn the result into log lines, a painted texel or a pair of objects switched on and
 * off. The trigger components react to colliders coming and going; one of them keeps a list of
 * what is inside, filled on entry, trimmed on exit and used at every fixed step.
 */
#include "tools/samples/physics_samples.h"

#include "engine/base/stopwatch.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <algorithm>

ENGINE_REGISTER(TestRayCast, FireRay, FireEmpty, FireFront)
ENGINE_REGISTER(RayCastTest)
ENGINE_REGISTER(TestRigidBody)
ENGINE_REGISTER(TestTrigger)
ENGINE_REGISTER(TestTriggerEvent)

void TestRayCast::FireRay()
{
    _Fire("Default");
}

void TestRayCast::FireEmpty()
{
    _Fire("UI");
}

void TestRayCast::_Fire(std::string_view layer)
{
    const Ref<engine::Camera> camera = GetComponent<engine::Camera>();
    // Started before the ray is built, so the logged times cover that work as well as the cast.
    const engine::Stopwatch watch;
    const engine::Ray ray = camera->ScreenPointToRay({0, 0});
    from = ray.origin;
    // Records the full reach whether or not something is hit; FireFront is the one that shortens
    // it to the hit point.
    to = ray.origin + ray.direction * kReach;
    if (engine::Physics::Raycast(ray, kReach, engine::LayerMask::Of(engine::Layer{layer})))
        Debug::Log(Format("ray time hitted :{0}", watch.Seconds()));
    Debug::Log(Format("ray time end :{0}", watch.Seconds()));
}

void TestRayCast::FireFront()
{
    const SceneObject& own = GetObject();
    const engine::Ray ray{own.Position(), own.Forward()};
    from = ray.origin;
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(ray, kReach, engine::LayerMask::Of(engine::Layer{"UI"}));
    if (!hit) {
        to = ray.origin + ray.direction * kReach;
        return;
    }
    to = hit->point;
    // The end point is already recorded, so other collider kinds still update the ray but paint
    // nothing.
    if (!hit->collider.As<engine::MeshCollider>())
        return;
    Debug::Log(Format("UV Texture coord : ({0}, {1})", hit->textureCoord.x, hit->textureCoord.y));
    const Ref<engine::Renderer> renderer = hit->collider->GetComponent<engine::Renderer>();
    const Shared<engine::Texture> texture = renderer ? renderer->texture.Get() : nullptr;
    if (!texture || texture->Pixels().pixels.empty())
        return;
    // Pasting marks the texture for the graphics card again.
    const int x = std::clamp(static_cast<int>(hit->textureCoord.x * texture->Width()), 0, texture->Width() - 1);
    // A coordinate of exactly 1 would land one past the edge: on a texture 256 high it gives 256,
    // which is clamped to 255.
    const int y = std::clamp(static_cast<int>(hit->textureCoord.y * texture->Height()), 0, texture->Height() - 1);
    texture->Paste(engine::Image{1, 1, engine::Pixel{0, 0, 0, 255}}, x, y);
}

void RayCastTest::OnFrame()
{
    // The circle swept in the plane of x and y, as three parallel rays at its middle and its two sides, and the
    // circle itself where it starts.
    const SceneObject& own = GetObject();
    const Vec3 origin{own.Position().x, own.Position().y, own.Position().z};
    Vec3 forward = own.Forward();
    // Flattened into the plane, then normalized below, so a tilted object still casts a unit
    // direction.
    forward.z = 0;
    bool hit = !engine::Physics::SphereOverlap(origin, radius).empty();
    // An object facing straight along z has nothing left after flattening; then the overlap test
    // alone decides.
    if (!hit && glm::dot(forward, forward) > 0) {
        forward = glm::normalize(forward);
        // A quarter turn of the direction within the plane: (1, 0) becomes (0, 1).
        const Vec3 side{-forward.y, forward.x, 0};
        for (const float offset : {0.0f, radius, -radius}) {
            if (engine::Physics::Raycast({origin + side * offset, forward}, kReach)) {
                hit = true;
                break;
            }
        }
    }
    // Both are set from the same flag, so exactly one of the two is switched on after each frame.
    hitted->SetActive(hit);
    notHitted->SetActive(!hit);
}

void TestRigidBody::OnFirstFrame()
{
    for (const Ref<engine::RigidBody>& body : GetObject().GetComponentsInChildren<engine::RigidBody>(true))
        body->Sleep();
}

void TestTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (const Ref<engine::RigidBody> own = GetComponent<engine::RigidBody>())
        own->AddForce(engine::kUp * hoverForce, engine::ForceMode::Acceleration);
    _inside.emplace_back(other);
}

void TestTrigger::OnTriggerExit(engine::Collider& other)
{
    // Also drops references that have become empty, so they do not pile up in the list.
    std::erase_if(_inside, [&](const Ref<engine::Collider>& inside) { return !inside || inside.Get() == &other; });
}

void TestTrigger::OnFixedStep()
{
    for (const Ref<engine::Collider>& inside : _inside) {
        // The push is given per collider, so a body with two colliders inside receives it twice in
        // a step. Colliders without a body are passed over.
        if (const Ref<engine::RigidBody> body = inside ? inside->AttachedBody() : nullptr)
            body->AddForce(engine::kUp * hoverForce, engine::ForceMode::Acceleration);
    }
}

void TestTriggerEvent::OnTriggerEnter(engine::Collider&)
{
    testTarget->Sleep();
    testTarget->useGravity = true;
    // Thrown along this trigger's own up direction, so tilting the trigger aims the throw.
    testTarget->AddForce(GetObject().Up() * hoverForce, engine::ForceMode::Impulse);
    testTarget->GetObject().SetLayerOfAll(engine::Layer{"Trigger"});
}
