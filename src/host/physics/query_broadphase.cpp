#include "host/physics/query_broadphase.h"

#include "host/physics/body.h"

namespace sf::host {

namespace {
// A moving box is filed this much larger than it is, so that a walking monster's
// capsule is refiled every half unit rather than every step. A looser leaf only lets a
// walk meet a few more boxes, which the check against Bullet's own leaf turns away.
constexpr btScalar kLeafMargin = 0.5f;
}  // namespace

int QueryBroadphase::treeOf(const btBroadphaseProxy& proxy) {
    const int bits = static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex();
    if (bits < 0)
        return -1;
    const int layer = bits & kFilterLayerBits;
    if (layer >= kLayerCount)
        return -1;
    return layer + (bits & kFilterTriggerBit ? kLayerCount : 0);
}

bool QueryBroadphase::takes(int tree, Filter filter) const {
    const bool trigger = tree >= kLayerCount;
    return (filter.triggers || !trigger) && filter.mask.contains(tree % kLayerCount);
}

void QueryBroadphase::file(btBroadphaseProxy& proxy, const btVector3& lo, const btVector3& hi) {
    const int tree = treeOf(proxy);
    if (tree < 0)
        return;
    filed_[&proxy] = {tree, trees_[tree].insert(btDbvtVolume::FromMM(lo, hi), &proxy)};
}

btBroadphaseProxy* QueryBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr,
                                                int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy =
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                      collisionFilterMask, dispatcher);
    const btDbvtVolume& box = static_cast<btDbvtProxy*>(proxy)->leaf->volume;
    file(*proxy, box.Mins(), box.Maxs());
    return proxy;
}

void QueryBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (const auto it = filed_.find(proxy); it != filed_.end()) {
        trees_[it->second.tree].remove(it->second.leaf);
        filed_.erase(it);
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void QueryBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    // Bullet's leaf changes only here, and when the step moves it to the tree of
    // resting proxies, where it shrinks to the proxy's box, which ours already holds.
    if (const auto it = filed_.find(proxy); it != filed_.end()) {
        btDbvtVolume box = static_cast<btDbvtProxy*>(proxy)->leaf->volume;
        trees_[it->second.tree].update(it->second.leaf, box, kLeafMargin);
    }
}

void QueryBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    // Keeps the trees of moving colliders from degrading, a little every step.
    for (btDbvt& tree : trees_)
        if (tree.m_root)
            tree.optimizeIncremental(1 + tree.m_leaves / 100);
}

void QueryBroadphase::refile(btBroadphaseProxy& proxy) {
    const auto it = filed_.find(&proxy);
    const int tree = treeOf(proxy);
    if (it != filed_.end()) {
        if (it->second.tree == tree)
            return;
        trees_[it->second.tree].remove(it->second.leaf);
        filed_.erase(it);
    }
    const btDbvtVolume& box = static_cast<btDbvtProxy&>(proxy).leaf->volume;
    file(proxy, box.Mins(), box.Maxs());
}

}  // namespace sf::host
