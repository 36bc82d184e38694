// Ray, sphere and overlap queries of the physics service, filtered by layer mask and
// by whether triggers count.

#include <algorithm>
#include <cmath>

#include "host/physics/bullet_math.h"
#include "host/physics/cast_shortcuts.h"
#include "host/physics/physics_world.h"
#include "host/physics/scene_order.h"

namespace sf::host {

namespace {
// Sweeps that touch something at their very start began inside it; casts report
// only what they run into.
constexpr btScalar kStartedInside = 1e-6f;
// Bullet finds a sphere that starts this deep inside a shape touching it at the start
// (or finds no hit at all), never a hit further on, so its exact test is skipped.
constexpr btScalar kClearlyInside = 0.1f;

struct QueryFilter {
    LayerMask mask;
    bool triggers = false;

    bool accepts(const btBroadphaseProxy* proxy) const {
        const int bits =
            static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
        return bits >= 0 && (triggers || !(bits & kFilterTriggerBit)) &&
               mask.contains(bits & kFilterLayerBits);
    }
};

// Bullet tests every collider whose box the cast's path crosses, in the order of its
// tree, and keeps a result only when it is nearer than the nearest one so far. A
// collider whose box the path enters no sooner than that could only give a result
// that is thrown away, so its exact test is skipped. The hits Bullet reports lie
// within its convergence tolerance (a hundredth of a unit) of the shape, well inside
// the box widened by the slack, so a skipped collider never held a nearer hit.
constexpr btScalar kNearerSlack = 0.1f;

// A round shape's box is a loose fit: a sweep up through a crowd crosses the boxes of
// every capsule around it, and meets most of those capsules far up or not at all. The
// path's entry into the shape itself, its reach widened by the same slack, tells those
// apart before Bullet's exact test.
btScalar reachAlong(const btBroadphaseProxy& proxy, const btVector3& from, const btVector3& to,
                    btScalar radius) {
    const btScalar box = entryFraction(from, to, proxy, radius + kNearerSlack);
    if (box > 1)
        return box;
    const auto shape =
        shapeEntryFraction(*static_cast<const btCollisionObject*>(proxy.m_clientObject), from, to,
                           radius + kNearerSlack);
    return shape ? std::max(box, *shape) : box;
}

// Bullet hands a cast the colliders in the order of its single tree and keeps the first
// of equally near hits. The per-layer trees hand them in another order, so a cast over
// them opens each exact test to hits exactly as near as the nearest so far, and notes
// when one comes (`tied`): such a cast is made again over Bullet's tree, whose pick it
// must give. Any other outcome does not depend on the order: the nearest hit is the
// same collider's, found by the same exact test.
class NearestSoFar {
  public:
    explicit NearestSoFar(bool watchTies) : watchTies_(watchTies) {}
    // Whether a hit at `fraction` is to be kept; one as near as the nearest is noted.
    bool keeps(btScalar fraction, bool found) {
        if (watchTies_ && found && fraction >= nearest_) {
            tied = true;
            return false;
        }
        nearest_ = fraction;
        return true;
    }
    // The bound for the next exact test.
    btScalar opened(bool found) const {
        return found ? std::nextafter(nearest_, btScalar(2)) : btScalar(1);
    }
    btScalar nearest() const { return nearest_; }

    bool tied = false;

