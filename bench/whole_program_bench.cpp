// Whole-program runs: the `stillframe` program itself, started as its own process, as a
// player or CI would start it. Each run reports the frames it really ran (the last
// frame its events name), its load apart from its frames (a one-frame run of the same
// scene), how many times faster than real time its frames ran, and the peak memory of
// that process alone. The bot's whole run is also cut into its stages (the forest
// intro, each indoor level, the finale) by the scene loads its events tell of.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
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

// A line of a process's status file in megabytes (0 once the process is gone): "VmHWM:"
// is its peak resident memory so far, "VmRSS:" what it holds now.
double statusMegabytes(const std::string& statusFile, const std::string& field) {
    std::ifstream in(statusFile);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}

double highWaterMegabytes(const std::string& statusFile) {
    return statusMegabytes(statusFile, "VmHWM:");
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

// One stage of a whole run: every frame it ran (a level reloaded after a death counts
// into the same stage), the wall time they took, and the most memory the process held
// meanwhile.
struct Stage {
    long frames = 0;
    double wallSeconds = 0;
    double peakMegabytes = 0;
};

// The text after `key` up to the next quote or comma, or "" when the line lacks `key`.
std::string field(const std::string& line, const std::string& key) {
    const auto at = line.find(key);
    if (at == std::string::npos)
        return "";
    const auto from = at + key.size();
    return line.substr(from, line.find_first_of("\",}", from) - from);
}

class StageClock {
  public:
    // A scene_loaded line: the stage it ends is closed at that frame and instant.
    void sceneLoaded(const std::string& scene, long frame, double wall) {
        close(frame, wall);
        if (scene == "Level3")
            sawLevel3_ = true;
        current_ = scene == "ForestLevel" ? (sawLevel3_ ? "finale" : "intro") : scene;
        fromFrame_ = frame;
        fromWall_ = wall;
    }
    void memory(double megabytes) {
        if (!current_.empty())
            stages_[current_].peakMegabytes = std::max(stages_[current_].peakMegabytes, megabytes);
    }
    void close(long frame, double wall) {
        if (current_.empty())
            return;
        Stage& s = stages_[current_];
        s.frames += frame - fromFrame_;
        s.wallSeconds += wall - fromWall_;
    }
    const std::map<std::string, Stage>& stages() const { return stages_; }

  private:
    std::map<std::string, Stage> stages_;
    std::string current_;
    long fromFrame_ = 0;
    double fromWall_ = 0;
    bool sawLevel3_ = false;
};

// The bot's whole run with its events on a pipe, read as they come while the process's
// memory is sampled, so that each scene load marks the wall time and the memory of the
// stage it ends. False when the program could not be run or failed.
bool botRunStages(int seed, StageClock& clock, double& processPeak) {
    std::string program = STILLFRAME_PROGRAM;
    std::vector<std::string> args = {
        program, "--headless", "--bot", "--seed", std::to_string(seed), "--events", "-"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    auto wall = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (!spawned) {
        close(pipeEnds[0]);
        return false;
    }
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    std::string pending;
    long lastFrame = 0;
    char buffer[1 << 16];
    for (;;) {
        // Never more than a couple of milliseconds between memory samples, and the pipe
        // drained as soon as it has something, so the program never waits on it.
        pollfd ready{pipeEnds[0], POLLIN, 0};
        poll(&ready, 1, 2);
        clock.memory(statusMegabytes(status, "VmRSS:"));
        processPeak = std::max(processPeak, highWaterMegabytes(status));
        if (!(ready.revents & (POLLIN | POLLHUP)))
            continue;
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t lineStart = 0;
        for (auto end = pending.find('\n'); end != std::string::npos;
             end = pending.find('\n', lineStart)) {
            const std::string line = pending.substr(lineStart, end - lineStart);
            lineStart = end + 1;
            const std::string frame = field(line, "\"frame\":");
            if (frame.empty())
                continue;
            lastFrame = std::stol(frame);
            if (line.find("\"event\":\"scene_loaded\"") != std::string::npos)
                clock.sceneLoaded(field(line, "\"scene\":\""), lastFrame, wall());
        }
        pending.erase(0, lineStart);
    }
    close(pipeEnds[0]);
    int exitStatus = 0;
    waitpid(pid, &exitStatus, 0);
    clock.close(lastFrame, wall());
    return WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0;
}

// The bot's whole run, from the menu through the finale and back, seed 1: frames per
// wall second and the most memory held, for each stage of the run. Writing its events
// to the pipe is part of what is timed, as it is in CI's run.
void BM_BotWholeRunByStage(benchmark::State& state) {
    StageClock clock;
    double processPeak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!botRunStages(1, clock, processPeak)) {
            state.SkipWithError("the bot's run failed");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    long frames = 0;
    for (const auto& [name, stage] : clock.stages()) {
        frames += stage.frames;
        state.counters[name + "_frames"] = static_cast<double>(stage.frames);
        state.counters[name + "_frames_per_wall_s"] =
            static_cast<double>(stage.frames) / std::max(stage.wallSeconds, 1e-9);
        state.counters[name + "_peak_rss_mb"] = stage.peakMegabytes;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["peak_rss_mb"] = processPeak;
}
BENCHMARK(BM_BotWholeRunByStage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
