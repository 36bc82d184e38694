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
// The first root in 0..1 of a t^2 + b t + c (with `a` above 0), or none.
std::optional<btScalar> firstRoot(btScalar a, btScalar b, btScalar c) {
    const btScalar disc = b * b - 4 * a * c;
    if (disc < 0)
        return std::nullopt;
    const btScalar t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1)
        return std::nullopt;
    return t;
}

// The first fraction at which the point `p + t v` comes within `reach` of the straight
// axis of a capsule (along `axis`, `halfHeight` either side of the origin); 2 if never.
btScalar axisEntry(const btVector3& p, const btVector3& v, int axis, btScalar halfHeight,
                   btScalar reach) {
    if (distanceToAxis(p, axis, halfHeight) <= reach)
        return 0;
    btScalar first = 2;
    const btScalar rr = reach * reach;
    // The round side: the entry into the infinite cylinder, where it lies along the axis.
    btVector3 pSide = p, vSide = v;
    pSide[axis] = 0;
    vSide[axis] = 0;
    if (const btScalar a = vSide.length2(); a > 0)
        if (const auto t = firstRoot(a, 2 * pSide.dot(vSide), pSide.length2() - rr))
            if (std::fabs(p[axis] + *t * v[axis]) <= halfHeight)
                first = *t;
    // The two round ends.
    if (const btScalar a = v.length2(); a > 0)
        for (const btScalar end : {-halfHeight, halfHeight}) {
            btVector3 q = p;
            q[axis] -= end;
            if (const auto t = firstRoot(a, 2 * q.dot(v), q.length2() - rr))
                first = std::min(first, *t);
        }
    return first;
}
}  // namespace

std::optional<btScalar> shapeEntryFraction(const btCollisionObject& object, const btVector3& from,
                                           const btVector3& to, btScalar radius) {
    const btTransform& pose = object.getWorldTransform();
    const btVector3 p = pose.invXform(from);
    const btVector3 v = pose.invXform(to) - p;
    const btCollisionShape* shape = object.getCollisionShape();
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return axisEntry(p, v, 1, 0,
                             radius + static_cast<const btSphereShape*>(shape)->getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            return axisEntry(p, v, capsule->getUpAxis(), capsule->getHalfHeight(),
                             radius + capsule->getRadius());
        }
        default:
            return std::nullopt;
    }
}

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
