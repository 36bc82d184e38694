#pragma once
// Physics as the game sees it: collider components set in the level data, rigid
// bodies, the character controller, casts against layer masks, and the trigger and
// contact calls that arrive through the Component hooks during the fixed steps.
//
// A collider follows its object's transform. Without a Rigidbody it is static (or,
// once code or an animation moves it, kinematic); with one it is simulated and the
// host writes the simulated pose back to the transform. Colliders of hidden objects,
// and disabled colliders, are out of the world.

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/layers.h"
#include "platform/math.h"

namespace sf {

class Rigidbody;
namespace host {
class PhysicsWorld;
class Body;
}  // namespace host

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// The base of every collider. `other.gameObject()` in a trigger call gives the name,
// tag and layer of what touched the zone.
class Collider : public Component {
  public:
    // A trigger reports overlaps and blocks nothing; casts skip it unless asked.
    bool isTrigger = false;
    // Offset of the shape from the object's pivot, in the object's own frame.
    Vec3 center{};

    virtual ColliderShape shape() const = 0;
    int layer() const { return gameObject().layer(); }
    // The Rigidbody on the same object, if any.
    Rigidbody* attachedRigidbody() const;
    // Enabled on an active object: the collider takes part in casts and contacts.
    bool inWorld() const { return body_ != nullptr; }
    // The world-space box around the shape as the physics world last placed it; empty
    // (min above max) when the collider is not in the world.
    struct Bounds {
        Vec3 min{1, 1, 1};
        Vec3 max{-1, -1, -1};
        bool empty() const { return min.x > max.x; }
    };
    Bounds bounds() const;
    // The object's layer changed: casts filter on the new one from now on.
    void layerChanged();

    void onEnable() override;
    void onDisable() override;

  private:
    friend class host::PhysicsWorld;
    friend class host::Body;
    host::Body* body_ = nullptr;
    // Once code or an animation moved it, a collider without a Rigidbody is kinematic.
    bool movedByCode_ = false;
};

class BoxCollider final : public Collider {
  public:
    // Full edge lengths before the object's scale.
    Vec3 size = Vec3::one();

    ColliderShape shape() const override { return ColliderShape::Box; }
    static const FieldTable<BoxCollider>& fieldTable();
};

class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;

    ColliderShape shape() const override { return ColliderShape::Sphere; }
    static const FieldTable<SphereCollider>& fieldTable();
};

