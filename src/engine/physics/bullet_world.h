// The physics world behind Physics, RigidBody and CharacterJoint. Only this folder and the benchmarks include it.
#pragma once

#include "engine/physics/character_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray_tree.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine::detail {

inline btVector3 ToBullet(Vec3 vector)
{
    return {vector.x, vector.y, vector.z};
}

inline Vec3 FromBullet(const btVector3& vector)
{
    return {vector.x(), vector.y(), vector.z()};
}

inline btQuaternion ToBullet(Quat rotation)
{
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

inline Quat FromBullet(const btQuaternion& rotation)
{
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

/// What a collision object stands for, in its user index.
enum ProxyKind { kColliderObject = 1, kBodyObject = 2 };

/// A collider as the world knows it. One that a body carries is a part of the body's shape; one that stands alone, or
/// a trigger, is a collision object of its own that follows its transform.
struct ColliderProxy {
    Collider* collider = nullptr;
    /// The same collider when it is a mesh's, whose triangles answer rays.
    const MeshCollider* mesh = nullptr;
    /// Itself, as a list of one: the parts of a collision object that stands alone.
    ColliderProxy* self = this;
    /// Counts up as colliders come, so that whatever is listed from the world has the same order on every run.
    uint64_t order = 0;
    struct BodyProxy* body = nullptr;
    bool trigger = false;

    /// Where it was when last seen: its centre and turn in the world, and its size with the object's scale, which is
    /// kept too.
    Mat4 seenMatrix{0};
    Vec3 center;
    Quat rotation;
    Quat inverseRotation;
    Collider::Shape shape;
    Vec3 scale{1};
    /// For a part of a body: the latest local version of the objects from it up to the body's, as its shape in the
    /// body's shape was last placed. Where it lies in the body changes with one of them alone, however the body moves.
    uint64_t seenWithin = 0;
    /// The same now, as the pass over its body's parts numbered `withinPass` found it, so that the same pass need not
    /// find it again to place the part's shape.
    uint64_t within = 0;
    uint64_t withinPass = 0;
    /// Waits among the colliders that stand alone and moved since a question on its layer last looked.
    bool queued = false;
    /// Its place in the walk over the colliders that stand alone.
    uint32_t indexAt = 0;

    /// For one that stands alone.
    std::unique_ptr<btCollisionShape> ownShape;
    std::unique_ptr<btCollisionObject> object;

    void See() { See(collider->WorldShape()); }
    /// With the shape as the collider gives it now, when the caller has it already.
    void See(const Collider::Shape& now);
};

struct BodyProxy {
    RigidBody* body = nullptr;
    uint64_t order = 0;
    int depth = 0;

    /// Its solid colliders, as the children of its shape in order. A gap is one that went since the shape was built.
    std::vector<ColliderProxy*> parts;
    std::vector<std::unique_ptr<btCollisionShape>> partShapes;
    /// Holds the parts' shapes, unless there is one part that the body's own shape can be.
    std::unique_ptr<btCompoundShape> compound;
    /// The compound, or the one part's shape.
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    /// The middle of its colliders from the object's origin, along the object's axes but with its scale.
    Vec3 centerOffset;
    bool stale = true;
    /// Waits among the bodies that moved, or one of whose parts did, since a question on their layers last looked.
    bool queued = false;
    /// Its place in the walk over the bodies.
    uint32_t indexAt = 0;
    /// The layers of its parts' objects, as the world's index last took them.
    uint64_t layers = 0;

    // What the world was last told, so that a change to a field is noticed.
    float mass = -1;
    bool kinematic = false;
    bool gravity = false;
    float drag = -1;
    float angularDrag = -1;
    CollisionDetection detection = CollisionDetection::Discrete;

    // A kinematic body's own motion.
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    Vec3 velocity;
    Vec3 angularVelocity;
    // Its motion as the last step began.
    Vec3 velocityBefore;
    Vec3 spinBefore;

    // The impulses asked since the last step, whose effect hangs on the body's mass and inertia, and the motion they
    // gave it. A body whose shape or mass changes before the step, as one let go whose colliders were triggers while
    // it was held, takes them again as it now is.
    btVector3 askedImpulse{0, 0, 0};
    btVector3 askedTurn{0, 0, 0};
    btVector3 gaveVelocity{0, 0, 0};
    btVector3 gaveSpin{0, 0, 0};

    /// The object's matrix as the world last left it: anything else means that someone moved it.
    Mat4 placedMatrix{0};
    // The object's placement at the last two fixed steps, to show it between them.
    Vec3 previousPosition;
    Quat previousRotation;
    Vec3 currentPosition;
    Quat currentRotation;

    btTransform Placement() const;
    void PlaceFromObject();
    void ApplySettings();
    void Rebuild();
    /// Notes an impulse and a turning impulse just given, with the change of motion that they made.
    void NoteAsked(btVector3 impulse, btVector3 turn, btVector3 velocity, btVector3 spin);
    /// A velocity or a spin set outright wipes out what was asked before it.
    void ForgetAskedVelocity() { askedImpulse = gaveVelocity = {0, 0, 0}; }
    void ForgetAskedSpin() { askedTurn = gaveSpin = {0, 0, 0}; }
    /// Places the shapes of the parts that moved within the body anew, keeping its middle; true when they all could
    /// be, false when the body's shape must be built again. Whether a part moved within the body is taken from `pass`
    /// when that pass found it. `boxed` is set when the broadphase was given the body's new box.
    bool Replace(uint64_t pass, bool& boxed);
};

struct JointProxy {
    CharacterJoint* joint = nullptr;
    uint64_t order = 0;
    /// The bodies it was made for; it is made again when either changes.
    BodyProxy* own = nullptr;
    BodyProxy* connected = nullptr;
    bool joined = false;
    /// The joint's frame in each body's space, taken when they were joined.
    btTransform frameInOwn;
    btTransform frameInConnected;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    bool collide = false;

    void Join();
    void Unjoin();
    void ApplyLimits();
};

/// The pair of colliders touching, the lower order first.
struct Touch {
    Ref<Collider> a;
    Ref<Collider> b;
    uint64_t orderA = 0;
    uint64_t orderB = 0;
    bool trigger = false;
    std::vector<ContactPoint> points; ///< As `a` sees them.
    Vec3 relativeVelocity;            ///< Of `b` against `a`.

    auto Key() const { return std::pair{orderA, orderB}; }
};

/// What a step tells of a touch.
struct TouchNews {
    enum What { Enter, Stay, Exit };

    Touch touch;
    What what = Enter;
};

/// A point of a manifold, between the two colliders that it belongs to.
struct SeenPoint {
    ColliderProxy* a;
    ColliderProxy* b;
    ContactPoint point;
    Vec3 relativeVelocity;
    /// In the order the manifolds gave it, so that sorting keeps that order within a pair.
    size_t sequence = 0;
};

/// Finds the bodies that carry colliders, the nearest active one on each collider's object or above, and remembers
/// for every object met the body found for it: the colliders of one skeleton share most of their way up. Its memory
/// lasts for one pass over the colliders, in which no hook runs.
class CarrierSearch {
public:
    void Begin();
    BodyProxy* Of(const Collider& collider);

private:
    struct Slot {
        const SceneObject* object = nullptr;
        BodyProxy* carrier = nullptr;
        uint32_t pass = 0; ///< A slot of another pass is empty.
    };

    Slot& _SlotOf(const SceneObject* object);
    void _Remember(const SceneObject* object, BodyProxy* carrier);

    std::vector<Slot> _slots;
    std::vector<const SceneObject*> _path;
    uint32_t _pass = 0;
    size_t _used = 0;
};

/// What a question on some layers reads of each body and of each collider that stands alone to know whether it is
/// asked: the objects whose layers say so, side by side, so that a question on the ground does not walk every bone's
/// collider and component to learn that none of them is on it.
struct LayerIndex {
    struct Body {
        BodyProxy* body = nullptr;
        /// Its parts' objects in `partObjects`.
        uint32_t first = 0;
        uint32_t count = 0;
        /// The layers of its parts' objects, as they were at `layersAt`.
        uint64_t layers = 0;
    };
    struct Alone {
        ColliderProxy* proxy = nullptr;
        const SceneObject* object = nullptr;
    };

    std::vector<Body> bodies;
    std::vector<const SceneObject*> partObjects;
    /// The colliders that stand alone, in the order of the world's colliders.
    std::vector<Alone> alone;
    /// Colliders or bodies came or went, or a collider moved to another body or to none, since it was made.
    bool stale = true;
    /// The objects' layer version when the bodies' layers were taken.
    uint64_t layersAt = UINT64_MAX;
    /// Counts the times it was made, so that what was worked out from the colliders' places in it is known to be old.
    uint64_t made = 0;
};

/// A list in the order things came that keeps the first in line: an object mostly carries one collider or one body, and
/// a frame's moves read the lists of hundreds of bones.
template <class T>
struct FirstInLine {
    T* first = nullptr;
    std::vector<T*> rest;

    void Add(T* item)
    {
        if (!first)
            first = item;
        else
            rest.push_back(item);
    }
    void Remove(T* item)
    {
        if (first != item) {
            std::erase(rest, item);
        } else if (rest.empty()) {
            first = nullptr;
        } else {
            first = rest.front();
            rest.erase(rest.begin());
        }
    }
    bool Empty() const { return !first; }
    template <class Each>
    void ForEach(const Each& each) const
    {
        if (!first)
            return;
        each(*first);
        for (T* item : rest)
            each(*item);
    }
};

/// An object whose place the world keeps a copy of, for a collider or a body on it; the object's move note is its
/// number among them.
struct Watched {
    SceneObject* object = nullptr;
    FirstInLine<ColliderProxy> colliders;
    FirstInLine<BodyProxy> bodies;
};

class BulletWorld {
public:
    static BulletWorld& Get();
    static ColliderProxy* ProxyOf(const Collider& collider) { return collider._proxy; }
    static BodyProxy* ProxyOf(const RigidBody& body) { return body._proxy; }
    static JointProxy* ProxyOf(const CharacterJoint& joint) { return joint._proxy; }
    /// Null while no collider or body has come.
    static BulletWorld* IfAny();

    BulletWorld();
    ~BulletWorld();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(CharacterJoint& joint);
    void Remove(CharacterJoint& joint);

    /// Brings the world up to date with the scene. `full` also looks at what a question need not: which body carries
    /// which collider, fields that changed, and joints. A question on some layers brings up to date only the
    /// colliders on them and the bodies that carry one, and leaves the rest for the next question or step.
    void Sync(bool full, LayerMask layers = LayerMask::All());
    /// A collider or a body, or an object above one, has another parent: which body carries which collider is asked
    /// again. Nothing else in the tree changes that, as colliders and bodies come and go with their hooks.
    void NoteParentChanged() { _restructure = true; }
    void SyncForQuery(LayerMask layers = LayerMask::All());
    void Step();
    void Interpolate();

    /// Whether the two may touch: in the broadphase, or `now`, in this step.
    bool Pairs(const btCollisionObject& a, const btCollisionObject& b, bool now) const;
    /// The colliders of a collision object, as its shape's children are numbered. A gap is one that has gone.
    static std::span<ColliderProxy* const> PartsOf(const btCollisionObject& object);

    btDiscreteDynamicsWorld& Dynamics() { return *_dynamics; }
    /// The broadphase's trees as they stand, for rays, with the layers below each node.
    const RayTree& RayTreeNow()
    {
        if (_index.stale)
            _Index();
        _TakeLayers();
        _rayTree.Update(*_broadphase, _index.made);
        return _rayTree;
    }
    const std::vector<std::unique_ptr<BodyProxy>>& Bodies() const { return _bodies; }

    Vec3 gravity{0, -9.81f, 0};
    /// Bit b of row a is set when layers a and b ignore each other.
    std::array<uint64_t, 64> ignoredLayers{};

private:
    /// `Pairs` from the proxies, the components and the objects themselves.
    bool _PairsAsked(const btCollisionObject& a, const btCollisionObject& b, bool now) const;
    void _Restructure();
    void _Index();
    /// Takes each body's layers anew if any object's layer has changed since they were taken.
    void _TakeLayers();
    void _Watch(SceneObject& object, ColliderProxy* collider, BodyProxy* body);
    void _Unwatch(SceneObject& object, ColliderProxy* collider, BodyProxy* body);
    /// Queues what the objects that moved since the last call carry.
    void _TakeMoves();
    void _Queue(ColliderProxy& collider);
    void _Queue(BodyProxy& body);
    bool _OnLayers(const BodyProxy& body, LayerMask layers) const;
    /// Brings up to date what waits in the queues on the layers, in the order of a walk over all, and takes it out.
    void _SyncQueued(LayerMask layers, bool everything);
    /// Adds the layers of what joined the queues since the last call to those of what waits in them.
    void _TakeQueuedLayers();
    /// What waits is taken out of the queues: their layers are taken again, from the start, when next asked.
    void _ForgetQueuedLayers();
    /// Takes out of the queues what is on the layers, which a walk has just brought up to date.
    void _Unqueue(LayerMask layers, bool everything);
    /// Walks every body and every collider that stands alone on the layers. With `movedKnown`, the queues hold all that
    /// moved since it was last brought up to date, and of the rest only their sizes are looked at.
    void _SyncAll(bool full, LayerMask layers, bool everything, bool shapes, bool movedKnown);
    /// Whether the size of a part or a collider that has not moved since it was last seen differs from what was seen.
    static bool _Resized(const ColliderProxy& proxy);
    /// Brings a collider that stands alone up to date; `shapes` looks at its size even if it has not moved.
    void _SyncAlone(ColliderProxy& proxy, bool shapes);
    /// Brings one body and its parts up to date; `shapes` looks at every part's size.
    void _SyncBody(BodyProxy& body, bool full, bool shapes);
    /// Writes what `Pairs` asks of each body and each collider that stands alone into its collision object, for the
    /// simulation that follows.
    void _NoteForPairs();
    void _GatherTouches(std::vector<Touch>& into);
    void _Tell(std::vector<Touch>& now);
    /// Lists in `_news` what changed since the last step's touches, which `now` then replaces; returns how many.
    size_t _ListNews(std::vector<Touch>& now);
    /// Tells the colliders' components the first `count` of `_news`.
    void _TellNews(size_t count);
    void _Project();
    void _WriteBack();

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<CountingBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    std::vector<std::unique_ptr<ColliderProxy>> _colliders;
    std::vector<std::unique_ptr<BodyProxy>> _bodies;
    std::vector<std::unique_ptr<JointProxy>> _joints;
    CarrierSearch _carriers;
    LayerIndex _index;
    /// By move note; the first is none.
    std::vector<Watched> _watched{1};
    std::vector<uint32_t> _freeWatches;
    std::vector<uint32_t> _moves;
    std::vector<BodyProxy*> _movedBodies;
    std::vector<ColliderProxy*> _movedAlone;
    /// The layers of the first `_bodiesTaken` and `_aloneTaken` that wait in the queues, as the index had them when
    /// its version and its layers' were `_queuedAt`: a question on none of them need not look through the queues.
    uint64_t _queuedLayers = 0;
    size_t _bodiesTaken = 0;
    size_t _aloneTaken = 0;
    std::pair<uint64_t, uint64_t> _queuedAt{};
    std::vector<BodyProxy*> _dueBodies;
    std::vector<ColliderProxy*> _dueAlone;
    /// More moved than the scene kept notes of, or nothing has been looked at yet: a walk over all is due.
    bool _movesLost = true;
    RayTree _rayTree;
    uint64_t _nextOrder = 1;
    /// Counts the passes over a body's parts, each of which notes where the parts it looked at lie in their body.
    uint64_t _placementPass = 0;
    bool _restructure = true;
    /// While the library simulates a step, in which no game code runs: the notes of `_NoteForPairs` hold.
    bool _simulating = false;
    uint64_t _seenTransforms = 0;
    int64_t _seenFrame = -1;
    /// How many objects the broadphase had when its trees were last rebalanced.
    int _balancedAt = 0;

    std::vector<Touch> _touches;
    /// Kept from step to step for their room.
    std::vector<Touch> _nowTouching;
    std::vector<SeenPoint> _seen;
    /// Touches whose colliders went before the step could tell of their end.
    std::vector<Touch> _ended;
    /// What the last step told, and the contact last told, kept for their room: a steady step allocates nothing.
    std::vector<TouchNews> _news;
    Contact _contact;
};

} // namespace engine::detail
