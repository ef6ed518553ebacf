#include "engine/physics/ray_tree.h"

#include "engine/physics/bullet_world.h"

namespace engine::detail {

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
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void CountingBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher)
{
    // Most moves stay within the box that the tree already keeps for the object, which leaves the tree as it was; the
    // tree changed when the library counts an update done, or moved the object out of the tree of those at rest.
    const unsigned updatesBefore = m_updates_done;
    const int restingBefore = m_sets[1].m_leaves;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (m_updates_done != updatesBefore || m_sets[1].m_leaves != restingBefore)
        ++_changes;
}

void CountingBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher)
{
    ++_changes;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void CountingBroadphase::resetPool(btDispatcher* dispatcher)
{
    ++_changes;
    btDbvtBroadphase::resetPool(dispatcher);
}

void RayTree::Update(const CountingBroadphase& broadphase)
{
    if (broadphase.Changes() == _copiedAt)
        return;
    _copiedAt = broadphase.Changes();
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
}

} // namespace engine::detail
