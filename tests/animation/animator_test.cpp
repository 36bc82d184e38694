// Animator parameters: damped floats, plain writes, and the record of discrete changes.

#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Each test drives a single Animator through its setters and reads the result back through the
// getters or the event log. The component sits on a Monster object in a small scene that the first
// animator() call loads, and later calls in that test return the same component. Parameter values
// and damping velocity therefore carry over between steps of a test.
class AnimatorTest : public EngineFixture {
  protected:
    Animator& animator() {
        if (!loaded_) {
            writeScene("Room", R"({"objects": [{"name": "Monster",
                "components": [{"type": "Animator"}]}]})");
            load("Room");
            loaded_ = true;
        }
        return *object("Monster")->getComponent<Animator>();
    }
    bool loaded_ = false;
};

TEST_F(AnimatorTest, DampedFloatRisesWithoutOvershootAndSettlesOnTheTarget) {
    for (float dt : {1.0f / 60, 1.0f / 30, 0.1f}) {
        SCOPED_TRACE(dt);
        Animator& a = animator();
        // The plain write puts the value back to 0 and clears the velocity left by the previous
        // dt, as all three passes share one Animator.
        a.setFloat("MoveSpeed", 0);
        float previous = 0;
        // Two seconds is ten damping times, so even the coarsest step, 0.1, gets about twenty
        // calls to settle.
        for (float t = 0; t < 2.0f; t += dt) {
            a.setFloat("MoveSpeed", 3.5f, 0.2f, dt);
            const float v = a.getFloat("MoveSpeed");
            EXPECT_GE(v, previous);
            EXPECT_LE(v, 3.5f);
            previous = v;
        }
        EXPECT_NEAR(previous, 3.5f, 1e-3);
    }
}

TEST_F(AnimatorTest, DampedStepFollowsTheFrameTime) {
    Animator& a = animator();
    a.setFloat("Short", 1, 0.2f, 0.01f);
    a.setFloat("Long", 1, 0.2f, 0.1f);
    EXPECT_GT(a.getFloat("Long"), a.getFloat("Short"));
    EXPECT_GT(a.getFloat("Short"), 0);
    // A longer damping time approaches more slowly over the same frames.
    a.setFloat("Slow", 1, 1.0f, 0.1f);
    EXPECT_LT(a.getFloat("Slow"), a.getFloat("Long"));
}

TEST_F(AnimatorTest, PlainFloatWriteIsImmediateAndDropsTheDampingVelocity) {
    Animator& a = animator();
    a.setFloat("DirectionX", 1, 0.5f, 0.1f);
    a.setFloat("DirectionX", 0);
    EXPECT_FLOAT_EQ(a.getFloat("DirectionX"), 0);
    // Value and target are both 0 here, so only velocity left from the first call could move the
    // result.
    a.setFloat("DirectionX", 0, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(a.getFloat("DirectionX"), 0);
}

TEST_F(AnimatorTest, UnknownParametersReadAsZeroAndFalse) {
    Animator& a = animator();
    EXPECT_EQ(a.getFloat("Nope"), 0);
    EXPECT_EQ(a.getInt("Nope"), 0);
    EXPECT_FALSE(a.getBool("Nope"));
}

TEST_F(AnimatorTest, DiscreteChangesAreRecordedOncePerChange) {
    Animator& a = animator();
    a.setBool("KillPlayer", true);
    a.setBool("KillPlayer", true);
    a.setInt("ActionId", 3);
    a.setInt("ActionId", 3);
    a.setInt("ActionId", 0);
    a.setFloat("MoveSpeed", 2);
    EXPECT_TRUE(a.getBool("KillPlayer"));
    EXPECT_EQ(a.getInt("ActionId"), 0);
    auto changes = eventsOf("animator_parameter");
    // KillPlayer gives one change, ActionId two (3, then 0), and the float write none. The assert
    // also guards the indexing below.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NE(changes[0].find(R"("object":"Monster","name":"KillPlayer","value":true)"),
              std::string::npos)
        << changes[0];
    EXPECT_NE(changes[1].find(R"("name":"ActionId","value":3)"), std::string::npos);
}

}  // namespace
}  // namespace sf::test
