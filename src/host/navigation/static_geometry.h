#pragma once
// Which parts of a scene agents walk on and around: the static solid colliders of its
// active objects, as one triangle soup in world space.

#include <functional>

#include "host/navigation/nav_mesh_builder.h"

namespace sf {
class GameObject;
class Scene;
}  // namespace sf

namespace sf::host {

// Takes every enabled, solid (not trigger) box, sphere, capsule and mesh collider of
// an active object that no simulated rigid body moves. Left out: character
// controllers, colliders of agents and of their children (a walker must not cut a
// hole where it stands) and everything under a NavigationIgnore. Spheres and
// capsules count as their bounding boxes. `alsoLeaveOut` drops more objects, each with
// its children, for a walk that differs from the monsters' (the checker opens doors).
NavGeometry collectStaticGeometry(const Scene& scene,
                                  const std::function<bool(const GameObject&)>& alsoLeaveOut = {});

}  // namespace sf::host
