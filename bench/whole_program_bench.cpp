// Whole-program runs: the demonstration level played headless from start to win,
// through the same entry point as `stillframe --headless`, with the process's peak
// memory alongside.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>
#include <string>

#include "app/runner.h"

namespace {

constexpr int kDemoFrames = 720;  // 12 s at the default 1/60 s

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_SpineDemoHeadlessRun(benchmark::State& state) {
    const std::string data = STILLFRAME_DATA_DIR;
    const std::vector<std::string> args = {"--headless",
                                           "--scene",
                                           "SpineDemo",
                                           "--script",
                                           data + "/demo/spine-demo.json",
                                           "--frames",
                                           std::to_string(kDemoFrames),
                                           "--events",
                                           "-"};
    for (auto _ : state) {
        std::ostringstream out, err;
        if (sf::app::run(args, out, err) != 0)
            state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["frames_per_second"] = benchmark::Counter(
        static_cast<double>(kDemoFrames) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_SpineDemoHeadlessRun)->Unit(benchmark::kMillisecond);

}  // namespace
