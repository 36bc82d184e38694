/*
 * Keeps one Bullet rigid body matched to one collider. shapeSpec and wantedSettings boil the
 * collider down to plain values that can be compared with those last applied, and rebuildShape and
 * configure apply them. rebuildShape must have succeeded once before configure, refreshFilter or
 * objectPose is called, since it creates the rigid body they use. bodyPose and objectPose convert
 * between the object's pivot and the shape's centre through the offset in the current spec.
 */
#include "host/physics/body.h"

#include <algorithm>
#include <cmath>

#include "host/physics/bullet_math.h"
#include "host/physics/query_broadphase.h"

namespace sf::host {

namespace {
Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float along(Vec3 v, CapsuleAxis axis) {
    return axis == CapsuleAxis::X ? v.x : axis == CapsuleAxis::Y ? v.y : v.z;
}

// The larger scale of the two axes at right angles to the capsule's own: scale (1, 3, 2) with axis
// Y gives 2.
float across(Vec3 v, CapsuleAxis axis) {
    switch (axis) {
        case CapsuleAxis::X:
            return std::max(v.y, v.z);
        case CapsuleAxis::Y:
            return std::max(v.x, v.z);
        case CapsuleAxis::Z:
            break;
    }
    return std::max(v.x, v.y);
}

// Expects a scale without signs, as shapeSpec passes it. Bullet wants the straight part without
// the round ends: radius 0.5 and height 2 under scale (1, 2, 1) along Y give radius 0.5 and
// straight 4 - 1 = 3. A capsule shorter than its two ends gets 0 and becomes a sphere.
void capsuleSpec(ShapeSpec& spec, float radius, float height, CapsuleAxis axis, Vec3 scale) {
    spec.axis = axis;
    spec.radius = std::max(0.0f, radius * across(scale, axis));
    spec.straight = std::max(0.0f, height * along(scale, axis) - 2 * spec.radius);
}

std::unique_ptr<btCollisionShape> capsuleShape(const ShapeSpec& spec) {
    switch (spec.axis) {
        case CapsuleAxis::X:
            return std::make_unique<btCapsuleShapeX>(spec.radius, spec.straight);
        case CapsuleAxis::Y:
            return std::make_unique<btCapsuleShape>(spec.radius, spec.straight);
        case CapsuleAxis::Z:
            break;
    }
    return std::make_unique<btCapsuleShapeZ>(spec.radius, spec.straight);
}

// Returns an empty string when the triangle list is usable. It must run before the triangles are
// added, since rebuildShape looks vertices up without a range check.
std::string meshError(const MeshCollider& mesh) {
    if (mesh.triangles.empty() || mesh.triangles.size() % 3 != 0)
        return "a MeshCollider needs three vertex indices per triangle, got " +
               std::to_string(mesh.triangles.size());
    for (int index : mesh.triangles)
        if (index < 0 || index >= static_cast<int>(mesh.vertices.size()))
            return "MeshCollider vertex index " + std::to_string(index) + " is not among its " +
                   std::to_string(mesh.vertices.size()) + " vertices";
    return {};
}
}  // namespace

ShapeSpec shapeSpec(const Collider& collider, Vec3 scale) {
    const Vec3 size = absolute(scale);
    ShapeSpec spec;
    spec.shape = collider.shape();
    // The offset keeps the scale's sign while the sizes drop it. With scale -2 on x, a centre at 1
    // moves to -2, and a box of size 1 still gets a half extent of 1.
    spec.offset = sf::scale(collider.center, scale);
    spec.scale = scale;
    switch (spec.shape) {
        case ColliderShape::Box:
            spec.halfExtents =
                absolute(sf::scale(static_cast<const BoxCollider&>(collider).size, scale)) * 0.5f;
            break;
        case ColliderShape::Sphere:
            // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 3,
            // 2) becomes 1.5.
            spec.radius = std::max(0.0f, static_cast<const SphereCollider&>(collider).radius *
                                             std::max({size.x, size.y, size.z}));
            break;
        case ColliderShape::Capsule:
            if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
                capsuleSpec(spec, capsule->radius, capsule->height, capsule->direction, size);
            } else {
                // A capsule shape that is not a CapsuleCollider is taken to be a
                // CharacterController, whose capsule stands along Y.
                auto& controller = static_cast<const CharacterController&>(collider);
                capsuleSpec(spec, controller.radius, controller.height, CapsuleAxis::Y, size);
            }
            break;
        // Nothing to measure for a mesh; rebuildShape applies the stored scale to the vertices.
        case ColliderShape::Mesh:
            break;
    }
    return spec;
}

