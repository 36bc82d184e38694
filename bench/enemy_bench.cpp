// Monsters on a level-sized scene (80 x 80 with a grid of rooms and a patrol route of
// twelve points). Every monster makes all the casts a frame allows it: the player is
// inside its view angle and sight distance but walled in, so each frame casts the
// sight ray, and the monster stays on patrol, so each frame also casts the sphere that
// looks for interaction points. Measured: the brain of one monster on its own, and
// whole frames with 0 (the rest of the level), 1, 10 and 100 monsters.

#include <benchmark/benchmark.h>

#include <string>

#include "app/game_components.h"
#include "enemy/enemy.h"
#include "platform/scene.h"
#include "support/hosted_level.h"
#include "support/room_grid.h"

namespace {

using namespace sf;

using bench::box;
using bench::roomCentre;
using bench::vec;

constexpr float kFrame = 1.0f / 60.0f;

// The player stands in a closed cell of walls in the middle of the level.
std::string walledInPlayer() {
    const Vec3 at{2, 0, 2};
    std::string out = R"(, {"name": "Player", "tag": "Player", "layer": "Player", "position": )" +
                      vec(at + Vec3{0, 1, 0}) + R"(, "components": [
            {"type": "CharacterController", "height": 2, "radius": 0.4},
            {"type": "PlayerController", "walkSpeed": 2, "normalHeight": 2,
             "cameraTransform": "Player/Camera"}],
          "children": [{"name": "Camera", "position": [0, 0.8, 0]}]})";
    out += ", " + box("CellN", at + Vec3{0, 1.5f, 1.5f}, {3.3f, 3, 0.3f}, "Walls");
    out += ", " + box("CellS", at + Vec3{0, 1.5f, -1.5f}, {3.3f, 3, 0.3f}, "Walls");
    out += ", " + box("CellE", at + Vec3{1.5f, 1.5f, 0}, {0.3f, 3, 3.3f}, "Walls");
    out += ", " + box("CellW", at + Vec3{-1.5f, 1.5f, 0}, {0.3f, 3, 3.3f}, "Walls");
    return out;
}

struct Level : bench::HostedLevel {
    explicit Level(int monsterCount)
        : HostedLevel(R"({"objects": [)" + bench::floorBox() + bench::roomWalls("Walls") +
                          bench::patrolRoute() + bench::monsterObjects(monsterCount, false) +
                          walledInPlayer() + "]}",
                      R"(["Default", "IgnoreCasts", "Player", "Enemy", "Interact", "Walls"])") {
        app::registerGameComponents(engine->registry());
        if (!load())
            return;
        // Past the start calls, with every monster on its way to a patrol point.
        for (int i = 0; i < 10; ++i)
            engine->step(kFrame);
        for (Enemy* monster : engine->scene().findObjectsOfType<Enemy>())
            if (monster->seePlayer)
                error = "a monster sees the walled-in player";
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
