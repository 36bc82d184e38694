#pragma once
// The Bullet side of one collider in the world: its shape, its rigid body and what
// the host last saw of the collider's object, so that each fixed step can tell moved,
// resized and re-configured colliders apart from untouched ones.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/physics.h"

namespace sf::host {

class QueryBroadphase;

enum class Motion { Static, Kinematic, Dynamic };

// Broadphase groups: which pairs Bullet looks at. Fixed geometry meets only simulated
// bodies; zones meet anything that moves; everything meets simulated bodies.
namespace group {
inline constexpr int kStatic = 1;
inline constexpr int kKinematic = 2;
inline constexpr int kDynamic = 4;
inline constexpr int kTrigger = 8;
}  // namespace group

// The shape a collider asks for, its object's scale applied. A changed spec rebuilds
// the Bullet shape.
struct ShapeSpec {
    ColliderShape shape = ColliderShape::Box;
    Vec3 halfExtents;
    float radius = 0;
    // A capsule's straight part between its two half spheres.
    float straight = 0;
    CapsuleAxis axis = CapsuleAxis::Y;
    // The shape's centre from the object's pivot, in the object's rotated frame.
    Vec3 offset;
    Vec3 scale = Vec3::one();
    friend bool operator==(const ShapeSpec&, const ShapeSpec&) = default;
};

ShapeSpec shapeSpec(const Collider& collider, Vec3 scale);

// How the rigid body settings looked when the body was configured.
struct MotionSettings {
    Motion motion = Motion::Static;
    bool trigger = false;
    float mass = 0;
    bool useGravity = true;
    friend bool operator==(const MotionSettings&, const MotionSettings&) = default;
};

class Body {
  public:
    // `casts` files the body by layer while it is in the world.
    Body(Collider& collider, int id, QueryBroadphase& casts);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    Collider& collider() const { return *collider_; }
    bool alive() const { return handle_.alive(); }
    int id() const { return id_; }
    bool isTrigger() const { return settings_.trigger; }
    bool isController() const { return controller_; }
    Motion motion() const { return settings_.motion; }
    btRigidBody& rigid() { return *rigid_; }
    const btRigidBody& rigid() const { return *rigid_; }
    btCollisionShape& shape() { return *shape_; }
    const ShapeSpec& spec() const { return spec_; }

    // Builds the Bullet shape for `spec`; false with a message when the collider's data
    // cannot make one (a broken triangle list).
    bool rebuildShape(const ShapeSpec& spec, std::string& error);
    // The settings the collider's object asks for now.
    MotionSettings wantedSettings() const;
    void markMovedByCode() { collider_->movedByCode_ = true; }
    const MotionSettings& settings() const { return settings_; }
    // Applies `settings` to the (removed) rigid body; Bullet's group and mask follow.
    void configure(const MotionSettings& settings);
    int group() const;
    int mask() const;
    // Casts filter on the layer and the trigger flag, kept on the collision object itself
    // so that a cast's filter reads them without going through the scene object, and
    // walk only the trees of the layers they take.
    void refreshFilter();

    // The shape's world pose for an object pose.
    btTransform bodyPose(Vec3 position, Quat rotation) const;
    // The object pose that puts the shape at the rigid body's pose.
    void objectPose(Vec3& position, Quat& rotation) const;

    // What the host last read from or wrote to the object's transform, and the
    // transform's world version then: while that holds, the transform is not read again.
    Vec3 seenPosition;
    Quat seenRotation;
    Vec3 seenScale = Vec3::one();
    std::uint32_t seenVersion = 0;
    // Reads the transform unless its version says it has not moved since the last
    // look; true when the pose differs from the one seen before.
    bool lookAtTransform();
    // Notes the transform's pose as seen now, after the host wrote it.
    void sawTransform();
    // Linear velocity before the step in which contacts are looked for.
    btVector3 velocityBeforeStep{0, 0, 0};
    Handle<Rigidbody> rigidbody;
    // The pose and broadphase box before the step, so that a simulated body that the
    // step left where it was counts as unmoved. The box is compared too: Bullet brings
    // it up to date only in the step after the move, and a query meets what it covers.
    btTransform poseBeforeStep = btTransform::getIdentity();
    btVector3 boxBeforeStepMin{0, 0, 0};
    btVector3 boxBeforeStepMax{0, 0, 0};

    // A controller's last full move: what it was asked and found, and the box its
    // queries reached. The same request finds the same again until something changes
    // inside that box (or anywhere, for changes that carry no box).
    struct ControllerPass {
        btVector3 from{0, 0, 0};
        btVector3 displacement{0, 0, 0};
        bool wasGrounded = false;
        float slopeLimit = 0;
        float stepOffset = 0;
        std::uint64_t sceneStructure = 0;
        btVector3 reachMin{0, 0, 0};
        btVector3 reachMax{0, 0, 0};
        btVector3 start{0, 0, 0};
        btVector3 position{0, 0, 0};
        unsigned flags = 0;
        bool grounded = false;
    };
    std::optional<ControllerPass> lastPass;

  private:
    Collider* collider_;
    Handle<Collider> handle_;
    QueryBroadphase* casts_;
    int id_;
    bool controller_;
    ShapeSpec spec_;
    MotionSettings settings_;
    std::unique_ptr<btTriangleMesh> mesh_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> rigid_;
};

inline Body* bodyOf(const btCollisionObject* object) {
    return static_cast<Body*>(object->getUserPointer());
}

// What refreshFilter keeps in the collision object's user index: the layer in the low
// bits, the trigger flag above them; -1 (Bullet's default) on objects that are not ours.
inline constexpr int kFilterTriggerBit = 1 << 8;
inline constexpr int kFilterLayerBits = kFilterTriggerBit - 1;

}  // namespace sf::host
