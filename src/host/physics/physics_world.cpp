/*
 * Keeps a Bullet world in line with the scene's colliders and runs its fixed step. Enabling a
 * collider builds a Body, which bodies_ owns and the collider points to until it is disabled. A
 * step pushes transforms into Bullet, records the state before, simulates, writes poses back and
 * gathers touches, in that order. Along the way worldChanged drops the kept moves of controllers
 * (lastPass) that a change could affect, so code that alters a body has to report it through
 * addToWorld, removeFromWorld or bodyMoved.
 */
#include "host/physics/physics_world.h"

#include <algorithm>

#include "host/physics/bullet_math.h"
#include "host/physics/mesh_collider_file.h"
#include "host/physics/scene_order.h"

namespace sf::host {

namespace {
constexpr float kGravity = -9.81f;
constexpr const char* kIgnoreCasts = "IgnoreCasts";

// Zones block nothing, so Bullet keeps no contact state for them: their overlaps are
// measured afresh after each step, as a manifold's old points would linger.
class Dispatcher final : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (bodyOf(a)->isTrigger() || bodyOf(b)->isTrigger())
            return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// The full extents in the capsule's own frame. With radius 0.5 and a straight part of 1, across is
// 1 and along is 2, so a capsule along Y measures 1 by 2 by 1.
Vec3 capsuleSize(const ShapeSpec& spec) {
    const float across = 2 * spec.radius;
    const float along = spec.straight + across;
    switch (spec.axis) {
        case CapsuleAxis::X:
            return {along, across, across};
        case CapsuleAxis::Y:
            return {across, along, across};
        case CapsuleAxis::Z:
            break;
    }
    return {across, across, along};
}
}  // namespace

// The Bullet world only borrows the configuration, dispatcher, broadphase and solver. They are
// declared before world_, so they are built before it and destroyed after it.
PhysicsWorld::PhysicsWorld(const GameData& data, const Time& clock, EventLog& events,
                           Console& console)
    : layers_(data.layers()),
      assets_(data.assets()),
      clock_(clock),
      events_(events),
      console_(console),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<QueryBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(btVector3(0, kGravity, 0));
    // Only awake bodies get their bounds refreshed each step, so a level full of walls
    // costs nothing per step.
    world_->setForceUpdateAllAabbs(false);
    ignoreCastsLayer_ = layers_.index(kIgnoreCasts);
}

PhysicsWorld::~PhysicsWorld() {
    // Clearing body_ keeps a later onDisable from calling a service that is gone. The collider is
    // touched only if the body says it is still alive.
    for (auto& body : bodies_) {
        removeFromWorld(*body);
        if (body->alive())
            body->collider().body_ = nullptr;
    }
}

void PhysicsWorld::colliderEnabled(Collider& collider) {
    // When the file or the shape fails, the method returns before body_ is set, so the collider
    // stays out of the world and its later onDisable has nothing to undo.
    if (collider.shape() == ColliderShape::Mesh)
        if (auto e = fillFromMeshFile(static_cast<MeshCollider&>(collider), assets_); !e.empty()) {
            console_.log(collider.gameObject().path() + ": " + e);
            return;
        }
    auto body = std::make_unique<Body>(collider, nextId_++, *broadphase_);
    if (Rigidbody* rb = collider.attachedRigidbody(); rb && rb->enabled())
        body->rigidbody = rb;
    // Has to come before the shape and the pose, which are both worked out from the seen position,
    // rotation and scale.
    body->sawTransform();
    std::string error;
    if (!body->rebuildShape(shapeSpec(collider, body->seenScale), error)) {
        console_.log(collider.gameObject().path() + ": " + error);
        return;
    }
    body->configure(body->wantedSettings());
    const btTransform pose = body->bodyPose(body->seenPosition, body->seenRotation);
    body->rigid().setWorldTransform(pose);
    // With both poses equal, a kinematic body does not start with a velocity derived from a jump
    // to its first position.
    body->rigid().setInterpolationWorldTransform(pose);
    addToWorld(*body);
    collider.body_ = body.get();
    if (body->isController())
        controllers_.push_back(body.get());
    bodies_.push_back(std::move(body));
}

void PhysicsWorld::colliderDisabled(Collider& collider) {
    // The search compares against body_, so that is cleared only afterwards. The body itself is
    // destroyed last, once neither Bullet nor controllers_ points to it.
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](auto& b) { return b.get() == collider.body_; });
    collider.body_ = nullptr;
    if (it == bodies_.end())
        return;
    removeFromWorld(**it);
    std::erase(controllers_, it->get());
    bodies_.erase(it);
}

// One Rigidbody serves every collider on its object, so the loop does not stop at the first match.
// A disabled one is stored as null, and syncBody then picks up whatever settings follow from that.
void PhysicsWorld::rigidbodyChanged(Rigidbody& rigidbody) {
    for (auto& body : bodies_) {
        if (&body->collider().gameObject() != &rigidbody.gameObject())
            continue;
        body->rigidbody = rigidbody.isActiveAndEnabled() ? &rigidbody : nullptr;
        syncBody(*body);
    }
}

void PhysicsWorld::worldChanged(const Body* by, const btVector3* lo, const btVector3* hi) {
    for (Body* c : controllers_) {
        // A controller's queries never meet its own body.
        if (c == by || !c->lastPass)
            continue;
        const Body::ControllerPass& p = *c->lastPass;
        // Boxes are apart when one ends before the other begins on some axis, and touching counts
        // as meeting. A change over x 0 to 1 against a reach of 1 to 3 drops the kept pass if y
        // and z meet too, since 1 < 1 is false.
        if (!lo ||
            !(hi->x() < p.reachMin.x() || lo->x() > p.reachMax.x() || hi->y() < p.reachMin.y() ||
              lo->y() > p.reachMax.y() || hi->z() < p.reachMin.z() || lo->z() > p.reachMax.z()))
            c->lastPass.reset();
    }
}

void PhysicsWorld::bodyMoved(const Body& body, const btTransform& was) {
    if (controllers_.empty())
        return;
    btVector3 lo, hi, nowLo, nowHi;
    const btCollisionShape& shape = *body.rigid().getCollisionShape();
    shape.getAabb(was, lo, hi);
    shape.getAabb(body.rigid().getWorldTransform(), nowLo, nowHi);
    // The box is widened to cover both poses, because a body can spoil a kept move by leaving as
    // well as by arriving. Going from x 0..1 to 5..6 reports 0..6, gap included, which can only
    // drop more than needed.
    lo.setMin(nowLo);
    hi.setMax(nowHi);
    worldChanged(&body, &lo, &hi);
}

void PhysicsWorld::addToWorld(Body& body) {
    worldChanged();
    world_->addRigidBody(&body.rigid(), body.group(), body.mask());
    world_->updateSingleAabb(&body.rigid());
}

void PhysicsWorld::removeFromWorld(Body& body) {
    worldChanged();
    // A body without a broadphase handle is already out. syncBody relies on this when it removes a
    // reshaped body and reconfigure then removes it again.
    if (body.rigid().getBroadphaseHandle())
        world_->removeRigidBody(&body.rigid());
}

// Leaves the body out of the world. Bullet takes the group and mask when a body is added, so the
// caller must add it again, as syncBody does at its end.
void PhysicsWorld::reconfigure(Body& body, const MotionSettings& settings) {
    removeFromWorld(body);
    body.configure(settings);
}

void PhysicsWorld::syncBody(Body& body) {
    Collider& collider = body.collider();
    // Read before anything below changes it, since bodyMoved needs the pose the body is leaving.
    const btTransform was = body.rigid().getWorldTransform();
    const bool moved = body.lookAtTransform();
    if (moved && body.motion() == Motion::Static)
        body.markMovedByCode();

    const ShapeSpec spec = shapeSpec(collider, body.seenScale);
    const bool reshaped = !(spec == body.spec());
    if (reshaped) {
        removeFromWorld(body);
        std::string error;
        if (!body.rebuildShape(spec, error))
            console_.log(collider.gameObject().path() + ": " + error);
    }
    // A reshaped body is configured again even when its settings are equal, because the last
    // configure ran with the old shape.
    if (const MotionSettings wanted = body.wantedSettings();
        reshaped || !(wanted == body.settings()))
        reconfigure(body, wanted);

    btRigidBody& rigid = body.rigid();
    if (moved || reshaped) {
        const btTransform pose = body.bodyPose(body.seenPosition, body.seenRotation);
        rigid.setWorldTransform(pose);
        // A kinematic body keeps its last pose for Bullet to derive its velocity from;
        // anything else is placed there outright.
        if (body.motion() != Motion::Kinematic)
            rigid.setInterpolationWorldTransform(pose);
        // Bullet does not simulate a sleeping body, so one lifted by code would hang in the air if
        // it were not woken.
        if (body.motion() == Motion::Dynamic)
            rigid.activate(true);
    }
    if (Rigidbody* rb = body.rigidbody.get(); rb && rb->velocityChanged_) {
        // Cleared whatever the motion is, so a velocity set on a body that is not dynamic is
        // dropped and does not come into force later.
        rb->velocityChanged_ = false;
        if (body.motion() == Motion::Dynamic) {
            rigid.setLinearVelocity(toBt(rb->velocity_));
            rigid.activate(true);
        }
    }
    // A body taken out above goes back in only now, with its shape, settings and pose settled. One
    // that stayed in and moved needs its box refreshed by hand, as the step does that only for
    // awake bodies.
    if (!rigid.getBroadphaseHandle())
        addToWorld(body);
    else if (moved)
        world_->updateSingleAabb(&rigid);
    if (moved)
        bodyMoved(body, was);
}

