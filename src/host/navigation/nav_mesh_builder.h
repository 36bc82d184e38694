#pragma once
// Cuts a Detour navigation mesh out of a triangle soup with Recast: the ground the
// agent's cylinder fits on, shrunk by its radius away from walls and drops.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

class dtNavMesh;

namespace sf::host {

// The flag every polygon carries: all of our mesh is plain ground.
inline constexpr unsigned short kWalkableFlag = 1;

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle

    void addTriangle(Vec3 a, Vec3 b, Vec3 c);
    // A face of a convex solid, wound so that it faces away from the solid's inside
    // point whatever order the corners come in (mirroring scales flip winding).
    void addOutwardTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
    // The eight corners of a box, x changing fastest, then y, then z.
    void addBox(const Vec3 (&corners)[8]);
};

// The values of a scene's NavigationSettings, whose defaults stand for a scene without one.
struct NavBuildSettings {
    float agentRadius;
    float agentHeight;
    float agentMaxClimb;
    float agentMaxSlope;
    float cellSize;
    float cellHeight;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourMesh = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct BuiltNavMesh {
    DetourMesh mesh;
    int polygons = 0;
    // Why there is no mesh, when there is none.
    std::string error;
};

// Raise it whenever a change here makes a different mesh from the same inputs, so that
// every baked mesh (nav_mesh_bake.h) goes out of date.
inline constexpr std::uint32_t kNavBuildVersion = 2;

// Levels of more than about a million cells are built in square tiles, one at a time.
BuiltNavMesh buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace sf::host