enum class CapsuleAxis { X, Y, Z };
template <>
struct EnumNames<CapsuleAxis> {
    static const std::vector<std::pair<const char*, CapsuleAxis>>& names() {
        static const std::vector<std::pair<const char*, CapsuleAxis>> n = {
            {"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}};
        return n;
    }
};

class CapsuleCollider final : public Collider {
  public:
    float radius = 0.5f;
    // Tip to tip, the two half spheres included.
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    static const FieldTable<CapsuleCollider>& fieldTable();
};

// A triangle list in the object's own frame: `triangles` holds three vertex indices
// per triangle, or `mesh` names a mesh file whose triangles fill both. It always stays
// static or kinematic, never simulated. The geometry is read when the collider enters
// the world.
class MeshCollider final : public Collider {
  public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    MeshRef mesh;

    ColliderShape shape() const override { return ColliderShape::Mesh; }
    static const FieldTable<MeshCollider>& fieldTable();
};

// Makes the colliders of its object simulated. Box, sphere and capsule colliders with
// a positive mass fall and collide; a kinematic body (or a massless one) is moved by
// code only but still pushes simulated bodies and reports its contacts.
class Rigidbody final : public Component {
  public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    // Linear velocity in units per second as of the last fixed step.
    Vec3 velocity() const { return velocity_; }
    // Takes effect at the next fixed step.
    void setVelocity(Vec3 v) {
        velocity_ = v;
        velocityChanged_ = true;
    }
    // A simulated body at rest is put to sleep and costs nothing until something awake
    // touches it or code moves it or sets its velocity.
    bool isSleeping() const { return sleeping_; }

    static const FieldTable<Rigidbody>& fieldTable();

    void onEnable() override;
    void onDisable() override;

  private:
    friend class host::PhysicsWorld;
    Vec3 velocity_{};
    bool velocityChanged_ = false;
    bool sleeping_ = false;
};

// Which sides of the controller's capsule touched something during its last move.
enum CollisionFlags : unsigned {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4
};

// An upright capsule moved by code with collide-and-slide: it slides along walls,
// climbs ledges up to stepOffset, walks slopes up to slopeLimit and stays on the floor
// walking down them. Its height, radius and center may change every frame; the
// capsule keeps its y axis up whatever the object's rotation.
class CharacterController final : public Collider {
  public:
    float height = 2.0f;
    float radius = 0.5f;
    float stepOffset = 0.3f;
    // Degrees from horizontal.
    float slopeLimit = 45.0f;

    ColliderShape shape() const override { return ColliderShape::Capsule; }

    // Moves by `displacement` at once; gravity is the caller's business.
    unsigned move(Vec3 displacement);
    // Moves for one frame at `speed` units per second along the ground (its up
    // component is ignored), falling under the world's gravity when not grounded.
    // Returns isGrounded().
    bool simpleMove(Vec3 speed);

    bool isGrounded() const { return grounded_; }
    unsigned collisionFlags() const { return flags_; }
    // Distance actually covered by the last move over the frame time.
    Vec3 velocity() const { return velocity_; }

    static const FieldTable<CharacterController>& fieldTable();

  private:
    friend class host::PhysicsWorld;
    bool grounded_ = false;
    unsigned flags_ = kCollidedNone;
    Vec3 velocity_{};
    float fallSpeed_ = 0;
};

struct RaycastHit {
    Handle<GameObject> object;
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

// Passed to onCollisionEnter on both objects when a simulated body first touches
// another collider. relativeSpeed is the length of the difference of the two bodies'
// velocities just before the step in which they touched.
struct Contact {
    Handle<GameObject> other;
    Collider* otherCollider = nullptr;
    float relativeSpeed = 0;
    Vec3 point;
};

// One collider as drawn by a debug view: its shape in world space. `size` is the extent
// of the shape along its own axes (a box's edges, a sphere's or capsule's bounding
// box, a mesh's local bounds), scale included.
struct ColliderView {
    const Collider* collider = nullptr;
    ColliderShape shape = ColliderShape::Box;
    bool isTrigger = false;
    bool simulated = false;
    Vec3 position;
    Quat rotation;
    Vec3 size;
    float radius = 0;
    CapsuleAxis axis = CapsuleAxis::Y;
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    virtual ~Physics() = default;

    // The first collider hit along the ray, within maxDistance (kInfinity allowed),
    // on a layer in `mask`. A ray that starts inside a collider does not hit it.
    virtual std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                              LayerMask mask, bool includeTriggers = false) = 0;
    // Against defaultLayers().
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity) {
        return raycast(origin, direction, maxDistance, defaultLayers());
    }
    // The first collider that a sphere of `radius` meets when swept from `origin`; ones
    // that it already overlaps at the start are not reported.
    virtual std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                 float maxDistance, LayerMask mask,
                                                 bool includeTriggers = false) = 0;
    // Every collider touching the sphere, in scene order.
    virtual std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                 bool includeTriggers = false) = 0;

    // The layer table of the level data: -1 (or an empty mask) for unknown names.
    virtual int layerIndex(std::string_view name) const = 0;
    virtual std::string layerName(int layer) const = 0;
    virtual LayerMask layerMask(const std::vector<std::string>& names) const = 0;
    // Every layer but "IgnoreCasts".
    virtual LayerMask defaultLayers() const = 0;

    virtual Vec3 gravity() const = 0;
    virtual void setGravity(Vec3 g) = 0;

    // Transforms set by code reach the world at the next fixed step; this brings them
    // in at once, for a cast that must see a teleport made in the same frame.
    virtual void syncTransforms() = 0;

    // Every collider in the world, in scene order.
    virtual std::vector<ColliderView> colliderViews() const = 0;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    virtual void colliderEnabled(Collider& collider) = 0;
    virtual void colliderDisabled(Collider& collider) = 0;
    // A Rigidbody came or went: its object's colliders change between fixed and simulated.
    virtual void rigidbodyChanged(Rigidbody& body) = 0;
    virtual unsigned moveController(CharacterController& controller, Vec3 displacement) = 0;
};

}  // namespace sf
