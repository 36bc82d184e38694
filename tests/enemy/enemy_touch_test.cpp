// Monsters' bodies in tight places. A monster's head stands well above the player's
// pivot, so a player squeezed against its body lies below a narrow view cone: two
// monsters sent to the player's live position (a picture's effect) while the
// invisibility power hides it walk into it from both ends of a corridor and pin it
// there; once the power ends they must notice the player they are touching. And two
// monsters meeting in a doorway must not block each other for good.

#include <gtest/gtest.h>

#include "enemy_fixture.h"

namespace sf::test {
namespace {

class EnemyTouchTest : public EnemyFixture {
  protected:
    // As the shipped monsters: the eyes 1.75 above the feet, a view 40 degrees wide on
    // each side, a catch within 1.4; blinded by the invisibility power, and knowing
    // where the player is.
    static MonsterSpec pressing(const std::string& name, Vec3 at, float yaw) {
        MonsterSpec m{name, at, yaw,
                      R"(, "head": ")" + name + R"(/Head", "playerKillPos": ")" + name +
                          R"(/KillPos", "enemyFOV": [0, 40], "killDistance": 1.4,
                          "seeDistance": 0, "alwaysSeePlayer": true)"};
        m.body = true;
        return m;
    }
};

TEST_F(EnemyTouchTest, MonstersPinningTheHiddenPlayerInACorridorCatchItWhenThePowerEnds) {
    LevelSpec spec;
    spec.monsters = {pressing("West", {-5, 0, 0}, 90), pressing("East", {5, 0, 0}, 270)};
    spec.player = {0, 1, 0};
    // The walls leave the player a hand's breadth on each side.
    spec.extra = R"(, {"name": "Corridor", "children": [
        {"name": "North", "layer": "Walls", "position": [0, 1.5, 0.95],
         "components": [{"type": "BoxCollider", "size": [20, 3, 0.3]}]},
        {"name": "South", "layer": "Walls", "position": [0, 1.5, -0.95],
         "components": [{"type": "BoxCollider", "size": [20, 3, 0.3]}]}]})";
    loadLevel(spec);
    for (const char* name : {"West/Head", "East/Head"})
        object(name)->transform().setLocalPosition({0, 1.75f, 0});

    step(40);
    const Vec3 at = player().transform().position();
    for (const char* name : {"West", "East"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(horizontalDistance(object(name)->transform().position(), at), 0.85f);
        EXPECT_FALSE(monster(name).seePlayer);
        EXPECT_EQ(monster(name).killStage(), 0);
    }

    for (const char* name : {"West", "East"})
        monster(name).InvisibilityFinished();
    step(8);
    EXPECT_TRUE(player().lockedByDying);
    EXPECT_EQ((monster("West").killStage() > 0) + (monster("East").killStage() > 0), 1);
}

TEST_F(EnemyTouchTest, MonstersMeetingInADoorwayBothGetThrough) {
    LevelSpec spec;
    spec.route = false;
    spec.monsters = {MonsterSpec{"North", {0, 0, 5}, 180, R"(, "seeDistance": 0)", true},
                     MonsterSpec{"South", {0, 0, -5}, 0, R"(, "seeDistance": 0)", true}};
    spec.player = {15, 1, 15};
    // Wall to wall across the floor, with a door that leaves the walking mesh a lane
    // narrower than one monster.
    spec.extra = R"(, {"name": "Wall", "children": [
        {"name": "West", "layer": "Walls", "position": [-10.8, 1.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 3, 0.3]}]},
        {"name": "East", "layer": "Walls", "position": [10.8, 1.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 3, 0.3]}]}]})";
    loadLevel(spec);
    monster("North").CallEnemy({0, 0, -5});
    monster("South").CallEnemy({0, 0, 5});

    step(48);
    EXPECT_LT(object("North")->transform().position().z, -2.5f);
    EXPECT_GT(object("South")->transform().position().z, 2.5f);
}

}  // namespace
}  // namespace sf::test