  private:
    bool watchTies_;
    btScalar nearest_ = 1;
};

class RayQuery final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    RayQuery(const btVector3& from, const btVector3& to, QueryFilter filter, bool watchTies)
        : ClosestRayResultCallback(from, to), filter_(filter), nearest_(watchTies) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return reach(*proxy) < nearest();
    }
    // How soon along the ray a hit on the collider could come; above 1 for never.
    btScalar reach(const btBroadphaseProxy& proxy) const {
        return filter_.accepts(&proxy) ? reachAlong(proxy, m_rayFromWorld, m_rayToWorld, 0) : 2;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        if (!nearest_.keeps(result.m_hitFraction, hasHit()))
            return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    void open() { m_closestHitFraction = nearest_.opened(hasHit()); }
    btScalar nearest() const { return nearest_.nearest(); }
    bool tied() const { return nearest_.tied; }

  private:
    QueryFilter filter_;
    NearestSoFar nearest_;
};

class SweepQuery final : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    SweepQuery(const btVector3& from, const btVector3& to, btScalar radius, QueryFilter filter,
               bool watchTies)
        : ClosestConvexResultCallback(from, to),
          radius_(radius),
          filter_(filter),
          nearest_(watchTies) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return reach(*proxy) < nearest();
    }
    // How soon along the sweep a hit on the collider could come; above 1 for never.
    btScalar reach(const btBroadphaseProxy& proxy) const {
        if (!filter_.accepts(&proxy))
            return 2;
        const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
        if (const auto depth = sphereDepth(object, m_convexFromWorld, radius_);
            depth && *depth > kClearlyInside)
            return 2;
        return reachAlong(proxy, m_convexFromWorld, m_convexToWorld, radius_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        if (result.m_hitFraction <= kStartedInside)
            return m_closestHitFraction;
        if (!nearest_.keeps(result.m_hitFraction, hasHit()))
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    void open() { m_closestHitFraction = nearest_.opened(hasHit()); }
    btScalar nearest() const { return nearest_.nearest(); }
    bool tied() const { return nearest_.tied; }

  private:
    btScalar radius_;
    QueryFilter filter_;
    NearestSoFar nearest_;
};

class OverlapQuery final : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapQuery(const btCollisionObject& probe, QueryFilter filter)
        : probe_(probe), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() <= 0) {
            const btCollisionObject* other = a->getCollisionObject() == &probe_
                                                 ? b->getCollisionObject()
                                                 : a->getCollisionObject();
            found.push_back(bodyOf(other));
        }
        return 0;
    }

    std::vector<Body*> found;

  private:
    const btCollisionObject& probe_;
    QueryFilter filter_;
};

btTransform at(const btVector3& origin) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(origin);
    return t;
}
}  // namespace

std::optional<PhysicsWorld::CastSegment> PhysicsWorld::castSegment(Vec3 origin, Vec3 direction,
                                                                   float maxDistance) const {
    const Vec3 dir = direction.normalized();
    if (dir == Vec3::zero() || !(maxDistance > 0))
        return std::nullopt;
    float length = maxDistance;
    if (!std::isfinite(maxDistance)) {
        btVector3 lo, hi;
        broadphase_->getBroadphaseAabb(lo, hi);
        const btVector3 middle = (lo + hi) * 0.5f;
        length = (toBt(origin) - middle).length() + (hi - lo).length() * 0.5f + 1.0f;
    }
    const btVector3 from = toBt(origin);
    return CastSegment{from, from + toBt(dir) * length, length};
}

RaycastHit PhysicsWorld::makeHit(const btCollisionObject* object, const btVector3& point,
                                 const btVector3& normal, float distance) const {
    Collider& collider = bodyOf(object)->collider();
    RaycastHit hit;
    hit.object = &collider.gameObject();
    hit.collider = &collider;
    hit.point = toVec3(point);
    hit.normal = toVec3(normal).normalized();
    hit.distance = distance;
    return hit;
}

