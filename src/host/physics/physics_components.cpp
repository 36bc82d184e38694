/*
 * Connects the collider, rigidbody and character controller components to the physics service and
 * describes their fields. Enabling and disabling are passed on to engine().physics(), which gives
 * a collider its Body through body_; bounds and layer changes go straight to that body. Each field
 * table is a function-local static, built on first use and shared by later callers. The last
 * function makes the concrete types known to a registry.
 */
#include "host/physics/physics_components.h"

#include "host/physics/body.h"
#include "host/physics/bullet_math.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace sf {

namespace {
// The fields every collider shares, in the table of the concrete class.
template <class C>
FieldTable<C> colliderFields() {
    // The table is typed for the concrete class, so a caller can chain that class's own fields
    // after the shared ones.
    return FieldTable<C>()
        .template field<bool>("isTrigger", &C::isTrigger,
                              "reports overlaps and blocks nothing; casts skip it unless asked")
        .template field<Vec3>("center", &C::center,
                              "offset of the shape from the object's pivot, in the object's own "
                              "frame");
}
}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponent<Rigidbody>();
}

Collider::Bounds Collider::bounds() const {
    // Without a body, as when the collider is disabled or could not be built, the result is a
    // default Bounds.
    if (!body_)
        return {};
    btVector3 lo, hi;
    // Bullet measures the box at the rigid body's pose, so a transform changed since the last sync
    // does not show in it yet.
    body_->rigid().getAabb(lo, hi);
    return {host::toVec3(lo), host::toVec3(hi)};
}

void Collider::layerChanged() {
    if (body_)
        body_->refreshFilter();
}

void Collider::onEnable() {
    engine().physics().colliderEnabled(*this);
}

void Collider::onDisable() {
    // Without a body the service may already be gone (the host is shutting down).
    if (body_)
        engine().physics().colliderDisabled(*this);
}

void Rigidbody::onEnable() {
    engine().physics().rigidbodyChanged(*this);
}

void Rigidbody::onDisable() {
    // One call is enough, as rigidbodyChanged goes through every body of the object. With no
    // collider in the world there is nothing to update, and the service is left alone for the
    // reason given in Collider::onDisable.
    for (auto& c : gameObject().components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->inWorld()) {
            engine().physics().rigidbodyChanged(*this);
            return;
        }
}

unsigned CharacterController::move(Vec3 displacement) {
    return engine().physics().moveController(*this, displacement);
}

// Takes a speed in metres per second and uses only its x and z; the vertical part comes from
// fallSpeed_, which builds up from call to call while the controller is in the air.
bool CharacterController::simpleMove(Vec3 speed) {
    const float dt = engine().time().deltaTime();
    if (grounded_)
        fallSpeed_ = 0;
    // Gravity is added on the ground too, so each move presses down a little. From rest with
    // gravity -9.81 and a frame of 0.02 s, the fall speed becomes -0.1962 and the move goes down
    // 0.003924 metres.
    fallSpeed_ += engine().physics().gravity().y * dt;
    move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
    // The flag is read again after the move, so a landing ends the fall at once and its speed is
    // not carried into the next one.
    if (grounded_)
        fallSpeed_ = 0;
    return grounded_;
}

const FieldTable<BoxCollider>& BoxCollider::fieldTable() {
    static const auto table = colliderFields<BoxCollider>().field(
        "size", &BoxCollider::size, "full edge lengths in metres, before the object's scale");
    return table;
}

const FieldTable<SphereCollider>& SphereCollider::fieldTable() {
    static const auto table = colliderFields<SphereCollider>().field(
        "radius", &SphereCollider::radius, "radius in metres, before the object's scale");
    return table;
}

const FieldTable<CapsuleCollider>& CapsuleCollider::fieldTable() {
    static const auto table = colliderFields<CapsuleCollider>()
                                  .field("radius", &CapsuleCollider::radius, "radius in metres")
                                  .field("height", &CapsuleCollider::height,
                                         "tip to tip in metres, the two half spheres included")
                                  .field("direction", &CapsuleCollider::direction,
                                         "the object's axis the capsule lies along");
    return table;
}

const FieldTable<MeshCollider>& MeshCollider::fieldTable() {
    // The lists and the file name depend on each other: fillFromMeshFile leaves the file unread as
    // soon as either list has an entry.
    static const auto table = colliderFields<MeshCollider>()
                                  .field("vertices", &MeshCollider::vertices,
                                         "the mesh's corners in the object's own frame")
                                  .field("triangles", &MeshCollider::triangles,
                                         "three indices into `vertices` per triangle")
                                  .field("mesh", &MeshCollider::mesh,
                                         "a mesh file whose triangles are used while "
                                         "vertices and triangles are left empty");
    return table;
}

const FieldTable<Rigidbody>& Rigidbody::fieldTable() {
    static const auto table =
        FieldTable<Rigidbody>()
            .field("mass", &Rigidbody::mass, "kilograms; a body without mass is moved only by code")
            .field("isKinematic", &Rigidbody::isKinematic,
                   "moved only by code, yet still pushes simulated bodies and reports contacts")
            .field("useGravity", &Rigidbody::useGravity, "falls under the world's gravity");
    return table;
}

const FieldTable<CharacterController>& CharacterController::fieldTable() {
    // Built without colliderFields, so isTrigger is not among the fields and center has to be
    // listed here.
    static const auto table =
        FieldTable<CharacterController>()
            .field<Vec3>("center", &CharacterController::center,
                         "offset of the shape from the object's pivot, in the object's own frame")
            .field("height", &CharacterController::height,
                   "tip to tip in metres, the two half spheres included")
            .field("radius", &CharacterController::radius, "radius of the capsule in metres")
            .field("stepOffset", &CharacterController::stepOffset,
                   "highest ledge in metres that the capsule climbs without jumping")
            .field("slopeLimit", &CharacterController::slopeLimit,
                   "steepest slope it walks up, in degrees from horizontal");
    return table;
}

}  // namespace sf

namespace sf::host {

// A field table alone does not make a type known to the registry; a new component needs its own
// line here.
void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<CharacterController>("CharacterController");
}

}  // namespace sf::host
