#pragma once
// Our vectors and rotations in Bullet's types and back. Both use the same quaternion
// algebra, so components map one to one.

#include <btBulletDynamicsCommon.h>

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

}  // namespace sf::host
