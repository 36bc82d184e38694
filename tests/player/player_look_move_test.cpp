// Looking with the pitch limits, walking along the body's facing, the camera bob and
// the third-person model's parameters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelcontrol/game_controll.h"
#include "player/player_fixture.h"

namespace sf::test {
namespace {

class PlayerLookMoveTest : public PlayerFixture {};

struct PitchLimitCase {
    const char* name;
    const char* range;
    float mouseY;
    // Where the accumulated pitch is pinned, and the X Euler angle the camera snaps to.
    float pinned;
    float cameraAngle;
};

// Upward views have negative X angles, so the upper limit writes the lower bound's
// angle; an asymmetric range shows which bound each limit writes.
TEST_F(PlayerLookMoveTest, PitchPastALimitPinsItAndSnapsTheCamera) {
    const std::vector<PitchLimitCase> cases = {
        {"up, symmetric", "[-80, 80]", 1, 80, -80},
        {"down, symmetric", "[-80, 80]", -1, -80, 80},
        {"up, asymmetric", "[-60, 30]", 1, 30, -60},
        {"down, asymmetric", "[-60, 30]", -1, -60, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playerFields["clampXaxis"] = c.range;
        loadRoom();
        // 100 sensitivity, doubled, over 0.02 s: 4 degrees a frame.
        setAxis("Mouse Y", c.mouseY);
        step(40);
        EXPECT_FLOAT_EQ(player().motor.pitch(), c.pinned);
        EXPECT_NEAR(mathf::deltaAngle(camera().eulerAngles().x, c.cameraAngle), 0, 0.01f);
        // Turning back moves freely again, 4 degrees a frame from the snapped angle.
        setAxis("Mouse Y", -c.mouseY);
        step();
        EXPECT_NEAR(player().motor.pitch(), c.pinned - 4 * c.mouseY, 1e-3f);
        EXPECT_NEAR(mathf::deltaAngle(camera().eulerAngles().x, c.cameraAngle + 4 * c.mouseY), 0,
                    0.01f);
        setAxis("Mouse Y", 0);
    }
}

TEST_F(PlayerLookMoveTest, PitchWithinTheLimitsTurnsTheCameraUpward) {
    loadRoom();
    setAxis("Mouse Y", 1);
    step(5);
    EXPECT_NEAR(player().motor.pitch(), 20, 1e-3f);
    EXPECT_NEAR(mathf::deltaAngle(camera().eulerAngles().x, -20), 0, 0.01f);
    EXPECT_GT(camera().forward().y, 0);
    // The body itself never pitches.
    EXPECT_NEAR(object("Player")->transform().up().y, 1, 1e-5f);
}

TEST_F(PlayerLookMoveTest, YawHasNoLimitAndTurnsTheBody) {
    loadRoom();
    setAxis("Mouse X", 1);
    step(100);
    EXPECT_NEAR(player().motor.yaw(), 400, 0.01f);
    EXPECT_NEAR(object("Player")->transform().eulerAngles().y, 40, 0.01f);
    EXPECT_NEAR(mathf::deltaAngle(camera().eulerAngles().y, 40), 0, 0.01f);
}

TEST_F(PlayerLookMoveTest, WalksAlongTheBodysFacingAtWalkSpeed) {
    loadRoom();
    player().motor.ClampYAxis(90);
    const Vec3 start = object("Player")->transform().position();
    setAxis("Vertical", 1);
    setAxis("Horizontal", 0.5f);
    step(50);
    const Vec3 moved = object("Player")->transform().position() - start;
    // Facing +x, forward is +x and right is -z: one second at 2 and at 1.
    EXPECT_NEAR(moved.x, 2, 0.1f);
    EXPECT_NEAR(moved.z, -1, 0.1f);
    EXPECT_NEAR(moved.y, 0, 0.05f);
    EXPECT_TRUE(player().motor.playerMoving);
    // The model's parameters settle on the scaled inputs.
    EXPECT_NEAR(model().getFloat("DirectionX"), 2, 0.05f);
    EXPECT_NEAR(model().getFloat("DirectionY"), 1, 0.05f);
    EXPECT_FALSE(model().getBool("Run"));
    EXPECT_FALSE(model().getBool("Crouch"));
}

TEST_F(PlayerLookMoveTest, CameraBobsWhileMovingAndIdlesOtherwise) {
    loadRoom();
    auto& bob = *object("Player/Camera")->getComponent<Animation>();
    step();
    EXPECT_TRUE(bob.isPlaying("Idle"));
    EXPECT_FALSE(player().motor.playerMoving);

    setAxis("Vertical", 1);
    press("Run");
    step(10);
    EXPECT_TRUE(bob.isPlaying("Move"));
    EXPECT_FALSE(bob.isPlaying("Idle"));
    EXPECT_NEAR(bob.speed("Move"), 5.0f / 3.0f, 0.05f);
    // The clip keeps running instead of being restarted every frame.
    EXPECT_GT(bob.state("Move")->time, 0);
    EXPECT_TRUE(model().getBool("Run"));

    setAxis("Vertical", 0);
    step(2);
    EXPECT_TRUE(bob.isPlaying("Idle"));
    EXPECT_FALSE(player().motor.playerMoving);
}

// The player starts exactly on the floor; settling onto it on the first move is no
// speed of the player's own.
TEST_F(PlayerLookMoveTest, ASlowFirstMoveFromTheStartKeepsTheCameraIdle) {
    loadRoom();
    auto& bob = *object("Player/Camera")->getComponent<Animation>();
    setAxis("Vertical", 0.2f);
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        step();
        EXPECT_FALSE(player().motor.playerMoving);
        EXPECT_FALSE(bob.isPlaying("Move"));
        EXPECT_NEAR(body().velocity().length(), 0.4f, 0.01f);
    }
}

TEST_F(PlayerLookMoveTest, WalkingIntoAWallIsNotMoving) {
    loadRoom();
    setAxis("Vertical", -1);
    // From z = -10 to the wall at -20 takes five seconds at 2.
    step(400);
    EXPECT_FALSE(player().motor.playerMoving);
    EXPECT_LT(body().velocity().length(), 0.5f);
}

TEST_F(PlayerLookMoveTest, SceneDataNamesTheLevelController) {
    registrations_.push_back(registerLevelControlComponents);
    writeScene("Level", R"({"objects": [
        {"name": "Controller", "components": [{"type": "GameControll"}]},
        {"name": "Player", "components": [
            {"type": "CharacterController"},
            {"type": "PlayerController", "gameControll": "Controller"}]}]})");
    load("Level");
    EXPECT_EQ(player().gameControll.get(), object("Controller")->getComponent<GameControll>());
}

}  // namespace
}  // namespace sf::test
