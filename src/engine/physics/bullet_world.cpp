#include "engine/physics/bullet_world.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cstdint>

namespace engine::detail {
namespace {

/// Points further apart than this are near, not touching.
constexpr float kTouching = 0.005f;
constexpr float kLightest = 1e-4f;
/// How many objects may join the broadphase before its trees are rebalanced.
constexpr int kGrowthBeforeBalancing = 64;
/// The most points that the library keeps of a pair of shapes: each touch has room for them, so that a touch whose
/// points grow in number takes them into the room it has.
constexpr size_t kPointsOfAPair = MANIFOLD_CACHE_SIZE;
/// Below this, an offset or a turn is none.
constexpr float kAligned = 1e-6f;

Global<std::unique_ptr<BulletWorld>> theWorld;

ColliderProxy* ColliderOf(const btCollisionObject& object)
{
    return object.getUserIndex() == kColliderObject ? static_cast<ColliderProxy*>(object.getUserPointer()) : nullptr;
}

BodyProxy* BodyOf(const btCollisionObject& object)
{
    return object.getUserIndex() == kBodyObject ? static_cast<BodyProxy*>(object.getUserPointer()) : nullptr;
}

bool IsBody(const Component& component)
{
    for (const ComponentType* line = &component.Type(); line; line = line->base) {
        if (line == &RigidBody::StaticType())
            return true;
    }
    return false;
}

/// The first active body on the object itself, or null.
BodyProxy* BodyOn(const SceneObject& object)
{
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (IsBody(component) && component.IsActiveAndEnabled())
            return BulletWorld::ProxyOf(static_cast<RigidBody&>(component));
    }
    return nullptr;
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider::Shape& shape)
{
    constexpr float kSmallest = 1e-4f;
    std::unique_ptr<btCollisionShape> made;
    if (shape.radius <= 0)
        made = std::make_unique<btBoxShape>(ToBullet(glm::max(shape.halfSize, Vec3{kSmallest})));
    else if (shape.halfSize.y > 0)
        made = std::make_unique<btCapsuleShape>(shape.radius, 2 * shape.halfSize.y);
    else
        made = std::make_unique<btSphereShape>(shape.radius);
    return made;
}

float Volume(const Collider::Shape& shape)
{
    constexpr float kBall = 4.18879f; // 4/3 pi
    const Vec3 size = shape.halfSize * 2.0f;
    return size.x * size.y * size.z + kBall * shape.radius * shape.radius * shape.radius +
           3.14159265f * shape.radius * shape.radius * size.y;
}

btTransform Placement(Vec3 position, Quat rotation)
{
    return btTransform{ToBullet(rotation), ToBullet(position)};
}

/// From a damping a second to Bullet's, which takes away a fraction a second: v' = v / (1 + drag dt) over a step.
float DampingOf(float drag, float step)
{
    if (drag <= 0 || step <= 0)
        return 0;
    return std::clamp(1 - std::pow(1 + drag * step, -1 / step), 0.0f, 1.0f);
}

class LayerFilter : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const BulletWorld& world) : _world{world} {}

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        return _world.Pairs(*static_cast<const btCollisionObject*>(a->m_clientObject),
                            *static_cast<const btCollisionObject*>(b->m_clientObject), false);
    }

private:
    const BulletWorld& _world;
};

/// The pairs with a trigger that a step may leave as the last look left them. Only whether a trigger touches is told,
/// never where, and one that lay deep in the other when last looked at touches it still while they have moved against
/// each other by less than it lay deep, however far they travel together, as a grenade in a gunner's hand does in his
/// car. Finding the points of a shape that lies deep in another is the dearest thing that the library does at a step.
class DeepTriggers {
public:
    DeepTriggers()
    {
        _slots.resize(kFirstSlots);
        _spare.reserve(kFirstSlots);
    }

    /// At the start of each dispatch of the pairs.
    void BeginPass() { ++_pass; }
    /// Whether a look at the pair would find it touching as its points do: it was looked at in the last dispatch, with
    /// the same shapes, and its two have moved against each other since by less than they lay deep. Its points are
    /// brought up to date as a look would; one that this drops, or none left touching, asks for the look.
    bool Keeps(const btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b);
    /// Notes the pair as a look at it has just left it.
    void Note(const btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b);
    /// Drops the points that the pair's manifolds keep, before a look that is to find them afresh.
    void Forget(btCollisionAlgorithm& algorithm);

private:
    struct Entry {
        const btCollisionAlgorithm* algorithm = nullptr;
        const btCollisionObject* a = nullptr;
        const btCollisionObject* b = nullptr;
        /// `b` in the space of `a`, as last looked at.
        btTransform relative;
        /// Both shapes' boxes in their own space, which tell a change of size.
        btVector3 lowA, highA, lowB, highB;
        /// The distance of its shallowest point then; above the touching distance when it had none.
        btScalar shallowest = 0;
        uint64_t pass = 0;
    };

    static bool Watched(const btCollisionObject& a, const btCollisionObject& b);
    static size_t Hash(const btCollisionAlgorithm* algorithm)
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(algorithm);
        return (bits >> 4) ^ (bits >> 12);
    }
    Entry* _Find(const btCollisionAlgorithm* algorithm);
    Entry& _Slot(const btCollisionAlgorithm* algorithm);
    Entry& _Insert(const btCollisionAlgorithm* algorithm);
    void _Rehash();
    void _Gather(const btBroadphasePair& pair);

    static constexpr size_t kFirstSlots = 16;
    /// Open slots by the pair's algorithm; `_spare` keeps the room of the last slots for the next rehash.
    std::vector<Entry> _slots;
    std::vector<Entry> _spare;
    size_t _used = 0;
    uint64_t _pass = 0;
    btManifoldArray _manifolds;
};

/// Asks the layers again at every step, since an object may change its layer while it touches another, turn kinematic
/// or be joined to it. A pair that no longer meets is parted: the library would keep its contact points as they were,
/// go on pushing the two apart from them and go on telling of the touch.
class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration& configuration, const BulletWorld& world)
        : btCollisionDispatcher{&configuration}, _world{world}
    {
        setNearCallback(&LayerDispatcher::_Meet);
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override
    {
        return btCollisionDispatcher::needsCollision(a, b) && _world.Pairs(*a, *b, true);
    }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override
    {
        _deep.BeginPass();
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    }

private:
    /// What the step does with each pair that the broadphase keeps.
    static void _Meet(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    const BulletWorld& _world;
    DeepTriggers _deep;
};

void LayerDispatcher::_Meet(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    btCollisionObject& a = *static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    btCollisionObject& b = *static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    LayerDispatcher& self = static_cast<LayerDispatcher&>(dispatcher);
    if (!self._world.Pairs(a, b, true) || !a.checkCollideWith(&b) || !b.checkCollideWith(&a)) {
        if (pair.m_algorithm) {
            // Its manifolds go with it. One that rested on the other now falls, so both wake.
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
            a.activate();
            b.activate();
        }
        return;
    }
    // Two that rest keep their points until either wakes.
    if (!a.isActive() && !b.isActive())
        return;
    const btCollisionObjectWrapper wrapA{nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1};
    const btCollisionObjectWrapper wrapB{nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1};
    if (!pair.m_algorithm)
        pair.m_algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm)
        return;
    btManifoldResult result{&wrapA, &wrapB};
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
        if (self._deep.Keeps(pair, a, b))
            return;
        // A trigger touches by what a look finds now alone. The points kept from before would follow one that jumps
        // clean through along their normal and read it deeper in, so that it never left.
        if (!a.hasContactResponse() || !b.hasContactResponse())
            self._deep.Forget(*pair.m_algorithm);
        pair.m_algorithm->processCollision(&wrapA, &wrapB, info, &result);
        self._deep.Note(pair, a, b);
    } else {
        const btScalar impact = pair.m_algorithm->calculateTimeOfImpact(&a, &b, info, &result);
        info.m_timeOfImpact = std::min(info.m_timeOfImpact, impact);
    }
}

bool DeepTriggers::Watched(const btCollisionObject& a, const btCollisionObject& b)
{
    // A compound's parts move within it without a new shape, as a crew's hit zones do.
    return (!a.hasContactResponse() || !b.hasContactResponse()) && !a.getCollisionShape()->isCompound() &&
           !b.getCollisionShape()->isCompound();
}

void DeepTriggers::_Gather(const btBroadphasePair& pair)
{
    _manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(_manifolds);
}

