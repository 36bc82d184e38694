// The character controller's collide-and-slide over Bullet's capsule sweeps: lift by
// the step height, slide along what the horizontal move runs into, then settle back
// down onto the ground (or fall, or slide down a slope too steep to stand on).

#include <algorithm>
#include <cmath>

#include "host/physics/bullet_math.h"
#include "host/physics/physics_world.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace sf::host {

namespace {
// The gap kept between the capsule and what it touches, so the next sweep does not
// start in contact.
constexpr float kSkin = 0.01f;
constexpr int kMaxSlides = 4;
constexpr int kPushOutPasses = 4;
constexpr float kMinMove = 1e-5f;
// Overlaps shallower than this are left alone: sweeps already treat them as contact.
constexpr float kPushOutTolerance = 1e-3f;
// Normals closer to vertical than this count as floor or ceiling for the flags.
constexpr float kFlatNormal = 0.7f;
// Widens the box the queries reached, beyond what rounding and Bullet's margins and
// contact threshold could add, so that a collider outside it could not have answered.
constexpr float kReachSlack = 0.1f;
const btVector3 kUp(0, 1, 0);

struct SweepHit {
    bool hit = false;
    float distance = 0;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// How far beside and above a contact the ground probe starts.
constexpr float kProbeOffset = 0.02f;

class GroundProbe final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    GroundProbe(const btCollisionObject& self, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;

  private:
    const btCollisionObject& self_;
};

// A collider under the controller's own object (a thing held up to the eyes) moves
// with it: taken as an obstacle, the controller would be pushed out of it every frame
// and run from its own hand.
bool carried(const Body& body, const btCollisionObject* self) {
    const GameObject& holder = bodyOf(self)->collider().gameObject();
    for (const GameObject* o = body.collider().gameObject().parent(); o; o = o->parent())
        if (o == &holder)
            return true;
    return false;
}

bool solid(const btCollisionObject* object, const btCollisionObject* self) {
    const Body* b = bodyOf(object);
    return b && object != self && !b->isTrigger() && !carried(*b, self);
}

bool GroundProbe::needsCollision(btBroadphaseProxy* proxy) const {
    return solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), &self_);
}

class MotorSweep final : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    MotorSweep(const btCollisionObject& self, const btVector3& from, const btVector3& to,
               const btCollisionObject* leaving)
        : ClosestConvexResultCallback(from, to),
          self_(self),
          leaving_(leaving),
          direction_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != leaving_ && solid(object, &self_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
        // A surface the capsule moves away from, or along, does not stop it.
        if (n.dot(direction_) >= 0)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

  private:
    const btCollisionObject& self_;
    // What the sweep starts inside and moves out of: never an obstacle to that move.
    const btCollisionObject* leaving_;
    btVector3 direction_;
};

class PushOut final : public btCollisionWorld::ContactResultCallback {
  public:
    explicit PushOut(const btCollisionObject& self) : self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), &self_);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() < deepest) {
            deepest = point.getDistance();
            other = a->getCollisionObject() == &self_ ? b->getCollisionObject()
                                                      : a->getCollisionObject();
            // The normal points from the second object toward the first.
            direction = a->getCollisionObject() == &self_ ? point.m_normalWorldOnB
                                                          : -point.m_normalWorldOnB;
        }
        return 0;
    }

    float deepest = -kPushOutTolerance;
    btVector3 direction{0, 0, 0};
    const btCollisionObject* other = nullptr;

  private:
    const btCollisionObject& self_;
};

class Motor {
  public:
    Motor(btCollisionWorld& world, btRigidBody& body, const CharacterController& controller)
        : world_(world),
          body_(body),
          shape_(static_cast<const btConvexShape&>(*body.getCollisionShape())),
          cosLimit_(std::cos(mathf::clamp(controller.slopeLimit, 0.0f, 90.0f) * mathf::kDegToRad)),
          stepOffset_(std::max(0.0f, controller.stepOffset)),
          wasGrounded_(controller.isGrounded()) {}

    struct Result {
        // Where the move began once pushed out of any overlap and settled.
        btVector3 start;
        btVector3 position;
        unsigned flags = kCollidedNone;
        bool grounded = false;
        bool steppedOntoSteep = false;
    };

    // The box that every query so far could have met a collider in.
    void reach(btVector3& lo, btVector3& hi) const {
        lo = reachMin_ - btVector3(kReachSlack, kReachSlack, kReachSlack);
        hi = reachMax_ + btVector3(kReachSlack, kReachSlack, kReachSlack);
    }

    Result run(btVector3 start, const btVector3& displacement) {
        start = pushOut(start);
        if (wasGrounded_)
            start = settle(start);
        Result r = attempt(start, displacement, true);
        // A step that lands on a slope too steep to stand on would let the controller
        // climb it step by step; take the move again without the step.
        if (r.steppedOntoSteep)
            r = attempt(start, displacement, false);
        r.start = start;
        return r;
    }

