/*
 * Derives world poses from local ones on demand and keeps each result until a move makes it stale.
 * Reads go through world(), which climbs to the root as far as needed. World-space setters convert
 * the value into the parent's space, store it locally and then call moved(), which drops the kept
 * poses from there down.
 */
#include "platform/transform.h"

#include "platform/game_object.h"

namespace sf {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

const Transform::Pose& Transform::world() const {
    if (worldKept_)
        return world_;
    if (const Transform* p = parent()) {
        const Pose& above = p->world();
        // Scale applies first, then rotation, then the shift. Scales multiply axis by axis, so the
        // skew of a rotated child under an uneven scale is not represented.
        world_ = {above.rotation * scale(above.scale, localPosition_) + above.position,
                  (above.rotation * localRotation_).normalized(), scale(above.scale, localScale_)};
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldKept_ = true;
    return world_;
}

void Transform::moved() {
    // Computing a child's pose keeps its parent's first, so when this one is not kept, nothing
    // below needs clearing and the walk can stop.
    if (!worldKept_)
        return;
    worldKept_ = false;
    ++worldVersion_;
    for (auto& child : owner_->children())
        child->transform().moved();
}

Vec3 Transform::position() const {
    return world().position;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local 2.
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    moved();
}

Quat Transform::rotation() const {
    return world().rotation;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
    moved();
}

Vec3 Transform::lossyScale() const {
    return world().scale;
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    const Quat turn = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = Quat::euler(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::translate(Vec3 offset, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::lookAt(Vec3 worldPoint) {
    const Vec3 dir = worldPoint - position();
    // A point at the transform's own position gives no direction, so the rotation stays.
    if (dir.lengthSquared() > 0)
        setRotation(Quat::lookRotation(dir));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Pose& pose = world();
    return pose.rotation * scale(pose.scale, local) + pose.position;
}

Vec3 Transform::inverseTransformPoint(Vec3 point) const {
    const Pose& pose = world();
    const Vec3 s = pose.scale;
    const Vec3 v = pose.rotation.inverse() * (point - pose.position);
    // An axis scaled to 0 has lost its coordinate; 0 stands in for an infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

}  // namespace sf
