#include "host/physics/cast_shortcuts.h"

#include <algorithm>
#include <cmath>

namespace sf::host {

btScalar entryFraction(const btVector3& from, const btVector3& to, const btBroadphaseProxy& proxy,
                       btScalar widen) {
    btScalar enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar lo = proxy.m_aabbMin[axis] - widen;
        const btScalar hi = proxy.m_aabbMax[axis] + widen;
        const btScalar start = from[axis];
        const btScalar span = to[axis] - start;
        if (span == 0) {
            if (start < lo || start > hi)
                return 2;
            continue;
        }
        btScalar a = (lo - start) / span;
        btScalar b = (hi - start) / span;
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave)
            return 2;
    }
    return enter;
}

namespace {
// The distance from a point to a box centred on the origin; 0 inside it.
btScalar distanceToBox(const btVector3& p, const btVector3& half) {
    const btVector3 outside(std::max(std::fabs(p.x()) - half.x(), btScalar(0)),
                            std::max(std::fabs(p.y()) - half.y(), btScalar(0)),
                            std::max(std::fabs(p.z()) - half.z(), btScalar(0)));
    return outside.length();
}

// The distance from a point to the capsule's straight axis, which runs along `axis`
// for `halfHeight` either side of the origin.
btScalar distanceToAxis(const btVector3& p, int axis, btScalar halfHeight) {
    btVector3 nearest(0, 0, 0);
    nearest[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
    return (p - nearest).length();
}
}  // namespace

std::optional<btScalar> sphereDepth(const btCollisionObject& object, const btVector3& centre,
                                    btScalar radius) {
    const btVector3 local = object.getWorldTransform().invXform(centre);
    const btCollisionShape* shape = object.getCollisionShape();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return radius -
                   distanceToBox(local,
                                 static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
        case SPHERE_SHAPE_PROXYTYPE:
            return radius + static_cast<const btSphereShape*>(shape)->getRadius() - local.length();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            return radius + capsule->getRadius() -
                   distanceToAxis(local, capsule->getUpAxis(), capsule->getHalfHeight());
        }
        default:
            return std::nullopt;
    }
}

}  // namespace sf::host
