// Navigation on a level-sized scene (80 x 80 with a grid of rooms): one path question
// through our interface and straight on Detour in turns (their ratio is our
// overhead), a frame of 10 and 100 walking agents, and building the mesh.

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <memory>
#include <string>

#include "host/navigation/navigation_service.h"
#include "platform/navigation.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "support/hosted_level.h"
#include "support/room_grid.h"

namespace {

using namespace sf;

using bench::kHalfLevel;

// Agents stand in the middle of the rooms, one to a room until every room has one.
std::string levelObjects(int agents) {
    std::string out = bench::floorBox() + bench::roomWalls();
    for (int a = 0; a < agents; ++a)
        out += R"(, {"name": "Agent)" + std::to_string(a) + R"(", "position": )" +
               bench::vec(bench::roomCentre(a)) + R"(, "components": [{"type": "NavMeshAgent"}]})";
    return out;
}

// A loaded level with a navigation service of our own, driven by hand.
struct Level : bench::HostedLevel {
    std::unique_ptr<host::NavigationService> navigation;

    explicit Level(int agents)
        : HostedLevel(R"({"objects": [)" + levelObjects(agents) + "]}"),
          navigation(std::make_unique<host::NavigationService>(engine->data(), engine->console())) {
        if (!load())
            return;
        navigation->build(engine->scene());
        if (!navigation->navigation()->hasMesh())
            error = "no mesh for the benchmark level";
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

// One path question through our interface and the same four Detour calls that
// findPath makes (into stack buffers), asked in turns on the same pairs of points, so
// that both see the same machine and caches; the reported time is ours, with Detour's
// alongside and their ratio as our overhead.
void BM_PathQueryAgainstDetour(benchmark::State& state) {
    Level level(0);
    if (level.skip(state))
        return;
    const Navigation& navigation = level.world();
    const dtNavMeshQuery& query = *level.world().query();
    const dtQueryFilter& filter = *level.world().filter();
    const float reach[3] = {2, 2, 2};
    const auto pairs = queries();
    constexpr int kMax = host::NavigationWorld::kMaxPathPolygons;
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTotal{}, detourTotal{};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        auto ours = [&] { benchmark::DoNotOptimize(navigation.findPath(from, to)); };
        auto detour = [&] {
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
        };
        // Whichever goes second finds the question's data warm, so they take turns going first.
        const bool oursFirst = i % 2 == 0;
        const auto t0 = Clock::now();
        oursFirst ? ours() : detour();
        const auto t1 = Clock::now();
        oursFirst ? detour() : ours();
        const auto t2 = Clock::now();
        const auto oursTime = oursFirst ? t1 - t0 : t2 - t1;
        oursTotal += oursTime;
        detourTotal += (t2 - t0) - oursTime;
        state.SetIterationTime(std::chrono::duration<double>(oursTime).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["detour_ns"] = std::chrono::duration<double, std::nano>(detourTotal).count() / n;
    state.counters["overhead"] = std::chrono::duration<double>(oursTotal).count() /
                                 std::chrono::duration<double>(detourTotal).count();
}
BENCHMARK(BM_PathQueryAgainstDetour)->UseManualTime();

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
        level.navigation->lateFrame(level.engine->scene(), 1.0f / 60);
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