void PhysicsWorld::syncTransforms() {
    for (auto& body : bodies_)
        syncBody(*body);
}

void PhysicsWorld::recordBeforeStep() {
    for (auto& body : bodies_) {
        // The zero is what collectTouches uses for static bodies; for kinematic ones it reads the
        // velocity live after the step.
        if (body->motion() != Motion::Dynamic) {
            body->velocityBeforeStep = btVector3(0, 0, 0);
            continue;
        }
        // Only a simulated body can be moved by the step.
        body->velocityBeforeStep = body->rigid().getLinearVelocity();
        body->poseBeforeStep = body->rigid().getWorldTransform();
        if (const btBroadphaseProxy* proxy = body->rigid().getBroadphaseHandle()) {
            body->boxBeforeStepMin = proxy->m_aabbMin;
            body->boxBeforeStepMax = proxy->m_aabbMax;
        }
    }
}

void PhysicsWorld::fixedStep(Scene&, float dt) {
    syncTransforms();
    recordBeforeStep();
    // With zero substeps Bullet advances by the whole dt in one step and keeps no remainder for
    // later.
    world_->stepSimulation(dt, 0);
    // Comes before the touches, so that whatever the tracker calls finds the transforms already up
    // to date.
    writeBack();
    collectTouches();
}

namespace {
// The step moved the body or brought its broadphase box up to date.
bool movedInStep(Body& body) {
    const btBroadphaseProxy* proxy = body.rigid().getBroadphaseHandle();
    // The comparison is exact, so the smallest change counts and no controller keeps a pass made
    // against an older state. The boxes are compared as well because they can change while the
    // pose stays the same.
    return !sameBits(body.rigid().getWorldTransform(), body.poseBeforeStep) ||
           (proxy && (!sameBits(proxy->m_aabbMin, body.boxBeforeStepMin) ||
                      !sameBits(proxy->m_aabbMax, body.boxBeforeStepMax)));
}
}  // namespace

void PhysicsWorld::writeBack() {
    for (auto& body : bodies_) {
        Rigidbody* rb = body->rigidbody.get();
        const bool asleep = body->motion() == Motion::Dynamic && !body->rigid().isActive();
        if (rb)
            rb->sleeping_ = asleep;
        // Compared whether asleep or not: a body may move in the step it falls asleep.
        if (body->motion() == Motion::Dynamic && movedInStep(*body))
            bodyMoved(*body, body->poseBeforeStep);
        // A sleeping body has not moved since it fell asleep.
        if (body->motion() == Motion::Dynamic && !asleep) {
            Transform& t = body->collider().transform();
            Vec3 position;
            Quat rotation;
            body->objectPose(position, rotation);
            t.setPosition(position);
            t.setRotation(rotation);
            // Read back what the transform made of it, so the next step does not take
            // rounding for a move by code.
            body->sawTransform();
        }
        // Not limited to simulated bodies: a kinematic one shows the velocity Bullet derived from
        // its last two poses.
        if (rb)
            rb->velocity_ = toVec3(body->rigid().getLinearVelocity());
    }
}

