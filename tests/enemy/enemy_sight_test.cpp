// The sight test: the angle from the head's facing with both bounds inclusive, the
// distance rule, the ray that walls on the searched layers block and that reaches the
// whole of the player's collider, and the touch that notices a player outside the view.

#include <gtest/gtest.h>

#include <cmath>

#include "enemy_fixture.h"

namespace sf::test {
namespace {

class EnemySightTest : public EnemyFixture {};

struct SightCase {
    const char* name;
    Vec3 player;
    Vec2 fov;
    float seeDistance;
    // The layer of a wall between the monster and the player; none when empty.
    const char* wallLayer;
    bool visible;
    // The offset of the player's collider from its pivot.
    Vec3 playerCenter{};
};

TEST_F(EnemySightTest, AngleDistanceAndWalls) {
    const float justBelow90 = std::nextafter(90.0f, 0.0f);
    const float justAbove90 = std::nextafter(90.0f, 180.0f);
    // (4, 1, 8) is exactly 9 from the monster's feet at the origin.
    const float justBelow9 = std::nextafter(9.0f, 0.0f);
    const SightCase cases[] = {
        {"straight ahead, a view of zero width", {0, 1, 5}, {0, 0}, 10, "", true},
        {"at the largest angle", {5, 1, 0}, {0, 90}, 10, "", true},
        {"just past the largest angle", {5, 1, 0}, {0, justBelow90}, 10, "", false},
        {"at the smallest angle", {5, 1, 0}, {90, 180}, 10, "", true},
        {"just short of the smallest angle", {5, 1, 0}, {justAbove90, 180}, 10, "", false},
        {"behind the head", {0, 1, -5}, {0, 60}, 10, "", false},
        {"exactly at the sight distance", {4, 1, 8}, {0, 60}, 9, "", true},
        {"just beyond the sight distance", {4, 1, 8}, {0, 60}, justBelow9, "", false},
        {"behind a wall on a searched layer", {0, 1, 8}, {0, 60}, 10, "Walls", false},
        {"behind a wall on a layer the ray ignores", {0, 1, 8}, {0, 60}, 10, "Props", true},
        {"a collider wholly beyond the pivot", {0, 1, 5}, {0, 60}, 10, "", true, {0, 0, 1.5f}},
        // Both bodies have a radius of 0.4.
        {"touching the monster's back", {0, 1, -0.8f}, {0, 60}, 10, "", true},
        {"a hand's breadth behind the monster's back", {0, 1, -0.9f}, {0, 60}, 10, "", false},
        {"diagonally behind, the boxes overlapping but not the bodies",
         {0.64f, 1, -0.64f},
         {0, 60},
         10,
         "",
         false},
        {"touching the back of a blinded monster", {0, 1, -0.8f}, {0, 60}, 0, "", false},
        {"above the monster's head", {0, 3.5f, -0.5f}, {0, 60}, 10, "", false},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSpec spec;
        spec.player = c.player;
        spec.playerCenter = c.playerCenter;
        spec.monsters[0].body = true;
        if (*c.wallLayer)
            spec.extra = wall(c.wallLayer, {0, 1, 4}, {4, 2, 0.5f});
        loadLevel(spec);
        Enemy& m = monster();
        m.enemyFOV = c.fov;
        m.seeDistance = c.seeDistance;
        EXPECT_EQ(m.playerVisible(), c.visible);
    }
}

TEST_F(EnemySightTest, NoMonsterLooksForThePlayerInTheMenuScene) {
    const struct {
        const char* scene;
        bool chases;
    } cases[] = {{"Level", true}, {"Menu", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        loadLevel(LevelSpec{}, c.scene);
        step(4);
        EXPECT_EQ(monster().seePlayer, c.chases);
        EXPECT_EQ(monster().searchPlayer, c.chases);
    }
}

}  // namespace
}  // namespace sf::test
