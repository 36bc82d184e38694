#pragma once
// One scene's navigation mesh with the Detour query that answers path questions on
// it. A scene that gave no mesh still has a world; it answers every question with
// "nowhere".

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "host/navigation/nav_mesh_builder.h"
#include "platform/navigation.h"

namespace sf::host {

// A point on the mesh with the polygon it lies in; ref 0 when there is none.
struct MeshSpot {
    dtPolyRef ref = 0;
    Vec3 point;
};

class NavigationWorld final : public Navigation {
  public:
    NavigationWorld(BuiltNavMesh built, const NavBuildSettings& settings);

    bool hasMesh() const override { return mesh_ != nullptr; }
    std::vector<Vec3> findPath(Vec3 from, Vec3 to) const override;
    bool closestPoint(Vec3 point, Vec3& onMesh) const override;
    std::vector<std::vector<Vec3>> polygons() const override;
    int polygonCount() const { return polygonCount_; }
    const dtNavMesh* mesh() const { return mesh_.get(); }

    // The closest point of the mesh within an agent's reach of `point`.
    MeshSpot nearest(Vec3 point) const;
    // The polygons from `start` to `end`; when `end` cannot be reached it moves to the
    // closest point that can. False when there is no walk at all.
    bool planCorridor(const MeshSpot& start, MeshSpot& end, std::vector<dtPolyRef>& polys) const;

    // Detour's corridor wants these unconst although it only reads through them.
    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter* filter() const { return &filter_; }

    static constexpr int kMaxPathPolygons = 512;

  private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };

    DetourMesh mesh_;
    // Declared after the mesh, so that it goes first: it points into the mesh.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    dtQueryFilter filter_;
    int polygonCount_ = 0;
    float reach_[3];
    // Reused by path queries so that asking costs no allocation beyond the answer.
    mutable std::vector<dtPolyRef> pathScratch_;
    mutable std::vector<float> cornerScratch_;
};

inline const float* asFloats(const Vec3& v) {
    return &v.x;
}
inline float* asFloats(Vec3& v) {
    return &v.x;
}
inline Vec3 toVec3(const float* xyz) {
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace sf::host