bool DeepTriggers::Keeps(const btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b)
{
    // Well within the reach at which a point found anew takes the place of one kept, so that the points stay those that
    // looks at every step would keep.
    constexpr btScalar kFarthest = 0.005f;
    // Beyond the rounding of where the library finds a point.
    constexpr btScalar kClear = 1e-3f;
    if (!Watched(a, b))
        return false;
    Entry* entry = _Find(pair.m_algorithm);
    if (!entry || entry->pass + 1 != _pass || entry->a != &a || entry->b != &b)
        return false;
    btVector3 lowA, highA, lowB, highB;
    a.getCollisionShape()->getAabb(btTransform::getIdentity(), lowA, highA);
    b.getCollisionShape()->getAabb(btTransform::getIdentity(), lowB, highB);
    if (lowA != entry->lowA || highA != entry->highA || lowB != entry->lowB || highB != entry->highB)
        return false;
    // How far any point of `b` may have moved against `a`: by the shift, and by the turn at the farthest of its box.
    const btTransform relative = a.getWorldTransform().inverseTimes(b.getWorldTransform());
    btScalar turned = 0;
    for (int row = 0; row < 3; ++row)
        turned += (relative.getBasis()[row] - entry->relative.getBasis()[row]).length2();
    const btScalar reach = std::sqrt(std::max(lowB.length2(), highB.length2()));
    const btScalar moved = (relative.getOrigin() - entry->relative.getOrigin()).length() + std::sqrt(turned) * reach;
    // How deep the two lie in each other changes by no more than either moves against the other.
    if (!(moved <= kFarthest) || !(entry->shallowest + moved <= kTouching - kClear))
        return false;
    _Gather(pair);
    if (_manifolds.size() == 0)
        return false;
    bool touching = false;
    for (int i = 0; i < _manifolds.size(); ++i) {
        btPersistentManifold& manifold = *_manifolds[i];
        const int before = manifold.getNumContacts();
        manifold.refreshContactPoints(manifold.getBody0()->getWorldTransform(),
                                      manifold.getBody1()->getWorldTransform());
        if (manifold.getNumContacts() != before)
            return false;
        for (int p = 0; p < manifold.getNumContacts(); ++p)
            touching |= manifold.getContactPoint(p).getDistance() <= kTouching - kClear;
    }
    if (!touching)
        return false;
    entry->pass = _pass;
    return true;
}

void DeepTriggers::Note(const btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b)
{
    if (!Watched(a, b))
        return;
    Entry& entry = _Slot(pair.m_algorithm);
    entry.a = &a;
    entry.b = &b;
    entry.relative = a.getWorldTransform().inverseTimes(b.getWorldTransform());
    a.getCollisionShape()->getAabb(btTransform::getIdentity(), entry.lowA, entry.highA);
    b.getCollisionShape()->getAabb(btTransform::getIdentity(), entry.lowB, entry.highB);
    // Every point, the one just found among them, lies at least this deep.
    entry.shallowest = kTouching;
    _Gather(pair);
    bool any = false;
    for (int i = 0; i < _manifolds.size(); ++i) {
        const btPersistentManifold& manifold = *_manifolds[i];
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btScalar distance = manifold.getContactPoint(p).getDistance();
            entry.shallowest = any ? std::max(entry.shallowest, distance) : distance;
            any = true;
        }
    }
    entry.pass = _pass;
}

void DeepTriggers::Forget(btCollisionAlgorithm& algorithm)
{
    _manifolds.resize(0);
    algorithm.getAllContactManifolds(_manifolds);
    for (int i = 0; i < _manifolds.size(); ++i)
        _manifolds[i]->clearManifold();
}

DeepTriggers::Entry* DeepTriggers::_Find(const btCollisionAlgorithm* algorithm)
{
    if (_slots.empty())
        return nullptr;
    const size_t mask = _slots.size() - 1;
    for (size_t at = Hash(algorithm) & mask;; at = (at + 1) & mask) {
        if (_slots[at].algorithm == algorithm)
            return &_slots[at];
        if (!_slots[at].algorithm)
            return nullptr;
    }
}

DeepTriggers::Entry& DeepTriggers::_Slot(const btCollisionAlgorithm* algorithm)
{
    if (Entry* found = _Find(algorithm))
        return *found;
    if ((_used + 1) * 2 > _slots.size())
        _Rehash();
    return _Insert(algorithm);
}

DeepTriggers::Entry& DeepTriggers::_Insert(const btCollisionAlgorithm* algorithm)
{
    const size_t mask = _slots.size() - 1;
    size_t at = Hash(algorithm) & mask;
    while (_slots[at].algorithm)
        at = (at + 1) & mask;
    ++_used;
    _slots[at].algorithm = algorithm;
    return _slots[at];
}

void DeepTriggers::_Rehash()
{
    // The pairs that neither the last dispatch nor this one has seen go. The room is kept from one time to the next,
    // and grows only when the pairs still seen fill half of it.
    size_t live = 0;
    for (const Entry& each : _slots)
        live += each.algorithm && each.pass + 1 >= _pass;
    size_t size = std::max(_slots.size(), kFirstSlots);
    while ((live + 1) * 2 > size)
        size *= 2;
    _spare.swap(_slots);
    _slots.assign(size, Entry{});
    _used = 0;
    for (const Entry& each : _spare) {
        if (each.algorithm && each.pass + 1 >= _pass)
            _Insert(each.algorithm) = each;
    }
    _spare.reserve(size); // for the next rehash, which then allocates nothing
}

void StepWorld()
{
    if (BulletWorld* world = BulletWorld::IfAny())
        world->Step();
}

void InterpolateWorld()
{
    if (BulletWorld* world = BulletWorld::IfAny())
        world->Interpolate();
}

Layer LayerOf(const ColliderProxy& proxy)
{
    return proxy.collider->GetObject().layer;
}

// What a step's pairs ask of a collision object, noted in its second user index before the simulation: the library
// asks of every pair that its broadphase keeps at every step, and the collision objects are in memory then, where
// the proxies, components and scene objects behind them mostly are not.
constexpr int kNotedLayer = 0x3f;
/// A body, rather than a collider that stands alone.
constexpr int kNotedBody = 1 << 6;
/// A body that the world moves.
constexpr int kNotedMoved = 1 << 7;
/// A body, or a solid collider that stands alone, which no body carries: the notes alone answer for a pair of two.
constexpr int kNotedSolid = 1 << 8;

int Noted(Layer layer, bool body, bool moved, bool solid)
{
    return layer.Number() | (body ? kNotedBody : 0) | (moved ? kNotedMoved : 0) | (solid ? kNotedSolid : 0);
}

/// Appends an entry with room for a pair's points. A list that grows copies the entries that it had, each with no more
/// room than its points fill: they are given their room back at once rather than at a later step that needs it.
template <class Entry, class Points>
void AppendWithRoom(std::vector<Entry>& list, Points points)
{
    const Entry* before = list.data();
    list.emplace_back();
    if (list.data() == before) {
        points(list.back()).reserve(kPointsOfAPair);
        return;
    }
    for (Entry& each : list)
        points(each).reserve(kPointsOfAPair);
}

bool IsOurs(const btCollisionObject& object)
{
    const int kind = object.getUserIndex();
    return (kind == kColliderObject || kind == kBodyObject) && object.getUserPointer();
}

/// The components that hear of a collider's contacts: those on its object, then those on its body's, if another.
/// Whether a component that `ListenersOf` gives overrides a contact hook.
bool HearsContacts(Collider& collider)
{
    const auto hears = [](const SceneObject& object) {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            if (object.ComponentAt(i).Type().hearsContacts)
                return true;
        }
        return false;
    };
    if (hears(collider.GetObject()))
        return true;
    const ColliderProxy* proxy = BulletWorld::ProxyOf(collider);
    return proxy && proxy->body && &proxy->body->body->GetObject() != &collider.GetObject() &&
           hears(proxy->body->body->GetObject());
}

std::vector<Ref<Component>> ListenersOf(Collider& collider)
{
    std::vector<Ref<Component>> listeners;
    const auto add = [&](const SceneObject& object) {
        for (int i = 0; i < object.ComponentCount(); ++i)
            listeners.emplace_back(&object.ComponentAt(i));
    };
    add(collider.GetObject());
    const ColliderProxy* proxy = BulletWorld::ProxyOf(collider);
    if (proxy && proxy->body && &proxy->body->body->GetObject() != &collider.GetObject())
        add(proxy->body->body->GetObject());
    return listeners;
}

