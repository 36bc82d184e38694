/*
 * Turns a triangle soup into a Detour mesh in stages. buildNavMesh checks the settings and the
 * level's size, fixes the grid's origin, then hands over to buildSingleTile or buildTiles. Both go
 * through packTile, which voxelises triangles with Recast and returns a block of bytes for Detour
 * to take over. Failures travel upward as text in an error field, and a finished result holds
 * either a mesh or that text. NavGeometry's methods fill the soup beforehand, and their winding
 * matters because Recast tells ground from ceiling by the direction of a triangle's normal.
 */
#include "host/navigation/nav_mesh_builder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/core/event_log.h"

namespace sf::host {

namespace {

// Recast's own normal: cross(b - a, c - a), which must point up for ground.
Vec3 recastNormal(Vec3 a, Vec3 b, Vec3 c) {
    // With a = (0,0,0), b = (0,0,1) and c = (1,0,0) this gives (0,1,0), so a floor's corners run
    // from z towards x.
    return cross(b - a, c - a);
}

// One overload per Recast type, since each has its own free function; unique_ptr picks the right
// one by the pointer's type.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Up to this many cells a level is one tile, as every level the game ships is. Larger
// ones are cut into square tiles, so that Recast's working memory is one tile's and
// not the level's.
constexpr double kSingleTileCells = 1024.0 * 1024.0;
// Cells along one side of a tile, its border not counted.
constexpr int kTileCells = 256;
// Detour's 32-bit polygon references share 22 bits between the tile and the polygon
// in it; this leaves every tile room for 4096 polygons.
constexpr int kMaxTileBits = 10;
// Span heights are small integers in Recast; far beyond them heights stop fitting an int.
constexpr double kMaxGridLayers = 65536;

// Returns an empty string for usable settings, otherwise the first broken rule. The tests are
// negated comparisons so that a NaN, which fails every comparison, is refused too.
std::string checkSettings(const NavBuildSettings& s) {
    if (!(s.cellSize > 0) || !(s.cellHeight > 0))
        return "cellSize and cellHeight must be above 0";
    if (!(s.agentHeight > 0) || !(s.agentRadius >= 0) || !(s.agentMaxClimb >= 0))
        return "agentHeight must be above 0, agentRadius and agentMaxClimb at least 0";
    // Recast compares a normal's upward part with the cosine of this angle; at 90 degrees that
    // cosine reaches 0 and nearly every face leaning upward would count as ground.
    if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90))
        return "agentMaxSlope must be from 0 to below 90 degrees";
    return {};
}

rcConfig recastConfig(const NavBuildSettings& s, const float* bmin, const float* bmax) {
    // Zeroes what is not set below, borderSize included: a single tile has no neighbours and needs
    // no border, and buildTiles sets its own.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Outline edges along walls are split after 12 world units, given in cells: 48 at cellSize
    // 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Islands smaller than about a square metre are noise (table tops, sills).
    cfg.minRegionArea = static_cast<int>(std::ceil(1.0f / (s.cellSize * s.cellSize)));
    // A plain cell count, so unlike the minimum above it does not follow cellSize: 400 cells cover
    // 25 square units at cellSize 0.25 and 100 at 0.5.
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most corners Detour accepts for a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Width counts cells along x and height along z, each rounded to the nearest whole cell.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

// Defined here, where dtNavMesh is a complete type, so that the header needs only its forward
// declaration. Freeing the mesh also frees the tiles it was given with DT_TILE_FREE_DATA.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

// Each triangle brings three vertices of its own, shared with no other: the second one added to an
// empty soup gets indices 3, 4 and 5. The corner order is kept and decides which way the triangle
// faces.
void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const int first = static_cast<int>(vertices.size() / 3);
    for (Vec3 v : {a, b, c}) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

// Compares the normal with the direction from the inside point to the triangle's centre. For a box
// top at y = 1 with the inside at y = 0.5 that direction is up, so a normal pointing down gives a
// negative dot product, and swapping two corners turns it over.
void NavGeometry::addOutwardTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    const Vec3 centre = (a + b + c) / 3.0f;
    if (dot(recastNormal(a, b, c), centre - inside) < 0)
        std::swap(b, c);
    addTriangle(a, b, c);
}

