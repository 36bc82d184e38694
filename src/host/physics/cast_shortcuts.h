#pragma once
// Cheap geometric tests that let a cast skip Bullet's exact test of a collider whose
// outcome is already known: one whose box lies beyond the nearest hit so far, or one
// that a swept sphere starts clearly inside.

#include <btBulletCollisionCommon.h>

#include <optional>

namespace sf::host {

// The fraction of the path from `from` to `to` at which a point moving along it first
// comes within `widen` of the collider's broadphase box; above 1 when it never does.
btScalar entryFraction(const btVector3& from, const btVector3& to, const btBroadphaseProxy& proxy,
                       btScalar widen);

// The fraction of the path from `from` to `to` at which a sphere of `radius` moving
// along it first comes within reach of the object's shape: 0 when it starts there,
// above 1 when it never does; none for shapes other than spheres and capsules. With
// `radius` 0 it is where a ray enters the shape.
std::optional<btScalar> shapeEntryFraction(const btCollisionObject& object, const btVector3& from,
                                           const btVector3& to, btScalar radius);

// How deep a sphere at `centre` reaches into the object's shape (negative: the gap
// between them); none for shapes other than boxes, spheres and capsules.
std::optional<btScalar> sphereDepth(const btCollisionObject& object, const btVector3& centre,
                                    btScalar radius);

}  // namespace sf::host
