// Running on the stamina budget: exhaustion, recovery, switching running off early
// and crouching while running.

#include <gtest/gtest.h>

#include "player/player_fixture.h"

namespace sf::test {
namespace {

// Drives the player through a loaded room with held axes and button presses, and checks how
// stamina, running and crouching act on each other. Tests put starting values into playerFields
// before loadRoom and change the motor directly afterwards. Durations are counted in frames and
// turned into seconds with kStep. The helpers step until the motor's own state flips, and both
// give up at a frame limit so that a broken motor fails a check instead of hanging.
class PlayerStaminaTest : public PlayerFixture {
  protected:
    // Runs forward until running switches itself off; the frames it took.
    int runUntilExhausted(int limit = 400) {
        // Returns 0 at once if the player is not running, so the caller must start the run first.
        // The limit of 400 frames is 8 s at 0.02 s a frame, well over the 2 s a full budget lasts.
        int n = 0;
        while (player().motor.m_running && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    int stepUntilRecovered(int limit = 600) {
        int n = 0;
        while (player().motor.staminaRecovering() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

TEST_F(PlayerStaminaTest, ExhaustionStopsRunningUntilStaminaIsFullAgain) {
    loadRoom();
    step();
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 2);
    setAxis("Vertical", 1);
    press("Run");
    ASSERT_TRUE(player().motor.m_running);
    EXPECT_TRUE(arrowShown());
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 5);

    // 100 stamina at 50 per second: about two seconds of real running.
    const int frames = runUntilExhausted();
    EXPECT_NEAR(frames * kStep, 2.0f, 0.1f);
    EXPECT_LE(player().motor.m_stamina, 0);
    EXPECT_TRUE(player().motor.staminaRecovering());
    EXPECT_FALSE(arrowShown());
    EXPECT_EQ(staminaBar().color(), Color::red());
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 2);
    // The target speed has already dropped; these frames let the body's real velocity follow it.
    step(5);
    EXPECT_NEAR(body().velocity().length(), 2, 0.05f);

    // While exhausted the button only keeps running off.
    press("Run");
    EXPECT_FALSE(player().motor.m_running);
    EXPECT_FALSE(arrowShown());
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 2);
    EXPECT_EQ(staminaBar().color(), Color::red());

    // Back from 0 at 25 per second takes four seconds.
    const int recovery = stepUntilRecovered();
    EXPECT_NEAR(recovery * kStep, 4.0f, 0.2f);
    EXPECT_GE(player().motor.m_stamina, player().motor.m_maxStamina);
    EXPECT_EQ(staminaBar().color(), Color::green());

    press("Run");
    EXPECT_TRUE(player().motor.m_running);
    EXPECT_TRUE(arrowShown());
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 5);
}

TEST_F(PlayerStaminaTest, BarShowsStaminaOverAFixedHundred) {
    playerFields["m_maxStamina"] = "200";
    playerFields["m_stamina"] = "50";
    loadRoom();
    step();
    // 50 / 100 gives 0.5; measured against the maximum of 200 it would be 0.25.
    EXPECT_FLOAT_EQ(staminaBar().fillAmount(), 0.5f);
}

TEST_F(PlayerStaminaTest, SwitchingRunningOffEarlyAllowsRunningAgainAtOnce) {
    loadRoom();
    setAxis("Vertical", 1);
    press("Run");
    step(25);
    const float spent = player().motor.m_stamina;
    // 25 frames are 0.5 s, which at 50 per second costs about 25 and leaves about 75. A value
    // below 90 proves that the run drew on the budget before it is switched off.
    ASSERT_LT(spent, 90);
    press("Run");
    EXPECT_FALSE(player().motor.m_running);
    EXPECT_FALSE(player().motor.staminaRecovering());
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 2);
    press("Run");
    EXPECT_TRUE(player().motor.m_running);
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 5);
}

TEST_F(PlayerStaminaTest, RunningInPlaceRecoversStamina) {
    playerFields["m_stamina"] = "50";
    loadRoom();
    press("Run");
    ASSERT_TRUE(player().motor.m_running);
    step(10);
    // No axis is held, so the running flag alone must not drain stamina.
    EXPECT_GT(player().motor.m_stamina, 50);
    EXPECT_TRUE(player().motor.m_running);
}

TEST_F(PlayerStaminaTest, UnlimitedStaminaNeverFallsAndStillRecovers) {
    playerFields["m_stamina"] = "90";
    loadRoom();
    player().motor.m_unlimitedStamina = true;
    setAxis("Vertical", 1);
    press("Run");
    float last = player().motor.m_stamina;
    for (int i = 0; i < 60; ++i) {
        step();
        EXPECT_GE(player().motor.m_stamina, last);
        last = player().motor.m_stamina;
    }
    EXPECT_GE(player().motor.m_stamina, 100);
    // Recovery may overshoot the maximum by one frame's gain at most, 25 * 0.02 = 0.5. From 90 it
    // gets there in about 20 of the 60 frames, so the remaining ones check that it stops.
    EXPECT_LT(player().motor.m_stamina, 100 + 25 * kStep + 1e-3f);
    EXPECT_TRUE(player().motor.m_running);
}

TEST_F(PlayerStaminaTest, CrouchingWhileRunningKeepsRunningOnAtCrouchSpeed) {
    loadRoom();
    setAxis("Vertical", 1);
    press("Run");
    step(20);
    press("Crouch");
    EXPECT_TRUE(player().motor.crouch);
    EXPECT_TRUE(player().motor.m_running);
    EXPECT_TRUE(arrowShown());
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 1);
    step(5);
    EXPECT_NEAR(body().velocity().length(), 1, 0.05f);
    // Running is still switched on here, so the rise over the next 20 frames shows that crouching
    // ends the drain without cancelling the run.
    const float crouched = player().motor.m_stamina;
    step(20);
    EXPECT_GT(player().motor.m_stamina, crouched);
    EXPECT_NEAR(body().height, 1, 0.01f);
    EXPECT_NEAR(camera().localPosition().y, 0.3f, 0.01f);

    press("Crouch");
    EXPECT_FALSE(player().motor.crouch);
    // Running was not cleared by the crouch, so standing up goes straight back to run speed
    // without another press of Run.
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 5);
    step(40);
    EXPECT_NEAR(body().height, 2, 0.01f);
    EXPECT_NEAR(camera().localPosition().y, 0.8f, 0.01f);
}

}  // namespace
}  // namespace sf::test