  private:
    Result attempt(btVector3 pos, const btVector3& displacement, bool mayStep) {
        Result r;
        const float vertical = displacement.y();
        const btVector3 horizontal(displacement.x(), 0, displacement.z());
        const bool moving = horizontal.length() > kMinMove;
        const float stepUp = mayStep && wasGrounded_ && moving ? stepOffset_ : 0;

        const float rise = stepUp + std::max(vertical, 0.0f);
        float risen = 0;
        if (rise > 0) {
            const SweepHit up = sweep(pos, kUp * rise);
            risen = up.hit ? std::max(0.0f, up.distance - kSkin) : rise;
            if (up.hit && vertical > 0)
                r.flags |= kCollidedAbove;
            pos += kUp * risen;
        }

        pos = slide(pos, horizontal, true, r.flags);

        const float stepBack = std::min(risen, stepUp);
        const float fall = stepBack + std::max(-vertical, 0.0f);
        const float snap = wasGrounded_ && vertical <= 0 ? stepOffset_ : 0;
        if (fall + snap <= 0)
            return finish(r, pos);
        const SweepHit down = sweep(pos, -kUp * (fall + snap));
        const bool walkable = down.hit && (isWalkable(down.normal) || standsOnEdge(down));
        if (!down.hit || (down.distance > fall + kSkin && !walkable)) {
            pos -= kUp * fall;
            return finish(r, pos);
        }
        const float drop = std::max(0.0f, down.distance - kSkin);
        pos -= kUp * drop;
        r.flags |= kCollidedBelow;
        if (walkable) {
            r.grounded = true;
        } else {
            r.steppedOntoSteep = stepUp > 0;
            // Too steep to stand on: what is left of the fall slides down the slope.
            btVector3 rest = -kUp * std::max(0.0f, fall - drop);
            rest -= down.normal * rest.dot(down.normal);
            pos = slide(pos, rest, false, r.flags);
        }
        return finish(r, pos);
    }

    Result& finish(Result& r, const btVector3& pos) {
        r.position = pos;
        return r;
    }

    btVector3 slide(btVector3 pos, btVector3 move, bool keepLevel, unsigned& flags) {
        const btVector3 intended = move;
        for (int i = 0; i < kMaxSlides && move.length() > kMinMove; ++i) {
            const SweepHit hit = sweep(pos, move);
            const float length = move.length();
            if (!hit.hit) {
                pos += move;
                break;
            }
            const float advance = std::max(0.0f, hit.distance - kSkin);
            pos += move * (advance / length);
            flags |= flagFor(hit.normal);
            btVector3 rest = move * ((length - advance) / length);
            btVector3 n = hit.normal;
            // A wall, or a slope too steep to walk, turns the move aside instead of
            // lifting it up the surface.
            if (keepLevel && n.dot(kUp) < cosLimit_) {
                n.setY(0);
                if (n.length() > kMinMove)
                    n.normalize();
            }
            rest -= n * rest.dot(n);
            // Never turn back against the wanted direction: that is jitter in corners.
            if (rest.dot(intended) <= 0)
                break;
            move = rest;
        }
        return pos;
    }

    bool isWalkable(const btVector3& normal) const { return normal.dot(kUp) >= cosLimit_; }

    // On the rim of a ledge the capsule's contact normal leans toward the capsule; the
    // surface just beyond the rim tells whether it is ground to stand on.
    bool standsOnEdge(const SweepHit& hit) const {
        btVector3 outward(-hit.normal.x(), 0, -hit.normal.z());
        if (outward.length() < kMinMove)
            return false;
        outward.normalize();
        const btVector3 from = hit.point + outward * kProbeOffset + kUp * kProbeOffset;
        const btVector3 to = from - kUp * (3 * kProbeOffset);
        reached(from, to);
        GroundProbe probe(body_, from, to);
        world_.rayTest(from, to, probe);
        return probe.hasHit() && isWalkable(probe.m_hitNormalWorld.normalized());
    }

    unsigned flagFor(const btVector3& normal) const {
        const float y = normal.dot(kUp);
        if (y > kFlatNormal)
            return kCollidedBelow;
        if (y < -kFlatNormal)
            return kCollidedAbove;
        return kCollidedSides;
    }

    SweepHit sweep(const btVector3& from, const btVector3& delta,
                   const btCollisionObject* leaving = nullptr) const {
        SweepHit out;
        const float length = delta.length();
        if (length < kMinMove)
            return out;
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(from);
        b.setOrigin(from + delta);
        reached(a);
        reached(b);
        MotorSweep query(body_, a.getOrigin(), b.getOrigin(), leaving);
        world_.convexSweepTest(&shape_, a, b, query);
        if (query.hasHit()) {
            out.hit = true;
            out.distance = query.m_closestHitFraction * length;
            out.normal = query.m_hitNormalWorld.normalized();
            out.point = query.m_hitPointWorld;
        }
        return out;
    }

