// The broadphase's trees copied for rays. Only this folder includes it.
#pragma once

#include "engine/base/geometry.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class btCollisionObject;

namespace engine::detail {

/// The physics library's broadphase, counting the changes to its trees after which a copy of them is out of date:
/// objects come, go, and move out of the boxes that the trees keep for them. The little sorting that each step does
/// leaves a copy as good as it was.
///
/// It looks for the new pairs of the objects that moved once, as the step begins, rather than at every move of a box:
/// the scene is brought up to date before each ray, so an object that the animation and several rays meet between two
/// steps moves its box several times, and only the step reads the pairs. When many moved, the tree of the moving
/// objects is searched against both trees at once; when few, as in a pile that comes to rest, each of them on its own.
class CountingBroadphase : public btDbvtBroadphase {
public:
    uint64_t Changes() const { return _changes; }
    /// Rebalances both trees at once.
    void Optimize();

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    /// A slot of the set of objects listed since the last step, found by the object's address. A slot of an earlier
    /// step is empty.
    struct Listed {
        const btBroadphaseProxy* proxy = nullptr;
        uint64_t step = 0;
    };

    /// Looks for the pairs of each object whose box left its place in the tree since the last step.
    void _SearchMoved();
    /// The slot of the object among those listed since the last step, or the empty slot where it would go.
    Listed& _SlotOf(const btBroadphaseProxy* proxy);
    void _List(btBroadphaseProxy* proxy);
    /// Empties the list for the next step.
    void _Forget();

    uint64_t _changes = 0;
    /// The objects to search, each once, in the order in which they first moved.
    std::vector<btDbvtProxy*> _moved;
    std::vector<Listed> _listed;
    size_t _listedCount = 0;
    uint64_t _steps = 1;
};

/// The boxes of both broadphase trees, copied depth first into one array. The library makes its nodes one by one, so
/// they lie wherever they were made, and in a large world a ray that walks down the tree waits on memory at every
/// step; here a node's first child comes right after it and a subtree's nodes lie side by side, so a ray reads a few
/// short runs of memory. The copy is made again at the first ray after the broadphase changed.
class RayTree {
public:
    struct Node {
        Vec3 low;
        /// A branch's second child; its first comes right after it. Zero for a leaf.
        uint32_t second = 0;
        Vec3 high;
        /// A leaf's collision object in `Object`.
        uint32_t object = 0;

        bool IsLeaf() const { return second == 0; }
    };

    /// Copies the trees again if the broadphase changed, and takes the layers below each node again if the objects'
    /// layers or the world's colliders did, which `colliders` counts, since. A body's layers are those that the world
    /// took last, so the world takes them first.
    void Update(const CountingBroadphase& broadphase, uint64_t colliders);

    const Node& At(uint32_t index) const { return _nodes[index]; }
    /// The layers of the colliders below a node, or of the leaf's own.
    uint64_t LayersBelow(uint32_t index) const { return _layers[index]; }
    /// The roots of the trees that have any nodes: at most two.
    std::span<const uint32_t> Roots() const { return {_roots.data(), _rootCount}; }
    const btCollisionObject& Object(const Node& leaf) const { return *_objects[leaf.object]; }

private:
    struct Pending {
        const btDbvtNode* node;
        /// The branch whose second child this is, or none.
        uint32_t secondOf;
    };

    static constexpr uint32_t kNoBranch = UINT32_MAX;

    /// Takes the layers below each node, from the leaves up.
    void _TakeLayers();

    std::vector<Node> _nodes;
    std::vector<uint64_t> _layers;
    std::vector<const btCollisionObject*> _objects;
    std::array<uint32_t, 2> _roots{};
    size_t _rootCount = 0;
    std::vector<Pending> _pending;
    uint64_t _copiedAt = UINT64_MAX;
    uint64_t _layersAt = UINT64_MAX;
    uint64_t _collidersAt = UINT64_MAX;
};

} // namespace engine::detail
