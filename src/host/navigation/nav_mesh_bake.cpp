/*
 * Saves a built navigation mesh to a file and reads it back if it still matches the inputs it was
 * built from. Fields are stored as raw bytes in the machine's own layout, so writeBake() and the
 * reading side must agree on their order and types. Reading works from the outside in: the
 * checksum over the whole file, then the format and the inputs' key, and last the tiles, each
 * checked before Detour gets it. A file that is intact but built from something else is stale,
 * which is kept apart from damaged.
 */
#include "host/navigation/nav_mesh_bake.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace sf::host {

namespace {

// Has no terminating zero, so it is compared by length with memcmp.
constexpr char kMagic[8] = {'S', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raised when the file's layout changes; an older file is then out of date, not damaged.
constexpr std::uint32_t kFormat = 1;
// Larger than any level's mesh by far: a bigger file is not one of ours.
constexpr std::uintmax_t kLargestFile = 1u << 30;

// Takes the running hash as its start, so blocks can be chained: hashing A and then B from A's
// result equals hashing the two joined. The multiplication wraps at 64 bits, which is well defined
// for unsigned numbers.
std::uint64_t fnv1a(std::uint64_t hash, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 0x100000001b3ULL;
    }
    return hash;
}
constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ULL;

class Writer {
  public:
    // Copies the object's bytes as they lie in memory, so T must be a plain value type without
    // pointers.
    template <class T>
    void put(const T& value) {
        raw(&value, sizeof(value));
    }
    void raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<unsigned char> bytes;
};

// Reads the file's fields in order; once a read runs past the end every later one
// fails too.
class Reader {
  public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    template <class T>
    bool get(T& value) {
        return raw(&value, sizeof(value));
    }
    bool raw(void* out, std::size_t size) {
        // Compares with what is left instead of adding to at_, which a huge size could make wrap;
        // at_ never exceeds size_, so the subtraction cannot. A refused read copies nothing and
        // leaves at_ where it was.
        if (size > size_ - at_)
            return false;
        std::memcpy(out, data_ + at_, size);
        at_ += size;
        return true;
    }
    std::size_t left() const { return size_ - at_; }

