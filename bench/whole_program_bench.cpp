// Whole-program runs: the `stillframe` program itself, started as its own process, as a
// player or CI would start it. Each run reports the frames it really ran (the last
// frame its events name), its load apart from its frames (a one-frame run of the same
// scene), how many times faster than real time its frames ran, and the peak memory of
// that process alone.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/furnished_level.h"
#include "support/temp_data_dir.h"

extern char** environ;

namespace {

using namespace sf;

struct ProcessRun {
    bool ok = false;
    double wallSeconds = 0;
    double peakMegabytes = 0;
};

// A process's peak resident memory so far, from its status file (0 once it is gone).
double highWaterMegabytes(const std::string& statusFile) {
    std::ifstream in(statusFile);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

ProcessRun runProgram(std::vector<std::string> args) {
    args.insert(args.begin(), STILLFRAME_PROGRAM);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        // The exit status's own peak (ru_maxrss) starts from this process's peak, which
        // the child shares until it starts the program, so the program's own high-water
        // mark is read while it runs; it only ever grows, so the last reading is its peak.
        const std::string status = "/proc/" + std::to_string(pid) + "/status";
        int exitStatus = 0;
        while (waitpid(pid, &exitStatus, WNOHANG) == 0) {
            run.peakMegabytes = std::max(run.peakMegabytes, highWaterMegabytes(status));
            usleep(2000);
        }
        run.ok = WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0;
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&quiet);
    return run;
}

// The frame of the last event line in the file.
long lastEventFrame(const std::string& eventsFile) {
    std::ifstream in(eventsFile);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    const auto at = last.find("\"frame\":");
    return at == std::string::npos ? 0 : std::stol(last.substr(at + 8));
}

struct Level {
    std::string scene;
    std::vector<std::string> extraArgs;
    double gameSeconds;
};

void measure(benchmark::State& state, const Level& level) {
    const std::string events = "/tmp/stillframe-bench-events-" + std::to_string(getpid());
    std::vector<std::string> common = {"--headless", "--scene", level.scene};
    common.insert(common.end(), level.extraArgs.begin(), level.extraArgs.end());

    auto timed = common;
    timed.insert(timed.end(), {"--seconds", std::to_string(level.gameSeconds)});
    auto counted = timed;
    counted.insert(counted.end(), {"--events", events});
    auto loadOnly = common;
    loadOnly.insert(loadOnly.end(), {"--frames", "1"});

    if (!runProgram(counted).ok) {
        state.SkipWithError("the run failed");
        return;
    }
    const double frames = static_cast<double>(lastEventFrame(events));
    std::remove(events.c_str());

    double load = 0, run = 0, peak = 0;
    for (auto _ : state) {
        const ProcessRun once = runProgram(loadOnly);
        const ProcessRun whole = runProgram(timed);
        if (!once.ok || !whole.ok) {
            state.SkipWithError("the run failed");
            return;
        }
        load += once.wallSeconds;
        run += whole.wallSeconds;
        peak = std::max(peak, whole.peakMegabytes);
        state.SetIterationTime(whole.wallSeconds);
    }
    const double n = static_cast<double>(state.iterations());
    const double framesWall = std::max(run / n - load / n, 1e-9);
    state.counters["frames"] = frames;
    state.counters["load_ms"] = load / n * 1000.0;
    state.counters["frames_per_wall_s"] = frames / framesWall;
    state.counters["x_real_time"] = level.gameSeconds / framesWall;
    state.counters["peak_rss_mb"] = peak;
}

// The demonstration level played through its script (it quits after 11 s).
void BM_DemoRoomScripted(benchmark::State& state) {
    const std::string data = STILLFRAME_DATA_DIR;
    measure(state, {"SpineDemo", {"--script", data + "/demo/spine-demo.json"}, 11});
}
BENCHMARK(BM_DemoRoomScripted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten minutes of game time in the demonstration level.
void BM_DemoRoomLongRun(benchmark::State& state) {
    measure(state, {"SpineDemo", {}, 600});
}
BENCHMARK(BM_DemoRoomLongRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Ten minutes of game time in the furnished level with two monsters, from a data folder
// of its own.
void BM_FurnishedLevelLongRun(benchmark::State& state) {
    bench::TempDataDir data;
    data.write("layers.json", bench::readDataFile("layers.json"));
    data.write("scenes/Furnished.json", bench::furnishedLevelScene(2));
    measure(state, {"Furnished", {"--data", data.path().string()}, 600});
}
BENCHMARK(BM_FurnishedLevelLongRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A minute of game time in a furnished level of 20 x 20 rooms (built in tiles), with
// its mesh built at load (0) or baked beforehand (1).
void BM_LargeLevelRun(benchmark::State& state) {
    bench::TempDataDir data;
    data.write("layers.json", bench::readDataFile("layers.json"));
    data.write("scenes/Large.json", bench::furnishedLevelScene(2, 0, 20));
    if (state.range(0) && !runProgram({"--bake", "--data", data.path().string()}).ok) {
        state.SkipWithError("the bake failed");
        return;
    }
    measure(state, {"Large", {"--data", data.path().string()}, 60});
    state.counters["baked"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LargeLevelRun)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
