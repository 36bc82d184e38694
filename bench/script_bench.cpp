// The headless runner's script: a frame's cost while a long script waits, which must not
// grow with the number of steps still to come.

#include <benchmark/benchmark.h>

#include "app/script.h"
#include "host/core/host_engine.h"
#include "host/scene/core_script_commands.h"

namespace {

using namespace sf;

void BM_ScriptFrameWithStepsWaiting(benchmark::State& state) {
    host::EngineOptions options;
    options.consoleToStderr = false;
    host::HostEngine engine(std::move(options));
    host::addCoreScriptCommands(engine);
    DataValue::List steps;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        steps.push_back(DataValue::Record{{"frame", DataValue(1e9 + static_cast<double>(i))},
                                          {"do", DataValue("quit")}});
    std::string error;
    auto script = app::Script::parse(DataValue(std::move(steps)), "bench.json",
                                     engine.scriptCommands(), error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        benchmark::DoNotOptimize(script->playDue(engine, frame, static_cast<double>(frame)));
    }
}
BENCHMARK(BM_ScriptFrameWithStepsWaiting)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
