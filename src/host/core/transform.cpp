#include "platform/transform.h"

#include "platform/game_object.h"

namespace sf {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p)
        return localPosition_;
    return p->transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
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
    return rotation() * scale(lossyScale(), local) + position();
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 s = lossyScale();
    const Vec3 v = rotation().inverse() * (world - position());
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

}  // namespace sf