// Cuts each face into two triangles along the diagonal from its loop's first corner, twelve in
// all. Corner 6 is binary 110: low x, high y, high z. The loop {2, 3, 7, 6} is thus the high y
// face and gives triangles 2, 3, 7 and 2, 7, 6. The loops need not agree in winding, because
// addOutwardTriangle settles it.
void NavGeometry::addBox(const Vec3 (&corners)[8]) {
    // Faces as corner loops; corner index bits are x, y, z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // The mean of the corners is the box's middle however the box is turned or mirrored.
    Vec3 inside{};
    for (const Vec3& c : corners)
        inside += c / 8.0f;
    for (const auto& f : kFaces) {
        addOutwardTriangle(corners[f[0]], corners[f[1]], corners[f[2]], inside);
        addOutwardTriangle(corners[f[0]], corners[f[2]], corners[f[3]], inside);
    }
}

namespace {

// One tile's packed Detour data, owned by the caller; none when the tile has no
// ground wide enough for the agent.
struct PackedTile {
    // Comes from Detour's allocator, so it goes back through dtFree unless a mesh has taken it
    // over. Null with an empty error is not a failure.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;
};

// Voxelises the triangles `tris` (index triples into the geometry's vertices) within
// the config's box and packs the polygons for Detour as tile (tx, tz).
PackedTile packTile(const NavGeometry& geometry, const std::vector<int>& tris, const rcConfig& cfg,
                    const NavBuildSettings& settings, int tx, int tz) {
    // Each step feeds the next: triangles to voxel spans, spans to open ground, ground to regions,
    // regions to outlines, outlines to polygons, polygons to bytes. Every early return leaves data
    // null, and the Recast structures free themselves.
    PackedTile out;
    // The whole vertex array goes in even for one tile, because the indices in tris count from its
    // start.
    const float* verts = geometry.vertices.data();
    const int nverts = static_cast<int>(geometry.vertices.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    // Recast's logging and timing are off; a failure shows only in the return values.
    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        out.error = "out of memory for the height field";
        return out;
    }
    // Area 0 is Recast's mark for unwalkable. The next call marks the gentle, upward facing
    // triangles; the rest are still voxelised with area 0, so walls and steep slopes stand in the
    // way.
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        out.error = "the static geometry could not be voxelised";
        return out;
    }
    // The order matters: the first pass makes low obstacles within climbing height walkable, and
    // the next two clear spans beside a deep drop or without headroom. Run last, the first pass
    // could bring cleared spans back.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    // Kept in a variable instead of tested at once, so that the voxels are freed whatever the
    // outcome.
    const bool compacted =
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    // The voxels are the largest part of a build: gone before the polygons are made.
    solid.reset();
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // The chain stops at the first failure, since each call works on what the earlier ones left.
    // Erosion comes before the regions so that polygons cover only places where the agent's centre
    // may stand.
    const bool built =
        compacted && rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) &&
        rcBuildDistanceField(&ctx, *chf) &&
        rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) &&
        rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                              *dmesh);
    if (!built) {
        out.error = "Recast could not build polygons from the static geometry";
        return out;
    }
    // A tile without ground is no error here; the caller decides what an empty tile means.
    if (pmesh->npolys == 0)
        return out;
    // Polygon corners are 16-bit indices in which 0xffff marks an unused corner, so the count has
    // to stay below it.
    if (pmesh->nverts >= 0xffff) {
        out.error = "the mesh has too many vertices; raise cellSize";
        return out;
    }
    // Detour's query filters select polygons by these flags, and the default filter never passes a
    // polygon whose flags are 0.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    // Whatever is not set below counts as absent, such as off-mesh connections.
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
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    // Taken from the polygon mesh and not from cfg: Recast has already trimmed the border off
    // these bounds, so neighbouring tiles meet edge to edge.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets Detour find the polygons near a point without testing all of the tile's.
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.error = "Detour could not pack the polygons";
        return out;
    }
    out.polygons = pmesh->npolys;
    return out;
}

const char* kNoGround = "no surface of the static geometry is wide and flat enough for the agent";

