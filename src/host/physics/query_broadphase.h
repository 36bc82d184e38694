#pragma once
// Bullet's broadphase, with a second set of trees beside its own for casts: one tree per
// layer and trigger flag, holding the same boxes. A cast walks only the trees its filter
// takes, so a monster's sight ray (walls and the player) never visits the capsules of
// the crowd around it, which Bullet's single tree would hand it one by one for the
// layer filter to turn away. Bullet's own trees still find the simulation's pairs.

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
    // Calls `visit(proxy)` for the proxies in the trees `filter` takes whose boxes, grown
    // by `widen` on every side, the segment from `from` to `to` crosses. Tree order:
    // callers that depend on it among equal results must not use it.
    template <class Visit>
    void castWalk(const btVector3& from, const btVector3& to, btScalar widen, Filter filter,
                  Visit&& visit);
    // Calls `visit(proxy)` for the proxies in the trees `filter` takes whose boxes meet
    // the box from `lo` to `hi`.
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
void QueryBroadphase::castWalk(const btVector3& from, const btVector3& to, btScalar widen,
                               Filter filter, Visit&& visit) {
    // The same ray set-up as Bullet's own walk.
    const btVector3 path = to - from;
    const btVector3 dir = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
    btVector3 inverse;
    for (int axis = 0; axis < 3; ++axis)
        inverse[axis] = dir[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[axis];
    unsigned signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    const btScalar length = dir.dot(path);
    const btVector3 grow(widen, widen, widen);
    Visitor<Visit> visitor(visit);
    for (int t = 0; t < kTrees; ++t)
        if (trees_[t].m_root && takes(t, filter))
            trees_[t].rayTestInternal(trees_[t].m_root, from, to, inverse, signs, length, -grow,
                                      grow, stack_, visitor);
}

template <class Visit>
void QueryBroadphase::boxWalk(const btVector3& lo, const btVector3& hi, Filter filter,
                              Visit&& visit) {
    const auto box = btDbvtVolume::FromMM(lo, hi);
    Visitor<Visit> visitor(visit);
    for (int t = 0; t < kTrees; ++t)
        if (trees_[t].m_root && takes(t, filter))
            trees_[t].collideTVNoStackAlloc(trees_[t].m_root, box, stack_, visitor);
}

}  // namespace sf::host
