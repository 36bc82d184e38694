#pragma once
// Our vectors and rotations in Bullet's types and back. Both use the same quaternion
// algebra, so components map one to one.

#include <btBulletDynamicsCommon.h>

#include <bit>
#include <cstdint>

#include "platform/math.h"

namespace sf::host {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Bit for bit, unlike ==: a zero's sign can carry through later arithmetic.
inline bool sameBits(btScalar a, btScalar b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool sameBits(const btVector3& a, const btVector3& b) {
    return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()) && sameBits(a.z(), b.z());
}
inline bool sameBits(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row)
        if (!sameBits(a.getBasis()[row], b.getBasis()[row]))
            return false;
    return sameBits(a.getOrigin(), b.getOrigin());
}

}  // namespace sf::host
