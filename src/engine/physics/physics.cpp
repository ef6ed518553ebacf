#include "engine/physics/physics.h"

#include "engine/base/borrowed_list.h"
#include "engine/physics/bullet_world.h"
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {
namespace {

using detail::BulletWorld;
using detail::ColliderProxy;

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

/// A ray, in the box's own space, against a box. A ray that starts inside meets nothing.
std::optional<ShapeHit> HitBoxShape(Vec3 halfSize, Vec3 origin, Vec3 direction, float maxDistance)
{
    float enter = 0;
    float leave = maxDistance;
    int side = -1;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = halfSize[axis];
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

/// A ray, in the capsule's own space, against a capsule along y: a cylinder between two balls, `halfHeight` above and
/// below its middle; a ball is a capsule without a cylinder. A ray that starts inside meets nothing.
std::optional<ShapeHit> HitCapsuleShape(float halfHeight, float radius, Vec3 origin, Vec3 direction, float maxDistance)
{
    const Vec3 low{0, -halfHeight, 0};
    const Vec3 high{0, halfHeight, 0};
    const auto closestOnCore = [&](Vec3 point) { return Vec3{0, std::clamp(point.y, low.y, high.y), 0}; };
    if (glm::distance(origin, closestOnCore(origin)) < radius)
        return std::nullopt;
    std::optional<float> best = EnterBall(origin, direction, low, radius);
    if (halfHeight > 0) {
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

/// A ray, in the shape's own space, against a box or, with a radius, a capsule.
std::optional<ShapeHit> HitShape(const Collider::Shape& shape, Vec3 origin, Vec3 direction, float maxDistance)
{
    if (shape.radius <= 0)
        return HitBoxShape(shape.halfSize, origin, direction, maxDistance);
    return HitCapsuleShape(shape.halfSize.y, shape.radius, origin, direction, maxDistance);
}

struct Found {
    const ColliderProxy* proxy = nullptr;
    ShapeHit hit;
};

/// Tests the colliders of the collision objects that a ray's walk reaches, and keeps what they give: the nearest hit
/// alone, or every hit.
class RayGatherer {
public:
    RayGatherer(const Ray& ray, float maxDistance, LayerMask layers, bool nearestOnly, std::vector<Found>& found)
        : found{found}, _ray{ray}, _maxDistance{maxDistance}, _layers{layers}, _nearestOnly{nearestOnly}
    {
    }

    void Visit(const btCollisionObject& object)
    {
        for (const ColliderProxy* part : BulletWorld::PartsOf(object)) {
            if (part)
                _Test(*part);
        }
    }

    /// How far along the ray a hit could still count.
    float Reach() const { return _nearestOnly && !found.empty() ? found.front().hit.distance : _maxDistance; }

    std::vector<Found>& found;

private:
    void _Test(const ColliderProxy& part)
    {
        if (!_layers.Contains(part.collider->GetObject().layer))
            return;
        const float reach = Reach();
        std::optional<ShapeHit> hit;
        if (part.mesh) {
            hit = HitMesh(*part.mesh, _ray, reach);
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

/// A node of the ray tree that the ray enters, at the distance where it does.
struct Entered {
    float distance;
    uint32_t node;
};

/// Stands for 1 / 0 in a ray's inverse direction, as the physics library's own ray test has it: large enough to put
/// every slab that a ray runs along out of its reach, small enough that it never makes a product undefined.
constexpr float kNoInverse = 1e18f;

/// Where a ray of the given inverse direction enters a box, if it does before `reach`.
std::optional<float> Enter(const detail::RayTree::Node& box, Vec3 origin, Vec3 inverse, float reach)
{
    float enter = 0;
    float leave = reach;
    for (int axis = 0; axis < 3; ++axis) {
        float near = (box.low[axis] - origin[axis]) * inverse[axis];
        float far = (box.high[axis] - origin[axis]) * inverse[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter <= leave ? std::optional{enter} : std::nullopt;
}

/// Walks the broadphase's trees, the box that the ray enters first opened first. A box that the ray enters beyond the
/// gatherer's reach is passed by, so a ray that looks for its nearest hit stops as soon as it has one nearer than every
/// box still waiting: in a crowded world it sees what lies around its first hit, however large the world is. A box with
/// nothing on the asked layers below is passed by too, so that a car's probe of the ground does not open the boxes of
/// every car and gunner it passes through.
template <bool kSifts>
void WalkNearestFirst(const detail::RayTree& tree, const Ray& ray, LayerMask layers, RayGatherer& gatherer)
{
    Vec3 inverse;
    for (int axis = 0; axis < 3; ++axis)
        inverse[axis] = ray.direction[axis] == 0 ? kNoInverse : 1 / ray.direction[axis];
    BorrowedList<Entered> waiting;
    // A walk holds at most one box a level beside the path it follows; room for far deeper trees than a battle's, so
    // that the first ray through the deepest part of a tree does not grow the list in play.
    constexpr size_t kWaitingRoom = 64;
    if (waiting->capacity() < kWaitingRoom)
        waiting->reserve(kWaitingRoom);
    const auto enter = [&](uint32_t node, float reach) {
        return !kSifts || (tree.LayersBelow(node) & layers.bits) != 0 ? Enter(tree.At(node), ray.origin, inverse, reach)
                                                                      : std::nullopt;
    };
    // Opens two nodes, the nearer left on top to be taken next.
    const auto open = [&](uint32_t first, uint32_t second) {
        const float reach = gatherer.Reach();
        const std::optional<float> a = enter(first, reach);
        const std::optional<float> b = enter(second, reach);
        if (a && b && *a < *b) {
            waiting->push_back({*b, second});
            waiting->push_back({*a, first});
            return;
        }
        if (a)
            waiting->push_back({*a, first});
        if (b)
            waiting->push_back({*b, second});
    };
    const std::span<const uint32_t> roots = tree.Roots();
    if (roots.size() == 2) {
        open(roots[0], roots[1]);
    } else if (!roots.empty()) {
        if (const std::optional<float> at = enter(roots[0], gatherer.Reach()))
            waiting->push_back({*at, roots[0]});
    }
    while (!waiting->empty()) {
        const Entered next = waiting->back();
        waiting->pop_back();
        if (next.distance > gatherer.Reach())
            continue;
        const detail::RayTree::Node& node = tree.At(next.node);
        if (node.IsLeaf())
            gatherer.Visit(tree.Object(node));
        else
            open(next.node + 1, node.second);
    }
}

/// A ray on every layer that the trees hold, as most rays are, has no box to pass by for its layers, and walks without
/// asking.
void WalkNearestFirst(const detail::RayTree& tree, const Ray& ray, LayerMask layers, RayGatherer& gatherer)
{
    uint64_t held = 0;
    for (const uint32_t root : tree.Roots())
        held |= tree.LayersBelow(root);
    if ((held & ~layers.bits) != 0)
        WalkNearestFirst<true>(tree, ray, layers, gatherer);
    else
        WalkNearestFirst<false>(tree, ray, layers, gatherer);
}

/// Fills `found`, which a caller borrows: every gun's pellet asks.
void CastRay(const Ray& ray, float maxDistance, LayerMask layers, bool nearestOnly, std::vector<Found>& found)
{
    found.clear();
    if (!(maxDistance > 0) || glm::length(ray.direction) == 0)
        return;
    BulletWorld& world = BulletWorld::Get();
    world.SyncForQuery(layers);
    const Ray unit{ray.origin, Normalized(ray.direction)};
    RayGatherer gatherer{unit, std::min(maxDistance, 1e7f), layers, nearestOnly, found};
    WalkNearestFirst(world.RayTreeNow(), unit, layers, gatherer);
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
    std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, layers, hits);
    return hits;
}

void Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, std::vector<RaycastHit>& hits)
{
    BorrowedList<Found> found;
    CastRay(ray, maxDistance, layers, false, *found);
    hits.clear();
    hits.reserve(found->size());
    for (const Found& each : *found)
        hits.push_back(ToHit(ray, each));
}

std::vector<Ref<Collider>> Physics::SphereOverlap(Vec3 center, float radius, LayerMask layers)
{
    if (!(radius >= 0))
        return {};
    BulletWorld& world = BulletWorld::Get();
    world.SyncForQuery(layers);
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

void Physics::CollideOnlyWith(Layer layer, LayerMask others)
{
    auto& ignored = BulletWorld::Get().ignoredLayers;
    const int row = std::countr_zero(layer.Bit());
    ignored[row] = ~others.bits;
    for (size_t other = 0; other < ignored.size(); ++other) {
        if (others.bits & (uint64_t{1} << other))
            ignored[other] &= ~layer.Bit();
        else
            ignored[other] |= layer.Bit();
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
