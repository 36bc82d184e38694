// Baked navigation meshes: what a load reads back, what it refuses and rebuilds, large
// levels built in tiles, and `stillframe --bake`.

#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/runner.h"
#include "host/navigation/nav_mesh_bake.h"
#include "host/navigation/navigation_service.h"
#include "navigation/navigation_fixture.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;
using host::BakeState;

// A floor of `side` units with its top at y = 0 and the wall of navigation_fixture.h.
host::NavGeometry floorAndWall(float side) {
    host::NavGeometry g;
    const auto box = [&g](Vec3 lo, Vec3 hi) {
        // Bit 0 of i picks x, bit 1 y and bit 2 z from the low or the high corner: i = 5 gives
        // hi.x, lo.y, hi.z.
        Vec3 c[8];
        for (int i = 0; i < 8; ++i)
            c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        g.addBox(c);
    };
    box({-side / 2, -1, -side / 2}, {side / 2, 0, side / 2});
    box({-4, 0, -0.5f}, {4, 2, 0.5f});
    return g;
}

const host::NavBuildSettings kSettings{0.5f, 2.0f, 0.4f, 45.0f, 0.15f, 0.1f};

std::string readAll(const fs::path& file) {
    // Binary, so that the bytes arrive unchanged. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeAll(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // for a reader on the next line.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class BakeFileTest : public ::testing::Test {
  protected:
    BakeFileTest() {
        // mkdtemp writes the chosen name over the X letters, so it needs a writable array, not a
        // string literal.
        char pattern[] = "/tmp/stillframe-bake-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~BakeFileTest() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Takes the mesh over from the caller, so anything still needed from it has to be read before the
// move.
std::vector<std::vector<Vec3>> polygonsOf(host::BuiltNavMesh built) {
    return host::NavigationWorld(std::move(built), kSettings).polygons();
}

TEST_F(BakeFileTest, AFreshFileGivesBackTheMeshItWasWrittenFromAndOnlyForItsKey) {
    // 20 units is one tile; 170 units (over a million cells) is a grid of tiles.
    for (float side : {20.0f, 170.0f}) {
        SCOPED_TRACE(side);
        const auto geometry = floorAndWall(side);
        // The key comes from the geometry and the settings without a build, so comparing keys is
        // enough to tell whether a file still fits.
        const std::uint64_t key = host::navInputsKey(geometry, kSettings);
        host::BuiltNavMesh built = host::buildNavMesh(geometry, kSettings);
        ASSERT_TRUE(built.mesh) << built.error;
        EXPECT_EQ(built.mesh->getMaxTiles() > 1, side > 100);
        const fs::path file = dir_ / "Level.navmesh";
        ASSERT_EQ(host::writeBake(file, key, *built.mesh, built.polygons), "");

        host::ReadBake read = host::readBake(file, key);
        ASSERT_EQ(read.state, BakeState::Fresh) << read.error;
        EXPECT_EQ(read.built.polygons, built.polygons);
        EXPECT_EQ(polygonsOf(std::move(read.built)), polygonsOf(std::move(built)));

        // One changed setting, and below it one more unit of floor, each give another key: the
        // same intact file is then stale, not damaged. A file that is not there has a state of its
        // own.
        host::NavBuildSettings wider = kSettings;
        wider.agentRadius = 0.6f;
        EXPECT_EQ(host::readBake(file, host::navInputsKey(geometry, wider)).state,
                  BakeState::Stale);
        EXPECT_EQ(host::readBake(file, host::navInputsKey(floorAndWall(side + 1), kSettings)).state,
                  BakeState::Stale);
        EXPECT_EQ(host::readBake(dir_ / "Other.navmesh", key).state, BakeState::Missing);
    }
}

// Where the first tile's data starts: magic, format, polygon count, key, the tile
// layout and the tile count, then the tile's size.
constexpr std::size_t kFirstTile = 8 + 4 + 4 + 8 + sizeof(dtNavMeshParams) + 4 + 4;

// Puts a valid checksum on altered bytes, as a deliberately made file would have.
std::string resealed(std::string bytes) {
    // The last 8 bytes hold the checksum of everything before them: in a file of 100 bytes the sum
    // covers 92. They are replaced in place, so the length stays the same.
    const std::size_t body = bytes.size() - 8;
    const std::uint64_t sum =
        host::bakeChecksum(reinterpret_cast<const unsigned char*>(bytes.data()), body);
    bytes.replace(body, 8, reinterpret_cast<const char*>(&sum), 8);
    return bytes;
}

// T decides how many bytes are overwritten, so the type of the value has to match the width of the
// field: an int for the header counts, std::uint16_t for a polygon corner. The offset counts from
// the first tile's data and may be negative; -4 reaches the tile's size, stored just ahead of it.
template <class T>
std::string withTileField(std::string bytes, long offset, T value) {
    bytes.replace(static_cast<std::size_t>(static_cast<long>(kFirstTile) + offset), sizeof(T),
                  reinterpret_cast<const char*>(&value), sizeof(T));
    return resealed(bytes);
}

TEST_F(BakeFileTest, DamagedFilesAreRefusedWithTheirReason) {
    const auto geometry = floorAndWall(20);
    const std::uint64_t key = host::navInputsKey(geometry, kSettings);
    const host::BuiltNavMesh built = host::buildNavMesh(geometry, kSettings);
    ASSERT_TRUE(built.mesh);
    const fs::path file = dir_ / "Level.navmesh";
    ASSERT_EQ(host::writeBake(file, key, *built.mesh, built.polygons), "");
    const std::string good = readAll(file);
    // The polygons of a tile follow its header and its vertices, which take three floats or 12
    // bytes each: 10 vertices would put them 120 bytes past the header.
    const long polys =
        sizeof(dtMeshHeader) +
        12 * reinterpret_cast<const dtMeshHeader*>(good.data() + kFirstTile)->vertCount;
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x40;

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The files that are cut, flipped or extended stop at the magic or at the checksum. Those from
    // withTileField carry a valid checksum, so they get past it and reach the check on the tile
    // that their reason names.
    const Case cases[] = {
        {"an empty file", "", "not a navigation mesh file"},
        {"another kind of file", "{\"objects\": []}", "not a navigation mesh file"},
        {"cut short", good.substr(0, good.size() - 100), "checksum"},
        {"cut inside the magic", good.substr(0, 5), "not a navigation mesh file"},
        {"a flipped bit", flipped, "checksum"},
        {"bytes added", good + "xxxx", "checksum"},
        {"a tile claiming more links than it holds",
         withTileField(good, offsetof(dtMeshHeader, maxLinkCount), 100000), "size does not match"},
        {"a tile without room for links",
         withTileField(good, offsetof(dtMeshHeader, maxLinkCount), 0), "counts are impossible"},
        {"a tile claiming more polygons than it holds",
         withTileField(good, offsetof(dtMeshHeader, polyCount), 100000), "counts are impossible"},
        {"a tile claiming a negative vertex count",
         withTileField(good, offsetof(dtMeshHeader, vertCount), -5), "counts are impossible"},
        {"a polygon corner past the tile's vertices",
         withTileField(good, polys + offsetof(dtPoly, verts), std::uint16_t{0xfff0}),
         "points outside its tile"},
        {"a tile size past the end of the file", withTileField(good, -4, std::uint32_t{0x7fffffff}),
         "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(file, c.bytes);
        const host::ReadBake read = host::readBake(file, key);
        EXPECT_EQ(read.state, BakeState::Damaged);
        EXPECT_FALSE(read.built.mesh);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
    // A path that exists but is no readable file counts as damaged, not as missing. The file is
    // removed first because the directory takes its name.
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_EQ(host::readBake(file, key).state, BakeState::Damaged);
}

class BakedSceneTest : public NavigationFixture {
  protected:
    host::NavigationService& service() { return host_->navigationService(); }
    fs::path bakeFile() const { return dataDir_ / "scenes" / "Level.navmesh"; }
    static std::string wallAt(float z) {
        // Centred at height 1 and 2 high, the wall stands on y = 0. wallAt(3) covers z from 2.5 to
        // 3.5.
        return R"({"name": "Wall", "position": [0, 1, )" + std::to_string(z) +
               R"(], "components": [{"type": "BoxCollider", "size": [8, 2, 1]}]})";
    }
    // Reaches the mesh through the agent, so the level needs a walker.
    std::size_t polygonCount() { return agent().navigation()->polygons().size(); }
};

TEST_F(BakedSceneTest, AnOutOfDateOrDamagedBakeIsRebuiltAtLoadWithOneMoreConsoleLine) {
    loadLevel(std::string(kFloor) + "," + wallAt(0) + "," + walker({0, 0, -5}));
    ASSERT_TRUE(service().bake(engine().scene()).ok);
    ASSERT_TRUE(fs::exists(bakeFile()));
    EXPECT_NE(service().bake(engine().scene()).line.find("up to date"), std::string::npos);

    // A load with a fresh bake adds one line, the one with the polygon count. An unusable bake
    // adds its own line ahead of that, which is why the later checks read the last line but one.
    const std::size_t before = navigationLines().size();
    load("Level");
    ASSERT_EQ(navigationLines().size(), before + 1) << "a fresh bake loads quietly";
    EXPECT_NE(navigationLines().back().find("polygons in scene Level"), std::string::npos);

    // The wall moved: the baked mesh still has the hole where it stood.
    loadLevel(std::string(kFloor) + "," + wallAt(3) + "," + walker({0, 0, -5}));
    auto lines = navigationLines();
    // With fewer than two lines the unsigned size() - 2 below would wrap round.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("Level.navmesh is out of date"), std::string::npos)
        << lines[lines.size() - 2];
    // The old wall covered z from -0.5 to 0.5, so its mesh would give a point well away from the
    // origin. Landing within 0.1 shows that the mesh was built from the new scene.
    Vec3 onMesh;
    ASSERT_TRUE(agent().navigation()->closestPoint({0, 0, 0}, onMesh));
    EXPECT_NEAR(distance(onMesh, {0, 0, 0}), 0, 0.1f) << "the old wall's place is walkable";
    const std::size_t rebuilt = polygonCount();

    // Cut to 40 bytes, the file still begins like a bake and fails at the checksum. The mesh built
    // in its place has to match the one rebuilt above.
    writeAll(bakeFile(), readAll(bakeFile()).substr(0, 40));
    load("Level");
    lines = navigationLines();
    EXPECT_NE(lines[lines.size() - 2].find("Level.navmesh refused: its checksum does not match"),
              std::string::npos)
        << lines[lines.size() - 2];
    EXPECT_EQ(polygonCount(), rebuilt);
}

TEST_F(BakedSceneTest, ALargeLevelIsBuiltInTilesThatPathsCross) {
    loadLevel(R"({"name": "Floor", "position": [0, -0.5, 0],
                  "components": [{"type": "BoxCollider", "size": [170, 1, 170]}]},)" +
              wallAt(0) + "," + walker({0, 0, -5}));
    const auto* world = dynamic_cast<const host::NavigationWorld*>(agent().navigation());
    ASSERT_NE(world, nullptr);
    // With a single tile the paths below would cross no border and prove nothing about tiles.
    ASSERT_GT(world->mesh()->getMaxTiles(), 1);
    // Corner to corner across every tile between, and round the wall.
    for (auto [from, to] : {std::pair{Vec3{-80, 0, -80}, Vec3{80, 0, 80}},
                            std::pair{Vec3{0, 0, -5}, Vec3{0, 0, 5}}}) {
        const auto corners = world->findPath(from, to);
        ASSERT_GE(corners.size(), 2u);
        EXPECT_NEAR(distance(corners.front(), from), 0, 0.2f);
        EXPECT_NEAR(distance(corners.back(), to), 0, 0.2f);
        // Corners clear of the wall are not enough, since a leg between two of them could still
        // cut through it. Each leg is sampled by share of its length: one of 10 units is checked
        // about every 0.1.
        for (std::size_t i = 0; i + 1 < corners.size(); ++i)
            for (float t = 0; t <= 1; t += 0.01f)
                ASSERT_GT(distanceToWall(lerp(corners[i], corners[i + 1], t)), 0.3f);
    }
}

class BakeCommandTest : public ::testing::Test {
  protected:
    BakeCommandTest() {
        char pattern[] = "/tmp/stillframe-bakecmd-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "scenes" / "templates");
        // Hall has a floor to walk on and Empty has a lamp without a collider, so one scene gives
        // a mesh and the other gives none.
        writeAll(dir_ / "scenes" / "Hall.json", R"({"objects": [)" + std::string(kFloor) + "]}");
        writeAll(dir_ / "scenes" / "Empty.json", R"({"objects": [{"name": "Lamp"}]})");
    }
    ~BakeCommandTest() override { fs::remove_all(dir_); }
    int run(std::vector<std::string> args) {
        // The streams outlive a single run, so they are emptied here; otherwise a search could
        // find the text of an earlier run.
        out_.str("");
        err_.str("");
        args.insert(args.begin(), {"--data", dir_.string()});
        return app::run(args, out_, err_);
    }
    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(BakeCommandTest, BakesEveryNamedOrEveryKnownSceneBesideItsFile) {
    // Without a name, each scene in the data folder is taken. One with nothing to walk on is
    // reported but is no error: the code stays 0 and no file appears.
    ASSERT_EQ(run({"--bake"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("Empty: no mesh to bake"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("polygons baked into"), std::string::npos) << out_.str();
    EXPECT_TRUE(fs::exists(dir_ / "scenes" / "Hall.navmesh"));
    EXPECT_FALSE(fs::exists(dir_ / "scenes" / "Empty.navmesh"));

    // Relies on the run above, which left a fitting file for Hall. Naming a scene limits the run
    // to it, so Empty is not mentioned.
    ASSERT_EQ(run({"--bake", "Hall"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("Hall.navmesh is up to date"), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("Empty"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // Each line ends with code 2: an absent scene, a name leading out of the scenes folder, --bake
    // together with --scene, and a bare name without --bake, which is taken for an option.
    const Case cases[] = {
        {{"--bake", "Cellar"}, 2, "Scene \"Cellar\" does not exist"},
        {{"--bake", "../Hall"}, 2, "refused"},
        {{"--bake", "--scene", "Hall"}, 2, "without --scene"},
        {{"--headless", "--scene", "Hall", "Hall"}, 2, "unknown option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(run(c.args), c.code);
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
}

// The build bakes the shipped scenes' meshes: a load reads each one and never says a
// bake is out of date or refused.
TEST(ShippedBakes, EveryShippedMeshIsBakedAndUpToDate) {
    const fs::path data = STILLFRAME_DATA_DIR;
    for (auto& entry : fs::directory_iterator(data / "scenes")) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string scene = entry.path().stem().string();
        SCOPED_TRACE(scene);
        const fs::path events = fs::temp_directory_path() / ("stillframe-bake-" + scene);
        std::ostringstream out, err;
        // Zero frames are enough, since what is looked for is logged while the scene loads.
        ASSERT_EQ(
            app::run({"--headless", "--scene", scene, "--frames", "0", "--events", events.string()},
                     out, err),
            0)
            << err.str();
        const std::string lines = readAll(events);
        fs::remove(events);
        // The lines about an outdated or refused bake name its file, as BakedSceneTest shows,
        // while a fresh one loads without being named.
        EXPECT_EQ(lines.find(".navmesh"), std::string::npos) << lines;
        const bool hasMesh = lines.find("polygons in scene") != std::string::npos;
        // Compared in both directions: a mesh without a file was left out of the bake, and a file
        // without a mesh does not belong to the scene.
        EXPECT_EQ(fs::exists(data / "scenes" / (scene + ".navmesh")), hasMesh);
    }
}

}  // namespace
}  // namespace sf::test
