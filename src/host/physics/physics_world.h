#pragma once
// The physics service: one Bullet world holding every collider of the active scene.
// Each fixed step brings moved colliders in from their transforms, steps the world,
// writes simulated bodies back to their transforms and then makes the trigger and
// contact calls.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "host/core/console.h"
#include "host/core/event_log.h"
#include "host/core/host_service.h"
#include "host/data/game_data.h"
#include "host/physics/body.h"
#include "host/physics/contact_tracker.h"
#include "host/physics/query_broadphase.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace sf::host {

class PhysicsWorld final : public Physics, public HostService {
  public:
    // Layers are named by the data folder's table and mesh colliders may name its mesh
    // files; controllers measure their speed by the clock's frame time; trigger and
    // contact calls are recorded in `events` and colliders that cannot be built are told
    // on the console.
    PhysicsWorld(const GameData& data, const Time& clock, EventLog& events, Console& console);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Physics
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      LayerMask mask, bool includeTriggers) override;
    using Physics::raycast;
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance, LayerMask mask,
                                         bool includeTriggers) override;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask,
                                         bool includeTriggers) override;
    int layerIndex(std::string_view name) const override;
    std::string layerName(int layer) const override;
    LayerMask layerMask(const std::vector<std::string>& names) const override;
    LayerMask defaultLayers() const override;
    Vec3 gravity() const override;
    void setGravity(Vec3 g) override;
    void syncTransforms() override;
    std::vector<ColliderView> colliderViews() const override;

    // HostService
    void fixedStep(Scene& scene, float dt) override;
    void sceneUnloading(Scene& scene) override;

    // The Bullet world itself, for benchmarks that time the same query made directly.
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
    // Casts and overlap tests walk only the trees of the layers they take (the default),
    // or Bullet's single tree of every collider; both give the same results, which
    // checks and benchmarks compare.
    void setSplitQueries(bool split) { splitQueries_ = split; }

  private:
    void colliderEnabled(Collider& collider) override;
    void colliderDisabled(Collider& collider) override;
    void rigidbodyChanged(Rigidbody& rigidbody) override;
    unsigned moveController(CharacterController& controller, Vec3 displacement) override;

    // Brings one body in line with its collider and object; false when it left the world.
    void syncBody(Body& body);
    void addToWorld(Body& body);
    void removeFromWorld(Body& body);
    void reconfigure(Body& body, const MotionSettings& settings);
    // A change to what a controller's move can meet: a collider that moved (`by`, its
    // world box before and after in `lo`..`hi`), or one that appeared, left, changed
    // shape or settings (no body, no box: every controller looks again).
    void worldChanged(const Body* by, const btVector3* lo, const btVector3* hi);
    void worldChanged() { worldChanged(nullptr, nullptr, nullptr); }
    // The body moved from `was`: the box its shape covered then and now.
    void bodyMoved(const Body& body, const btTransform& was);
    void writeBack();
    void recordBeforeStep();
    void collectTouches();
    // The zone and the other collider overlap now (touching counts).
    bool overlaps(Body& zone, Body& other);
    // The line a cast sweeps: from `origin` along the unit direction for `maxDistance`,
    // or past every collider when that is unlimited; none when the direction or the
    // distance is empty.
    struct CastSegment {
        btVector3 from, to;
        float length;
    };
    std::optional<CastSegment> castSegment(Vec3 origin, Vec3 direction, float maxDistance) const;
    // A cast over the per-layer trees: gathers its candidates into `candidates_` and
    // runs the exact test on each that could still be nearer.
    template <class Query, class ExactTest>
    void castSoonestFirst(Query& query, const btVector3& from, const btVector3& to,
                          const btVector3& shapeMin, const btVector3& shapeMax,
                          QueryBroadphase::Filter filter, ExactTest exactTest);
    RaycastHit makeHit(const btCollisionObject* object, const btVector3& point,
                       const btVector3& normal, float distance) const;

    const LayerTable& layers_;
    const AssetCatalogue& assets_;
    const Time& clock_;
    EventLog& events_;
    Console& console_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<QueryBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // In the order the colliders entered the world.
    std::vector<std::unique_ptr<Body>> bodies_;
    int nextId_ = 1;
    // The controllers' bodies, whose kept moves a change may spoil.
    std::vector<Body*> controllers_;
    int ignoreCastsLayer_ = -1;
    bool splitQueries_ = true;
    // A cast's colliders to test, with how soon along it each could be hit.
    std::vector<std::pair<btScalar, btBroadphaseProxy*>> candidates_;
    ContactTracker tracker_;
};

}  // namespace sf::host
