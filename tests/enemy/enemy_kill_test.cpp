// The catch and the kill: a chasing monster within its kill distance catches once,
// a second monster stands aside, and the kill ends with the player's body at the kill
// point facing the monster, its camera on the monster's head, and the death flow begun.

#include <gtest/gtest.h>

#include <cmath>

#include "enemy_fixture.h"
#include "menu/saved_state.h"

namespace sf::test {
namespace {

class EnemyKillTest : public EnemyFixture {
  protected:
    static Vec3 flat(Vec3 v) { return Vec3{v.x, 0, v.z}.normalized(); }
    // True when two directions are within a degree of each other.
    static bool aligned(Vec3 a, Vec3 b) {
        return dot(a.normalized(), b.normalized()) >= std::cos(mathf::kDegToRad);
    }
    std::size_t killPlayerWrites() {
        std::size_t n = 0;
        for (auto& line : eventsOf("animator_parameter"))
            n += line.find("KillPlayer") != std::string::npos;
        return n;
    }
};

TEST_F(EnemyKillTest, CatchesAtExactlyTheKillDistance) {
    // (2, 1, 2) is exactly 3 from the monster's feet at the origin.
    const struct {
        float killDistance;
        bool caught;
    } cases[] = {{3, true}, {std::nextafter(3.0f, 0.0f), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.killDistance);
        LevelSpec spec;
        spec.player = {2, 1, 2};
        spec.monsters[0].fields =
            R"(, "enemyFOV": [0, 180], "killDistance": )" + std::to_string(c.killDistance);
        loadLevel(spec);
        monster().killDistance = c.killDistance;
        step();
        EXPECT_TRUE(monster().seePlayer);
        EXPECT_EQ(monster().killStage() >= 1, c.caught);
        EXPECT_EQ(player().lockedByDying, c.caught);
        EXPECT_EQ(player().locked, c.caught);
        EXPECT_EQ(agentOf().enabled(), !c.caught);
    }
    EXPECT_EQ(soundsOf("catch"), 1u);
}

TEST_F(EnemyKillTest, OfTwoMonstersReachingThePlayerInOneFrameOnlyTheFirstCatches) {
    LevelSpec spec;
    spec.player = {1, 1, 1.5f};
    const std::string fields = R"(, "enemyFOV": [0, 180])";
    spec.monsters = {{"First", {0, 0, 0}, 0, fields}, {"Second", {2, 0, 0}, 0, fields}};
    loadLevel(spec);
    step();
    ASSERT_TRUE(monster("First").seePlayer);
    ASSERT_TRUE(monster("Second").seePlayer);
    // Both chasing, both come within reach in the same frame.
    monster("First").killDistance = 3;
    monster("Second").killDistance = 3;
    step();
    EXPECT_GE(monster("First").killStage(), 1);
    EXPECT_EQ(monster("Second").killStage(), 0);
    EXPECT_FALSE(agentOf("Second").enabled());
    step(8);
    EXPECT_EQ(monster("Second").killStage(), 0);
    EXPECT_EQ(soundsOf("catch"), 1u);
}

TEST_F(EnemyKillTest, TheKillEndsAtTheKillPointFacingTheMonsterAndStartsTheDeathFlow) {
    engine().prefs().setInt(keys::HealthSave, 3);
    LevelSpec spec;
    // Two units in front of the monster, looking away from it.
    spec.player = {0, 1, 2};
    spec.monsters[0].fields = R"(, "enemyFOV": [0, 180], "killDistance": 3)";
    loadLevel(spec);
    step();
    ASSERT_EQ(monster().killStage(), 1);
    EXPECT_EQ(GameControll::Health.get(engine()), 3);
    int catchingFrames = 1;
    while (monster().killStage() == 1 && catchingFrames < 200) {
        step();
        ++catchingFrames;
    }
    ASSERT_EQ(monster().killStage(), 2);
    // The camera had half a turn to make at 180 degrees per second.
    EXPECT_GT(catchingFrames, 4);
    EXPECT_EQ(GameControll::Health.get(engine()), 2);
    EXPECT_EQ(engine().prefs().getInt(keys::HealthSave), 2);
    step(8);

    const Vec3 monsterAt = object("Monster")->transform().position();
    const Vec3 playerAt = player().transform().position();
    const Vec3 killPoint = object("Monster/KillPos")->transform().position();
    EXPECT_LT(distance(playerAt, killPoint), 1e-3f);
    EXPECT_TRUE(aligned(player().transform().forward(), flat(monsterAt - playerAt)));
    EXPECT_TRUE(aligned(object("Monster")->transform().forward(), flat(playerAt - monsterAt)));
    const Vec3 head = object("Monster/Head")->transform().position();
    EXPECT_TRUE(aligned(camera().transform().forward(), head - camera().transform().position()));
    EXPECT_EQ(killPlayerWrites(), 1u);
    EXPECT_TRUE(object("Monster")->getComponent<Animator>()->getBool("KillPlayer"));
    EXPECT_EQ(soundsOf("catch"), 1u);
    EXPECT_EQ(soundsOf("kill"), 1u);
    EXPECT_EQ(monster().killStage(), 2);
}

}  // namespace
}  // namespace sf::test
