/*
 * Answers path and closest-point questions on a Detour navigation mesh. Points are first snapped
 * to polygons by nearest, planCorridor joins two snapped spots into a run of polygons, and
 * findPath pulls that run into corner points. These const methods share one query object, and
 * findPath also writes to shared scratch buffers, so calls on one world must not overlap. Without
 * a mesh, nearest gives ref 0, and callers turn that into an empty or false answer.
 */
#include "host/navigation/navigation_world.h"

namespace sf::host {

namespace {
// Search nodes of one path query: enough for every polygon of a level-sized mesh.
constexpr int kQueryNodes = 4096;
}  // namespace

NavigationWorld::NavigationWorld(BuiltNavMesh built, const NavBuildSettings& settings)
    : mesh_(std::move(built.mesh)), polygonCount_(built.polygons) {
    // Designers put targets at pivots and markers, often a little off the ground or
    // closer to a wall than the agent may stand.
    reach_[0] = reach_[2] = settings.agentRadius * 2 + 1.0f;
    // Detour takes these as half extents, so the search box goes a full agent height both above
    // and below the point. Sideways, a radius of 0.5 gives 0.5 * 2 + 1 = 2 units each way.
    reach_[1] = settings.agentHeight;
    filter_.setIncludeFlags(kWalkableFlag);
    filter_.setExcludeFlags(0);
    if (!mesh_)
        return;
    query_.reset(dtAllocNavMeshQuery());
    // Without a working query the mesh is dropped too, so the other methods need to test only
    // mesh_ before they use query_. The query goes first because it points into the mesh.
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        query_.reset();
        mesh_.reset();
        polygonCount_ = 0;
    }
    pathScratch_.resize(kMaxPathPolygons);
    // Three floats for each corner: 512 corners take 1536 floats.
    cornerScratch_.resize(kMaxPathPolygons * 3);
}

MeshSpot NavigationWorld::nearest(Vec3 point) const {
    MeshSpot spot;
    if (!mesh_)
        return spot;
    // Finding no polygon in the box is not a failure to Detour: it succeeds with ref 0. So
    // spot.point means something only when ref is not 0.
    if (dtStatusFailed(query_->findNearestPoly(asFloats(point), reach_, &filter_, &spot.ref,
                                               asFloats(spot.point))))
        spot.ref = 0;
    return spot;
}

bool NavigationWorld::planCorridor(const MeshSpot& start, MeshSpot& end,
                                   std::vector<dtPolyRef>& polys) const {
    if (!mesh_ || !start.ref || !end.ref)
        return false;
    polys.resize(kMaxPathPolygons);
    int count = 0;
    const dtStatus status =
        query_->findPath(start.ref, end.ref, asFloats(start.point), asFloats(end.point), &filter_,
                         polys.data(), &count, kMaxPathPolygons);
    polys.resize(count);
    if (dtStatusFailed(status) || count == 0)
        return false;
    // Detour still succeeds when the goal is out of reach and ends the run at the polygon it found
    // nearest to it. The end is then moved onto that last polygon, so that a straight path is not
    // aimed outside the corridor.
    if (polys.back() != end.ref) {
        end.ref = polys.back();
        query_->closestPointOnPoly(end.ref, asFloats(end.point), asFloats(end.point), nullptr);
    }
    return true;
}

std::vector<Vec3> NavigationWorld::findPath(Vec3 from, Vec3 to) const {
    std::vector<Vec3> corners;
    const MeshSpot start = nearest(from);
    MeshSpot end = nearest(to);
    if (!planCorridor(start, end, pathScratch_))
        return corners;
    int count = 0;
    // The end may have been moved by planCorridor, so its point is used here and not `to`. If the
    // call fails, count stays 0 and the path comes back empty.
    query_->findStraightPath(asFloats(start.point), asFloats(end.point), pathScratch_.data(),
                             static_cast<int>(pathScratch_.size()), cornerScratch_.data(), nullptr,
                             nullptr, &count, kMaxPathPolygons);
    corners.reserve(count);
    for (int i = 0; i < count; ++i)
        corners.push_back(
            {cornerScratch_[i * 3], cornerScratch_[i * 3 + 1], cornerScratch_[i * 3 + 2]});
    return corners;
}

// When nothing is in reach this returns false and leaves onMesh as the caller set it.
bool NavigationWorld::closestPoint(Vec3 point, Vec3& onMesh) const {
    const MeshSpot spot = nearest(point);
    if (spot.ref)
        onMesh = spot.point;
    return spot.ref != 0;
}

std::vector<std::vector<Vec3>> NavigationWorld::polygons() const {
    std::vector<std::vector<Vec3>> out;
    if (!mesh_)
        return out;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // getMaxTiles counts slots, not loaded tiles; an empty slot has no header.
        if (!tile->header)
            continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // The other polygon type is an off-mesh connection, a link between two points with no
            // area to outline.
            if (poly.getType() != DT_POLYTYPE_GROUND)
                continue;
            auto& loop = out.emplace_back();
            for (int v = 0; v < poly.vertCount; ++v) {
                // Vertices lie in one flat float array, so vertex 5 starts at float 15.
                const float* xyz = &tile->verts[poly.verts[v] * 3];
                loop.push_back({xyz[0], xyz[1], xyz[2]});
            }
        }
    }
    return out;
}

}  // namespace sf::host