    // A move that ends on the ground leaves the skin's gap below the controller. One
    // that stands closer (placed exactly on the floor) is lifted to the gap before its
    // move, so that the lift counts as no speed of its own.
    btVector3 settle(btVector3 pos) const {
        const SweepHit below = sweep(pos, -kUp * kSkin);
        return below.hit ? pos + kUp * (kSkin - below.distance) : pos;
    }

    // A controller placed into geometry by code is moved out along the deepest overlap.
    // The way out is swept, so that something closing on the controller (a door's
    // leaf) shoves it only as far as the next wall, never through it.
    btVector3 pushOut(btVector3 pos) {
        btTransform saved = body_.getWorldTransform();
        for (int pass = 0; pass < kPushOutPasses; ++pass) {
            btTransform t = saved;
            t.setOrigin(pos);
            body_.setWorldTransform(t);
            reached(t);
            PushOut query(body_);
            world_.contactTest(&body_, query);
            if (query.direction.isZero())
                break;
            const btVector3 out = query.direction * (-query.deepest + kPushOutTolerance);
            const SweepHit wall = sweep(pos, out, query.other);
            if (wall.hit) {
                pos += out.normalized() * std::max(0.0f, wall.distance - kSkin);
                break;
            }
            pos += out;
        }
        body_.setWorldTransform(saved);
        return pos;
    }

    void reached(const btVector3& lo, const btVector3& hi) const {
        reachMin_.setMin(lo);
        reachMin_.setMin(hi);
        reachMax_.setMax(lo);
        reachMax_.setMax(hi);
    }
    void reached(const btTransform& capsuleAt) const {
        btVector3 lo, hi;
        shape_.getAabb(capsuleAt, lo, hi);
        reached(lo, hi);
    }

    btCollisionWorld& world_;
    btRigidBody& body_;
    const btConvexShape& shape_;
    float cosLimit_;
    float stepOffset_;
    bool wasGrounded_;
    mutable btVector3 reachMin_{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    mutable btVector3 reachMax_{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
};

bool sameRequest(const Body::ControllerPass& a, const Body::ControllerPass& b) {
    return sameBits(a.from, b.from) && sameBits(a.displacement, b.displacement) &&
           a.wasGrounded == b.wasGrounded && sameBits(a.slopeLimit, b.slopeLimit) &&
           sameBits(a.stepOffset, b.stepOffset) && a.sceneStructure == b.sceneStructure;
}
}  // namespace

unsigned PhysicsWorld::moveController(CharacterController& controller, Vec3 displacement) {
    Body* body = controller.body_;
    if (!body)
        return kCollidedNone;
    syncBody(*body);
    Transform& t = controller.transform();

    // A controller standing still still asks for a frame's fall onto the ground it
    // stands on. Asked the same from the same place while nothing changed within the
    // reach of its queries, the sweeps find what they found last time, so that is
    // taken again.
    Body::ControllerPass ask;
    ask.from = body->rigid().getWorldTransform().getOrigin();
    ask.displacement = toBt(displacement);
    ask.wasGrounded = controller.isGrounded();
    ask.slopeLimit = controller.slopeLimit;
    ask.stepOffset = controller.stepOffset;
    ask.sceneStructure = controller.gameObject().scene().structureVersion();
    const Body::ControllerPass* last = body->lastPass ? &*body->lastPass : nullptr;
    if (!last || !sameRequest(*last, ask)) {
        Motor motor(*world_, body->rigid(), controller);
        const Motor::Result r = motor.run(ask.from, ask.displacement);
        ask.start = r.start;
        ask.position = r.position;
        ask.flags = r.flags;
        ask.grounded = r.grounded;
        motor.reach(ask.reachMin, ask.reachMax);
        body->lastPass = ask;
        last = &*body->lastPass;
    }

    const Quat rotation = t.rotation();
    t.setPosition(toVec3(last->position) - rotation * body->spec().offset);
    body->sawTransform();
    const btTransform was = body->rigid().getWorldTransform();
    body->rigid().setWorldTransform(body->bodyPose(body->seenPosition, body->seenRotation));
    world_->updateSingleAabb(&body->rigid());
    if (!sameBits(body->rigid().getWorldTransform(), was))
        bodyMoved(*body, was);

    // Being pushed out of an overlap (a controller placed exactly on the floor settles
    // out of it on its first move) is no speed of the controller's own.
    const float dt = clock_.deltaTime();
    controller.velocity_ = dt > 0 ? toVec3(last->position - last->start) / dt : Vec3::zero();
    controller.grounded_ = last->grounded;
    controller.flags_ = last->flags;
    return last->flags;
}

}  // namespace sf::host