// This form of init reads the mesh's layout from the tile's own header, so no dtNavMeshParams is
// needed. With one tile for the level, an empty tile means no mesh at all and becomes an error.
BuiltNavMesh buildSingleTile(const NavGeometry& geometry, const rcConfig& cfg,
                             const NavBuildSettings& settings) {
    BuiltNavMesh out;
    PackedTile tile = packTile(geometry, geometry.triangles, cfg, settings, 0, 0);
    if (!tile.error.empty() || !tile.data) {
        out.error = tile.error.empty() ? kNoGround : tile.error;
        return out;
    }
    DetourMesh mesh(dtAllocNavMesh());
    // The mesh owns the bytes only once init has succeeded; after a failure they are still ours to
    // free.
    if (!mesh || dtStatusFailed(mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
        dtFree(tile.data);
        out.error = "Detour could not load the packed polygons";
        return out;
    }
    out.mesh = std::move(mesh);
    out.polygons = tile.polygons;
    return out;
}

// The triangles of each tile: those whose footprint, widened by the tile's border,
// overlaps it.
std::vector<std::vector<int>> trianglesByTile(const NavGeometry& geometry, const float* origin,
                                              float tileSize, float border, int tilesX,
                                              int tilesZ) {
    // Tiles lie row by row, at z * tilesX + x, and buildTiles looks them up the same way. A
    // triangle reaching over several tiles is listed in each of them.
    std::vector<std::vector<int>> out(static_cast<std::size_t>(tilesX) * tilesZ);
    // Clamped because the border reaches past the level's edge. With origin 0, tiles of 10 and a
    // border of 1, a triangle from x = 0 to 9.5 widens to -1 to 10.5: tile -1 becomes 0, and tile
    // 1 gets the triangle as well.
    const auto tileOf = [&](float at, int axis, int count) {
        const int t = static_cast<int>(std::floor((at - origin[axis]) / tileSize));
        return std::clamp(t, 0, count - 1);
    };
    for (std::size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
        float lo[3], hi[3];
        rcVcopy(lo, &geometry.vertices[geometry.triangles[t] * 3]);
        rcVcopy(hi, lo);
        for (int k = 1; k < 3; ++k) {
            rcVmin(lo, &geometry.vertices[geometry.triangles[t + k] * 3]);
            rcVmax(hi, &geometry.vertices[geometry.triangles[t + k] * 3]);
        }
        const int x0 = tileOf(lo[0] - border, 0, tilesX), x1 = tileOf(hi[0] + border, 0, tilesX);
        const int z0 = tileOf(lo[2] - border, 2, tilesZ), z1 = tileOf(hi[2] + border, 2, tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                auto& tris = out[static_cast<std::size_t>(z) * tilesX + x];
                tris.insert(tris.end(), geometry.triangles.begin() + t,
                            geometry.triangles.begin() + t + 3);
            }
    }
    return out;
}

// Fills one mesh tile by tile, so only one tile's voxels exist at a time. An error in one tile
// gives up the whole mesh, while a tile without ground is left out.
BuiltNavMesh buildTiles(const NavGeometry& geometry, const rcConfig& level,
                        const NavBuildSettings& settings) {
    BuiltNavMesh out;
    // Rounds up, so a level 1025 cells wide gets 5 tiles.
    const int tilesX = (level.width + kTileCells - 1) / kTileCells;
    const int tilesZ = (level.height + kTileCells - 1) / kTileCells;
    // The bits needed to number the tiles: 20 tiles round up to 32, which takes 5 bits and leaves
    // 17, or 131072 polygons for each tile.
    const int tileBits =
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tilesX * tilesZ))));
    // A long thin level can pass buildNavMesh's cell count and still fail here: 100 by 300000
    // cells make 1 by 1172 tiles, which need 11 bits.
    if (tileBits > kMaxTileBits) {
        out.error = "the level is too large for cellSize " + formatNumber(settings.cellSize);
        return out;
    }
    const float tileSize = kTileCells * level.cs;
    dtNavMeshParams params{};
    rcVcopy(params.orig, level.bmin);
    params.tileWidth = params.tileHeight = tileSize;
    params.maxTiles = tilesX * tilesZ;
    params.maxPolys = 1 << (22 - tileBits);
    DetourMesh mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        out.error = "Detour could not make room for the tiles";
        return out;
    }
    // The tiles share the level's settings and its lowest and highest y, so heights count from the
    // same base in each and match at the seams.
    rcConfig cfg = level;
    cfg.tileSize = kTileCells;
    // Agents near a tile's edge see the walls beyond it.
    cfg.borderSize = cfg.walkableRadius + 3;
    // The border lies on both sides: a radius of 2 cells gives a border of 5 and a grid 266 cells
    // wide.
    cfg.width = cfg.height = kTileCells + 2 * cfg.borderSize;
    const float border = cfg.borderSize * cfg.cs;
    const auto tris = trianglesByTile(geometry, level.bmin, tileSize, border, tilesX, tilesZ);
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) {
            const auto& own = tris[static_cast<std::size_t>(z) * tilesX + x];
            if (own.empty())
                continue;
            // Worked out from the tile's number and not summed up step by step, so rounding errors
            // do not pile up across the level.
            cfg.bmin[0] = level.bmin[0] + x * tileSize - border;
            cfg.bmin[2] = level.bmin[2] + z * tileSize - border;
            cfg.bmax[0] = level.bmin[0] + (x + 1) * tileSize + border;
            cfg.bmax[2] = level.bmin[2] + (z + 1) * tileSize + border;
            PackedTile tile = packTile(geometry, own, cfg, settings, x, z);
            if (!tile.error.empty()) {
                out.error = tile.error;
                return out;
            }
            if (!tile.data)
                continue;
            // As with init, the bytes stay ours when addTile fails. A tile with more polygons than
            // its references can number is turned down first.
            if (tile.polygons > params.maxPolys ||
                dtStatusFailed(
                    mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(tile.data);
                out.error = "Detour could not load the packed polygons";
                return out;
            }
            out.polygons += tile.polygons;
        }
    if (out.polygons == 0) {
        out.error = kNoGround;
        return out;
    }
    out.mesh = std::move(mesh);
    return out;
}

}  // namespace

