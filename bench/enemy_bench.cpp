// Monsters on a level-sized scene (80 x 80 with a grid of rooms and a patrol route of
// twelve points). Every monster makes all the casts a frame allows it: the player is
// inside its view angle and sight distance but walled in, so each frame casts the
// sight ray, and the monster stays on patrol, so each frame also casts the sphere that
// looks for interaction points. Measured: the brain of one monster on its own, and
// whole frames with 0 (the rest of the level), 1, 10 and 100 monsters.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_components.h"
#include "app/host_setup.h"
#include "enemy/enemy.h"
#include "host/core/host_engine.h"
#include "platform/scene.h"

namespace {

using namespace sf;

constexpr int kRooms = 6;
constexpr float kRoomSize = 12;
constexpr float kHalfLevel = kRooms * kRoomSize / 2 + 4;
constexpr float kFrame = 1.0f / 60.0f;

std::string vec(Vec3 v) {
    std::ostringstream o;
    o << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return o.str();
}

std::string box(const std::string& name, const std::string& layer, Vec3 at, Vec3 size) {
    return R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "position": )" + vec(at) +
           R"(, "components": [{"type": "BoxCollider", "size": )" + vec(size) + "}]}";
}

// Rooms whose walls run along x and z with a door gap in the middle of each.
std::string rooms() {
    std::string out;
    const float start = -kRooms * kRoomSize / 2;
    const float piece = (kRoomSize - 2) / 2;
    int n = 0;
    for (int i = 0; i <= kRooms; ++i)
        for (int j = 0; j < kRooms; ++j) {
            const float line = start + i * kRoomSize;
            const float from = start + j * kRoomSize;
            for (float offset : {piece / 2, kRoomSize - piece / 2}) {
                out += ", " + box("WallX" + std::to_string(n++), "Walls",
                                  {from + offset, 1.5f, line}, {piece, 3, 0.3f});
                out += ", " + box("WallZ" + std::to_string(n++), "Walls",
                                  {line, 1.5f, from + offset}, {0.3f, 3, piece});
            }
        }
    return out;
}

Vec3 roomCentre(int i) {
    const float start = -kRooms * kRoomSize / 2 + kRoomSize / 2;
    return {start + (i % kRooms) * kRoomSize, 0, start + (i / kRooms % kRooms) * kRoomSize};
}

std::string route() {
    std::string out = R"(, {"name": "Route", "components": [{"type": "WayPoints"}], "children": [)";
    for (int i = 0; i < 12; ++i)
        out += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) +
               R"(", "position": )" + vec(roomCentre(i * 3)) + "}";
    return out + "]}";
}

// The player stands in a closed cell of walls in the middle of the level.
std::string walledInPlayer() {
    const Vec3 at{2, 0, 2};
    std::string out = R"(, {"name": "Player", "tag": "Player", "layer": "Player", "position": )" +
                      vec(at + Vec3{0, 1, 0}) + R"(, "components": [
            {"type": "CharacterController", "height": 2, "radius": 0.4},
            {"type": "PlayerController", "walkSpeed": 2, "normalHeight": 2,
             "cameraTransform": "Player/Camera"}],
          "children": [{"name": "Camera", "position": [0, 0.8, 0]}]})";
    out += ", " + box("CellN", "Walls", at + Vec3{0, 1.5f, 1.5f}, {3.3f, 3, 0.3f});
    out += ", " + box("CellS", "Walls", at + Vec3{0, 1.5f, -1.5f}, {3.3f, 3, 0.3f});
    out += ", " + box("CellE", "Walls", at + Vec3{1.5f, 1.5f, 0}, {0.3f, 3, 3.3f});
    out += ", " + box("CellW", "Walls", at + Vec3{-1.5f, 1.5f, 0}, {0.3f, 3, 3.3f});
    return out;
}

std::string monsters(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const std::string name = "Monster" + std::to_string(i);
        const Vec3 at = roomCentre(i) + Vec3{(i / 36) * 0.7f, 0, 0};
        out += R"(, {"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy", "position": )" +
               vec(at) + R"(, "components": [
                {"type": "NavMeshAgent", "stoppingDistance": 0.5},
                {"type": "Animator"},
                {"type": "AudioSource", "playOnAwake": false},
                {"type": "Enemy", "head": ")" +
               name + R"(/Head", "searchLayers": ["Player", "Walls"], "seeDistance": 200,
                 "enemyFOV": [0, 180], "lostTime": 4, "patrolTime": 2, "killDistance": 1,
                 "playerLookSpeed": 180, "m_useEnemyInteractPoints": true,
                 "m_radiusToFindInteractObjects": 3}],
               "children": [{"name": "Head", "position": [0, 1.6, 0]}]})";
    }
    return out;
}

struct Level {
    std::filesystem::path dir;
    std::unique_ptr<host::HostEngine> engine;
    std::unique_ptr<app::HostSetup> host;
    std::string error;

    explicit Level(int monsterCount) {
        char pattern[] = "/tmp/stillframe-bench-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::create_directories(dir / "scenes" / "templates");
        std::ofstream(dir / "layers.json")
            << R"(["Default", "IgnoreCasts", "Player", "Enemy", "Interact", "Walls"])";
        std::ofstream(dir / "scenes" / "Level.json")
            << R"({"objects": [)"
            << box("Floor", "Default", {0, -0.5f, 0}, {2 * kHalfLevel, 1, 2 * kHalfLevel})
            << rooms() << route() << monsters(monsterCount) << walledInPlayer() << "]}";
        host::EngineOptions options;
        options.dataDir = dir;
        options.consoleToStderr = false;
        engine = std::make_unique<host::HostEngine>(std::move(options));
        host = std::make_unique<app::HostSetup>(*engine, app::HostOptions{});
        app::registerGameComponents(engine->registry());
        if (!engine->loadFirstScene("Level", error))
            return;
        // Past the start calls, with every monster on its way to a patrol point.
        for (int i = 0; i < 10; ++i)
            engine->step(kFrame);
        for (Enemy* monster : engine->scene().findObjectsOfType<Enemy>())
            if (monster->seePlayer)
                error = "a monster sees the walled-in player";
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
};

// One monster's frame update alone: the angle test, the sight ray, the radius pulse,
// the sphere cast and the patrol step, without the agent's walk.
void BM_OneMonsterBrain(benchmark::State& state) {
    Level level(1);
    if (level.skip(state))
        return;
    Enemy& monster = *level.engine->scene().findObjectOfType<Enemy>();
    for (auto _ : state)
        monster.onUpdate();
}
BENCHMARK(BM_OneMonsterBrain);

// Whole frames: the level controller, the player, physics, the monsters' brains and
// their agents' walks.
void BM_LevelFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    if (level.skip(state))
        return;
    for (auto _ : state)
        level.engine->step(kFrame);
    state.counters["monsters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