/// Makes a touch of each pair's run of points, sorted by pair. The touches are written over those of the step before
/// last, which keeps the room of their points.
void GroupIntoTouches(const std::vector<SeenPoint>& seen, std::vector<Touch>& into)
{
    size_t count = 0;
    for (size_t i = 0; i < seen.size();) {
        const SeenPoint& first = seen[i];
        if (count == into.size())
            AppendWithRoom(into, [](Touch& each) -> auto& { return each.points; });
        Touch& touch = into[count++];
        touch.a = first.a->collider;
        touch.b = first.b->collider;
        touch.orderA = first.a->order;
        touch.orderB = first.b->order;
        touch.trigger = first.a->trigger || first.b->trigger;
        touch.points.clear();
        touch.relativeVelocity = {};
        for (; i < seen.size() && seen[i].a == first.a && seen[i].b == first.b; ++i)
            touch.points.push_back(seen[i].point);
        // Deepest first, the equally deep in the order they came: an insertion sort, since there are a few.
        for (size_t j = 1; j < touch.points.size(); ++j) {
            for (size_t k = j; k > 0 && touch.points[k].separation < touch.points[k - 1].separation; --k)
                std::swap(touch.points[k], touch.points[k - 1]);
        }
        // The velocity at the deepest point.
        for (size_t j = 0; j < touch.points.size(); ++j) {
            if (seen[i - touch.points.size() + j].point.separation == touch.points.front().separation) {
                touch.relativeVelocity = seen[i - touch.points.size() + j].relativeVelocity;
                break;
            }
        }
    }
    into.resize(count);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------

void ColliderProxy::See(const Collider::Shape& now)
{
    const SceneObject& object = collider->GetObject();
    seenMatrix = object.LocalToWorld();
    center = collider->WorldCenter();
    rotation = object.Rotation();
    inverseRotation = glm::inverse(rotation);
    shape = now;
    scale = object.Scale();
}

btTransform BodyProxy::Placement() const
{
    const SceneObject& object = body->GetObject();
    const Quat rotation = object.Rotation();
    return detail::Placement(object.Position() + rotation * centerOffset, rotation);
}

void BodyProxy::PlaceFromObject()
{
    const btTransform placement = Placement();
    rigid->setWorldTransform(placement);
    rigid->setInterpolationWorldTransform(placement);
    placedMatrix = body->GetObject().LocalToWorld();
    previousPosition = currentPosition = body->GetObject().Position();
    previousRotation = currentRotation = body->GetObject().Rotation();
}

void BodyProxy::ApplySettings()
{
    const bool nowKinematic = body->isKinematic;
    const float nowMass = std::max(body->mass, kLightest);
    if (nowKinematic != kinematic || nowMass != mass) {
        kinematic = nowKinematic;
        mass = nowMass;
        if (kinematic) {
            rigid->setMassProps(0, btVector3{0, 0, 0});
            rigid->setCollisionFlags((rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                     ~btCollisionObject::CF_STATIC_OBJECT);
            rigid->setActivationState(DISABLE_DEACTIVATION);
            rigid->setLinearVelocity({0, 0, 0});
            rigid->setAngularVelocity({0, 0, 0});
            velocity = angularVelocity = {};
            ForgetAskedVelocity();
            ForgetAskedSpin();
        } else {
            btVector3 inertia{0, 0, 0};
            if (!partShapes.empty())
                shape->calculateLocalInertia(mass, inertia);
            rigid->setMassProps(mass, inertia);
            rigid->setCollisionFlags(rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            if (rigid->getActivationState() == DISABLE_DEACTIVATION)
                rigid->forceActivationState(ACTIVE_TAG);
        }
        rigid->updateInertiaTensor();
        if (!kinematic) {
            // What was asked of the body as it was is given again by what it has become.
            const btVector3 velocity = askedImpulse * rigid->getLinearFactor() * rigid->getInvMass();
            const btVector3 spin = rigid->getInvInertiaTensorWorld() * (askedTurn * rigid->getAngularFactor());
            rigid->setLinearVelocity(rigid->getLinearVelocity() + velocity - gaveVelocity);
            rigid->setAngularVelocity(rigid->getAngularVelocity() + spin - gaveSpin);
            gaveVelocity = velocity;
            gaveSpin = spin;
        }
    }
    const btVector3 pull = body->useGravity && !kinematic ? ToBullet(BulletWorld::Get().gravity) : btVector3{0, 0, 0};
    if (body->useGravity != gravity || !(rigid->getGravity() == pull)) {
        gravity = body->useGravity;
        rigid->setGravity(pull);
    }
    if (body->drag != drag || body->angularDrag != angularDrag) {
        drag = body->drag;
        angularDrag = body->angularDrag;
        rigid->setDamping(DampingOf(drag, Time::FixedDelta()), DampingOf(angularDrag, Time::FixedDelta()));
    }
    if (body->collisionDetection != detection) {
        detection = body->collisionDetection;
        btVector3 low, high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        const float smallest = std::max(std::min({size.x(), size.y(), size.z()}), 0.01f);
        const bool sweep = detection == CollisionDetection::Continuous;
        rigid->setCcdMotionThreshold(sweep ? smallest / 2 : 0);
        rigid->setCcdSweptSphereRadius(sweep ? smallest / 2 : 0);
    }
}

namespace {

/// The latest local version of the objects from the part up to the body's: while it stands, the part lies where it did
/// in the body, however the body itself moves. Their placements need not be multiplied out to tell.
uint64_t ChangeWithin(const SceneObject& part, const SceneObject& body)
{
    uint64_t latest = 0;
    for (const SceneObject* object = &part; object && object != &body; object = object->ParentObject())
        latest = std::max(latest, object->LocalVersion());
    return latest;
}

} // namespace

bool BodyProxy::Replace(uint64_t pass, bool& boxed)
{
    // One part that is the body's own shape has no placement of its own to change.
    if (!compound)
        return false;
    const SceneObject& object = body->GetObject();
    const Vec3 origin = object.Position();
    const Quat inverse = glm::inverse(object.Rotation());
    bool moved = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        ColliderProxy* part = parts[i];
        if (!part)
            continue;
        const uint64_t within =
            part->withinPass == pass ? part->within : ChangeWithin(part->collider->GetObject(), object);
        if (within == part->seenWithin)
            continue;
        part->seenWithin = within;
        const Vec3 at = inverse * (part->center - origin) - centerOffset;
        compound->updateChildTransform(static_cast<int>(i), detail::Placement(at, inverse * part->rotation), false);
        moved = true;
    }
    if (moved) {
        compound->recalculateLocalAabb();
        BulletWorld::Get().Dynamics().updateSingleAabb(rigid.get());
        boxed = true;
    }
    return true;
}

void BodyProxy::Rebuild()
{
    stale = false;
    BulletWorld& world = BulletWorld::Get();
    std::erase(parts, nullptr);
    std::ranges::sort(parts, {}, &ColliderProxy::order);

    const SceneObject& object = body->GetObject();
    const Vec3 origin = object.Position();
    const Quat inverse = glm::inverse(object.Rotation());

    // The middle is where the colliders' volume is, so that a body turns about what it looks like.
    Vec3 middle{};
    float volume = 0;
    for (ColliderProxy* part : parts) {
        part->See();
        part->seenWithin = ChangeWithin(part->collider->GetObject(), object);
        const float each = std::max(Volume(part->shape), 1e-6f);
        middle += (inverse * (part->center - origin)) * each;
        volume += each;
    }
    centerOffset = volume > 0 ? middle / volume : Vec3{};

    std::vector<std::unique_ptr<btCollisionShape>> newShapes;
    std::vector<btTransform> placements;
    for (ColliderProxy* part : parts) {
        newShapes.push_back(MakeShape(part->shape));
        const Vec3 at = inverse * (part->center - origin) - centerOffset;
        placements.push_back(detail::Placement(at, inverse * part->rotation));
    }
    // One part that sits at the middle and turns with the body is the body's shape itself: Bullet meets two such
    // bodies far faster than two compounds.
    std::unique_ptr<btCompoundShape> newCompound;
    btCollisionShape* newShape = nullptr;
    const auto aligned = [](const btTransform& placement) {
        return placement.getOrigin().length() < kAligned &&
               std::abs(std::abs(placement.getRotation().getW()) - 1) < kAligned;
    };
    if (parts.size() == 1 && aligned(placements.front())) {
        newShape = newShapes.front().get();
    } else {
        // Without the library's own tree of the parts, which it would mend at every move of one: a crew's hit zones
        // move within their bodies at every frame, rays meet the parts by their own placements, and another body
        // meets a body's few parts one by one as fast.
        newCompound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        for (size_t i = 0; i < parts.size(); ++i)
            newCompound->addChildShape(placements[i], newShapes[i].get());
        newShape = newCompound.get();
    }

    const bool isNew = !rigid;
    if (isNew) {
        btRigidBody::btRigidBodyConstructionInfo info{1, nullptr, newShape};
        rigid = std::make_unique<btRigidBody>(info);
        rigid->setUserIndex(kBodyObject);
        rigid->setUserPointer(this);
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setSleepingThresholds(0.1f, 0.1f);
    } else {
        world.Dynamics().removeRigidBody(rigid.get());
        rigid->setCollisionShape(newShape);
    }
    shape = newShape;
    compound = std::move(newCompound);
    partShapes = std::move(newShapes);
    mass = -1; // asks for the inertia again
    detection = body->collisionDetection == CollisionDetection::Discrete ? CollisionDetection::Continuous
                                                                         : CollisionDetection::Discrete;
    const btVector3 velocity = rigid->getLinearVelocity();
    const btVector3 spin = rigid->getAngularVelocity();
    PlaceFromObject();
    // The motion is kept, and becomes what the new shape makes of the impulses asked since the step.
    if (!isNew) {
        rigid->setLinearVelocity(velocity);
        rigid->setAngularVelocity(spin);
    }
    ApplySettings();
    world.Dynamics().addRigidBody(rigid.get(), -1, -1);
}

void BodyProxy::NoteAsked(btVector3 impulse, btVector3 turn, btVector3 velocity, btVector3 spin)
{
    askedImpulse += impulse;
    askedTurn += turn;
    gaveVelocity += velocity;
    gaveSpin += spin;
}

// ---------------------------------------------------------------------------------------------------------------------

namespace {

/// The joint's frame as axes in its own object's space: the twist axis, then the swing axis, then the third.
btMatrix3x3 JointAxes(const CharacterJoint& joint)
{
    const Vec3 twist = Normalized(joint.axis);
    Vec3 swing = joint.swingAxis - twist * glm::dot(joint.swingAxis, twist);
    if (glm::length(swing) < 1e-5f)
        swing = glm::abs(twist.y) < 0.9f ? Normalized(glm::cross(twist, kUp)) : Normalized(glm::cross(twist, kRight));
    swing = Normalized(swing);
    const Vec3 third = glm::cross(twist, swing);
    return btMatrix3x3{twist.x, swing.x, third.x, twist.y, swing.y, third.y, twist.z, swing.z, third.z};
}

/// A point in an object's own space, in the space of its body in the world.
btVector3 InBodySpace(const BodyProxy& body, const SceneObject& object, Vec3 localPoint)
{
    const btVector3 world = ToBullet(object.ToWorld(localPoint));
    return body.rigid->getWorldTransform().inverse() * world;
}

} // namespace

void JointProxy::Join()
{
    Unjoin();
    const Ref<RigidBody> ownBody = joint->GetComponent<RigidBody>();
    own = ownBody && ownBody->IsActiveAndEnabled() ? BulletWorld::ProxyOf(*ownBody) : nullptr;
    connected = joint->connectedBody && joint->connectedBody->IsActiveAndEnabled()
                    ? BulletWorld::ProxyOf(*joint->connectedBody)
                    : nullptr;
    // Either body may come to life after the joint, as the objects of a template do: it waits for them.
    if (!own || own == connected || (joint->connectedBody && !connected))
        return;
    if (own->stale)
        own->Rebuild();
    if (connected && connected->stale)
        connected->Rebuild();

    const SceneObject& object = joint->GetObject();
    // The frame turns with the object, so its axes are the object's own turned into the body's space.
    const btTransform ownWorld = own->rigid->getWorldTransform();
    const btMatrix3x3 axesInWorld = btMatrix3x3{ToBullet(object.Rotation())} * JointAxes(*joint);
    frameInOwn.setOrigin(InBodySpace(*own, object, joint->anchor));
    frameInOwn.setBasis(ownWorld.getBasis().transpose() * axesInWorld);

    const btTransform otherWorld = connected ? connected->rigid->getWorldTransform() : btTransform::getIdentity();
    const btVector3 anchorInWorld = ownWorld * frameInOwn.getOrigin();
    if (connected && !joint->autoConfigureConnectedAnchor)
        frameInConnected.setOrigin(InBodySpace(*connected, connected->body->GetObject(), joint->connectedAnchor));
    else
        frameInConnected.setOrigin(otherWorld.inverse() * anchorInWorld);
    if (connected && joint->autoConfigureConnectedAnchor)
        joint->connectedAnchor = connected->body->GetObject().ToLocal(FromBullet(anchorInWorld));
    frameInConnected.setBasis(otherWorld.getBasis().transpose() * axesInWorld);

    constraint = connected ? std::make_unique<btGeneric6DofSpring2Constraint>(*own->rigid, *connected->rigid,
                                                                              frameInOwn, frameInConnected, RO_XYZ)
                           : std::make_unique<btGeneric6DofSpring2Constraint>(*own->rigid, frameInOwn, RO_XYZ);
    constraint->setLinearLowerLimit({0, 0, 0});
    constraint->setLinearUpperLimit({0, 0, 0});
    ApplyLimits();
    collide = joint->enableCollision;
    BulletWorld::Get().Dynamics().addConstraint(constraint.get(), !collide);
    joined = true;
}

void JointProxy::Unjoin()
{
    if (constraint)
        BulletWorld::Get().Dynamics().removeConstraint(constraint.get());
    constraint.reset();
    joined = false;
}

void JointProxy::ApplyLimits()
{
    // The swing about the second axis must stay short of a right angle, where its angles would no longer be unique.
    constexpr float kWidestMiddleSwing = 89;
    const float low = glm::radians(std::min(joint->lowTwistLimit.limit, joint->highTwistLimit.limit));
    const float high = glm::radians(std::max(joint->lowTwistLimit.limit, joint->highTwistLimit.limit));
    const float swing1 = glm::radians(std::clamp(std::abs(joint->swing1Limit.limit), 0.0f, kWidestMiddleSwing));
    const float swing2 = glm::radians(std::clamp(std::abs(joint->swing2Limit.limit), 0.0f, 180.0f));
    constraint->setAngularLowerLimit({low, -swing1, -swing2});
    constraint->setAngularUpperLimit({high, swing1, swing2});
    constraint->setBounce(3, joint->lowTwistLimit.bounciness);
    constraint->setBounce(4, joint->swing1Limit.bounciness);
    constraint->setBounce(5, joint->swing2Limit.bounciness);
}

// ---------------------------------------------------------------------------------------------------------------------

BulletWorld& BulletWorld::Get()
{
    std::unique_ptr<BulletWorld>& world = theWorld;
    if (!world)
        world = std::make_unique<BulletWorld>();
    return *world;
}

BulletWorld* BulletWorld::IfAny()
{
    return theWorld->get();
}

BulletWorld::BulletWorld()
    : _configuration{std::make_unique<btDefaultCollisionConfiguration>()},
      _dispatcher{std::make_unique<LayerDispatcher>(*_configuration, *this)},
      _broadphase{std::make_unique<CountingBroadphase>()},
      _solver{std::make_unique<btSequentialImpulseConstraintSolver>()},
      _dynamics{std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get())},
      _filter{std::make_unique<LayerFilter>(*this)}
{
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    _dynamics->setGravity({0, 0, 0}); // each body has its own pull
    _dynamics->setForceUpdateAllAabbs(false);
    _contact.points.reserve(kPointsOfAPair);
    // As many notes as the scene keeps between two takings, so that taking them never grows the list in play.
    constexpr size_t kMostMoves = 1 << 14;
    _moves.reserve(kMostMoves);
    if (!World::On(Phase::Physics).Contains(&StepWorld))
        World::On(Phase::Physics).Add(&StepWorld);
    if (!World::On(Phase::Interpolation).Contains(&InterpolateWorld))
        World::On(Phase::Interpolation).Add(&InterpolateWorld);
}

BulletWorld::~BulletWorld()
{
    for (const auto& joint : _joints)
        joint->Unjoin();
    for (const auto& body : _bodies) {
        if (body->rigid)
            _dynamics->removeRigidBody(body->rigid.get());
    }
    for (const auto& collider : _colliders) {
        if (collider->object)
            _dynamics->removeCollisionObject(collider->object.get());
    }
}

void BulletWorld::Add(Collider& collider)
{
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->mesh = dynamic_cast<const MeshCollider*>(&collider);
    proxy->order = _nextOrder++;
    collider._proxy = proxy.get();
    _colliders.push_back(std::move(proxy));
    _restructure = true;
    _index.stale = true;
    // It answers questions at once, and finds its body at the next step.
    ColliderProxy& added = *_colliders.back();
    _Watch(collider.GetObject(), &added, nullptr);
    // Each waits at most once, so that the queues never grow in play.
    _movedAlone.reserve(_colliders.size());
    _dueAlone.reserve(_colliders.size());
    added.trigger = collider.isTrigger;
    _carriers.Begin();
    added.body = _carriers.Of(collider);
    if (added.body && !added.trigger) {
        added.body->parts.push_back(&added);
        added.body->stale = true;
        _Queue(*added.body);
        added.See();
        return;
    }
    added.See();
    added.ownShape = MakeShape(added.shape);
    added.object = std::make_unique<btCollisionObject>();
    added.object->setUserIndex(kColliderObject);
    added.object->setUserPointer(&added);
    added.object->setCollisionShape(added.ownShape.get());
    added.object->setWorldTransform(Placement(added.center, added.rotation));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (added.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    added.object->setCollisionFlags(flags);
    _dynamics->addCollisionObject(added.object.get(), -1, -1);
}

void BulletWorld::Remove(Collider& collider)
{
    ColliderProxy* proxy = std::exchange(collider._proxy, nullptr);
    if (!proxy)
        return;
    if (proxy->object)
        _dynamics->removeCollisionObject(proxy->object.get());
    if (proxy->body) {
        std::ranges::replace(proxy->body->parts, proxy, nullptr);
        proxy->body->stale = true;
        _Queue(*proxy->body);
    }
    _Unwatch(collider.GetObject(), proxy, nullptr);
    if (proxy->queued) {
        std::erase(_movedAlone, proxy);
        _ForgetQueuedLayers();
    }
    // Whatever it touched hears that it has gone.
    for (Touch& touch : _touches) {
        if (touch.orderA == proxy->order || touch.orderB == proxy->order) {
            touch.points.clear();
            _ended.push_back(touch);
            touch.orderA = touch.orderB = 0;
        }
    }
    std::erase_if(_touches, [](const Touch& touch) { return touch.orderA == 0; });
    std::erase_if(_colliders, [&](const auto& each) { return each.get() == proxy; });
    _restructure = true;
    _index.stale = true;
}

void BulletWorld::Add(RigidBody& body)
{
    auto proxy = std::make_unique<BodyProxy>();
    proxy->body = &body;
    proxy->order = _nextOrder++;
    for (const SceneObject* object = &body.GetObject(); object->ParentObject(); object = object->ParentObject())
        ++proxy->depth;
    body._proxy = proxy.get();
    _Watch(body.GetObject(), nullptr, proxy.get());
    _bodies.push_back(std::move(proxy));
    _movedBodies.reserve(_bodies.size());
    _dueBodies.reserve(_bodies.size());
    _index.stale = true;
    std::ranges::stable_sort(_bodies, {}, &BodyProxy::depth);
    // The colliders below that it now carries move over to it, so that pushes are felt from the start.
    for (const auto& collider : _colliders) {
        if (collider->collider->GetObject().IsWithin(body.GetObject()))
            _restructure = true;
    }
    _Restructure();
    BodyProxy& added = *body._proxy;
    if (added.stale)
        added.Rebuild();
}

void BulletWorld::Remove(RigidBody& body)
{
    BodyProxy* proxy = std::exchange(body._proxy, nullptr);
    if (!proxy)
        return;
    for (const auto& joint : _joints) {
        if (joint->own == proxy || joint->connected == proxy)
            joint->Unjoin();
    }
    if (proxy->rigid)
        _dynamics->removeRigidBody(proxy->rigid.get());
    for (const auto& collider : _colliders) {
        if (collider->body == proxy) {
            collider->body = nullptr;
            _restructure = true;
        }
    }
    _Unwatch(body.GetObject(), nullptr, proxy);
    if (proxy->queued) {
        std::erase(_movedBodies, proxy);
        _ForgetQueuedLayers();
    }
    std::erase_if(_bodies, [&](const auto& each) { return each.get() == proxy; });
    _index.stale = true;
    _Restructure();
}

void BulletWorld::Add(CharacterJoint& joint)
{
    auto proxy = std::make_unique<JointProxy>();
    proxy->joint = &joint;
    proxy->order = _nextOrder++;
    joint._proxy = proxy.get();
    _joints.push_back(std::move(proxy));
    if (joint.connectedBody) {
        SyncForQuery(); // the pose is taken from where the bodies stand now
        joint._proxy->Join();
    }
}

void BulletWorld::Remove(CharacterJoint& joint)
{
    JointProxy* proxy = std::exchange(joint._proxy, nullptr);
    if (!proxy)
        return;
    proxy->Unjoin();
    std::erase_if(_joints, [&](const auto& each) { return each.get() == proxy; });
}

bool BulletWorld::Pairs(const btCollisionObject& a, const btCollisionObject& b, bool now) const
{
    // The answers of `_PairsAsked`, from the notes: two solid objects are two bodies or a body and a collider that no
    // body carries, never parts of one body, and neither is a trigger.
    if (_simulating && IsOurs(a) && IsOurs(b)) {
        const int notedA = a.getUserIndex2();
        const int notedB = b.getUserIndex2();
        if ((notedA & notedB & kNotedSolid) != 0) {
            if (((notedA | notedB) & kNotedBody) == 0)
                return false;
            if (!now)
                return true;
            if (((notedA | notedB) & kNotedMoved) == 0)
                return false;
            return (ignoredLayers[notedA & kNotedLayer] & (uint64_t{1} << (notedB & kNotedLayer))) == 0;
        }
    }
    return _PairsAsked(a, b, now);
}

bool BulletWorld::_PairsAsked(const btCollisionObject& a, const btCollisionObject& b, bool now) const
{
    const ColliderProxy* colliderA = ColliderOf(a);
    const ColliderProxy* colliderB = ColliderOf(b);
    const BodyProxy* bodyA = colliderA ? colliderA->body : BodyOf(a);
    const BodyProxy* bodyB = colliderB ? colliderB->body : BodyOf(b);
    // An object that is neither a collider nor a body of this world is nothing that it pairs.
    if ((!colliderA && !bodyA) || (!colliderB && !bodyB))
        return false;
    const bool triggerA = colliderA && colliderA->trigger;
    const bool triggerB = colliderB && colliderB->trigger;
    if (triggerA && triggerB)
        return false;
    // Two colliders that stand still never meet, unless one of them is a trigger that is moved by hand.
    if (!bodyA && !bodyB && !triggerA && !triggerB)
        return false;
    if (bodyA && bodyA == bodyB)
        return false;
    // Solid colliders meet only when one is on a body that the world moves, and layers only when neither ignores the
    // other. The broadphase keeps the pair regardless, since a body may turn dynamic, or either change its layer, while
    // it lies on the other: the library asks its filter only as two boxes come to overlap.
    if (!now)
        return true;
    const auto moved = [](const ColliderProxy* collider, const BodyProxy* body) {
        return !collider && body && !body->kinematic;
    };
    if (!triggerA && !triggerB && !moved(colliderA, bodyA) && !moved(colliderB, bodyB))
        return false;
    const Layer layerA = colliderA ? LayerOf(*colliderA) : bodyA->body->GetObject().layer;
    const Layer layerB = colliderB ? LayerOf(*colliderB) : bodyB->body->GetObject().layer;
    const auto index = [](Layer layer) { return std::countr_zero(layer.Bit()); };
    return (ignoredLayers[index(layerA)] & layerB.Bit()) == 0;
}

std::span<ColliderProxy* const> BulletWorld::PartsOf(const btCollisionObject& object)
{
    if (ColliderProxy* collider = ColliderOf(object))
        return {&collider->self, 1};
    if (BodyProxy* body = BodyOf(object))
        return body->parts;
    return {};
}

void CarrierSearch::Begin()
{
    constexpr size_t kFirstSlots = 256;
    if (_slots.empty())
        _slots.resize(kFirstSlots);
    _used = 0;
    if (++_pass == 0) { // after four billion passes, every slot would look full
        std::ranges::fill(_slots, Slot{});
        _pass = 1;
    }
}

BodyProxy* CarrierSearch::Of(const Collider& collider)
{
    // Asked of every collider whenever the scene's tree changes, so the bodies are told by their types' line of bases
    // rather than by casts, and no object is looked at twice.
    _path.clear();
    BodyProxy* carrier = nullptr;
    for (const SceneObject* object = &collider.GetObject(); object; object = object->ParentObject()) {
        if (const Slot& known = _SlotOf(object); known.pass == _pass) {
            carrier = known.carrier;
            break;
        }
        _path.push_back(object);
        carrier = BodyOn(*object);
        if (carrier)
            break;
    }
    for (const SceneObject* object : _path)
        _Remember(object, carrier);
    return carrier;
}

CarrierSearch::Slot& CarrierSearch::_SlotOf(const SceneObject* object)
{
    const size_t mask = _slots.size() - 1;
    const auto bits = reinterpret_cast<std::uintptr_t>(object);
    size_t at = ((bits >> 4) ^ (bits >> 12)) & mask;
    while (_slots[at].pass == _pass && _slots[at].object != object)
        at = (at + 1) & mask;
    return _slots[at];
}

void CarrierSearch::_Remember(const SceneObject* object, BodyProxy* carrier)
{
    if ((_used + 1) * 2 > _slots.size()) {
        std::vector<Slot> kept = std::move(_slots);
        _slots.assign(kept.size() * 2, Slot{});
        for (const Slot& slot : kept) {
            if (slot.pass == _pass)
                _SlotOf(slot.object) = slot;
        }
    }
    Slot& slot = _SlotOf(object);
    if (slot.pass != _pass)
        ++_used;
    slot = {object, carrier, _pass};
}

void BulletWorld::_Restructure()
{
    if (!std::exchange(_restructure, false))
        return;
    _carriers.Begin();
    for (const auto& proxy : _colliders) {
        BodyProxy* carrier = _carriers.Of(*proxy->collider);
        const bool trigger = proxy->collider->isTrigger;
        const bool alone = !carrier || trigger;
        if (carrier == proxy->body && trigger == proxy->trigger && alone == static_cast<bool>(proxy->object))
            continue;
        _index.stale = true;
        if (proxy->body && !proxy->trigger) {
            std::ranges::replace(proxy->body->parts, proxy.get(), nullptr);
            proxy->body->stale = true;
            _Queue(*proxy->body);
        }
        proxy->body = carrier;
        proxy->trigger = trigger;
        proxy->See();
        if (alone) {
            if (!proxy->object) {
                proxy->object = std::make_unique<btCollisionObject>();
                proxy->object->setUserIndex(kColliderObject);
                proxy->object->setUserPointer(proxy.get());
            } else {
                _dynamics->removeCollisionObject(proxy->object.get());
            }
            proxy->ownShape = MakeShape(proxy->shape);
            proxy->object->setCollisionShape(proxy->ownShape.get());
            proxy->object->setWorldTransform(Placement(proxy->center, proxy->rotation));
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (trigger)
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            proxy->object->setCollisionFlags(flags);
            _dynamics->addCollisionObject(proxy->object.get(), -1, -1);
        } else {
            if (proxy->object)
                _dynamics->removeCollisionObject(proxy->object.get());
            proxy->object.reset();
            proxy->ownShape.reset();
            if (std::exchange(proxy->queued, false)) {
                std::erase(_movedAlone, proxy.get());
                _ForgetQueuedLayers();
            }
            carrier->parts.push_back(proxy.get());
            carrier->stale = true;
            _Queue(*carrier);
        }
    }
}

void BulletWorld::_SyncBody(BodyProxy& body, bool full, bool shapes)
{
    if (body.stale)
        body.Rebuild();
    if (full)
        body.ApplySettings();
    const SceneObject& object = body.body->GetObject();
    // The broadphase hears of the body's new box once, after its parts have been placed within it too.
    bool movedByHand = false;
    if (object.LocalToWorld() != body.placedMatrix) {
        // Moved by hand: a kinematic body goes there at the next step, a dynamic one at once.
        body.placedMatrix = object.LocalToWorld();
        movedByHand = true;
        if (!body.kinematic) {
            body.PlaceFromObject();
            body.rigid->activate(true);
        } else {
            body.rigid->setWorldTransform(body.Placement());
            body.currentPosition = body.previousPosition = object.Position();
            body.currentRotation = body.previousRotation = object.Rotation();
        }
    }
    // A part may move within its body, as a hit zone does on an animated bone: its shape is placed anew there.
    bool movedWithin = false;
    const uint64_t pass = ++_placementPass;
    for (ColliderProxy* part : body.parts) {
        if (!part || (!shapes && part->collider->GetObject().LocalToWorld() == part->seenMatrix))
            continue;
        const Collider::Shape shape = part->collider->WorldShape();
        const bool reshaped = shape.halfSize != part->shape.halfSize || shape.radius != part->shape.radius;
        if (!reshaped && part->collider->GetObject().LocalToWorld() == part->seenMatrix)
            continue;
        part->See(shape);
        body.stale |= reshaped;
        // A part that only went with the body, as a gunner's bones do with his car, lies where it did.
        part->within = ChangeWithin(part->collider->GetObject(), object);
        part->withinPass = pass;
        movedWithin |= part->within != part->seenWithin;
    }
    bool boxed = false;
    if (movedWithin && !body.stale)
        body.stale = !body.Replace(pass, boxed);
    if (body.stale)
        body.Rebuild(); // which puts the body in the broadphase anew
    else if (movedByHand && !boxed)
        _dynamics->updateSingleAabb(body.rigid.get());
}

void BulletWorld::_Index()
{
    _index.stale = false;
    ++_index.made;
    _index.layersAt = UINT64_MAX;
    _index.bodies.clear();
    _index.partObjects.clear();
    _index.alone.clear();
    for (const auto& body : _bodies) {
        body->indexAt = static_cast<uint32_t>(_index.bodies.size());
        LayerIndex::Body& entry = _index.bodies.emplace_back();
        entry.body = body.get();
        entry.first = static_cast<uint32_t>(_index.partObjects.size());
        for (const ColliderProxy* part : body->parts) {
            if (part)
                _index.partObjects.push_back(&part->collider->GetObject());
        }
        entry.count = static_cast<uint32_t>(_index.partObjects.size()) - entry.first;
    }
    for (const auto& proxy : _colliders) {
        if (!proxy->object)
            continue;
        proxy->indexAt = static_cast<uint32_t>(_index.alone.size());
        _index.alone.push_back({proxy.get(), &proxy->collider->GetObject()});
    }
}

void BulletWorld::_TakeLayers()
{
    if (_index.layersAt == SceneObject::LayerVersion())
        return;
    _index.layersAt = SceneObject::LayerVersion();
    for (LayerIndex::Body& entry : _index.bodies) {
        const auto first = _index.partObjects.begin() + entry.first;
        entry.layers = 0;
        for (auto part = first; part != first + entry.count; ++part)
            entry.layers |= (*part)->layer.Bit();
        entry.body->layers = entry.layers;
    }
}

void BulletWorld::_Watch(SceneObject& object, ColliderProxy* collider, BodyProxy* body)
{
    uint32_t note = object.MoveNote();
    if (note == 0 || note >= _watched.size() || _watched[note].object != &object) {
        if (_freeWatches.empty()) {
            note = static_cast<uint32_t>(_watched.size());
            _watched.emplace_back();
        } else {
            note = _freeWatches.back();
            _freeWatches.pop_back();
        }
        _watched[note].object = &object;
        object.SetMoveNote(note);
    }
    if (collider)
        _watched[note].colliders.Add(collider);
    if (body)
        _watched[note].bodies.Add(body);
}

void BulletWorld::_Unwatch(SceneObject& object, ColliderProxy* collider, BodyProxy* body)
{
    const uint32_t note = object.MoveNote();
    if (note == 0 || note >= _watched.size() || _watched[note].object != &object)
        return;
    Watched& watched = _watched[note];
    if (collider)
        watched.colliders.Remove(collider);
    if (body)
        watched.bodies.Remove(body);
    if (!watched.colliders.Empty() || !watched.bodies.Empty())
        return;
    watched.object = nullptr;
    object.SetMoveNote(0);
    _freeWatches.push_back(note);
}

void BulletWorld::_TakeMoves()
{
    _moves.clear();
    _movesLost |= !SceneObject::TakeMoves(_moves);
    for (const uint32_t note : _moves) {
        if (note >= _watched.size())
            continue;
        const Watched& watched = _watched[note];
        watched.colliders.ForEach([this](ColliderProxy& collider) { _Queue(collider); });
        watched.bodies.ForEach([this](BodyProxy& body) { _Queue(body); });
    }
}

void BulletWorld::_Queue(ColliderProxy& collider)
{
    if (collider.object) {
        if (!std::exchange(collider.queued, true))
            _movedAlone.push_back(&collider);
    } else if (collider.body) {
        _Queue(*collider.body);
    }
}

void BulletWorld::_Queue(BodyProxy& body)
{
    if (!std::exchange(body.queued, true))
        _movedBodies.push_back(&body);
}

bool BulletWorld::_OnLayers(const BodyProxy& body, LayerMask layers) const
{
    return (_index.bodies[body.indexAt].layers & layers.bits) != 0;
}

void BulletWorld::_TakeQueuedLayers()
{
    if (_queuedAt != std::pair{_index.layersAt, _index.made}) {
        _queuedAt = {_index.layersAt, _index.made};
        _ForgetQueuedLayers();
    }
    for (; _bodiesTaken < _movedBodies.size(); ++_bodiesTaken)
        _queuedLayers |= _index.bodies[_movedBodies[_bodiesTaken]->indexAt].layers;
    for (; _aloneTaken < _movedAlone.size(); ++_aloneTaken)
        _queuedLayers |= _movedAlone[_aloneTaken]->collider->GetObject().layer.Bit();
}

void BulletWorld::_ForgetQueuedLayers()
{
    _queuedLayers = 0;
    _bodiesTaken = _aloneTaken = 0;
}

void BulletWorld::_SyncQueued(LayerMask layers, bool everything)
{
    if (!everything) {
        _TakeQueuedLayers();
        if ((_queuedLayers & layers.bits) == 0)
            return;
    }
    _ForgetQueuedLayers();
    _dueBodies.clear();
    std::erase_if(_movedBodies, [&](BodyProxy* body) {
        if (!everything && !_OnLayers(*body, layers))
            return false;
        body->queued = false;
        _dueBodies.push_back(body);
        return true;
    });
    _dueAlone.clear();
    std::erase_if(_movedAlone, [&](ColliderProxy* proxy) {
        if (!everything && !layers.Contains(proxy->collider->GetObject().layer))
            return false;
        proxy->queued = false;
        _dueAlone.push_back(proxy);
        return true;
    });
    // In the order of the walk over all of them, so that the broadphase hears of the moves as it would from the walk.
    std::ranges::sort(_dueBodies, {}, &BodyProxy::indexAt);
    std::ranges::sort(_dueAlone, {}, &ColliderProxy::indexAt);
    for (BodyProxy* body : _dueBodies)
        _SyncBody(*body, false, false);
    for (ColliderProxy* proxy : _dueAlone)
        _SyncAlone(*proxy, false);
}

void BulletWorld::_Unqueue(LayerMask layers, bool everything)
{
    _ForgetQueuedLayers();
    std::erase_if(_movedBodies, [&](BodyProxy* body) {
        if (!everything && !_OnLayers(*body, layers))
            return false;
        body->queued = false;
        return true;
    });
    std::erase_if(_movedAlone, [&](ColliderProxy* proxy) {
        if (!everything && !layers.Contains(proxy->collider->GetObject().layer))
            return false;
        proxy->queued = false;
        return true;
    });
}

void BulletWorld::_SyncAlone(ColliderProxy& proxy, bool shapes)
{
    const Mat4& matrix = proxy.collider->GetObject().LocalToWorld();
    if (matrix == proxy.seenMatrix && !shapes)
        return;
    const Collider::Shape shape = proxy.collider->WorldShape();
    if (matrix == proxy.seenMatrix && shape.halfSize == proxy.shape.halfSize && shape.radius == proxy.shape.radius)
        return;
    const Collider::Shape before = proxy.shape;
    proxy.See(shape);
    if (before.halfSize != proxy.shape.halfSize || before.radius != proxy.shape.radius) {
        proxy.ownShape = MakeShape(proxy.shape);
        proxy.object->setCollisionShape(proxy.ownShape.get());
        // Its pairs' points were found on the shape that it had, and the library keeps them while the two stand still:
        // a trigger that it shrank away from would go on touching it. The next step finds them anew.
        _dynamics->getPairCache()->cleanProxyFromPairs(proxy.object->getBroadphaseHandle(), _dispatcher.get());
    }
    proxy.object->setWorldTransform(Placement(proxy.center, proxy.rotation));
    _dynamics->updateSingleAabb(proxy.object.get());
}

bool BulletWorld::_Resized(const ColliderProxy& proxy)
{
    const Collider::Shape now = proxy.collider->ShapeAt(proxy.scale);
    return now.halfSize != proxy.shape.halfSize || now.radius != proxy.shape.radius;
}

void BulletWorld::_SyncAll(bool full, LayerMask layers, bool everything, bool shapes, bool movedKnown)
{
    // Bodies first: a collider that stands alone may sit below one. What has not moved since it was last brought up to
    // date was read then, and any move since would have queued it: it stands where it was seen, with the scale it had.
    for (const LayerIndex::Body& entry : _index.bodies) {
        if (!everything && (entry.layers & layers.bits) == 0)
            continue;
        BodyProxy& body = *entry.body;
        if (movedKnown && !body.queued && !body.stale &&
            std::ranges::none_of(body.parts, [](const ColliderProxy* part) { return part && _Resized(*part); })) {
            if (full)
                body.ApplySettings();
            continue;
        }
        _SyncBody(body, full, shapes);
    }
    for (const LayerIndex::Alone& alone : _index.alone) {
        if (!everything && !layers.Contains(alone.object->layer))
            continue;
        if (movedKnown && !alone.proxy->queued && !_Resized(*alone.proxy))
            continue;
        _SyncAlone(*alone.proxy, shapes);
    }
}

void BulletWorld::Sync(bool full, LayerMask layers)
{
    if (full) {
        for (const auto& proxy : _colliders)
            _restructure |= proxy->collider->isTrigger != proxy->trigger;
    }
    _Restructure();
    _TakeMoves();
    // A collider's size is a field that nothing watches: a step or the first question of a frame looks at every shape
    // on every layer, so that the questions after it in the frame, on whatever layers, bring up to date only what moved
    // since. Those may leave what lies on other layers where the world last saw it: a car's probe of the ground need
    // not place every gunner's bones after each car moves. A collider's layer is read anew at each question, so one
    // put on an asked layer since is brought up to date then.
    const int64_t frame = Time::Frame();
    const bool shapes = full || frame != _seenFrame;
    const bool everything = shapes || layers == LayerMask::All();
    if (_index.stale)
        _Index();
    _TakeLayers();

    if (!shapes && !_movesLost) {
        // Only what moved since a question on its layers last looked can have changed.
        _SyncQueued(layers, everything);
    } else {
        _SyncAll(full, layers, everything, shapes, !_movesLost);
        _Unqueue(layers, everything);
        _movesLost &= !everything;
    }

    if (full) {
        for (const auto& joint : _joints) {
            const CharacterJoint& component = *joint->joint;
            const Ref<RigidBody> ownBody = component.GetComponent<RigidBody>();
            BodyProxy* own = ownBody && ownBody->IsActiveAndEnabled() ? ProxyOf(*ownBody) : nullptr;
            BodyProxy* connected = component.connectedBody && component.connectedBody->IsActiveAndEnabled()
                                       ? ProxyOf(*component.connectedBody)
                                       : nullptr;
            if (!joint->joined || own != joint->own || connected != joint->connected)
                joint->Join();
            else if (component.enableCollision != joint->collide) {
                _dynamics->removeConstraint(joint->constraint.get());
                joint->collide = component.enableCollision;
                _dynamics->addConstraint(joint->constraint.get(), !joint->collide);
            }
            if (joint->constraint)
                joint->ApplyLimits();
        }
    }
    if (everything) {
        _seenTransforms = SceneObject::TransformVersion();
        _seenFrame = frame;
    }

    // Objects added one by one leave the broadphase's trees lopsided, and the steps only slowly mend them: a world that
    // has grown by a good part is rebalanced at once, so that a ray through a freshly loaded scene goes as fast.
    const int objects = _dynamics->getNumCollisionObjects();
    if (objects > _balancedAt + kGrowthBeforeBalancing && objects > _balancedAt * 5 / 4) {
        _broadphase->Optimize();
        _balancedAt = objects;
    }
    _balancedAt = std::min(_balancedAt, objects);
}

void BulletWorld::SyncForQuery(LayerMask layers)
{
    if (SceneObject::TransformVersion() != _seenTransforms || Time::Frame() != _seenFrame || _restructure)
        Sync(false, layers);
}

void BulletWorld::Step()
{
    Sync(true);
    const float step = Time::FixedDelta();

    // A kinematic body moves where it was sent, or on by its own velocity.
    for (const auto& body : _bodies) {
        body->previousPosition = body->currentPosition;
        body->previousRotation = body->currentRotation;
        if (!body->kinematic)
            continue;
        const SceneObject& object = body->body->GetObject();
        const bool moves =
            body->movePosition || body->moveRotation || body->velocity != Vec3{} || body->angularVelocity != Vec3{};
        if (!moves)
            continue;
        Vec3 position = body->movePosition.value_or(object.Position() + body->velocity * step);
        Quat rotation = object.Rotation();
        if (body->moveRotation)
            rotation = *body->moveRotation;
        else if (const float angle = glm::length(body->angularVelocity) * step; angle > 0)
            rotation = glm::normalize(glm::angleAxis(angle, Normalized(body->angularVelocity)) * rotation);
        body->movePosition.reset();
        body->moveRotation.reset();
        body->rigid->setWorldTransform(detail::Placement(position + rotation * body->centerOffset, rotation));
        body->body->GetObject().SetPosition(position);
        body->body->GetObject().SetRotation(rotation);
    }

    for (const auto& body : _bodies) {
        body->velocityBefore = body->kinematic ? body->velocity : FromBullet(body->rigid->getLinearVelocity());
        body->spinBefore = body->kinematic ? body->angularVelocity : FromBullet(body->rigid->getAngularVelocity());
        // The body is what it will be for this step: what was asked of it has been given by its shape.
        body->ForgetAskedVelocity();
        body->ForgetAskedSpin();
    }
    _NoteForPairs();
    _simulating = true;
    _dynamics->stepSimulation(step, 0, step);
    _simulating = false;
    _WriteBack();
    _Project();

    _GatherTouches(_nowTouching);
    _Tell(_nowTouching);
}

void BulletWorld::_NoteForPairs()
{
    for (const auto& body : _bodies)
        body->rigid->setUserIndex2(Noted(body->body->GetObject().layer, true, !body->kinematic, true));
    for (const auto& proxy : _colliders) {
        if (proxy->object)
            proxy->object->setUserIndex2(Noted(LayerOf(*proxy), false, false, !proxy->trigger && !proxy->body));
    }
}

void BulletWorld::_WriteBack()
{
    // Parents before children, since a child is placed in the world after its parent has moved.
    for (const auto& body : _bodies) {
        SceneObject& object = body->body->GetObject();
        if (body->kinematic) {
            body->currentPosition = object.Position();
            body->currentRotation = object.Rotation();
            continue;
        }
        const btTransform& placement = body->rigid->getWorldTransform();
        body->currentRotation = glm::normalize(FromBullet(placement.getRotation()));
        body->currentPosition = FromBullet(placement.getOrigin()) - body->currentRotation * body->centerOffset;
        if (body->rigid->isActive()) {
            object.SetRotation(body->currentRotation);
            object.SetPosition(body->currentPosition);
        }
    }
    for (const auto& body : _bodies)
        body->placedMatrix = body->body->GetObject().LocalToWorld();
}

void BulletWorld::_Project()
{
    for (const auto& joint : _joints) {
        const CharacterJoint& component = *joint->joint;
        if (!joint->constraint || !component.enableProjection || joint->own->kinematic)
            continue;
        const btTransform other =
            joint->connected ? joint->connected->rigid->getWorldTransform() : btTransform::getIdentity();
        btTransform own = joint->own->rigid->getWorldTransform();
        const btVector3 gap = other * joint->frameInConnected.getOrigin() - own * joint->frameInOwn.getOrigin();
        if (gap.length() <= std::max(component.projectionDistance, 0.0f))
            continue;
        own.setOrigin(own.getOrigin() + gap);
        joint->own->rigid->setWorldTransform(own);
        SceneObject& object = joint->own->body->GetObject();
        object.SetPosition(FromBullet(own.getOrigin()) - object.Rotation() * joint->own->centerOffset);
        joint->own->currentPosition = object.Position();
        joint->own->placedMatrix = object.LocalToWorld();
    }
}

void BulletWorld::Interpolate()
{
    const float fraction = std::clamp((Time::Now() - Time::FixedNow()) / Time::FixedDelta(), 0.0f, 1.0f);
    for (const auto& body : _bodies) {
        if (!body->body->interpolate || body->kinematic)
            continue;
        SceneObject& object = body->body->GetObject();
        if (object.LocalToWorld() != body->placedMatrix)
            continue; // moved by hand since the step
        const Vec3 position = glm::mix(body->previousPosition, body->currentPosition, fraction);
        const Quat rotation = glm::slerp(body->previousRotation, body->currentRotation, fraction);
        if (position == object.Position() && rotation == object.Rotation())
            continue;
        object.SetPosition(position);
        object.SetRotation(rotation);
        body->placedMatrix = object.LocalToWorld();
    }
}

void BulletWorld::_GatherTouches(std::vector<Touch>& into)
{
    std::vector<SeenPoint>& seen = _seen;
    seen.clear();
    btDispatcher& dispatcher = *_dynamics->getDispatcher();
    // A pair that no one would hear of is left out: most of a pile's touches are between plain bodies. A collider that
    // gains a listener while it touches is heard of as entering at the next step. A pair's points come one after
    // another, so the answer holds until the pair changes.
    const ColliderProxy* heardA = nullptr;
    const ColliderProxy* heardB = nullptr;
    bool heard = false;
    const auto heardOf = [&](const ColliderProxy* a, const ColliderProxy* b) {
        if (a != heardA || b != heardB) {
            heardA = a;
            heardB = b;
            heard = a->trigger || b->trigger || HearsContacts(*a->collider) || HearsContacts(*b->collider);
        }
        return heard;
    };
    // The library keeps a manifold for every pair whose boxes overlap, most of which have no points.
    const std::span<btPersistentManifold* const> manifolds{dispatcher.getInternalManifoldPointer(),
                                                           static_cast<size_t>(dispatcher.getNumManifolds())};
    for (const btPersistentManifold* found : manifolds) {
        const btPersistentManifold& manifold = *found;
        if (manifold.getNumContacts() == 0)
            continue;
        const std::span<ColliderProxy* const> partsA = PartsOf(*manifold.getBody0());
        const std::span<ColliderProxy* const> partsB = PartsOf(*manifold.getBody1());
        const bool aIsBody = BodyOf(*manifold.getBody0()) != nullptr;
        const bool bIsBody = BodyOf(*manifold.getBody1()) != nullptr;
        // Every point of two objects of one collider each belongs to the same pair: one that no one would hear of, or
        // that has lost a collider, is passed by whole.
        if (partsA.size() == 1 && partsB.size() == 1) {
            if (!partsA[0] || !partsB[0] || !heardOf(partsA[0], partsB[0]))
                continue;
        }
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);

            if (point.getDistance() > kTouching)
                continue;
            // A body's part is the child of its compound that the point names; a body of one part has no compound.
            const int indexA = aIsBody && partsA.size() > 1 ? point.m_index0 : 0;
            const int indexB = bIsBody && partsB.size() > 1 ? point.m_index1 : 0;
            if (indexA < 0 || indexB < 0 || indexA >= static_cast<int>(partsA.size()) ||
                indexB >= static_cast<int>(partsB.size()) || !partsA[indexA] || !partsB[indexB])
                continue;
            SeenPoint each{partsA[indexA], partsB[indexB]};
            if (!heardOf(each.a, each.b))
                continue;
            each.sequence = seen.size();
            // As the collider that came first sees it: the normal points away from the other one.
            Vec3 normal = FromBullet(point.m_normalWorldOnB);
            Vec3 on = FromBullet(point.getPositionWorldOnA());
            if (each.a->order > each.b->order) {
                std::swap(each.a, each.b);
                on = FromBullet(point.getPositionWorldOnB());
                normal = -normal;
            }
            each.point = {on, normal, point.getDistance()};
            // As they met: the velocities from before the step, which the step's own contacts have not yet changed.
            const auto velocityAt = [&](const ColliderProxy& proxy) {
                const BodyProxy* body = proxy.body && !proxy.trigger ? proxy.body : nullptr;
                return body ? body->velocityBefore +
                                  glm::cross(body->spinBefore, on - FromBullet(body->rigid->getCenterOfMassPosition()))
                            : Vec3{};
            };
            each.relativeVelocity = velocityAt(*each.b) - velocityAt(*each.a);
            seen.push_back(each);
        }
    }
    std::ranges::sort(seen, {},
                      [](const SeenPoint& each) { return std::tuple{each.a->order, each.b->order, each.sequence}; });
    GroupIntoTouches(seen, into);
}

