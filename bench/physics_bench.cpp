// Physics: ray and sphere casts through our service against the same query made
// straight on the Bullet world it wraps (the ratio of the two is our overhead), and a
// fixed step of a level-sized scene.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "host/core/host_engine.h"
#include "host/data/game_data.h"
#include "host/physics/physics_install.h"
#include "host/physics/physics_world.h"
#include "host/scene/scene_library.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/temp_data_dir.h"

namespace {

using namespace sf;

constexpr int kGrid = 20;
constexpr float kSpacing = 4;
constexpr int kCrates = 20;
constexpr float kCastLength = 40;

// A 20 x 20 grid of pillars and low walls (400 fixed boxes) on one floor, a few zones,
// a player with a character controller, 20 simulated crates and `monsters` capsules
// spread over the floor.
struct BenchLevel {
    bench::TempDataDir data;
    std::unique_ptr<host::HostEngine> engine;
    std::unique_ptr<host::SceneLibrary> library;
    std::unique_ptr<host::PhysicsInstall> physics;
    std::vector<btVector3> directions;
    // Points on the floor's top, where a monster's sweep starts.
    std::vector<btVector3> floorPoints;

    explicit BenchLevel(int monsters = 0) {
        data.write("layers.json", R"(["Default", "IgnoreCasts", "Player"])");
        std::ostringstream f;
        const float half = kGrid * kSpacing / 2;
        f << R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0], "components": [
              {"type": "BoxCollider", "size": [)"
          << 2 * half << ", 1, " << 2 * half << "]}]}";
        for (int i = 0; i < kGrid * kGrid; ++i) {
            const float x = (i % kGrid) * kSpacing - half + kSpacing / 2;
            const float z = (i / kGrid) * kSpacing - half + kSpacing / 2;
            const bool pillar = (i % 3) == 0;
            f << R"(, {"name": "Block)" << i << R"(", "position": [)" << x << ", 1, " << z
              << R"(], "components": [{"type": "BoxCollider", "size": )"
              << (pillar ? "[0.6, 2, 0.6]" : "[2.5, 2, 0.3]") << "}]}";
        }
        for (int i = 0; i < 4; ++i)
            f << R"(, {"name": "Zone)" << i << R"(", "position": [)" << (i * 8 - 12)
              << R"(, 1, 2], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]}]})";
        for (int i = 0; i < kCrates; ++i)
            f << R"(, {"name": "Crate)" << i << R"(", "position": [)" << (i % 5) * 1.5f - 3 << ", "
              << 2 + i / 5 << R"(, 8], "components": [{"type": "BoxCollider"},
                  {"type": "Rigidbody"}]})";
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(monsters))));
        for (int i = 0; i < monsters; ++i)
            f << R"(, {"name": "Monster)" << i << R"(", "position": [)"
              << (i % side + 0.5f) * 2 * half / side - half << ", 0, "
              << (i / side + 0.5f) * 2 * half / side - half
              << R"(], "components": [{"type": "CapsuleCollider", "center": [0, 1, 0],
                  "radius": 0.4, "height": 2}]})";
        f << R"(, {"name": "Player", "layer": "Player", "position": [0, 0, 4], "components": [
              {"type": "CharacterController", "center": [0, 1, 0]}]}]})";
        data.write("scenes/Level.json", f.str());

        engine = data.engine();
        library = std::make_unique<host::SceneLibrary>(*engine, engine->registry(), engine->data());
        engine->setSceneSource(*library);
        physics = std::make_unique<host::PhysicsInstall>(engine->data(), engine->time(),
                                                         engine->events(), engine->console());
        physics->install(*engine);
        std::string error;
        if (!engine->loadFirstScene("Level", error))
            std::abort();
        // Let the crates settle, so each benchmark sees the same resting level.
        for (int i = 0; i < 100; ++i)
            engine->step(0.02f);
        for (int i = 0; i < 64; ++i) {
            const float a = i * 0.3927f;
            directions.emplace_back(std::cos(a), (i % 4) * -0.05f, std::sin(a));
            directions.back().normalize();
            floorPoints.emplace_back((i % 8) * 4.7f - 17, 0, (i / 8) * 4.3f - 16);
        }
    }
    Physics& service() { return engine->physics(); }
    btDiscreteDynamicsWorld& bullet() { return physics->world().bulletWorld(); }
    static Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
};

const btVector3 kOrigin(0, 1, 0);

// Bullet's own callbacks skip fixed geometry by default; the service is asked for every
// layer and for triggers, so the straight query is opened up to everything too and both
// do the same work.
template <class Callback>
void everything(Callback& callback) {
    callback.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    callback.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
}

