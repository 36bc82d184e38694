#include "platform/transform.h"

#include "platform/game_object.h"

namespace sf {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

namespace {
// The world pose of a transform, composed from the root down in one walk up the chain.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
};

Pose worldPose(const Transform* t) {
    const Transform* parent = t->parent();
    if (!parent)
        return {t->localPosition(), t->localRotation(), t->localScale()};
    const Pose above = worldPose(parent);
    return {above.rotation * scale(above.scale, t->localPosition()) + above.position,
            (above.rotation * t->localRotation()).normalized(),
            scale(above.scale, t->localScale())};
}
}  // namespace

Vec3 Transform::position() const {
    if (!parent())
        return localPosition_;
    return worldPose(this).position;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    if (!parent())
        return localRotation_;
    return worldPose(this).rotation;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
}

Vec3 Transform::lossyScale() const {
    if (!parent())
        return localScale_;
    return worldPose(this).scale;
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
    if (dir.lengthSquared() > 0)
        setRotation(Quat::lookRotation(dir));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Pose pose = worldPose(this);
    return pose.rotation * scale(pose.scale, local) + pose.position;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Pose pose = worldPose(this);
    const Vec3 s = pose.scale;
    const Vec3 v = pose.rotation.inverse() * (world - pose.position);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

}  // namespace sf
