// Breathing that follows the monsters' sight, and the locks through which other
// behaviours freeze the player.

#include <gtest/gtest.h>

#include <vector>

#include "player/player_fixture.h"

namespace sf::test {
namespace {

// Sets the player's public flags by hand, as other behaviours would, and checks what still changes
// while steps run. Breathing depends on m_enemySeePlayer and goes on under either lock, but not
// while time is stopped. Look, movement, buttons and stamina stand still under either lock and
// movement resumes once both are cleared. Flags and volume are set after loadRoom, because loading
// builds a new player and breathing source.
class PlayerLocksTest : public PlayerFixture {};

struct BreathCase {
    const char* name;
    bool seen;
    bool locked;
    bool lockedByDying;
    float startVolume;
    // The volume rises by 0.5 a second while seen and falls by 0.15 otherwise, held within 0 and
    // 1: 0.2 becomes 0.7, 0.5 becomes 0.35, and 0.9 stops at 1.
    float volumeAfterOneSecond;
};

TEST_F(PlayerLocksTest, BreathingRisesWhileSeenAndFallsOtherwiseAlsoWhileLocked) {
    const std::vector<BreathCase> cases = {
        {"seen", true, false, false, 0.2f, 0.7f},
        {"unseen", false, false, false, 0.5f, 0.35f},
        {"seen, locked", true, true, false, 0.2f, 0.7f},
        {"unseen, locked", false, true, false, 0.5f, 0.35f},
        {"seen, dying", true, false, true, 0.2f, 0.7f},
        {"seen, at the top", true, false, false, 0.9f, 1.0f},
        {"unseen, at the bottom", false, false, false, 0.05f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadRoom();
        breath().setVolume(c.startVolume);
        player().m_enemySeePlayer = c.seen;
        player().locked = c.locked;
        player().lockedByDying = c.lockedByDying;
        // 50 steps of 0.02 s make the one second that the expected volumes assume.
        step(50);
        EXPECT_NEAR(breath().volume(), c.volumeAfterOneSecond, 0.005f);
    }
}

TEST_F(PlayerLocksTest, BreathingStandsStillWhileTimeIsStopped) {
    loadRoom();
    breath().setVolume(0.4f);
    player().m_enemySeePlayer = true;
    player().locked = true;
    // Frames still run at scale 0, so an unchanged volume shows that the rise follows scaled time.
    engine().time().setTimeScale(0);
    step(50);
    EXPECT_FLOAT_EQ(breath().volume(), 0.4f);
}

struct LockCase {
    const char* name;
    bool locked;
    bool lockedByDying;
};

TEST_F(PlayerLocksTest, EitherLockFreezesLookMovementButtonsAndStamina) {
    const std::vector<LockCase> cases = {
        {"locked", true, false}, {"locked by dying", false, true}, {"both", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playerFields["m_stamina"] = "40";
        loadRoom();
        setAxis("Vertical", 1);
        press("Run");
        step(20);
        ASSERT_TRUE(player().motor.m_running);
        ASSERT_GT(model().getFloat("DirectionX"), 1);

        // The locks go on in the middle of a run with Vertical still at 1, so the freeze has to
        // override input that is already held.
        player().locked = c.locked;
        player().lockedByDying = c.lockedByDying;
        const Vec3 position = object("Player")->transform().position();
        const float stamina = player().motor.m_stamina;
        setAxis("Mouse X", 1);
        setAxis("Mouse Y", 1);
        press("Run");
        press("Crouch");
        step(60);

        EXPECT_NEAR(distance(object("Player")->transform().position(), position), 0, 1e-4f);
        EXPECT_FLOAT_EQ(player().motor.pitch(), 0);
        EXPECT_FLOAT_EQ(player().motor.yaw(), 0);
        EXPECT_FLOAT_EQ(player().motor.m_stamina, stamina);
        EXPECT_TRUE(player().motor.m_running);
        // The animator value eases towards 0 instead of jumping, hence the 60 steps and the wide
        // tolerance.
        EXPECT_FALSE(player().motor.crouch);
        // The model settles into standing still but keeps the posture flags.
        EXPECT_NEAR(model().getFloat("DirectionX"), 0, 0.05f);
        EXPECT_NEAR(model().getFloat("DirectionY"), 0, 0.05f);
        EXPECT_TRUE(model().getBool("Run"));
        EXPECT_FALSE(model().getBool("Crouch"));

        player().locked = false;
        player().lockedByDying = false;
        // The mouse axes go back to 0 before the next step, so that unlocking does not turn the
        // player.
        setAxis("Mouse X", 0);
        setAxis("Mouse Y", 0);
        step(5);
        // Vertical was never released, so the player moves off without new input; 5 steps are 0.1
        // s, which takes a speed above 3.
        EXPECT_GT(distance(object("Player")->transform().position(), position), 0.3f);
        setAxis("Vertical", 0);
    }
}

}  // namespace
}  // namespace sf::test
