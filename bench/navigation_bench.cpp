// Navigation on a level-sized scene (80 x 80 with a grid of rooms): one path question
// through our interface against the same question asked straight of Detour (their
// ratio is our overhead), a frame of 10 and 100 walking agents, and building the mesh.

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/host_setup.h"
#include "host/core/host_engine.h"
#include "host/navigation/navigation_service.h"
#include "platform/navigation.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace {

using namespace sf;

constexpr int kRooms = 6;
constexpr float kRoomSize = 12;
constexpr float kHalfLevel = kRooms * kRoomSize / 2 + 4;

std::string box(const std::string& name, Vec3 at, Vec3 size) {
    std::ostringstream o;
    o << R"({"name": ")" << name << R"(", "position": [)" << at.x << ", " << at.y << ", " << at.z
      << R"(], "components": [{"type": "BoxCollider", "size": [)" << size.x << ", " << size.y
      << ", " << size.z << "]}]}";
    return o.str();
}

// Rooms whose walls run along x and z with a door gap in the middle of each.
std::string levelObjects(int agents) {
    std::ostringstream o;
    o << box("Floor", {0, -0.5f, 0}, {2 * kHalfLevel, 1, 2 * kHalfLevel});
    const float start = -kRooms * kRoomSize / 2;
    const float piece = (kRoomSize - 2) / 2;
    int n = 0;
    for (int i = 0; i <= kRooms; ++i) {
        for (int j = 0; j < kRooms; ++j) {
            const float line = start + i * kRoomSize;
            const float from = start + j * kRoomSize;
            for (float offset : {piece / 2, kRoomSize - piece / 2}) {
                o << ","
                  << box("WallX" + std::to_string(n++), {from + offset, 1.5f, line},
                         {piece, 3, 0.3f});
                o << ","
                  << box("WallZ" + std::to_string(n++), {line, 1.5f, from + offset},
                         {0.3f, 3, piece});
            }
        }
    }
    for (int a = 0; a < agents; ++a)
        o << R"(, {"name": "Agent)" << a << R"(", "position": [)" << start + 6 + (a % kRooms) * 12
          << ", 0, " << start + 6 + (a / kRooms % kRooms) * 12
          << R"(], "components": [{"type": "NavMeshAgent"}]})";
    return o.str();
}

// A loaded level with a navigation service of our own, driven by hand.
struct Level {
    std::filesystem::path dir;
    std::unique_ptr<host::HostEngine> engine;
    std::unique_ptr<app::HostSetup> host;
    std::unique_ptr<host::NavigationService> navigation;
    std::string error;

    explicit Level(int agents) {
        char pattern[] = "/tmp/stillframe-bench-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::create_directories(dir / "scenes" / "templates");
        std::ofstream(dir / "scenes" / "Level.json")
            << R"({"objects": [)" << levelObjects(agents) << "]}";
        host::EngineOptions options;
        options.dataDir = dir;
        options.consoleToStderr = false;
        engine = std::make_unique<host::HostEngine>(std::move(options));
        host = std::make_unique<app::HostSetup>(*engine, app::HostOptions{});
        navigation = std::make_unique<host::NavigationService>(*engine);
        if (!engine->loadFirstScene("Level", error))
            return;
        navigation->build(engine->scene());
        if (!navigation->navigation()->hasMesh())
            error = "no mesh for the benchmark level";
    }
    ~Level() {
        host.reset();
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    bool skip(benchmark::State& state) const {
        if (!error.empty())
            state.SkipWithError(error.c_str());
        return !error.empty();
    }
    const host::NavigationWorld& world() const {
        return static_cast<const host::NavigationWorld&>(*navigation->navigation());
    }
};

Vec3 randomPoint(Random& random) {
    return {random.range(-kHalfLevel + 1, kHalfLevel - 1), 0,
            random.range(-kHalfLevel + 1, kHalfLevel - 1)};
}

std::vector<std::pair<Vec3, Vec3>> queries() {
    Random random(7);
    std::vector<std::pair<Vec3, Vec3>> out;
    for (int i = 0; i < 64; ++i)
        out.emplace_back(randomPoint(random), randomPoint(random));
    return out;
}

void BM_PathQueryThroughNavigation(benchmark::State& state) {
    Level level(0);
    if (level.skip(state))
        return;
    const Navigation& navigation = level.world();
    const auto pairs = queries();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(navigation.findPath(from, to));
    }
}
BENCHMARK(BM_PathQueryThroughNavigation);

// The same four Detour calls that findPath makes, into stack buffers.
void BM_PathQueryStraightOnDetour(benchmark::State& state) {
    Level level(0);
    if (level.skip(state))
        return;
    const dtNavMeshQuery& query = *level.world().query();
    const dtQueryFilter& filter = *level.world().filter();
    const float reach[3] = {2, 2, 2};
    const auto pairs = queries();
    constexpr int kMax = host::NavigationWorld::kMaxPathPolygons;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        query.findNearestPoly(&from.x, reach, &filter, &startRef, start);
        query.findNearestPoly(&to.x, reach, &filter, &endRef, end);
        dtPolyRef path[kMax];
        int count = 0;
        query.findPath(startRef, endRef, start, end, &filter, path, &count, kMax);
        float corners[kMax * 3];
        int cornerCount = 0;
        query.findStraightPath(start, end, path, count, corners, nullptr, nullptr, &cornerCount,
                               kMax);
        benchmark::DoNotOptimize(corners);
        benchmark::DoNotOptimize(cornerCount);
    }
}
BENCHMARK(BM_PathQueryStraightOnDetour);

// One frame of agents that take a new destination whenever they arrive.
void BM_AgentUpdate(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    if (level.skip(state))
        return;
    auto agents = level.engine->scene().findObjectsOfType<NavMeshAgent>();
    Random random(11);
    for (auto* a : agents)
        a->setDestination(randomPoint(random));
    for (auto _ : state) {
        level.navigation->lateFrame(*level.engine, 1.0f / 60);
        for (auto* a : agents)
            if (a->remainingDistance() <= a->stoppingDistance)
                a->setDestination(randomPoint(random));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AgentUpdate)->Arg(10)->Arg(100);

void BM_BuildNavMesh(benchmark::State& state) {
    Level level(0);
    if (level.skip(state))
        return;
    for (auto _ : state)
        level.navigation->build(level.engine->scene());
    state.SetLabel(std::to_string(level.world().polygonCount()) + " polygons");
}
BENCHMARK(BM_BuildNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace
