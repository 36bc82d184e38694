// The zone that announces the lever has to lie on the way to it. Where the shortest walk
// from the start to the checkpoint went round it, the lever was pulled first and the
// lever's notice ("Pull the lever in the far ward.") came after, over the next one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "platform/game_object.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "shipped_level.h"

namespace sf::test {
namespace {

struct Level {
    const char* scene;
    const char* checkpoint;
};

bool walkCrosses(const std::vector<Vec3>& walk, const Collider::Bounds& box) {
    for (std::size_t i = 1; i < walk.size(); ++i)
        for (int step = 0; step <= 100; ++step) {
            const float t = step / 100.0f;
            const Vec3 p = walk[i - 1] + (walk[i] - walk[i - 1]) * t;
            if (p.x >= box.min.x && p.x <= box.max.x && p.z >= box.min.z && p.z <= box.max.z)
                return true;
        }
    return false;
}

class ShippedObjectiveZones : public ::testing::TestWithParam<Level> {};

TEST_P(ShippedObjectiveZones, TheWalkToTheCheckpointPassesTheObjectiveZone) {
    ShippedLevel level(GetParam().scene);
    ASSERT_TRUE(level.loaded);
    level.frames(2);
    const NavMeshAgent* agent = level.engine->scene().findObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    const Navigation* mesh = agent->navigation();
    ASSERT_NE(mesh, nullptr);
    GameObject* player = level.object("Player");
    GameObject* zone = level.object("Zones/AraWaypoint");
    GameObject* checkpoint = level.object(GetParam().checkpoint);
    ASSERT_TRUE(player && zone && checkpoint);
    const Collider::Bounds target = checkpoint->getComponent<BoxCollider>()->bounds();
    const Collider::Bounds announce = zone->getComponent<BoxCollider>()->bounds();
    const float y = target.min.y;
    // A player may step into any part of the checkpoint, not just its middle.
    const Vec3 ends[] = {{target.min.x, y, target.min.z},
                         {target.max.x, y, target.min.z},
                         {target.min.x, y, target.max.z},
                         {target.max.x, y, target.max.z},
                         (target.min + target.max) * 0.5f};
    for (const Vec3& end : ends) {
        SCOPED_TRACE(testing::Message() << "to " << end.x << ", " << end.z);
        const std::vector<Vec3> walk = mesh->findPath(player->transform().position(), end);
        ASSERT_GE(walk.size(), 2u);
        EXPECT_TRUE(walkCrosses(walk, announce))
            << "the checkpoint is reached without entering the objective zone";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedObjectiveZones,
                         ::testing::Values(Level{"Level2", "Zones/Waypoint2"},
                                           Level{"Level3", "Zones/Waypoint3"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace sf::test
