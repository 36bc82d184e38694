// Noisy props that call the monsters on a hard knock, and objects that remove
// themselves after a delay.

#include "enemy/enemy.h"
#include "enemy/enemy_components.h"
#include "interaction/collide_event.h"
#include "interaction_fixture.h"
#include "platform/physics.h"

namespace sf::test {
namespace {

class PropsTest : public InteractionFixture {
  protected:
    PropsTest() { registrations_.push_back(registerEnemyComponents); }
};

// The crate starts a hand's breadth above the floor and moves down at `speed` with
// gravity off, so the contact's relative speed is exactly that. The monster is kept
// out of the frame calls so that only the call can change what it searches for; a
// crate without a monster call is only heard.
TEST_F(PropsTest, CrateCallsTheMonstersOnlyWhenItHitsFasterThanTwoUnitsPerSecond) {
    struct Case {
        float speed;
        bool heard;
        bool withCall;
    } cases[] = {{1.0f, false, true}, {2.0f, false, true}, {2.5f, true, true}, {2.5f, true, false}};
    for (auto& c : cases) {
        if (engine_)
            engine().events().clearLines();
        loadObjects(R"({"name": "Floor", "position": [0, -0.5, 0],
                "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
            {"name": "Crate", "position": [3, 0.6, 0], "components": [
                {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false},
                {"type": "CollideEvent", "collideSound": "Crash"})" +
                    std::string(c.withCall ? R"(, {"type": "EnemyCall"})" : "") + R"(]},
            {"name": "Monster", "tag": "Enemy", "position": [-5, 0, 0],
             "components": [{"type": "Enemy", "enabled": false}]})");
        component<Rigidbody>("Crate").setVelocity({0, -c.speed, 0});
        steps(10);
        ASSERT_EQ(eventsOf("collision_enter").size(), 1u) << c.speed;
        EXPECT_EQ(soundsHeard().count("Crash"), c.heard ? 1u : 0u) << c.speed;
        auto& monster = component<Enemy>("Monster");
        EXPECT_EQ(monster.searchPlayer, c.heard && c.withCall) << c.speed;
        if (monster.searchPlayer) {
            EXPECT_NEAR(monster.lastSeenPoint().x, 3, 0.01f);
        }
    }
}

TEST_F(PropsTest, ObjectIsDestroyedAfterItsDelayInGameTime) {
    loadObjects(R"({"name": "Debris", "components": [
            {"type": "DestroyDelay", "destroyDelay": 0.5}]},
        {"name": "Spark", "components": [{"type": "DestroyDelay"}]})");
    steps(1);
    EXPECT_NE(object("Spark"), nullptr);
    steps(1);
    EXPECT_EQ(object("Spark"), nullptr);
    engine().time().setTimeScale(0);
    steps(50);
    ASSERT_NE(object("Debris"), nullptr);
    engine().time().setTimeScale(1);
    steps(22);
    ASSERT_NE(object("Debris"), nullptr);
    steps(4);
    EXPECT_EQ(object("Debris"), nullptr);
}

}  // namespace
}  // namespace sf::test
