// The cost of a frame in the window at 1280x720: the whole frame (game, drawing through
// the OpenGL back end, the UI, the swap), for the first indoor level and for rooms of
// more and more shapes, so the growth per shape shows. Needs a display; on a machine
// without one run it under Xvfb with Mesa's software renderer:
//   xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1
//     SDL_AUDIODRIVER=dummy build/default/bench/stillframe_bench
//     --benchmark_filter=WindowFrame

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_components.h"
#include "app/host_setup.h"
#include "host/window/window.h"
#include "support/temp_data_dir.h"

namespace sf::bench {
namespace {

struct WindowLevel {
    std::unique_ptr<host::Window> window;
    std::unique_ptr<host::HostEngine> engine;
    std::unique_ptr<app::HostSetup> host;
    std::string error;

    WindowLevel(const std::filesystem::path& dataDir, const std::string& scene) {
        host::WindowOptions w;
        w.vsync = false;
        window = host::Window::open(w, error);
        if (!window)
            return;
        host::EngineOptions options;
        options.dataDir = dataDir;
        options.consoleToStderr = false;
        engine = std::make_unique<host::HostEngine>(std::move(options));
        app::HostOptions hostOptions;
        hostOptions.window = window.get();
        host = std::make_unique<app::HostSetup>(*engine, hostOptions);
        app::registerGameComponents(engine->registry());
        engine->loadFirstScene(scene, error);
    }
    ~WindowLevel() {
        host.reset();
        engine.reset();
        window.reset();
    }
    void run(benchmark::State& state) {
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The first frames compile shaders and read pictures.
        for (int i = 0; i < 10; ++i)
            engine->step(1.0f / 60);
        for (auto _ : state)
            engine->step(1.0f / 60);
    }
};

void BM_WindowFrameFirstLevel(benchmark::State& state) {
    WindowLevel level(STILLFRAME_DATA_DIR, "Level1");
    level.run(state);
}
BENCHMARK(BM_WindowFrameFirstLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

// A lit room of `count` shapes in rows in front of the camera, of the four kinds and two
// of the game's materials, a plain one and a textured one (or all the shipped bed, its
// two parts in the two materials), with a torch on the camera and a few lamps.
std::string roomOf(int count, bool beds) {
    std::ostringstream s;
    s << R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 2, -4], "rotation": [10, 0, 0],
   "components": [{"type": "Camera", "farClip": 200},
                  {"type": "Light", "kind": "spot", "intensity": 2, "range": 30, "spotAngle": 50}]},
  {"name": "Lamp1", "position": [-6, 4, 10], "components": [{"type": "Light", "range": 20}]},
  {"name": "Lamp2", "position": [6, 4, 25], "components": [{"type": "Light", "range": 20}]})";
    const char* shapes[] = {"box", "sphere", "capsule", "plane"};
    for (int i = 0; i < count; ++i) {
        const int row = i / 50, column = i % 50;
        s << ",\n  {\"name\": \"S" << i << "\", \"position\": [" << (column - 25) * 0.8 << ", "
          << (i % 3) * 0.5 << ", " << row * 1.2 << "], \"scale\": [0.5, 0.5, 0.5], "
          << "\"components\": [{\"type\": \"MeshRenderer\", ";
        if (beds)
            s << R"("shape": "mesh", "mesh": "furniture/Bed", "materials": ["Fabric", "Metal"]}]})";
        else
            s << "\"shape\": \"" << shapes[i % 4] << "\", \"materials\": [\""
              << (i % 2 ? "Metal" : "Fabric") << "\"]}]}";
    }
    s << "]}";
    return s.str();
}

void roomFrames(benchmark::State& state, bool beds) {
    TempDataDir data;
    data.write("scenes/Level.json", roomOf(static_cast<int>(state.range(0)), beds));
    WindowLevel level(data.path(), "Level");
    level.run(state);
    state.counters["shapes"] = static_cast<double>(state.range(0));
}

void BM_WindowFrameShapes(benchmark::State& state) {
    roomFrames(state, false);
}
void BM_WindowFrameBeds(benchmark::State& state) {
    roomFrames(state, true);
}
BENCHMARK(BM_WindowFrameShapes)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WindowFrameBeds)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sf::bench