void PhysicsWorld::collectTouches() {
    std::vector<Touch> triggers;
    std::vector<Touch> contacts;
    // Zones: every pair the broadphase sees overlapping, measured afresh.
    const auto& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        Body* zone = bodyOf(static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject));
        Body* other = bodyOf(static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
        // Exactly one of the two must be a trigger. Two zones do not report each other, and two
        // solid colliders are handled as contacts below.
        if (zone->isTrigger() == other->isTrigger())
            continue;
        if (other->isTrigger())
            std::swap(zone, other);
        // The broadphase compares boxes only. Spheres of radius 1 at (0, 0, 0) and (1.5, 1.5, 0)
        // have overlapping boxes, yet their centres are about 2.12 apart, so the shapes do not
        // touch.
        if (overlaps(*zone, *other))
            triggers.push_back(
                {zone->id(), other->id(), &zone->collider(), &other->collider(), 0, {}});
    }
    // Contacts of simulated bodies: the solver's own manifolds.
    auto velocity = [](const Body& b) {
        // Bullet derives this velocity during the step, and recordBeforeStep stored only a zero
        // for such a body.
        if (b.motion() == Motion::Kinematic)
            return b.rigid().getLinearVelocity();
        return b.velocityBeforeStep;
    };
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        Body* a = bodyOf(m->getBody0());
        Body* b = bodyOf(m->getBody1());
        if (m->getNumContacts() == 0 ||
            (a->motion() != Motion::Dynamic && b->motion() != Motion::Dynamic))
            continue;
        // Overlap gives a negative distance, so the smallest is the deepest: of 0.01, -0.02 and
        // -0.005 the second point is taken.
        int deepest = 0;
        for (int p = 1; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = p;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        // A simulated body counts from the first contact Bullet reports: by the step of
        // real overlap the solver has already slowed it down.
        if (b->id() < a->id())
            std::swap(a, b);
        // The whole relative velocity counts, its sliding part included: 3 along a static floor
        // and 4 down into it give a speed of 5.
        const float speed = (velocity(*a) - velocity(*b)).length();
        const Vec3 at = toVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        contacts.push_back({a->id(), b->id(), &a->collider(), &b->collider(), speed, at});
    }
    tracker_.update(std::move(triggers), std::move(contacts), events_);
}

bool PhysicsWorld::overlaps(Body& zone, Body& other) {
    struct Depth final : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            deepest = std::min(deepest, point.getDistance());
            return 0;
        }
        // Starts above zero, so a test that reports no point at all reads as apart.
        btScalar deepest = 1;
    } depth;
    world_->contactPairTest(&zone.rigid(), &other.rigid(), depth);
    return depth.deepest <= 0;
}

void PhysicsWorld::sceneUnloading(Scene&) {
    // The touches given to the tracker point at colliders of this scene, so they must not be
    // carried over into the next one.
    tracker_.clear();
}

int PhysicsWorld::layerIndex(std::string_view name) const {
    return layers_.index(name);
}

std::string PhysicsWorld::layerName(int layer) const {
    const auto& names = layers_.names();
    // An index outside the table, -1 included, gives an empty name.
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

LayerMask PhysicsWorld::layerMask(const std::vector<std::string>& names) const {
    LayerMask mask;
    for (auto& n : names)
        mask = mask.with(layerIndex(n));
    return mask;
}

LayerMask PhysicsWorld::defaultLayers() const {
    return LayerMask::everything().without(ignoreCastsLayer_);
}

Vec3 PhysicsWorld::gravity() const {
    return toVec3(world_->getGravity());
}

void PhysicsWorld::setGravity(Vec3 g) {
    world_->setGravity(toBt(g));
}

std::vector<ColliderView> PhysicsWorld::colliderViews() const {
    // bodies_ is in the order of enabling, so each view is paired with its place in the scene and
    // sorted by that alone. Poses come from Bullet and do not show a transform changed since the
    // last sync.
    std::vector<std::pair<SceneOrder, ColliderView>> views;
    for (auto& body : bodies_) {
        const ShapeSpec& spec = body->spec();
        const btTransform& pose = body->rigid().getWorldTransform();
        ColliderView v;
        v.collider = &body->collider();
        v.shape = spec.shape;
        v.isTrigger = body->isTrigger();
        v.simulated = body->motion() == Motion::Dynamic;
        v.position = toVec3(pose.getOrigin());
        v.rotation = toQuat(pose.getRotation());
        v.radius = spec.radius;
        v.axis = spec.axis;
        switch (spec.shape) {
            case ColliderShape::Box:
                v.size = spec.halfExtents * 2;
                break;
            case ColliderShape::Sphere:
                v.size = Vec3::one() * (2 * spec.radius);
                break;
            case ColliderShape::Capsule:
                v.size = capsuleSize(spec);
                break;
            case ColliderShape::Mesh: {
                btTransform identity;
                identity.setIdentity();
                btVector3 lo, hi;
                // Measured at the identity pose, so the size is in the body's own frame as for the
                // other shapes and does not grow when the mesh is turned.
                body->rigid().getCollisionShape()->getAabb(identity, lo, hi);
                v.size = toVec3(hi - lo);
                break;
            }
        }
        views.emplace_back(sceneOrder(body->collider()), v);
    }
    std::sort(views.begin(), views.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<ColliderView> out;
    for (auto& [order, v] : views)
        out.push_back(v);
    return out;
}

}  // namespace sf::host
