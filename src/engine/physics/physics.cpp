#include "engine/physics/physics.h"

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

btVector3 ToBullet(Vec3 vector)
{
    return {vector.x, vector.y, vector.z};
}

Vec3 FromBullet(const btVector3& vector)
{
    return {vector.x(), vector.y(), vector.z()};
}

btTransform Placement(Vec3 position, Quat rotation = {})
{
    return btTransform{btQuaternion{rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(position)};
}

std::optional<RaycastHit> Cast(const Ray& ray, float maxDistance, Collider& collider)
{
    const Collider::Shape shape = collider.WorldShape();
    const Vec3 center = collider.WorldCenter();

    // Only the stretch of the ray that passes the shape is cast, which is both quicker and more exact.
    constexpr float kClearance = 0.01f;
    const float reach = glm::length(shape.halfSize) + shape.radius + kClearance;
    const float nearest = glm::dot(center - ray.origin, ray.direction);
    const float from = std::max(nearest - reach, 0.0f);
    const float to = std::min(nearest + reach, maxDistance);
    if (!(from < to) || glm::distance(ray.At(nearest), center) > reach)
        return std::nullopt;

    btBoxShape box{ToBullet(shape.halfSize)};
    btCapsuleShape capsule{shape.radius, 2 * shape.halfSize.y};
    btCollisionObject object;
    btCollisionWorld::ClosestRayResultCallback result{ToBullet(ray.At(from)), ToBullet(ray.At(to))};
    btCollisionWorld::rayTestSingle(Placement(ray.At(from)), Placement(ray.At(to)), &object,
                                    shape.radius > 0 ? static_cast<btCollisionShape*>(&capsule) : &box,
                                    Placement(center, collider.GetObject().Rotation()), result);
    if (!result.hasHit() || result.m_closestHitFraction <= 0)
        return std::nullopt;
    const float distance = Lerp(from, to, result.m_closestHitFraction);
    return RaycastHit{collider, ray.At(distance), FromBullet(result.m_hitNormalWorld), distance};
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers)
{
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional{hits.front()};
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers)
{
    const Ray unit{ray.origin, Normalized(ray.direction)};
    std::vector<RaycastHit> hits;
    for (Collider* collider : Collider::All()) {
        if (!layers.Contains(collider->GetObject().layer))
            continue;
        if (const std::optional<RaycastHit> hit = Cast(unit, maxDistance, *collider))
            hits.push_back(*hit);
    }
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

} // namespace engine