void BulletWorld::_Tell(std::vector<Touch>& now)
{
    _TellNews(_ListNews(now));
}

size_t BulletWorld::_ListNews(std::vector<Touch>& now)
{
    // Each piece of news is copied over one of an earlier step, which keeps the room of its points.
    size_t count = 0;
    const auto add = [&](const Touch& touch, TouchNews::What what) {
        if (count == _news.size())
            AppendWithRoom(_news, [](TouchNews& each) -> auto& { return each.touch.points; });
        TouchNews& each = _news[count++];
        each.touch = touch;
        if (what == TouchNews::Exit)
            each.touch.points.clear();
        each.what = what;
    };
    for (const Touch& ended : _ended)
        add(ended, TouchNews::Exit);
    _ended.clear();
    size_t before = 0;
    for (const Touch& touch : now) {
        while (before < _touches.size() && _touches[before].Key() < touch.Key())
            add(_touches[before++], TouchNews::Exit);
        const bool known = before < _touches.size() && _touches[before].Key() == touch.Key();
        if (known && _touches[before].trigger != touch.trigger) {
            add(_touches[before], TouchNews::Exit);
            add(touch, TouchNews::Enter);
        } else {
            add(touch, known ? TouchNews::Stay : TouchNews::Enter);
        }
        before += known ? 1 : 0;
    }
    while (before < _touches.size())
        add(_touches[before++], TouchNews::Exit);
    std::swap(_touches, now); // what was touching before is written over at the next step, which keeps its room
    return count;
}

