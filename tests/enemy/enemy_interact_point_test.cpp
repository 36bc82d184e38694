// A patrolling monster's pulsing cast finds an interaction point above it, takes it
// only when the point suits a monster that is not searching, walks to the point's
// start, turns into its pose and starts the action once.

#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "stand_in_point.h"

namespace sf::test {
namespace {

class EnemyInteractPointTest : public EnemyFixture {
  protected:
    // A wide slab above the monster carries the point, so that the straight-up cast of
    // the pulse's zero radius meets it wherever the monster has walked meanwhile. Its
    // start is two units to the monster's right, turned a quarter to the right.
    StandInPoint& loadWithPoint() {
        LevelSpec spec;
        spec.player = {0, 1, -8};
        spec.monsters[0].fields =
            R"(, "seeDistance": 0, "m_useEnemyInteractPoints": true,
                 "m_radiusToFindInteractObjects": 3)";
        spec.extra = R"(, {"name": "Point", "tag": "Interact", "position": [0, 2.5, 0],
            "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]},
                           {"type": "NavigationIgnore"}],
            "children": [{"name": "Start", "position": [2, -2.5, 0], "rotation": [0, 90, 0]}]})";
        loadLevel(spec);
        auto* point = object("Point")->addComponent<StandInPoint>();
        point->m_enemyStartActionPoint = object("Point/Start");
        return *point;
    }
};

TEST_F(EnemyInteractPointTest, AMonsterThatIsNotSearchingTakesOnlyAFreePointMeantForIt) {
    const struct {
        const char* name;
        bool useIfSearch;
        bool alreadyUsed;
        bool taken;
    } cases[] = {
        {"a free point for passing monsters", false, false, true},
        {"a point for searching monsters", true, false, false},
        {"a point chosen before", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPoint& point = loadWithPoint();
        point.m_useIfSearch = c.useIfSearch;
        point.m_alreadyUsed = c.alreadyUsed;
        step(8);
        EXPECT_EQ(monster().m_interactPoint.get() == &point, c.taken);
        EXPECT_EQ(point.m_alreadyUsed, c.taken || c.alreadyUsed);
    }
}

TEST_F(EnemyInteractPointTest, TheMonsterWalksToTheStartTurnsIntoItsPoseAndStartsOnce) {
    StandInPoint& point = loadWithPoint();
    GameObject& start = *object("Point/Start");
    for (int i = 0; i < 200 && point.starts == 0; ++i)
        step();
    ASSERT_EQ(point.starts, 1);
    EXPECT_EQ(point.m_enemyAI.get(), &monster());
    EXPECT_TRUE(monster().m_enemyUsingPoint);
    const Transform& body = object("Monster")->transform();
    EXPECT_LT(horizontalDistance(body.position(), start.transform().position()), 0.6f);
    EXPECT_LT(angle(body.rotation(), start.transform().rotation()), 5.0f);
    step(20);
    EXPECT_EQ(point.starts, 1);
    // The patrol waits for the action's end.
    EXPECT_LT(horizontalDistance(body.position(), start.transform().position()), 0.6f);
}

}  // namespace
}  // namespace sf::test
