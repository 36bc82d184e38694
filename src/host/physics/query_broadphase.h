#pragma once
// Bullet's broadphase, with a second set of trees beside its own for casts: one tree per
// layer and trigger flag, each leaf holding the box of the collider's leaf in Bullet's. A cast
// walks only the trees its filter takes, so a monster's sight ray (walls and the player) never
// visits the capsules of the crowd around it, which Bullet's single tree would hand it one by one
// for the layer filter to turn away. Bullet's own trees still find the simulation's pairs.

#include <btBulletCollisionCommon.h>

#include <array>
#include <unordered_map>

#include "platform/layers.h"

namespace sf::host {

class QueryBroadphase final : public btDbvtBroadphase {
  public:
    QueryBroadphase() = default;
    QueryBroadphase(const QueryBroadphase&) = delete;
    QueryBroadphase& operator=(const QueryBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // The object's layer or trigger flag (its user index) changed: it moves to the tree
    // of its new ones.
    void refile(btBroadphaseProxy& proxy);

    // Which trees a walk takes.
    struct Filter {
        LayerMask mask;
        bool triggers = false;
    };
    // Calls `visit(proxy)` for each proxy in the trees `filter` takes that Bullet's own
    // walk of the segment from `from` to `to`, its boxes grown by `-shapeMin` and
    // `shapeMax` (a swept shape's box around its centre), would hand over: the ones
    // whose leaf in Bullet's tree the segment crosses. Bullet tests exactly those, and
    // its exact tests are not exact near a box's edge (a ray passing a box's corner can
    // be told it hit the face's plane beside it), so the set tested is part of the
    // result. Tree order differs from Bullet's: callers that depend on it among equal
    // results must not use it.
    template <class Visit>
    void castWalk(const btVector3& from, const btVector3& to, const btVector3& shapeMin,
                  const btVector3& shapeMax, Filter filter, Visit&& visit);
    // Calls `visit(proxy)` for each proxy in the trees `filter` takes whose leaf in
    // Bullet's tree meets the box from `lo` to `hi`.
    template <class Visit>
    void boxWalk(const btVector3& lo, const btVector3& hi, Filter filter, Visit&& visit);

  private:
    static constexpr int kTrees = 2 * kLayerCount;
    // The tree an object belongs in, from its user index; none (-1) for objects no cast
    // can take (not ours, or a layer outside any mask).
    static int treeOf(const btBroadphaseProxy& proxy);
    bool takes(int tree, Filter filter) const;
    void file(btBroadphaseProxy& proxy, const btVector3& lo, const btVector3& hi);

    template <class Visit>
    struct Visitor final : btDbvt::ICollide {
        explicit Visitor(Visit& v) : visit(v) {}
        void Process(const btDbvtNode* leaf) override {
            visit(static_cast<btBroadphaseProxy*>(leaf->data));
        }
        Visit& visit;
    };

    struct Filed {
        int tree;
        btDbvtNode* leaf;
    };
    std::array<btDbvt, kTrees> trees_;
    std::unordered_map<const btBroadphaseProxy*, Filed> filed_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
};

template <class Visit>
void QueryBroadphase::castWalk(const btVector3& from, const btVector3& to,
                               const btVector3& shapeMin, const btVector3& shapeMax, Filter filter,
                               Visit&& visit) {
    // The same ray set-up as Bullet's own walk, bit for bit.
    const btVector3 path = to - from;
    const btVector3 dir = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
    btVector3 inverse;
    for (int axis = 0; axis < 3; ++axis)
        inverse[axis] =
            dir[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[axis];
    unsigned signs[3] = {inverse[0] < 0.0, inverse[1] < 0.0, inverse[2] < 0.0};
    const btScalar length = dir.dot(path);
    // Our leaves hold Bullet's, so this walk meets all Bullet's would, and a few more.
    auto inBulletsWalk = [&](btBroadphaseProxy* proxy) {
        const btDbvtNode& leaf = *static_cast<btDbvtProxy*>(proxy)->leaf;
        const btVector3 bounds[2] = {leaf.volume.Mins() - shapeMax, leaf.volume.Maxs() - shapeMin};
        btScalar tmin = 1;
        if (btRayAabb2(from, inverse, signs, bounds, tmin, 0, length))
            visit(proxy);
    };
    Visitor<decltype(inBulletsWalk)> visitor(inBulletsWalk);
    for (int t = 0; t < kTrees; ++t)
        if (trees_[t].m_root && takes(t, filter))
            trees_[t].rayTestInternal(trees_[t].m_root, from, to, inverse, signs, length, shapeMin,
                                      shapeMax, stack_, visitor);
}

template <class Visit>
void QueryBroadphase::boxWalk(const btVector3& lo, const btVector3& hi, Filter filter,
                              Visit&& visit) {
    const auto box = btDbvtVolume::FromMM(lo, hi);
    auto inBulletsWalk = [&](btBroadphaseProxy* proxy) {
        if (Intersect(static_cast<btDbvtProxy*>(proxy)->leaf->volume, box))
            visit(proxy);
    };
    Visitor<decltype(inBulletsWalk)> visitor(inBulletsWalk);
    for (int t = 0; t < kTrees; ++t)
        if (trees_[t].m_root && takes(t, filter))
            trees_[t].collideTVNoStackAlloc(trees_[t].m_root, box, stack_, visitor);
}

}  // namespace sf::host
