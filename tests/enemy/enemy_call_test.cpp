// A call spot sends every monster that was in the level when the spot was created to
// search at the spot, whatever it was doing, unless it is chasing; a monster drops the
// interaction point it was heading for or playing on its way.

#include <gtest/gtest.h>

#include <string>

#include "enemy/enemy_call.h"
#include "enemy/enemy_interact_point.h"
#include "enemy_fixture.h"

namespace sf::test {
namespace {

class EnemyCallTest : public EnemyFixture {
  protected:
    static constexpr Vec3 kSpot{6, 0, 6};

    static std::string point(const std::string& name, float x) {
        return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, -4], "components": [{"type": "EnemyInteractPoint",
                 "m_enemyStartActionPoint": ")" +
               name + R"(", "m_waitTimeToMidleEvent": 5, "m_waitTimeToEndEvent": 10}]})";
    }

    // Four blind monsters, two interaction points, the call spot (a crate yet to fall
    // to kSpot), and two tagged objects that cannot answer: a monster shown only after
    // the spot was created and a decoy without a brain.
    void loadLevelWithSpot() {
        LevelSpec spec;
        spec.monsters.clear();
        const char* names[] = {"Patrolling", "Chasing", "Heading", "Using"};
        float x = -6;
        for (const char* name : names) {
            spec.monsters.push_back(
                {.name = name, .position = {x, 0, 0}, .fields = R"(, "seeDistance": 0)"});
            x += 4;
        }
        spec.extra = point("PointA", -2) + point("PointB", 2) +
                     R"(, {"name": "Spot", "components": [{"type": "EnemyCall"}]},
            {"name": "Late", "tag": "Enemy", "active": false, "components": [{"type": "Enemy"}]},
            {"name": "Decoy", "tag": "Enemy"})";
        loadLevel(spec);
        step();
    }

    EnemyInteractPoint& pointAt(const std::string& name) {
        return *object(name)->getComponent<EnemyInteractPoint>();
    }
};

TEST_F(EnemyCallTest, EveryMonsterButAChasingOneDropsWhatItDoesAndSearchesAtTheSpot) {
    loadLevelWithSpot();
    monster("Chasing").seePlayer = true;
    EnemyInteractPoint& chosen = pointAt("PointA");
    chosen.m_alreadyUsed = true;
    monster("Heading").m_interactPoint = &chosen;
    EnemyInteractPoint& played = pointAt("PointB");
    played.m_alreadyUsed = true;
    monster("Using").m_interactPoint = &played;
    played.m_enemyAI = &monster("Using");
    monster("Using").m_enemyUsingPoint = true;
    played.EnemyStartAction();
    ASSERT_FALSE(agentOf("Using").enabled());

    object("Spot")->transform().setPosition(kSpot);
    object("Spot")->getComponent<EnemyCall>()->CallEnemy();

    const struct {
        const char* name;
        bool called;
    } cases[] = {
        {"Patrolling", true},
        {"Chasing", false},
        {"Heading", true},
        {"Using", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& m = monster(c.name);
        EXPECT_EQ(m.searchPlayer, c.called);
        EXPECT_EQ(m.lastSeenPoint() == kSpot, c.called);
        EXPECT_EQ(m.m_interactPoint.get(), nullptr);
        EXPECT_FALSE(m.m_enemyUsingPoint);
        EXPECT_TRUE(agentOf(c.name).enabled());
    }
    // Dropped points stay chosen, and the broken one is free but never ends.
    EXPECT_TRUE(chosen.m_alreadyUsed);
    EXPECT_FALSE(played.m_used || played.playing());
}

TEST_F(EnemyCallTest, OnlyTheMonstersPresentWhenTheSpotWasCreatedAreCalled) {
    loadLevelWithSpot();
    object("Late")->show();
    step();
    object("Spot")->getComponent<EnemyCall>()->CallEnemy();
    EXPECT_FALSE(monster("Late").searchPlayer);
    EXPECT_TRUE(monster("Patrolling").searchPlayer);
    EXPECT_EQ(object("Spot")->getComponent<EnemyCall>()->calledMonsters().size(), 5u);
}

}  // namespace
}  // namespace sf::test
