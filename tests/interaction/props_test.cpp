// Noisy props that call the monsters on a hard knock, and objects that remove
// themselves after a delay.

#include "interaction/collide_event.h"
#include "interaction_fixture.h"
#include "platform/physics.h"

namespace sf::test {
namespace {

class PropsTest : public InteractionFixture {};

// The crate starts a hand's breadth above the floor and moves down at `speed` with
// gravity off, so the contact's relative speed is exactly that.
TEST_F(PropsTest, CrateIsHeardOnlyWhenItHitsFasterThanTwoUnitsPerSecond) {
    struct Case {
        float speed;
        bool heard;
    } cases[] = {{1.0f, false}, {2.0f, false}, {2.5f, true}};
    for (auto& c : cases) {
        if (engine_)
            engine().events().clearLines();
        loadObjects(R"({"name": "Floor", "position": [0, -0.5, 0],
                "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
            {"name": "Crate", "position": [0, 0.6, 0], "components": [
                {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false},
                {"type": "CollideEvent", "collideSound": "Crash"}]})");
        component<Rigidbody>("Crate").setVelocity({0, -c.speed, 0});
        steps(10);
        ASSERT_EQ(eventsOf("collision_enter").size(), 1u) << c.speed;
        EXPECT_EQ(soundsHeard().count("Crash"), c.heard ? 1u : 0u) << c.speed;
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
