#include "engine/physics/ray_tree.h"

#include "engine/physics/bullet_world.h"

namespace engine::detail {
namespace {

/// Holds the slot of an object that went before the step, which no object has.
const auto* const kNoProxy = reinterpret_cast<const btBroadphaseProxy*>(alignof(btBroadphaseProxy));

} // namespace

void CountingBroadphase::Optimize()
{
    ++_changes;
    optimize();
}

btBroadphaseProxy* CountingBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                   btDispatcher* dispatcher)
{
    ++_changes;
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                         collisionFilterMask, dispatcher);
}

void CountingBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    ++_changes;
    if (!_listed.empty()) {
        // Its slot stays taken, by no object, so that those listed after it are still found.
        if (Listed& slot = _SlotOf(proxy); slot.step == _steps) {
            std::erase(_moved, static_cast<btDbvtProxy*>(proxy));
            slot.proxy = kNoProxy;
        }
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void CountingBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher)
{
    // Most moves stay within the box that the tree already keeps for the object, which leaves the tree as it was; the
    // tree changed when the library counts an update done, or moved the object out of the tree of those at rest.
    // Those are also the moves after which the library looks for new pairs, here left to the step.
    const unsigned updatesBefore = m_updates_done;
    const int restingBefore = m_sets[1].m_leaves;
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = false;
    if (m_updates_done == updatesBefore && m_sets[1].m_leaves == restingBefore)
        return;
    ++_changes;
    _List(proxy);
}

CountingBroadphase::Listed& CountingBroadphase::_SlotOf(const btBroadphaseProxy* proxy)
{
    const size_t mask = _listed.size() - 1;
    const auto bits = reinterpret_cast<std::uintptr_t>(proxy);
    size_t at = ((bits >> 4) ^ (bits >> 12)) & mask;
    while (_listed[at].step == _steps && _listed[at].proxy != proxy)
        at = (at + 1) & mask;
    return _listed[at];
}

void CountingBroadphase::_List(btBroadphaseProxy* proxy)
{
    constexpr size_t kFirstSlots = 256;
    if (_listed.empty())
        _listed.resize(kFirstSlots);
    if (_SlotOf(proxy).step == _steps)
        return;
    if ((_listedCount + 1) * 2 > _listed.size()) {
        std::vector<Listed> kept = std::move(_listed);
        _listed.assign(kept.size() * 2, Listed{});
        for (const Listed& slot : kept) {
            if (slot.step == _steps)
                _SlotOf(slot.proxy) = slot;
        }
    }
    _SlotOf(proxy) = {proxy, _steps};
    ++_listedCount;
    _moved.push_back(static_cast<btDbvtProxy*>(proxy));
}

namespace {

/// Notes every pair of the searched object's leaf with another leaf that it overlaps, the lower number first.
struct PairNoter : btDbvt::ICollide {
    PairNoter(btDbvtBroadphase& broadphase, const btDbvtNode* leaf) : broadphase{broadphase}, leaf{leaf} {}

    void Process(const btDbvtNode* a, const btDbvtNode* b) override
    {
        if (a == b)
            return;
        auto* first = static_cast<btDbvtProxy*>(a->data);
        auto* second = static_cast<btDbvtProxy*>(b->data);
        if (first->m_uniqueId > second->m_uniqueId)
            std::swap(first, second);
        broadphase.m_paircache->addOverlappingPair(first, second);
        ++broadphase.m_newpairs;
    }
    void Process(const btDbvtNode* node) override { Process(node, leaf); }

    btDbvtBroadphase& broadphase;
    const btDbvtNode* leaf;
};

} // namespace

void CountingBroadphase::_SearchMoved()
{
    for (btDbvtProxy* proxy : _moved) {
        PairNoter noter{*this, proxy->leaf};
        m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy->leaf, noter);
        m_sets[DYNAMIC_SET].collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, proxy->leaf, noter);
    }
    _Forget();
}

void CountingBroadphase::_Forget()
{
    _moved.clear();
    _listedCount = 0;
    ++_steps;
}

void CountingBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher)
{
    // Not a change for rays: the step only sorts the trees a little and moves what stood still a while into the tree
    // of those at rest, with its box as it is, which lies within the one it had. A copy made before still holds every
    // object within its box, and a ray that walks it meets the same shapes.
    // A walk of the moving objects' tree against both trees meets every pair of theirs, found or not, in one go: when
    // most of them moved out of their boxes, as a battle's crews do, it costs far less than a walk for each.
    if (_moved.size() * 2 >= static_cast<size_t>(m_sets[DYNAMIC_SET].m_leaves)) {
        _Forget();
        m_deferedcollide = true;
        btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
        m_deferedcollide = false;
        return;
    }
    _SearchMoved();
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void CountingBroadphase::resetPool(btDispatcher* dispatcher)
{
    ++_changes;
    _Forget();
    btDbvtBroadphase::resetPool(dispatcher);
}

void RayTree::Update(const CountingBroadphase& broadphase, uint64_t colliders)
{
    if (broadphase.Changes() == _copiedAt) {
        if (SceneObject::LayerVersion() != _layersAt || colliders != _collidersAt)
            _TakeLayers();
        _collidersAt = colliders;
        return;
    }
    _copiedAt = broadphase.Changes();
    _collidersAt = colliders;
    _nodes.clear();
    _objects.clear();
    _rootCount = 0;
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root)
            continue;
        _roots[_rootCount++] = static_cast<uint32_t>(_nodes.size());
        _pending.push_back({tree.m_root, kNoBranch});
        while (!_pending.empty()) {
            const Pending next = _pending.back();
            _pending.pop_back();
            const auto index = static_cast<uint32_t>(_nodes.size());
            if (next.secondOf != kNoBranch)
                _nodes[next.secondOf].second = index;
            const btDbvtNode& node = *next.node;
            _nodes.push_back({FromBullet(node.volume.Mins()), 0, FromBullet(node.volume.Maxs()), 0});
            if (node.isleaf()) {
                _nodes.back().object = static_cast<uint32_t>(_objects.size());
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node.data);
                _objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            } else {
                _pending.push_back({node.childs[1], index});
                _pending.push_back({node.childs[0], kNoBranch});
            }
        }
    }
    _TakeLayers();
}

void RayTree::_TakeLayers()
{
    _layersAt = SceneObject::LayerVersion();
    _layers.resize(_nodes.size());
    // A node's children come after it, so a walk from the end meets them first.
    for (size_t i = _nodes.size(); i-- > 0;) {
        const Node& node = _nodes[i];
        if (!node.IsLeaf()) {
            _layers[i] = _layers[i + 1] | _layers[node.second];
            continue;
        }
        const btCollisionObject& object = Object(node);
        if (object.getUserIndex() == kBodyObject) {
            _layers[i] = static_cast<const BodyProxy*>(object.getUserPointer())->layers;
            continue;
        }
        uint64_t layers = 0;
        for (const ColliderProxy* part : BulletWorld::PartsOf(object)) {
            if (part)
                layers |= part->collider->GetObject().layer.Bit();
        }
        _layers[i] = layers;
    }
}

} // namespace engine::detail
