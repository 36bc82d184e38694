// A patrolling monster's pulsing cast finds an interaction point above it, takes it
// only when the point suits a monster that is not searching, walks to the point's
// start, turns into its pose and starts the action once.

#include <gtest/gtest.h>

#include <optional>

#include "enemy_fixture.h"
#include "stand_in_point.h"

namespace sf::test {
namespace {

class EnemyInteractPointTest : public EnemyFixture {
  protected:
    // A wide slab above the monster carries the point, so that the straight-up cast of
    // the pulse's zero radius meets it wherever the monster has walked meanwhile. Its
    // start is two units to the monster's right, turned a quarter to the right.
    // A monster without a route stands where it is.
    StandInPoint& loadWithPoint(Vec3 at = {0, 2.5f, 0}, Vec3 size = {4, 0.5f, 4},
                                bool colliderEnabled = true, bool route = true) {
        LevelSpec spec;
        spec.route = route;
        spec.player = {0, 1, -8};
        spec.monsters[0].fields =
            R"(, "seeDistance": 0, "m_useEnemyInteractPoints": true,
                 "m_radiusToFindInteractObjects": 3)";
        spec.extra = R"(, {"name": "Point", "tag": "Interact", "position": )" +
                     kit::vec(at).dump() + R"(, "components": [{"type": "BoxCollider", "size": )" +
                     kit::vec(size).dump() + R"(, "enabled": )" +
                     (colliderEnabled ? "true" : "false") + R"(},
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

// Monsters skip the cast where it could not reach any point's collider, so a point must
// still be found wherever its collider lies within the pulse, however it got there. The
// monster stands still. At the test's frame time the pulse's radius runs 2.5, 5, 2.5, 0;
// the box beside it lies 4 units out and just above the cast's end, so that only the
// widest pulse meets it, and that one does not start inside it.
TEST_F(EnemyInteractPointTest, APointIsFoundWhereverItsColliderComesWithinThePulse) {
    constexpr Vec3 kSmall{0.5f, 0.5f, 0.5f};
    constexpr Vec3 kBeside{4.25f, 3.35f, 0};
    const struct {
        const char* name;
        Vec3 at;
        bool colliderEnabled;
        // Where code moves the point's object after the first frame.
        std::optional<Vec3> movedTo;
        bool taken;
    } cases[] = {
        {"a box beside the monster that only the widest pulse meets", kBeside, true, {}, true},
        {"a box beyond the widest pulse", {6.25f, 3.35f, 0}, true, {}, false},
        {"a box moved by code from far away to beside the monster",
         {20, 3.35f, 0},
         true,
         kBeside,
         true},
        {"a box whose collider is turned on after the first frame", kBeside, false, kBeside, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPoint& point = loadWithPoint(c.at, kSmall, c.colliderEnabled, false);
        step();
        EXPECT_EQ(monster().m_interactPoint.get(), nullptr);
        if (c.movedTo) {
            object("Point")->transform().setPosition(*c.movedTo);
            object("Point")->getComponent<BoxCollider>()->setEnabled(true);
        }
        step(8);
        EXPECT_EQ(monster().m_interactPoint.get() == &point, c.taken);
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
