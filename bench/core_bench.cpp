// The host core: starting and resuming routines, world transforms through a
// hierarchy, a frame of a scene full of components, and loading a scene file.

#include <benchmark/benchmark.h>

#include <sstream>

#include "host/core/host_engine.h"
#include "host/scene/scene_library.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "support/temp_data_dir.h"

namespace {

using namespace sf;

// The component the benchmarks load, step and start routines on: a small per-frame update, plus
// one routine that never ends and one that waits for a single frame.
class Spinner : public Component {
  public:
    float speed = 90;
    // Built on the first call and shared by every Spinner after that. The name "speed" has to
    // match the key BenchWorld writes into the scene file.
    static const FieldTable<Spinner>& fieldTable() {
        static const auto table = FieldTable<Spinner>().field("speed", &Spinner::speed);
        return table;
    }
    void onUpdate() override {
        transform().rotate(Vec3::up(), speed * engine().time().deltaTime());
    }
    // Never finishes, so a routine started once can be resumed for a whole run without being
    // started again.
    Routine pulse() {
        for (;;)
            co_await wait(0.05f);
    }
    Routine once() { co_await nextFrame(); }
};

// Members are destroyed in reverse order: the library, which was built from the engine, goes
// first, then the engine, and the data directory last.
struct BenchWorld {
    bench::TempDataDir data;
    std::unique_ptr<host::HostEngine> engine;
    std::unique_ptr<host::SceneLibrary> library;

    // Writes a level of `objects` groups, each with one Prop child carrying a Spinner, so a count
    // of 100 makes 200 objects; 0 gives an empty list. Nothing is loaded yet.
    explicit BenchWorld(int objects) {
        std::ostringstream f;
        f << R"({"objects": [)";
        for (int i = 0; i < objects; ++i) {
            // Every entry but the first is preceded by a comma. Speeds cycle from 10 to 16, so
            // group 8 gets 10 + 8 % 7 = 11.
            f << (i ? "," : "") << R"({"name": "Group)" << i << R"(", "position": [)" << i
              << R"(, 0, 0], "children": [{"name": "Prop", "position": [0, 1, 0], "rotation": [0, 45, 0],
                  "components": [{"type": "Spinner", "speed": )"
              << (10 + i % 7) << "}]}]}";
        }
        f << "]}";
        data.write("scenes/Level.json", f.str());
        engine = data.engine();
        library = std::make_unique<host::SceneLibrary>(*engine, engine->registry(), engine->data());
        engine->setSceneSource(*library);
        // The scene file names this type, so it is registered here, before load() can run.
        engine->registry().add<Spinner>("Spinner");
    }
    void load() {
        std::string error;
        if (!engine->loadFirstScene("Level", error))
            std::abort();
    }
};

void BM_RoutineStartToFirstWait(benchmark::State& state) {
    BenchWorld world(1);
    world.load();
    auto* s = world.engine->scene().findObjectOfType<Spinner>();
    int started = 0;
    for (auto _ : state) {
        s->startRoutine(s->once());
        // No frame is stepped in this benchmark, so started routines stay at their first wait and
        // would pile up. They are stopped in batches of 4096 with the clock paused, which also
        // keeps the cost of pausing rare.
        if (++started == 4096) {
            state.PauseTiming();
            s->stopAllRoutines();
            started = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RoutineStartToFirstWait);

void BM_RoutineResumeFrame(benchmark::State& state) {
    BenchWorld world(1);
    world.load();
    auto* s = world.engine->scene().findObjectOfType<Spinner>();
    for (int i = 0; i < state.range(0); ++i)
        s->startRoutine(s->pulse());
    // Time is fed in by hand: both values go up before each step, so the first step sees 0.05 and
    // frame 2.
    double now = 0;
    std::uint64_t frame = 1;
    for (auto _ : state)
        world.engine->routines().step(now += 0.05, ++frame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResumeFrame)->Arg(100)->Arg(1000);

void BM_WorldPositionDepth(benchmark::State& state) {
    BenchWorld world(0);
    world.load();
    GameObject* at = nullptr;
    // Builds a single chain: the first link gets a null parent, each later one hangs under the
    // link before it, and `at` ends on the deepest. Every link has its own offset and rotation, so
    // no level is an identity. The count must be at least 1, or `at` stays null.
    for (int i = 0; i < state.range(0); ++i) {
        at = &world.engine->scene().createObject("Link", at);
        at->transform().setLocalPosition({1, 0.5f, 0});
        at->transform().setLocalEulerAngles({0, 10, 5});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(at->transform().position());
}
BENCHMARK(BM_WorldPositionDepth)->Arg(1)->Arg(4)->Arg(16);

void BM_FrameWithComponents(benchmark::State& state) {
    BenchWorld world(static_cast<int>(state.range(0)));
    world.load();
    for (auto _ : state)
        world.engine->step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

void BM_LoadSceneFile(benchmark::State& state) {
    BenchWorld world(static_cast<int>(state.range(0)));
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.library->load("Level", error));
    // Each count stands for a group and its Prop, hence the 2: an argument of 1000 is 2000 objects
    // per load.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_LoadSceneFile)->Arg(100)->Arg(1000);

}  // namespace