void BulletWorld::_TellNews(size_t count)
{
    // Game code runs from here on, and may change the world: all that it hears was settled before.
    for (size_t i = 0; i < count; ++i) {
        Touch& touch = _news[i].touch;
        const TouchNews::What what = _news[i].what;
        if (!touch.a || !touch.b)
            continue;
        if (touch.trigger) {
            if (what == TouchNews::Stay)
                continue;
            const bool enter = what == TouchNews::Enter;
            Physics::_TellTrigger(*touch.a, *touch.b, enter);
            if (touch.a && touch.b)
                Physics::_TellTrigger(*touch.b, *touch.a, enter);
            continue;
        }
        if (HearsContacts(*touch.a)) {
            _contact.collider = touch.a;
            _contact.other = touch.b;
            _contact.otherBody = touch.b->AttachedBody();
            _contact.otherLayer = touch.b->GetObject().layer;
            _contact.points = touch.points;
            _contact.relativeVelocity = touch.relativeVelocity;
            Physics::_TellContact(_contact, static_cast<int>(what));
        }
        if (!touch.a || !touch.b || !HearsContacts(*touch.b))
            continue;
        _contact.collider = touch.b;
        _contact.other = touch.a;
        _contact.otherBody = touch.a->AttachedBody();
        _contact.otherLayer = touch.a->GetObject().layer;
        _contact.points = touch.points;
        for (ContactPoint& point : _contact.points)
            point.normal = -point.normal;
        _contact.relativeVelocity = -touch.relativeVelocity;
        Physics::_TellContact(_contact, static_cast<int>(what));
    }
}

} // namespace engine::detail

namespace engine {

void Physics::_TellContact(const Contact& contact, int what)
{
    using Hook = void (Component::*)(const Contact&);
    constexpr std::array<Hook, 3> kHooks{&Component::OnContactEnter, &Component::OnContactStay,
                                         &Component::OnContactExit};
    for (const Ref<Component>& listener : detail::ListenersOf(*contact.collider)) {
        if (!listener || !listener->IsActiveAndEnabled())
            continue;
        try {
            ((*listener).*kHooks[what])(contact);
        } catch (...) {
            LogCaughtException("A contact hook of " + listener->Describe());
        }
    }
}

void Physics::_TellTrigger(Collider& collider, Collider& other, bool entered)
{
    const Ref<Collider> keep{other};
    for (const Ref<Component>& listener : detail::ListenersOf(collider)) {
        if (!listener || !listener->IsActiveAndEnabled() || !keep)
            continue;
        try {
            if (entered)
                listener->OnTriggerEnter(*keep);
            else
                listener->OnTriggerExit(*keep);
        } catch (...) {
            LogCaughtException("A trigger hook of " + listener->Describe());
        }
    }
}

} // namespace engine