// No Bullet object exists yet: rigid() and shape() may be used only after rebuildShape has
// succeeded.
Body::Body(Collider& collider, int id, QueryBroadphase& casts)
    : collider_(&collider),
      handle_(&collider),
      casts_(&casts),
      id_(id),
      controller_(dynamic_cast<CharacterController*>(&collider) != nullptr) {}

// Members are destroyed in reverse order of declaration: the rigid body, then the shape it points
// to, then the triangles the shape points to.
Body::~Body() = default;

// Builds the new shape in local variables first, so a failure leaves the previous shape, spec and
// rigid body as they were. Later calls swap the shape inside the same btRigidBody, which keeps its
// address and user pointer.
bool Body::rebuildShape(const ShapeSpec& spec, std::string& error) {
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    switch (spec.shape) {
        case ColliderShape::Box:
            shape = std::make_unique<btBoxShape>(toBt(spec.halfExtents));
            break;
        case ColliderShape::Sphere:
            shape = std::make_unique<btSphereShape>(spec.radius);
            break;
        case ColliderShape::Capsule:
            shape = capsuleShape(spec);
            break;
        case ColliderShape::Mesh: {
            auto& source = static_cast<const MeshCollider&>(*collider_);
            if (error = meshError(source); !error.empty())
                return false;
            mesh = std::make_unique<btTriangleMesh>();
            // The collider's centre is not added here; bodyPose shifts the whole shape by the
            // spec's offset instead.
            auto vertex = [&](int i) { return toBt(sf::scale(source.vertices[i], spec.scale)); };
            for (std::size_t i = 0; i < source.triangles.size(); i += 3)
                mesh->addTriangle(vertex(source.triangles[i]), vertex(source.triangles[i + 1]),
                                  vertex(source.triangles[i + 2]));
            // Bullet's shape refers to the triangle mesh and does not copy it, which is why the
            // body has to own both.
            shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            break;
        }
    }
    if (!rigid_) {
        // Mass 0 is only a starting value that configure replaces. There is no motion state, so
        // poses are read from and written to the rigid body itself.
        rigid_ = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape.get()));
        // bodyOf reads this to get from a Bullet object back to its Body.
        rigid_->setUserPointer(this);
    } else {
        rigid_->setCollisionShape(shape.get());
    }
    // Bullet keeps pointers to the old shape until the new one is in place.
    spec_ = spec;
    // The shape is replaced before the triangles, so the old shape is gone by the time the mesh it
    // points to is freed.
    shape_ = std::move(shape);
    mesh_ = std::move(mesh);
    return true;
}

MotionSettings Body::wantedSettings() const {
    MotionSettings wanted;
    // A controller is never a trigger, whatever its collider says.
    wanted.trigger = collider_->isTrigger && !controller_;
    if (controller_) {
        wanted.motion = Motion::Kinematic;
    } else if (const Rigidbody* rb = rigidbody.get()) {
        // Bullet's triangle mesh shape cannot be simulated as a moving body, and a mass of 0 means
        // immovable to Bullet. Such bodies become kinematic with mass 0 instead.
        const bool simulated =
            !rb->isKinematic && rb->mass > 0 && collider_->shape() != ColliderShape::Mesh;
        wanted.motion = simulated ? Motion::Dynamic : Motion::Kinematic;
        wanted.mass = simulated ? rb->mass : 0;
        wanted.useGravity = rb->useGravity;
    } else {
        // Without a Rigidbody a collider is static unless it has been marked by markMovedByCode.
        wanted.motion = collider_->movedByCode_ ? Motion::Kinematic : Motion::Static;
    }
    return wanted;
}

void Body::refreshFilter() {
    // Layer 3 on a trigger is stored as 3 | 256 = 259.
    rigid_->setUserIndex((collider_->layer() & kFilterLayerBits) |
                         (settings_.trigger ? kFilterTriggerBit : 0));
    // There is a proxy only while the body is in the world; outside it there is nothing to refile.
    if (btBroadphaseProxy* proxy = rigid_->getBroadphaseHandle())
        casts_->refile(*proxy);
}