// Each iteration makes the query through the service and then the same query straight
// on Bullet, timing both, so that both see the same machine load. The benchmark's time
// is the service's; "bullet_ns" is the straight query's and "overhead" their ratio.
template <class Ours, class Straight>
void compare(benchmark::State& state, Ours ours, Straight straight) {
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTotal{}, straightTotal{};
    bool oursFirst = true;
    auto timed = [](auto& query) {
        const auto start = Clock::now();
        query();
        return Clock::now() - start;
    };
    for (auto _ : state) {
        // Taking turns at going first, so neither gains from caches the other warmed.
        const Clock::duration a = oursFirst ? timed(ours) : timed(straight);
        const Clock::duration b = oursFirst ? timed(straight) : timed(ours);
        const Clock::duration mine = oursFirst ? a : b;
        oursTotal += mine;
        straightTotal += oursFirst ? b : a;
        oursFirst = !oursFirst;
        state.SetIterationTime(std::chrono::duration<double>(mine).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bullet_ns"] =
        std::chrono::duration<double, std::nano>(straightTotal).count() / n;
    state.counters["overhead"] = std::chrono::duration<double>(oursTotal).count() /
                                 std::chrono::duration<double>(straightTotal).count();
}

// Each query of a cast benchmark goes from kOrigin along the level's next direction, so
// the service and Bullet cast the same rays in the same order.
template <class Ours, class Straight>
void compareCasts(benchmark::State& state, Ours ours, Straight straight) {
    BenchLevel level(static_cast<int>(state.range(0)));
    const LayerMask mask = LayerMask::everything();
    const std::size_t count = level.directions.size();
    std::size_t i = 0, j = 0;
    compare(
        state, [&] { ours(level.service(), BenchLevel::vec(level.directions[i++ % count]), mask); },
        [&] { straight(level.bullet(), kOrigin + level.directions[j++ % count] * kCastLength); });
}

void BM_Raycast(benchmark::State& state) {
    compareCasts(
        state,
        [](Physics& physics, Vec3 direction, LayerMask mask) {
            benchmark::DoNotOptimize(
                physics.raycast(BenchLevel::vec(kOrigin), direction, kCastLength, mask, true));
        },
        [](btDiscreteDynamicsWorld& bullet, const btVector3& to) {
            btCollisionWorld::ClosestRayResultCallback hit(kOrigin, to);
            everything(hit);
            bullet.rayTest(kOrigin, to, hit);
            benchmark::DoNotOptimize(hit.m_closestHitFraction);
        });
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(1000)->UseManualTime();

void BM_SphereCast(benchmark::State& state) {
    compareCasts(
        state,
        [](Physics& physics, Vec3 direction, LayerMask mask) {
            benchmark::DoNotOptimize(physics.sphereCast(BenchLevel::vec(kOrigin), 0.3f, direction,
                                                        kCastLength, mask, true));
        },
        [](btDiscreteDynamicsWorld& bullet, const btVector3& to) {
            btSphereShape sphere(0.3f);
            btTransform from, until;
            from.setIdentity();
            until.setIdentity();
            from.setOrigin(kOrigin);
            until.setOrigin(to);
            btCollisionWorld::ClosestConvexResultCallback hit(kOrigin, to);
            everything(hit);
            bullet.convexSweepTest(&sphere, from, until, hit);
            benchmark::DoNotOptimize(hit.m_closestHitFraction);
        });
}
BENCHMARK(BM_SphereCast)->Arg(0)->Arg(1000)->UseManualTime();

// A straight sweep that, as the service's casts do, drops what it touches at its start.
struct SweepFromInside final : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 1e-6f)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

// The monster's search for interaction points: a sphere swept upward from a point on
// the floor's top, so that it starts inside the floor (and, among the monsters, inside
// the capsule standing there).
void BM_SphereCastFromTheFloor(benchmark::State& state) {
    constexpr float kRadius = 1;
    constexpr float kReach = 3;
    BenchLevel level(static_cast<int>(state.range(0)));
    const LayerMask mask = LayerMask::everything();
    const std::size_t count = level.floorPoints.size();
    std::size_t i = 0, j = 0;
    compare(
        state,
        [&] {
            benchmark::DoNotOptimize(level.service().sphereCast(
                BenchLevel::vec(level.floorPoints[i++ % count]), kRadius, {0, 1, 0}, kReach, mask));
        },
        [&] {
            const btVector3& start = level.floorPoints[j++ % count];
            const btVector3 end = start + btVector3(0, kReach, 0);
            btSphereShape sphere(kRadius);
            btTransform from, until;
            from.setIdentity();
            until.setIdentity();
            from.setOrigin(start);
            until.setOrigin(end);
            SweepFromInside hit(start, end);
            everything(hit);
            level.bullet().convexSweepTest(&sphere, from, until, hit);
            benchmark::DoNotOptimize(hit.m_closestHitFraction);
        });
}
BENCHMARK(BM_SphereCastFromTheFloor)->Arg(0)->Arg(1000)->UseManualTime();

// One frame of one fixed step: the controller walks back and forth through a zone
// while the crates rest; the frame's own bookkeeping is included.
void BM_LevelPhysicsStep(benchmark::State& state) {
    BenchLevel level;
    auto* player = level.engine->scene().findPath("Player")->getComponent<CharacterController>();
    int frame = 0;
    for (auto _ : state) {
        level.engine->step(0.02f);
        const float way = (frame++ / 100) % 2 ? -3.0f : 3.0f;
        player->simpleMove({way, 0, 0});
    }
}
BENCHMARK(BM_LevelPhysicsStep);

}  // namespace