// The colliders of the cast's layers that Bullet's walk would hand it and that it could
// hit, soonest first: the exact tests stop at the first that could not be nearer than
// the nearest hit, so a cast makes one or two of them whatever lies behind.
template <class Query, class ExactTest>
void PhysicsWorld::castSoonestFirst(Query& query, const btVector3& from, const btVector3& to,
                                    const btVector3& shapeMin, const btVector3& shapeMax,
                                    QueryBroadphase::Filter filter, ExactTest exactTest) {
    candidates_.clear();
    broadphase_->castWalk(from, to, shapeMin, shapeMax, filter, [&](btBroadphaseProxy* proxy) {
        if (const btScalar reach = query.reach(*proxy); reach < 1)
            candidates_.emplace_back(reach, proxy);
    });
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [reach, proxy] : candidates_) {
        if (reach >= query.nearest())
            break;
        query.open();
        exactTest(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, bool includeTriggers) {
    const auto segment = castSegment(origin, direction, maxDistance);
    if (!segment)
        return std::nullopt;
    const QueryFilter filter{mask, includeTriggers};
    auto wholeTree = [&] {
        RayQuery query(segment->from, segment->to, filter, false);
        world_->rayTest(segment->from, segment->to, query);
        return query;
    };
    auto layered = [&] {
        RayQuery query(segment->from, segment->to, filter, true);
        const btTransform from = at(segment->from), to = at(segment->to);
        const btVector3 none(0, 0, 0);
        castSoonestFirst(query, segment->from, segment->to, none, none, {mask, includeTriggers},
                         [&](btCollisionObject* object) {
                             btCollisionWorld::rayTestSingle(from, to, object,
                                                             object->getCollisionShape(),
                                                             object->getWorldTransform(), query);
                         });
        return query;
    };
    RayQuery query = splitQueries_ ? layered() : wholeTree();
    if (query.tied())
        query = wholeTree();
    if (!query.hasHit())
        return std::nullopt;
    return makeHit(query.m_collisionObject, query.m_hitPointWorld, query.m_hitNormalWorld,
                   query.nearest() * segment->length);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, LayerMask mask,
                                                   bool includeTriggers) {
    if (!(radius > 0))
        return raycast(origin, direction, maxDistance, mask, includeTriggers);
    const auto segment = castSegment(origin, direction, maxDistance);
    if (!segment)
        return std::nullopt;
    btSphereShape sphere(radius);
    const QueryFilter filter{mask, includeTriggers};
    const btTransform from = at(segment->from), to = at(segment->to);
    auto wholeTree = [&] {
        SweepQuery query(segment->from, segment->to, radius, filter, false);
        world_->convexSweepTest(&sphere, from, to, query);
        return query;
    };
    auto layered = [&] {
        SweepQuery query(segment->from, segment->to, radius, filter, true);
        // The sphere's box as Bullet's sweep grows its walk by it.
        btVector3 linear, angular, shapeMin, shapeMax;
        btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
        btTransform turn = btTransform::getIdentity();
        turn.setRotation(from.getRotation());
        sphere.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1, shapeMin, shapeMax);
        castSoonestFirst(query, segment->from, segment->to, shapeMin, shapeMax,
                         {mask, includeTriggers}, [&](btCollisionObject* object) {
                             // Bullet's own sweep allows no penetration either.
                             btCollisionWorld::objectQuerySingle(
                                 &sphere, from, to, object, object->getCollisionShape(),
                                 object->getWorldTransform(), query, 0);
                         });
        return query;
    };
    SweepQuery query = splitQueries_ ? layered() : wholeTree();
    if (query.tied())
        query = wholeTree();
    if (!query.hasHit())
        return std::nullopt;
    return makeHit(query.m_hitCollisionObject, query.m_hitPointWorld, query.m_hitNormalWorld,
                   query.nearest() * segment->length);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   bool includeTriggers) {
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(at(toBt(center)));
    OverlapQuery query(probe, {mask, includeTriggers});
    if (splitQueries_) {
        // Which colliders touch the probe does not depend on the order they are met in.
        btVector3 lo, hi;
        sphere.getAabb(probe.getWorldTransform(), lo, hi);
        broadphase_->boxWalk(lo, hi, {mask, includeTriggers}, [&](btBroadphaseProxy* proxy) {
            if (query.needsCollision(proxy))
                world_->contactPairTest(
                    &probe, static_cast<btCollisionObject*>(proxy->m_clientObject), query);
        });
    } else {
        world_->contactTest(&probe, query);
    }

    std::sort(query.found.begin(), query.found.end());
    query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
    std::vector<std::pair<SceneOrder, Collider*>> ordered;
    for (Body* b : query.found)
        ordered.emplace_back(sceneOrder(b->collider()), &b->collider());
    std::sort(ordered.begin(), ordered.end());
    std::vector<Collider*> out;
    for (auto& [order, collider] : ordered)
        out.push_back(collider);
    return out;
}

}  // namespace sf::host
