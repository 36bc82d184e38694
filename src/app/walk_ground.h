#pragma once
// The ground the scene checker walks: a navigation mesh cut for the player's body from
// a level's solid geometry, the part of it that a walk from some seeds covers, and
// whether a thing can be tapped from there.

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/navigation/nav_mesh_builder.h"
#include "host/navigation/navigation_world.h"

namespace sf {
class Collider;
class GameObject;
class Scene;
}  // namespace sf

namespace sf::app {

// The player's body where the scene has a player: it squeezes where a monster may not,
// climbs only its own step and crouches under what it cannot pass upright. The mesh is
// cut for the crouched body; the upright one says how far a start may be from the
// ground and when the body overlaps a zone.
struct Bodies {
    host::NavBuildSettings upright, crouched;
};
Bodies playerBodies(const Scene& scene);

// The eight corners of each collider of the object (spheres and capsules as their
// boxes), x changing fastest, then y, then z; triggers left out when `solidOnly`.
std::vector<std::array<Vec3, 8>> colliderCorners(const GameObject& object, bool solidOnly);

// Whether the point lies inside the solid of a box, sphere or capsule collider (with
// a millimetre to spare, so that a thing resting on it is outside); never for others.
bool insideCollider(const Collider& collider, Vec3 point);

class Ground {
  public:
    Ground(host::NavGeometry geometry, const Bodies& bodies);

    bool hasMesh() const { return world_.hasMesh(); }
    // Why there is no mesh.
    const std::string& error() const { return error_; }
    const host::NavigationWorld& world() const { return world_; }

    // The polygons around `at`, `half` each way.
    std::vector<dtPolyRef> polygonsNear(Vec3 at, Vec3 half) const;
    // Marks every polygon the mesh joins to the seeds.
    void walkFrom(std::vector<dtPolyRef> seeds);
    bool reached(dtPolyRef polygon) const { return reached_.contains(polygon); }
    bool reachedAny() const { return !reached_.empty(); }
    // Some reached ground has `at` within `reach` of the eyes, with nothing solid
    // between. A thing with colliders of its own (`boxes`, as colliderCorners gives
    // them) is hit where the view first meets one of them, so they do not hide it.
    bool tappable(Vec3 at, float reach, const std::vector<std::array<Vec3, 8>>& boxes = {}) const;
    // Any ground of the mesh, reached or not, where the player could stand to tap `at`
    // from `reach` away.
    bool groundWithin(Vec3 at, float reach) const;

  private:
    host::NavGeometry geometry_;
    std::string error_;
    host::NavigationWorld world_;
    std::unordered_set<dtPolyRef> reached_;
};

}  // namespace sf::app
