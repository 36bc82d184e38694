// The patrol route: targets drawn from the second point on, the picked point moved to
// the front of the route, waits at each point with real walking between them, and a
// route too short to patrol.

#include <gtest/gtest.h>

#include <set>

#include "enemy/way_points.h"
#include "enemy_fixture.h"

namespace sf::test {
namespace {

class EnemyPatrolTest : public EnemyFixture {
  protected:
    // A monster that never sees the player, walking a short route.
    void loadPatrol(std::vector<Vec3> points, bool route = true) {
        LevelSpec spec;
        spec.route = route;
        spec.routePoints = std::move(points);
        spec.player = {0, 1, -5};
        spec.monsters[0].fields = R"(, "seeDistance": 0, "patrolTime": 0.5)";
        loadLevel(spec);
    }
};

TEST_F(EnemyPatrolTest, TheFirstRoutePointIsNeverATarget) {
    loadPatrol({{0, 0, -6}, {5, 0, 0}, {-5, 0, 0}});
    GameObject* first = object("Route/P0");
    std::set<int> picked;
    int picks = 0;
    int current = Enemy::kNoWayPoint;
    for (int i = 0; i < 480; ++i) {
        step();
        const int id = monster().wayPointId();
        if (id == current)
            continue;
        current = id;
        if (id == Enemy::kNoWayPoint)
            continue;
        ++picks;
        picked.insert(id);
        GameObject* point = monster().wayPoints[id].get();
        EXPECT_NE(point, first);
        EXPECT_EQ(object("Route")->child(0), point);
    }
    EXPECT_EQ(picked, (std::set<int>{1, 2}));
    // Each pick after the first needs an arrival and a wait at the point before.
    EXPECT_GE(picks, 6);
    // The route the monster copied keeps its order.
    EXPECT_EQ(monster().wayPoints[0].get(), first);
}

TEST_F(EnemyPatrolTest, WithFewerThanTwoRoutePointsTheMonsterStandsAndWatches) {
    const struct {
        const char* name;
        bool route;
        std::vector<Vec3> points;
    } cases[] = {
        {"no route", false, {}},
        {"an empty route", true, {}},
        {"a single point", true, {{5, 0, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadPatrol(c.points, c.route);
        monster().seeDistance = 10;
        step(40);
        EXPECT_EQ(monster().wayPointId(), Enemy::kNoWayPoint);
        EXPECT_LT(horizontalDistance(object("Monster")->transform().position(), Vec3{}), 0.01f);
        EXPECT_FALSE(monster().seePlayer);
        placePlayer({0, 1, 5});
        step();
        EXPECT_TRUE(monster().seePlayer);
    }
}

TEST_F(EnemyPatrolTest, TheRouteGivesADebugViewOneSpherePerPoint) {
    loadPatrol({{0, 0, -6}, {5, 0, 0}});
    const auto spheres = object("Route")->getComponent<WayPoints>()->routeSpheres();
    ASSERT_EQ(spheres.size(), 2u);
    EXPECT_EQ(spheres[1].position, Vec3(5, 0, 0));
    EXPECT_FLOAT_EQ(spheres[1].radius, 0.3f);
    EXPECT_FLOAT_EQ(spheres[1].color.a, 128 / 255.0f);
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

// The waits started at a patrol point outlive a sighting: the first to end still
// resets the patrol, which drops the search that the chase would fall back on.
TEST_F(EnemyPatrolTest, AWaitAtAPatrolPointEndsTheSearchOfAChaseThatBeganDuringIt) {
    LevelSpec spec;
    spec.routePoints = {{0, 0, -10}, {0, 0, 3}};
    spec.player = {0, 1, -5};
    spec.monsters[0].fields = R"(, "patrolTime": 2, "lostTime": 100)";
    loadLevel(spec);
    const Vec3 point = object("Route/P1")->transform().position();
    while (distance(object("Monster")->transform().position(), point) > 0.6f && now() < 10)
        step();
    const double arrival = now();
    step(4);
    placePlayer({0, 1, 6});
    step();
    ASSERT_TRUE(monster().seePlayer);
    ASSERT_TRUE(monster().searchPlayer);
    monster().ReachInvisibility();
    player().locked = true;
    while (now() < arrival + 2 + kFrame)
        step();
    EXPECT_TRUE(monster().seePlayer);
    EXPECT_FALSE(monster().searchPlayer);
    EXPECT_EQ(monster().lastSeenPoint(), Vec3{});
}

}  // namespace
}  // namespace sf::test
