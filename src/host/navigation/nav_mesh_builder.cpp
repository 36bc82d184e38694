#include "host/navigation/nav_mesh_builder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>

#include "host/core/event_log.h"

namespace sf::host {

namespace {

// Recast's own normal: cross(b - a, c - a), which must point up for ground.
Vec3 recastNormal(Vec3 a, Vec3 b, Vec3 c) {
    return cross(b - a, c - a);
}

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// A single-tile mesh keeps vertex indices in 16 bits; past this grid size a level
// needs a coarser cell size.
constexpr long kMaxGridCells = 4096L * 4096L;
// Span heights are small integers in Recast; far beyond them heights stop fitting an int.
constexpr double kMaxGridLayers = 65536;

std::string checkSettings(const NavBuildSettings& s) {
    if (!(s.cellSize > 0) || !(s.cellHeight > 0))
        return "cellSize and cellHeight must be above 0";
    if (!(s.agentHeight > 0) || !(s.agentRadius >= 0) || !(s.agentMaxClimb >= 0))
        return "agentHeight must be above 0, agentRadius and agentMaxClimb at least 0";
    if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90))
        return "agentMaxSlope must be from 0 to below 90 degrees";
    return {};
}

rcConfig recastConfig(const NavBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Islands smaller than about a square metre are noise (table tops, sills).
    cfg.minRegionArea = static_cast<int>(std::ceil(1.0f / (s.cellSize * s.cellSize)));
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const int first = static_cast<int>(vertices.size() / 3);
    for (Vec3 v : {a, b, c}) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

void NavGeometry::addOutwardTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    const Vec3 centre = (a + b + c) / 3.0f;
    if (dot(recastNormal(a, b, c), centre - inside) < 0)
        std::swap(b, c);
    addTriangle(a, b, c);
}

void NavGeometry::addBox(const Vec3 (&corners)[8]) {
    // Faces as corner loops; corner index bits are x, y, z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    Vec3 inside{};
    for (const Vec3& c : corners)
        inside += c / 8.0f;
    for (const auto& f : kFaces) {
        addOutwardTriangle(corners[f[0]], corners[f[1]], corners[f[2]], inside);
        addOutwardTriangle(corners[f[0]], corners[f[2]], corners[f[3]], inside);
    }
}

BuiltNavMesh buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings) {
    BuiltNavMesh out;
    if (auto err = checkSettings(settings); !err.empty()) {
        out.error = err;
        return out;
    }
    if (geometry.triangles.empty()) {
        out.error = "the scene has no static geometry to walk on";
        return out;
    }
    const float* verts = geometry.vertices.data();
    const int nverts = static_cast<int>(geometry.vertices.size() / 3);
    const int ntris = static_cast<int>(geometry.triangleCount());
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nverts, bmin, bmax);
    // Voxel tops round up to the next cell boundary. Boundaries on whole multiples of
    // the cell height, nudged up a hair, put floors built at such heights (the usual
    // case) exactly where they are instead of a cell above them.
    const float cellBelow = std::floor(bmin[1] / settings.cellHeight) - 1;
    bmin[1] = (cellBelow + 0.01f) * settings.cellHeight;
    // Counted in double before Recast turns them into ints: a huge floor would overflow.
    const double cellsAcross = (static_cast<double>(bmax[0]) - bmin[0]) / settings.cellSize;
    const double cellsDeep = (static_cast<double>(bmax[2]) - bmin[2]) / settings.cellSize;
    const double cellsUp = (static_cast<double>(bmax[1]) - bmin[1]) / settings.cellHeight;
    if (!(cellsAcross * cellsDeep <= kMaxGridCells)) {
        out.error = "the level is too large for cellSize " + formatNumber(settings.cellSize);
        return out;
    }
    if (!(cellsUp <= kMaxGridLayers)) {
        out.error = "the level is too tall for cellHeight " + formatNumber(settings.cellHeight);
        return out;
    }
    rcConfig cfg = recastConfig(settings, bmin, bmax);

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        out.error = "out of memory for the height field";
        return out;
    }
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geometry.triangles.data(),
                            ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, geometry.triangles.data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb)) {
        out.error = "the static geometry could not be voxelised";
        return out;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    const bool built =
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) &&
        rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                              *dmesh);
    if (!built) {
        out.error = "Recast could not build polygons from the static geometry";
        return out;
    }
    if (pmesh->npolys == 0) {
        out.error = "no surface of the static geometry is wide and flat enough for the agent";
        return out;
    }
    if (pmesh->nverts >= 0xffff) {
        out.error = "the mesh has too many vertices; raise cellSize";
        return out;
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        out.error = "Detour could not pack the polygons";
        return out;
    }
    DetourMesh mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        out.error = "Detour could not load the packed polygons";
        return out;
    }
    out.mesh = std::move(mesh);
    out.polygons = pmesh->npolys;
    return out;
}

}  // namespace sf::host
