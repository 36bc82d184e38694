// Chase, follow and search: the follow timer and the search timer run at twice the game
// time, the follow heads for the player's live position, the always-see effect keeps
// the chase going, and a call sends only a monster that is not chasing.

#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "stand_in_point.h"

namespace sf::test {
namespace {

class EnemyChaseTest : public EnemyFixture {
  protected:
    static constexpr Vec3 kSeenAt{0, 1, 1.5f};

    // The monster sees the player close by on the first frame, then stands still
    // (enemy stop) and goes blind (invisibility), so that only its timers move on.
    // Returns the game time of the last sighting.
    double sightThenBlind() {
        LevelSpec spec;
        spec.player = kSeenAt;
        spec.monsters[0].fields = R"(, "enemyFOV": [0, 180])";
        loadLevel(spec);
        step();
        EXPECT_TRUE(monster().seePlayer);
        monster().ReachEnemyStop0();
        monster().ReachInvisibility();
        player().locked = true;
        return now();
    }
    // Moves the player a little, runs a frame, and checks that a chasing monster heads
    // for where the player now stands.
    void playerWalksOn(Vec3& at) {
        at.x += 0.05f;
        placePlayer(at);
        step();
        if (monster().seePlayer) {
            EXPECT_NEAR(agentOf().destination().x, at.x, 1e-3);
            EXPECT_NEAR(agentOf().destination().z, at.z, 1e-3);
        }
    }
};

TEST_F(EnemyChaseTest, FollowsTheLivePositionForHalfTheLostTimeThenSearchesTheLastSeenPoint) {
    const double sighting = sightThenBlind();
    Vec3 at = kSeenAt;
    while (monster().seePlayer && now() < sighting + 10)
        playerWalksOn(at);
    EXPECT_DOUBLE_EQ(now() - sighting, 2.0);
    EXPECT_TRUE(monster().searchPlayer);
    EXPECT_EQ(monster().lastSeenPoint(), kSeenAt);
    EXPECT_NEAR(agentOf().destination().x, kSeenAt.x, 1e-3);
    EXPECT_NEAR(agentOf().destination().z, kSeenAt.z, 1e-3);
}

TEST_F(EnemyChaseTest, LingersHalfThePatrolTimeNearTheLastSeenPointThenPatrols) {
    const double sighting = sightThenBlind();
    while (monster().seePlayer && now() < sighting + 10)
        step();
    const double followEnd = now();
    ASSERT_LE(distance(object("Monster")->transform().position(), kSeenAt), 2.0f);
    while (monster().searchPlayer && now() < followEnd + 10)
        step();
    // The search timer runs on every frame spent near the point, the frame on which
    // the follow ended included.
    EXPECT_DOUBLE_EQ(now() - followEnd + kFrame, 3.0);
    EXPECT_EQ(monster().wayPointId(), Enemy::kNoWayPoint);
    step();
    const int picked = monster().wayPointId();
    ASSERT_GE(picked, 1);
    const Vec3 point = monster().wayPoints[picked]->transform().position();
    EXPECT_NEAR(agentOf().destination().x, point.x, 1e-3);
    EXPECT_NEAR(agentOf().destination().z, point.z, 1e-3);
}

TEST_F(EnemyChaseTest, AlwaysSeeingKeepsTheFollowTimerFull) {
    sightThenBlind();
    monster().alwaysSeePlayer = true;
    Vec3 at = kSeenAt;
    for (int i = 0; i < 40; ++i) {
        playerWalksOn(at);
        ASSERT_TRUE(monster().seePlayer);
        EXPECT_FLOAT_EQ(monster().followTime(), monster().lostTime);
    }
}

TEST_F(EnemyChaseTest, ABlindedMonsterThatIsStillFollowingCatches) {
    sightThenBlind();
    monster().killDistance = 3;
    step();
    EXPECT_EQ(monster().killStage(), 1);
    EXPECT_TRUE(player().lockedByDying);
}

enum class Doing { Chasing, Patrolling, UsingPoint };

TEST_F(EnemyChaseTest, ACallSendsOnlyAMonsterThatIsNotChasing) {
    const Vec3 called{8, 0, 8};
    const struct {
        const char* name;
        Doing doing;
        bool searchesAtTheCall;
        int breaks;
    } cases[] = {
        {"chasing", Doing::Chasing, false, 0},
        {"patrolling", Doing::Patrolling, true, 0},
        {"using an interaction point", Doing::UsingPoint, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSpec spec;
        // In view when chasing, behind the monster's back otherwise.
        spec.player = c.doing == Doing::Chasing ? kSeenAt : Vec3{0, 1, -5};
        spec.extra = R"(, {"name": "Point", "tag": "Interact"})";
        loadLevel(spec);
        step();
        Enemy& m = monster();
        auto* point = object("Point")->addComponent<StandInPoint>();
        if (c.doing == Doing::UsingPoint) {
            point->m_enemyAI = &m;
            m.m_interactPoint = point;
            m.m_enemyUsingPoint = true;
            agentOf().setEnabled(false);
        }
        const Vec3 before = m.lastSeenPoint();
        m.CallEnemy(called);
        EXPECT_EQ(point->breaks, c.breaks);
        EXPECT_FALSE(m.m_interactPoint);
        EXPECT_FALSE(m.m_enemyUsingPoint);
        EXPECT_TRUE(m.searchPlayer);
        EXPECT_EQ(m.lastSeenPoint(), c.searchesAtTheCall ? called : before);
        step();
        const Vec3 heading = c.searchesAtTheCall ? called : player().transform().position();
        EXPECT_NEAR(agentOf().destination().x, heading.x, 1e-3);
        EXPECT_NEAR(agentOf().destination().z, heading.z, 1e-3);
    }
}

TEST_F(EnemyChaseTest, SeeingThePlayerBreaksAPlayingAction) {
    LevelSpec spec;
    spec.player = {0, 1, -5};
    spec.extra = R"(, {"name": "Point", "tag": "Interact"})";
    loadLevel(spec);
    step();
    Enemy& m = monster();
    auto* point = object("Point")->addComponent<StandInPoint>();
    point->m_enemyAI = &m;
    m.m_interactPoint = point;
    m.m_enemyUsingPoint = true;
    agentOf().setEnabled(false);
    step(3);
    EXPECT_EQ(point->breaks, 0);
    placePlayer(kSeenAt);
    step();
    EXPECT_EQ(point->breaks, 1);
    EXPECT_TRUE(m.seePlayer);
    EXPECT_FALSE(m.m_interactPoint);
    EXPECT_TRUE(agentOf().enabled());
}

}  // namespace
}  // namespace sf::test
