#include "engine/physics/physics.h"

#include "engine/base/borrowed_list.h"
#include "engine/physics/bullet_world.h"
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {
namespace {

using detail::BulletWorld;
using detail::ColliderProxy;

/// The first stretch of a ray that looks for its nearest hit, in units.
constexpr float kFirstStretch = 8;

struct ShapeHit {
    float distance = 0;
    Vec3 normal;
    Vec2 textureCoord{};
};

/// Below this a ray counts as running along a triangle's plane.
constexpr float kParallel = 1e-8f;

/// A ray of unit direction, in the world, against a mesh's triangles from either side, nearest first. The distance
/// along a ray survives the object's placement, so it is measured in the mesh's own space.
std::optional<ShapeHit> HitMesh(const MeshCollider& collider, const Ray& ray, float maxDistance)
{
    if (!collider.sharedMesh)
        return std::nullopt;
    const Mat4& toWorld = collider.GetObject().LocalToWorld();
    const Mat4 toLocal = glm::inverse(toWorld);
    const Vec3 origin{toLocal * Vec4{ray.origin, 1}};
    const Vec3 direction{toLocal * Vec4{ray.direction, 0}};
    const std::vector<MeshVertex>& vertices = collider.sharedMesh->Vertices();
    const std::vector<std::uint32_t>& indices = collider.sharedMesh->Indices();
    std::optional<ShapeHit> best;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const MeshVertex& a = vertices[indices[i]];
        const MeshVertex& b = vertices[indices[i + 1]];
        const MeshVertex& c = vertices[indices[i + 2]];
        const Vec3 ab = b.position - a.position;
        const Vec3 ac = c.position - a.position;
        const Vec3 across = glm::cross(direction, ac);
        const float determinant = glm::dot(ab, across);
        if (std::abs(determinant) < kParallel)
            continue;
        const Vec3 fromA = origin - a.position;
        const float u = glm::dot(fromA, across) / determinant;
        if (u < 0 || u > 1)
            continue;
        const Vec3 up = glm::cross(fromA, ab);
        const float v = glm::dot(direction, up) / determinant;
        if (v < 0 || u + v > 1)
            continue;
        const float distance = glm::dot(ac, up) / determinant;
        if (distance < 0 || distance > maxDistance || (best && distance >= best->distance))
            continue;
        Vec3 normal = Normalized(glm::transpose(glm::inverse(glm::mat3{toWorld})) * glm::cross(ab, ac));
        if (glm::dot(normal, ray.direction) > 0)
            normal = -normal;
        best = ShapeHit{distance, normal, a.uv * (1 - u - v) + b.uv * u + c.uv * v};
    }
    return best;
}

/// The first time at which a ray that starts outside meets the ball, if it does.
std::optional<float> EnterBall(Vec3 origin, Vec3 direction, Vec3 center, float radius)
{
    const Vec3 offset = origin - center;
    const float along = glm::dot(offset, direction);
    const float rest = glm::dot(offset, offset) - radius * radius;
    const float discriminant = along * along - rest;
    if (discriminant < 0)
        return std::nullopt;
    const float distance = -along - std::sqrt(discriminant);
    return distance >= 0 ? std::optional{distance} : std::nullopt;
}

/// A ray, in the shape's own space, against a box with rounded edges. A ray that starts inside meets nothing.
std::optional<ShapeHit> HitShape(const Collider::Shape& shape, Vec3 origin, Vec3 direction, float maxDistance)
{
    if (shape.radius <= 0) {
        float enter = 0;
        float leave = maxDistance;
        int side = -1;
        bool inside = true;
        for (int axis = 0; axis < 3; ++axis) {
            const float half = shape.halfSize[axis];
            inside &= std::abs(origin[axis]) < half;
            if (direction[axis] == 0) {
                if (std::abs(origin[axis]) > half)
                    return std::nullopt;
                continue;
            }
            float near = (-half - origin[axis]) / direction[axis];
            float far = (half - origin[axis]) / direction[axis];
            if (near > far)
                std::swap(near, far);
            if (near > enter || (side < 0 && near >= enter)) {
                enter = near;
                side = axis;
            }
            leave = std::min(leave, far);
        }
        if (inside || side < 0 || enter > leave || enter > maxDistance)
            return std::nullopt;
        Vec3 normal{};
        normal[side] = direction[side] > 0 ? -1.0f : 1.0f;
        return ShapeHit{enter, normal};
    }

    // A capsule is a cylinder between two balls; a ball is a capsule without a cylinder.
    const Vec3 low{0, -shape.halfSize.y, 0};
    const Vec3 high{0, shape.halfSize.y, 0};
    const auto closestOnCore = [&](Vec3 point) { return Vec3{0, std::clamp(point.y, low.y, high.y), 0}; };
    const float radius = shape.radius;
    if (glm::distance(origin, closestOnCore(origin)) < radius)
        return std::nullopt;
    std::optional<float> best = EnterBall(origin, direction, low, radius);
    if (shape.halfSize.y > 0) {
        if (const std::optional<float> other = EnterBall(origin, direction, high, radius))
            best = best ? std::min(*best, *other) : *other;
        const float a = direction.x * direction.x + direction.z * direction.z;
        if (a > 1e-12f) {
            const float b = origin.x * direction.x + origin.z * direction.z;
            const float c = origin.x * origin.x + origin.z * origin.z - radius * radius;
            const float discriminant = b * b - a * c;
            if (discriminant >= 0) {
                const float distance = (-b - std::sqrt(discriminant)) / a;
                const float y = origin.y + direction.y * distance;
                if (distance >= 0 && y >= low.y && y <= high.y)
                    best = best ? std::min(*best, distance) : distance;
            }
        }
    }
    if (!best || *best > maxDistance)
        return std::nullopt;
    const Vec3 point = origin + direction * *best;
    return ShapeHit{*best, Normalized(point - closestOnCore(point))};
}

struct Found {
    const ColliderProxy* proxy = nullptr;
    ShapeHit hit;
};

class RayGatherer : public btBroadphaseRayCallback {
public:
    RayGatherer(const Ray& ray, float maxDistance, LayerMask layers, bool nearestOnly, std::vector<Found>& found)
        : found{found}, _ray{ray}, _maxDistance{maxDistance}, _layers{layers}, _nearestOnly{nearestOnly}
    {
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = ray.direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / ray.direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = maxDistance;
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        for (const ColliderProxy* part : BulletWorld::PartsOf(object)) {
            if (part)
                _Test(*part);
        }
        return true;
    }

    std::vector<Found>& found;

private:
    void _Test(const ColliderProxy& part)
    {
        if (!_layers.Contains(part.collider->GetObject().layer))
            return;
        const float reach = _nearestOnly && !found.empty() ? found.front().hit.distance : _maxDistance;
        std::optional<ShapeHit> hit;
        if (const auto* mesh = dynamic_cast<const MeshCollider*>(part.collider)) {
            hit = HitMesh(*mesh, _ray, reach);
        } else {
            const Vec3 origin = part.inverseRotation * (_ray.origin - part.center);
            const Vec3 direction = part.inverseRotation * _ray.direction;
            hit = HitShape(part.shape, origin, direction, reach);
            if (hit)
                hit->normal = part.rotation * hit->normal;
        }
        if (!hit)
            return;
        const Found each{&part, *hit};
        if (!_nearestOnly || found.empty())
            found.push_back(each);
        else if (hit->distance < found.front().hit.distance ||
                 (hit->distance == found.front().hit.distance && part.order < found.front().proxy->order))
            found.front() = each;
    }

    Ray _ray;
    float _maxDistance;
    LayerMask _layers;
    bool _nearestOnly;
};

/// Fills `found`, which a caller borrows: every gun's pellet asks.
void CastRay(const Ray& ray, float maxDistance, LayerMask layers, bool nearestOnly, std::vector<Found>& found)
{
    found.clear();
    if (!(maxDistance > 0) || glm::length(ray.direction) == 0)
        return;
    BulletWorld& world = BulletWorld::Get();
    world.SyncForQuery();
    const Ray unit{ray.origin, Normalized(ray.direction)};
    const float reach = std::min(maxDistance, 1e7f);
    RayGatherer gatherer{unit, reach, layers, nearestOnly, found};
    // The broadphase does not stop at the first hit, so the nearest is looked for in stretches that double in length:
    // once one of them holds a hit, whatever lies beyond it is further away. That keeps a long ray through a crowded
    // world to what is near its start.
    float from = nearestOnly ? 0 : reach;
    for (float stretch = kFirstStretch; from < reach; stretch *= 2) {
        const float to = std::min(from + stretch, reach);
        gatherer.m_lambda_max = to - from;
        world.Dynamics().getBroadphase()->rayTest(detail::ToBullet(unit.At(from)), detail::ToBullet(unit.At(to)),
                                                  gatherer);
        if (!gatherer.found.empty() && gatherer.found.front().hit.distance <= to)
            break;
        from = to;
    }
    if (!nearestOnly)
        world.Dynamics().getBroadphase()->rayTest(detail::ToBullet(unit.origin), detail::ToBullet(unit.At(reach)),
                                                  gatherer);
    std::ranges::sort(gatherer.found, [](const Found& a, const Found& b) {
        return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.proxy->order < b.proxy->order;
    });
}

RaycastHit ToHit(const Ray& ray, const Found& found)
{
    const Vec3 direction = Normalized(ray.direction);
    return {found.proxy->collider, ray.origin + direction * found.hit.distance, found.hit.normal, found.hit.distance,
            found.hit.textureCoord};
}

class BallGatherer : public btBroadphaseAabbCallback {
public:
    BallGatherer(Vec3 center, float radius, LayerMask layers) : _center{center}, _radius{radius}, _layers{layers} {}

    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        for (const ColliderProxy* part : BulletWorld::PartsOf(object)) {
            if (!part || !_layers.Contains(part->collider->GetObject().layer))
                continue;
            const Vec3 local = part->inverseRotation * (_center - part->center);
            if (glm::length(glm::max(glm::abs(local) - part->shape.halfSize, Vec3{})) <= _radius + part->shape.radius)
                found.push_back(part);
        }
        return true;
    }

    std::vector<const ColliderProxy*> found;

private:
    Vec3 _center;
    float _radius;
    LayerMask _layers;
};

} // namespace

