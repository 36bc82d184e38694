// Standing up only with head room above the crouched capsule.

#include <gtest/gtest.h>

#include <vector>

#include "player/player_fixture.h"

namespace sf::test {
namespace {

// Crouches a player by button press, then checks the capsule, the speed and whether it may stand
// again. Fields set in playerFields take effect only through loadRoom, so each test changes them
// first. Standing up is tried in two ways: the Crouch button, which depends on the head room, and
// standUpAtOnce, which restores the standing pose in the call itself.
class PlayerCrouchTest : public PlayerFixture {};

struct HeadRoomCase {
    const char* name;
    float normalHeight;
    // Underside of the slab above the floor; 0 leaves it far away.
    float slabHeight;
    const char* obstacleLayers;
    // Expected result of CheckDistance. A slab at 2.4 leaves 1.9, less than the height of 2, so
    // the player stays down. With nothing hit the value is 3, which is not more than a height of
    // 3, so the tall player stays down too.
    float room;
    bool standsUp;
};

TEST_F(PlayerCrouchTest, StandsUpOnlyWithMoreRoomThanTheStandingHeight) {
    // The cast sweeps a sphere of the capsule's radius (0.5) up from the capsule's
    // bottom, so a slab at h leaves h - 0.5 of room.
    const std::vector<HeadRoomCase> cases = {
        {"low slab", 2, 1.5f, R"(["Walls"])", 1.0f, false},
        {"slab just too low", 2, 2.4f, R"(["Walls"])", 1.9f, false},
        {"high slab", 2, 4.5f, R"(["Walls"])", 4.0f, true},
        {"nothing within reach", 2, 0, R"(["Walls"])", 3.0f, true},
        {"low slab on a layer that does not block", 2, 1.5f, R"(["Props"])", 3.0f, true},
        {"nothing within reach, tall player", 3, 0, R"(["Walls"])", 3.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playerFields["normalHeight"] = std::to_string(c.normalHeight);
        playerFields["obstacleLayers"] = c.obstacleLayers;
        // Must match normalHeight, since loadRoom uses it for both the capsule's height and its
        // starting centre; a height of 3 starts at y = 1.5 with the bottom on the floor.
        playerHeight = c.normalHeight;
        loadRoom();
        step();
        press("Crouch");
        ASSERT_TRUE(player().motor.crouch);
        EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 1);
        // 60 steps of 0.02 s give the capsule 1.2 s to finish shrinking before the room is
        // measured.
        step(60);
        EXPECT_NEAR(body().height, 1, 0.01f);
        if (c.slabHeight > 0)
            slabOverPlayer(c.slabHeight);

        EXPECT_NEAR(player().motor.CheckDistance(), c.room, 0.05f);
        press("Crouch");
        EXPECT_EQ(player().motor.crouch, !c.standsUp);
        EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), c.standsUp ? 2 : 1);
    }
}

TEST_F(PlayerCrouchTest, CrouchingShrinksTheCapsuleAboutItsFeet) {
    loadRoom();
    step(5);
    const float feet = object("Player")->transform().position().y - body().height / 2;
    press("Crouch");
    step(60);
    EXPECT_NEAR(body().height, 1, 0.01f);
    EXPECT_NEAR(body().center.y, -0.5f, 0.01f);
    // The crouched centre is no longer at the object's origin, so its offset counts: -0.5 - 1/2 =
    // -1, the same as 0 - 2/2 when standing.
    const float crouchedFeet =
        object("Player")->transform().position().y + body().center.y - body().height / 2;
    EXPECT_NEAR(crouchedFeet, feet, 0.02f);
    EXPECT_TRUE(model().getBool("Crouch"));
}

TEST_F(PlayerCrouchTest, StandingUpAtOnceSkipsTheTransitionAndKeepsRunning) {
    loadRoom();
    setAxis("Vertical", 1);
    press("Run");
    press("Crouch");
    step(60);
    const float stamina = player().motor.m_stamina;
    // No step follows before the checks, so height, centre and camera must already be at their
    // standing values when the call returns.
    player().motor.standUpAtOnce();
    EXPECT_FALSE(player().motor.crouch);
    EXPECT_FLOAT_EQ(body().height, 2);
    EXPECT_FLOAT_EQ(body().center.y, 0);
    EXPECT_EQ(camera().localPosition(), (Vec3{0, 0.8f, 0}));
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 2);
    EXPECT_TRUE(player().motor.m_running);
    EXPECT_FLOAT_EQ(player().motor.m_stamina, stamina);
}

}  // namespace
}  // namespace sf::test