void Body::configure(const MotionSettings& settings) {
    // Stored first because refreshFilter reads the trigger flag from settings_.
    settings_ = settings;
    refreshFilter();
    const bool dynamic = settings.motion == Motion::Dynamic;
    btVector3 inertia(0, 0, 0);
    if (dynamic)
        shape_->calculateLocalInertia(settings.mass, inertia);
    rigid_->setMassProps(dynamic ? settings.mass : 0, inertia);
    rigid_->updateInertiaTensor();

    // Read after setMassProps, which itself sets or clears Bullet's static flag according to the
    // mass. Flags read earlier would put the old static flag back.
    int flags = rigid_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (settings.motion == Motion::Kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (settings.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid_->setCollisionFlags(flags);

    if (dynamic && !settings.useGravity) {
        // Bullet hands a body the world's gravity when it is added, unless this flag is set. The
        // zero below clears what an earlier configuration may have left.
        rigid_->setFlags(rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid_->setGravity(btVector3(0, 0, 0));
    } else {
        rigid_->setFlags(rigid_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    }
    if (!dynamic) {
        // A body that was simulated until now would otherwise keep its last velocity.
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Fixed colliders sleep, so Bullet never refreshes their bounds by itself (the host
    // does when one moves). Kinematic bodies and zones never sleep: Bullet derives a
    // kinematic body's velocity only while it is awake, and zones must see every step.
    // Simulated bodies fall asleep once they rest, as Bullet intends, and wake on
    // contact with anything awake, or when code moves them or sets their velocity.
    switch (settings.motion) {
        case Motion::Static:
            // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, which an
            // earlier kinematic or trigger setup may have set.
            rigid_->forceActivationState(ISLAND_SLEEPING);
            break;
        case Motion::Kinematic:
            rigid_->forceActivationState(DISABLE_DEACTIVATION);
            break;
        case Motion::Dynamic:
            rigid_->forceActivationState(settings.trigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            // Restarts the rest timer, so time spent at rest before does not send the body to
            // sleep early.
            rigid_->setDeactivationTime(0);
            break;
    }
}

int Body::group() const {
    if (settings_.trigger)
        return group::kTrigger;
    switch (settings_.motion) {
        case Motion::Static:
            return group::kStatic;
        case Motion::Kinematic:
            return group::kKinematic;
        case Motion::Dynamic:
            break;
    }
    return group::kDynamic;
}

// Bullet's usual filter pairs two bodies only if each one's mask holds the other's group, so a
// change here needs its counterpart on the other side. Fixed geometry (group 1, mask 4) and a zone
// (group 8, mask 6) never pair, since 1 & 6 is 0.
int Body::mask() const {
    if (settings_.trigger)
        return group::kKinematic | group::kDynamic;
    switch (settings_.motion) {
        case Motion::Static:
            return group::kDynamic;
        case Motion::Kinematic:
            return group::kDynamic | group::kTrigger;
        case Motion::Dynamic:
            break;
    }
    return group::kStatic | group::kKinematic | group::kDynamic | group::kTrigger;
}

// The version can change while the pose does not, for instance when only the scale does. That
// returns false, yet seenScale is brought up to date, so a caller looking for resizing must
// compare it separately.
bool Body::lookAtTransform() {
    const Transform& t = collider_->transform();
    if (t.worldVersion() == seenVersion)
        return false;
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // Has to be worked out before the seen values are overwritten below.
    const bool moved = position != seenPosition || rotation != seenRotation;
    seenPosition = position;
    seenRotation = rotation;
    seenScale = t.lossyScale();
    seenVersion = t.worldVersion();
    return moved;
}

// Without this, the next lookAtTransform would take the host's own write for a move made by the
// object.
void Body::sawTransform() {
    const Transform& t = collider_->transform();
    seenPosition = t.position();
    seenRotation = t.rotation();
    seenScale = t.lossyScale();
    seenVersion = t.worldVersion();
}

btTransform Body::bodyPose(Vec3 position, Quat rotation) const {
    btTransform t;
    t.setIdentity();
    // The offset turns with the object: pivot (2, 3, 0), offset (0, 1, 0) and half a turn about Z
    // put the shape at (2, 2, 0). A controller's capsule gets the turned offset as well but stays
    // unrotated.
    t.setOrigin(toBt(position + rotation * spec_.offset));
    if (!controller_)
        t.setRotation(toBt(rotation));
    return t;
}

// Undoes bodyPose: a centre at (2, 2, 0) after half a turn about Z, with offset (0, 1, 0), gives
// back the pivot (2, 3, 0). The rotation is read first because the position depends on it. A
// controller's body pose carries no object rotation, so none can be recovered from it.
void Body::objectPose(Vec3& position, Quat& rotation) const {
    const btTransform& t = rigid_->getWorldTransform();
    rotation = toQuat(t.getRotation());
    position = toVec3(t.getOrigin()) - rotation * spec_.offset;
}

}  // namespace sf::host