  private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Rounds up to a multiple of four: 13 becomes 16 and 16 stays 16.
std::int64_t align4(std::int64_t n) {
    return (n + 3) & ~std::int64_t{3};
}

// Detour reads a tile through the counts in its header without checking them, so a
// tile is looked over before Detour sees it: every count against the tile's size and
// every index against what it indexes. "" when the tile is sound.
std::string checkTile(const unsigned char* data, int size) {
    // The header's fields may be read only once the tile is known to be at least that long.
    if (size < static_cast<int>(sizeof(dtMeshHeader)))
        return "a tile is cut short";
    const auto& h = *reinterpret_cast<const dtMeshHeader*>(data);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return "a tile is not in this build's format";
    // Detour ends its free list of links at the last one: a tile needs at least one.
    if (h.vertCount < 0 || h.polyCount <= 0 || h.maxLinkCount <= 0 ||
        h.detailMeshCount != h.polyCount || h.detailVertCount < 0 || h.detailTriCount < 0 ||
        h.bvNodeCount < 0 || h.bvNodeCount > 2 * h.polyCount || h.offMeshConCount != 0 ||
        !(h.bvQuantFactor > 0) || !std::isfinite(h.bvQuantFactor))
        return "a tile's counts are impossible";
    // Summed in 64 bits, so that huge counts cannot wrap round to a total that happens to match.
    const std::int64_t expected =
        align4(sizeof(dtMeshHeader)) + align4(std::int64_t{12} * h.vertCount) +
        align4(std::int64_t{sizeof(dtPoly)} * h.polyCount) +
        align4(std::int64_t{sizeof(dtLink)} * h.maxLinkCount) +
        align4(std::int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount) +
        align4(std::int64_t{12} * h.detailVertCount) + align4(std::int64_t{4} * h.detailTriCount) +
        align4(std::int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
    if (expected != size)
        return "a tile's size does not match its counts";
    // The total matched, so each section lies within the tile and these products fit their types.
    // The sections are walked in the same order as they were summed above.
    const unsigned char* at = data + align4(sizeof(dtMeshHeader)) + align4(12 * h.vertCount);
    const auto* polys = reinterpret_cast<const dtPoly*>(at);
    at += align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount);
    const auto* details = reinterpret_cast<const dtPolyDetail*>(at);
    at += align4(sizeof(dtPolyDetail) * h.detailMeshCount) + align4(12 * h.detailVertCount);
    const unsigned char* detailTris = at;
    at += align4(4 * h.detailTriCount);
    const auto* nodes = reinterpret_cast<const dtBVNode*>(at);
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[i];
        if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 ||
            p.vertCount > DT_VERTS_PER_POLYGON)
            return "a polygon is malformed";
        for (int v = 0; v < p.vertCount; ++v) {
            // Neighbours within the tile are numbered from one, with 0 for none, so in a tile of
            // 10 polygons the value 10 is valid and names index 9. With DT_EXT_LINK set the value
            // marks a border to another tile and is no index.
            const unsigned short nei = p.neis[v];
            if (p.verts[v] >= h.vertCount || (!(nei & DT_EXT_LINK) && nei > h.polyCount))
                return "a polygon points outside its tile";
        }
        const dtPolyDetail& d = details[i];
        // Widened before adding, since a large base could wrap in 32 bits and pass.
        if (std::int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
            std::int64_t{d.triBase} + d.triCount > h.detailTriCount)
            return "a polygon's detail points outside its tile";
        // A detail triangle takes four bytes, of which the first three are corners. Low values
        // name the polygon's own vertices and the next ones its detail vertices: with 4 and 2 of
        // them, 0 to 5 are valid.
        for (int t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (detailTris[(d.triBase + t) * 4 + k] >= p.vertCount + d.vertCount)
                    return "a polygon's detail points outside its tile";
    }
    // A leaf holds a polygon's index; a negative value tells the search how many nodes to skip, so
    // it is bounded by the node count.
    for (int n = 0; n < h.bvNodeCount; ++n)
        if (nodes[n].i >= h.polyCount || nodes[n].i < -h.bvNodeCount)
            return "a tile's search tree points outside it";
    return {};
}

ReadBake damaged(std::string why) {
    ReadBake out;
    out.state = BakeState::Damaged;
    out.error = std::move(why);
    return out;
}

// The mesh a fresh file holds, past its key.
ReadBake readMesh(Reader& in, int polygons) {
    dtNavMeshParams params{};
    std::uint32_t tiles = 0;
    if (!in.get(params) || !in.get(tiles))
        return damaged("it is cut short");
    // Writing !(x > 0) refuses NaN as well as zero and negative sizes.
    if (params.maxTiles <= 0 || params.maxPolys <= 0 || tiles == 0 ||
        tiles > static_cast<std::uint32_t>(params.maxTiles) || !(params.tileWidth > 0) ||
        !(params.tileHeight > 0))
        return damaged("its tile layout is impossible");
    DetourMesh mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params)))
        return damaged("its tile layout is impossible");
    int counted = 0;
    for (std::uint32_t t = 0; t < tiles; ++t) {
        std::uint32_t size = 0;
        // Checked before allocating, so a wrong size cannot ask for more memory than the file has
        // bytes, and the copy below cannot fail.
        if (!in.get(size) || size > in.left())
            return damaged("it is cut short");
        // Asks for at least one byte, so that an empty tile is not mistaken for a failed
        // allocation; checkTile() then turns it down. The copy is needed because the mesh keeps
        // the tile's memory.
        auto* data = static_cast<unsigned char*>(dtAlloc(size ? size : 1, DT_ALLOC_PERM));
        if (!data)
            return damaged("it is too large to read");
        in.raw(data, size);
        // The cast cannot overflow, because readBake() caps the file at 2^30 bytes.
        std::string why = checkTile(data, static_cast<int>(size));
        // Each check runs only if the ones before it passed, so the header is not read through
        // until checkTile() has accepted it.
        if (why.empty() && reinterpret_cast<const dtMeshHeader*>(data)->polyCount > params.maxPolys)
            why = "a tile holds more polygons than the layout allows";
        if (why.empty() && dtStatusFailed(mesh->addTile(data, static_cast<int>(size),
                                                        DT_TILE_FREE_DATA, 0, nullptr)))
            why = "Detour refused a tile";
        if (!why.empty()) {
            // A tile that was not added still belongs to this function. Once addTile() succeeds,
            // DT_TILE_FREE_DATA makes the mesh free it.
            dtFree(data);
            return damaged(why);
        }
        counted += reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
    }
    if (in.left() != 0 || counted != polygons)
        return damaged("its contents do not add up");
    ReadBake out;
    out.state = BakeState::Fresh;
    out.built.mesh = std::move(mesh);
    out.built.polygons = polygons;
    return out;
}

}  // namespace

