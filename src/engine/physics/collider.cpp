/*
 * Lists colliders and enters them in the physics world while active, and works out each kind's
 * half size and padding radius at a given scale. Scales count by magnitude, so a mirrored object
 * keeps positive sizes.
 */
#include "engine/physics/collider.h"

#include "engine/physics/bullet_world.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/active_list.h"

#include <glm/gtx/transform.hpp>

namespace engine {

ENGINE_REGISTER(Collider)
ENGINE_REGISTER(BoxCollider)
ENGINE_REGISTER(SphereCollider)
ENGINE_REGISTER(CapsuleCollider)
ENGINE_REGISTER(MeshCollider)

const std::vector<Collider*>& Collider::All()
{
    return ActiveList<Collider>::All();
}

void Collider::OnActivate()
{
    ActiveList<Collider>::Add(this);
    detail::BulletWorld::Get().Add(*this);
}

void Collider::OnDeactivate()
{
    ActiveList<Collider>::Remove(this);
    if (detail::BulletWorld* world = detail::BulletWorld::IfAny())
        world->Remove(*this);
}

void Collider::OnParentChanged()
{
    if (detail::BulletWorld* world = detail::BulletWorld::IfAny())
        world->NoteParentChanged();
}

Collider::Shape BoxCollider::ShapeAt(Vec3 scale) const
{
    return {glm::abs(size * scale) / 2.0f};
}

Collider::Shape SphereCollider::ShapeAt(Vec3 objectScale) const
{
    const Vec3 scale = glm::abs(objectScale);
    // The largest axis wins, since a ball cannot stretch: radius 0.5 at scale (1, 3, 2) gives 1.5.
    return {{}, radius * std::max({scale.x, scale.y, scale.z})};
}

Collider::Shape CapsuleCollider::ShapeAt(Vec3 objectScale) const
{
    const Vec3 scale = glm::abs(objectScale);
    const float worldRadius = radius * std::max(scale.x, scale.z);
    // Height includes both caps: height 2 and radius 0.5 leave a half core of 0.5. A capsule
    // shorter than its caps becomes a ball.
    return {{0, std::max(height * scale.y / 2 - worldRadius, 0.0f), 0}, worldRadius};
}

void MeshCollider::OnCreate()
{
    if (!sharedMesh)
        if (const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>())
            sharedMesh = renderer->GetMesh();
    // Overwrites any center set earlier, because ShapeAt gives only the size of the mesh's box.
    if (sharedMesh)
        center = sharedMesh->LocalBounds().Center();
}

Collider::Shape MeshCollider::ShapeAt(Vec3 scale) const
{
    if (!sharedMesh)
        return {};
    return {glm::abs(sharedMesh->LocalBounds().Size() * scale) / 2.0f};
}

} // namespace engine

namespace engine {

Ref<RigidBody> Collider::AttachedBody() const
{
    // Null without a proxy, or when the proxy has no body.
    return _proxy && _proxy->body ? _proxy->body->body : nullptr;
}

} // namespace engine