// Turns away unusable input before Recast allocates anything. The settings are checked first
// because the sizes below are divided by them.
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
    const int nverts = static_cast<int>(geometry.vertices.size() / 3);
    float bmin[3], bmax[3];
    rcCalcBounds(geometry.vertices.data(), nverts, bmin, bmax);
    // Voxel tops round up to the next cell boundary. Boundaries on whole multiples of
    // the cell height, nudged up a hair, put floors built at such heights (the usual
    // case) exactly where they are instead of a cell above them.
    const float cellBelow = std::floor(bmin[1] / settings.cellHeight) - 1;
    // With cellHeight 0.2 and the lowest vertex at 0, cellBelow is -1 and the grid starts at
    // -0.198. A floor at 0 lies 0.99 cells up, rounds to 1, and its top ends at 0.002.
    bmin[1] = (cellBelow + 0.01f) * settings.cellHeight;
    // Counted in double before Recast turns them into ints: a huge floor would overflow.
    const double cellsAcross = (static_cast<double>(bmax[0]) - bmin[0]) / settings.cellSize;
    const double cellsDeep = (static_cast<double>(bmax[2]) - bmin[2]) / settings.cellSize;
    const double cellsUp = (static_cast<double>(bmax[1]) - bmin[1]) / settings.cellHeight;
    // As many cells as the most tiles a mesh can have: beyond them the tiles run out.
    const double mostCells = static_cast<double>(kTileCells) * kTileCells * (1 << kMaxTileBits);
    // Negated so that a product that is not a number is refused as well.
    if (!(cellsAcross * cellsDeep <= mostCells)) {
        out.error = "the level is too large for cellSize " + formatNumber(settings.cellSize);
        return out;
    }
    if (!(cellsUp <= kMaxGridLayers)) {
        out.error = "the level is too tall for cellHeight " + formatNumber(settings.cellHeight);
        return out;
    }
    const rcConfig cfg = recastConfig(settings, bmin, bmax);
    // 1024 by 1024 cells still make one tile; 1024 by 1025 are cut into 4 by 5.
    if (cellsAcross * cellsDeep <= kSingleTileCells)
        return buildSingleTile(geometry, cfg, settings);
    return buildTiles(geometry, cfg, settings);
}

}  // namespace sf::host