std::uint64_t bakeChecksum(const unsigned char* bytes, std::size_t size) {
    return fnv1a(kFnvStart, bytes, size);
}

std::uint64_t navInputsKey(const NavGeometry& geometry, const NavBuildSettings& settings) {
    std::uint64_t key = fnv1a(kFnvStart, &kNavBuildVersion, sizeof(kNavBuildVersion));
    // Gathered into an array of floats, so that no padding bytes get into the key.
    const float s[] = {settings.agentRadius,   settings.agentHeight, settings.agentMaxClimb,
                       settings.agentMaxSlope, settings.cellSize,    settings.cellHeight};
    key = fnv1a(key, s, sizeof(s));
    // The lengths go in ahead of the contents, so that moving bytes from the end of one array to
    // the start of the other still changes the key.
    const std::uint64_t counts[] = {geometry.vertices.size(), geometry.triangles.size()};
    key = fnv1a(key, counts, sizeof(counts));
    key = fnv1a(key, geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    return fnv1a(key, geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
}

ReadBake readBake(const std::filesystem::path& file, std::uint64_t key) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {};
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Looks at ec first, because is_regular_file() overwrites the error left by file_size().
    if (ec || !std::filesystem::is_regular_file(file, ec))
        return damaged("it is not a file that can be read");
    if (size > kLargestFile)
        return damaged("it is far larger than any mesh");
    std::vector<unsigned char> bytes(size);
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return damaged("it cannot be read");

    char magic[sizeof(kMagic)];
    std::uint64_t sum = 0;
    Reader head(bytes.data(), bytes.size());
    // The length test keeps both subtractions below from wrapping: a file needs 8 bytes of magic
    // and 8 of checksum. An empty file fails at the first read.
    if (!head.raw(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 ||
        bytes.size() < sizeof(kMagic) + sizeof(sum))
        return damaged("it is not a navigation mesh file");
    const std::size_t body = bytes.size() - sizeof(sum);
    std::memcpy(&sum, bytes.data() + body, sizeof(sum));
    if (sum != bakeChecksum(bytes.data(), body))
        return damaged("its checksum does not match (truncated or altered)");

    Reader in2(bytes.data() + sizeof(kMagic), body - sizeof(kMagic));
    std::uint32_t format = 0;
    std::uint32_t polygons = 0;
    std::uint64_t bakedKey = 0;
    if (!in2.get(format))
        return damaged("it is cut short");
    // Tested before any later field is read, since another format may lay those out differently.
    if (format != kFormat)
        return {BakeState::Stale, {}, {}};
    if (!in2.get(polygons) || !in2.get(bakedKey))
        return damaged("it is cut short");
    if (bakedKey != key)
        return {BakeState::Stale, {}, {}};
    return readMesh(in2, static_cast<int>(polygons));
}

std::string writeBake(const std::filesystem::path& file, std::uint64_t key, const dtNavMesh& mesh,
                      int polygons) {
    Writer out;
    out.raw(kMagic, sizeof(kMagic));
    out.put(kFormat);
    out.put(static_cast<std::uint32_t>(polygons));
    out.put(key);
    out.put(*mesh.getParams());
    std::uint32_t tiles = 0;
    // Tile slots may be empty, shown by a null header. The count must pass over the same slots as
    // the loop below, or the reader would lose its place.
    for (int t = 0; t < mesh.getMaxTiles(); ++t)
        tiles += mesh.getTile(t)->header != nullptr;
    out.put(tiles);
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile->header)
            continue;
        out.put(static_cast<std::uint32_t>(tile->dataSize));
        out.raw(tile->data, tile->dataSize);
    }
    // The sum is worked out before put() appends it, so it covers everything ahead of itself, just
    // as readBake() checks it.
    out.put(bakeChecksum(out.bytes.data(), out.bytes.size()));

    // A reader never meets half a file: it is written aside and renamed over the old one.
    // Named for this process, so that two builds baking at once never share one.
    std::filesystem::path temporary = file;
    temporary += ".writing-" + std::to_string(::getpid());
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(out.bytes.data()),
                static_cast<std::streamsize>(out.bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows up in the test of f.
        f.flush();
        if (!f) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return file.string() + ": cannot write the navigation mesh";
        }
    }
    std::error_code ec;
    // The temporary name differs only in its ending, so both paths share a directory and the
    // rename does not have to cross file systems.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return file.string() + ": cannot write the navigation mesh";
    }
    return {};
}

}  // namespace sf::host
