// Frames and loads of a furnished level (see support/furnished_level.h): the whole
// frame with 1, 2, 10, 100 and 1000 monsters, the player walking or standing, the
// growth with scene objects at two monsters, and the load of the level's file,
// objects, physics and navigation.

#include <benchmark/benchmark.h>

#include "app/game_components.h"
#include "host/navigation/navigation_service.h"
#include "platform/input.h"
#include "support/furnished_level.h"

namespace {

using namespace sf;

constexpr float kFrame = 1.0f / 60.0f;
// The player walks half a second each way, inside its cell.
constexpr int kFramesEachWay = 30;

struct FurnishedLevel : bench::HostedLevel {
    explicit FurnishedLevel(int monsters, int extraObjects = 0)
        : HostedLevel(bench::furnishedLevelScene(monsters, extraObjects),
                      bench::readDataFile("layers.json")) {
        app::registerGameComponents(engine->registry());
        if (!load())
            return;
        engine->input().registerAxis("Vertical");
        // Past the start calls, with the crates settled and every monster under way.
        for (int i = 0; i < 60; ++i)
            step();
    }
    void step() {
        const float way = (frame++ / kFramesEachWay) % 2 ? -1.0f : 1.0f;
        engine->input().setAxis("Vertical", standing ? 0.0f : way);
        engine->step(kFrame);
    }
    int frame = 0;
    bool standing = false;
};

void BM_FurnishedLevelFrame(benchmark::State& state) {
    FurnishedLevel level(static_cast<int>(state.range(0)));
    if (level.skip(state))
        return;
    for (auto _ : state)
        level.step();
    state.counters["monsters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FurnishedLevelFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// The same ten seconds of play (600 frames after the warm-up) for every count. The runs
// above size themselves, so at 1000 monsters they time a few dozen frames just after
// the start and at 100 several hundred: different stretches of the patrols, with other
// shares of monsters walking, standing at their points or following a first glimpse
// of the player, which skews the growth with monsters either way.
BENCHMARK(BM_FurnishedLevelFrame)
    ->Name("BM_FurnishedLevelFrameSameFrames")
    ->Arg(1)
    ->Arg(2)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// The player stands still (its controller has nothing new to find while nothing near
// it moves), with no monster and with two walking about.
void BM_FurnishedLevelFrameStanding(benchmark::State& state) {
    FurnishedLevel level(static_cast<int>(state.range(0)));
    if (level.skip(state))
        return;
    level.standing = true;
    for (int i = 0; i < 60; ++i)
        level.step();
    for (auto _ : state)
        level.step();
    state.counters["monsters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FurnishedLevelFrameStanding)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// Two monsters, with 0, 5 000 and 30 000 inert objects added to the scene.
void BM_FurnishedLevelFrameWithObjects(benchmark::State& state) {
    FurnishedLevel level(2, static_cast<int>(state.range(0)));
    if (level.skip(state))
        return;
    for (auto _ : state)
        level.step();
    state.counters["extra_objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FurnishedLevelFrameWithObjects)
    ->Arg(0)
    ->Arg(5000)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond);

// The file, the objects, the colliders and bodies, and the navigation mesh.
void BM_FurnishedLevelLoad(benchmark::State& state) {
    const std::string scene = bench::furnishedLevelScene(static_cast<int>(state.range(0)));
    const std::string layers = bench::readDataFile("layers.json");
    for (auto _ : state) {
        bench::HostedLevel level(scene, layers);
        app::registerGameComponents(level.engine->registry());
        if (!level.load()) {
            state.SkipWithError(level.error.c_str());
            return;
        }
    }
    state.counters["monsters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FurnishedLevelLoad)->Arg(2)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same with the level's navigation mesh baked beside it, as shipped levels are.
void BM_FurnishedLevelLoadBaked(benchmark::State& state) {
    const std::string scene = bench::furnishedLevelScene(static_cast<int>(state.range(0)));
    const std::string layers = bench::readDataFile("layers.json");
    std::string baked;
    {
        bench::HostedLevel level(scene, layers);
        app::registerGameComponents(level.engine->registry());
        if (!level.load() || !level.host->navigationService().bake(level.engine->scene()).ok) {
            state.SkipWithError(("cannot bake the level: " + level.error).c_str());
            return;
        }
        baked = level.data.read("scenes/Level.navmesh");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<bench::HostedLevel>(scene, layers);
        level->data.write("scenes/Level.navmesh", baked);
        app::registerGameComponents(level->engine->registry());
        state.ResumeTiming();
        if (!level->load()) {
            state.SkipWithError(level->error.c_str());
            return;
        }
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["monsters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FurnishedLevelLoadBaked)->Arg(2)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