Vec3 Contact::Point() const
{
    return points.empty() ? (other ? other->WorldCenter() : Vec3{}) : points.front().point;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers)
{
    BorrowedList<Found> found;
    CastRay(ray, maxDistance, layers, true, *found);
    return found->empty() ? std::nullopt : std::optional{ToHit(ray, found->front())};
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers)
{
    BorrowedList<Found> found;
    CastRay(ray, maxDistance, layers, false, *found);
    std::vector<RaycastHit> hits;
    hits.reserve(found->size());
    for (const Found& each : *found)
        hits.push_back(ToHit(ray, each));
    return hits;
}

std::vector<Ref<Collider>> Physics::SphereOverlap(Vec3 center, float radius, LayerMask layers)
{
    if (!(radius >= 0))
        return {};
    BulletWorld& world = BulletWorld::Get();
    world.SyncForQuery();
    BallGatherer gatherer{center, radius, layers};
    const Vec3 reach{radius};
    world.Dynamics().getBroadphase()->aabbTest(detail::ToBullet(center - reach), detail::ToBullet(center + reach),
                                               gatherer);
    std::ranges::sort(gatherer.found, {}, &ColliderProxy::order);
    const auto [first, last] = std::ranges::unique(gatherer.found);
    gatherer.found.erase(first, last);
    std::vector<Ref<Collider>> colliders;
    for (const ColliderProxy* proxy : gatherer.found)
        colliders.emplace_back(proxy->collider);
    return colliders;
}

Vec3 Physics::Gravity()
{
    return BulletWorld::Get().gravity;
}

void Physics::SetGravity(Vec3 gravity)
{
    BulletWorld::Get().gravity = gravity;
}

void Physics::IgnoreLayerCollision(Layer a, Layer b, bool ignore)
{
    auto& ignored = BulletWorld::Get().ignoredLayers;
    const auto index = [](Layer layer) { return std::countr_zero(layer.Bit()); };
    if (ignore) {
        ignored[index(a)] |= b.Bit();
        ignored[index(b)] |= a.Bit();
    } else {
        ignored[index(a)] &= ~b.Bit();
        ignored[index(b)] &= ~a.Bit();
    }
}

bool Physics::GetIgnoreLayerCollision(Layer a, Layer b)
{
    return (BulletWorld::Get().ignoredLayers[std::countr_zero(a.Bit())] & b.Bit()) != 0;
}

void Physics::SyncTransforms()
{
    BulletWorld::Get().Sync(false);
}

} // namespace engine
