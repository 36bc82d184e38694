// A catch from the monster's two calls to the end: the player frozen and stood up,
// one health lost and stored at the kill, the fade, and then the reload of the
// furthest level, the continue offer or the end of the run.

#include <gtest/gtest.h>

#include <filesystem>

#include "level_fixture.h"
#include "menu/saved_state.h"
#include "player/catch_player.h"

namespace sf::test {
namespace {

class DeathFlowTest : public LevelFixture {
  protected:
    // Catches and kills the player at once; returns the game time of the kill.
    double catchAndKill() {
        CatchPlayer(player(), kPlayerCaught);
        CatchPlayer(player(), kPlayerKilled);
        return now();
    }
    // The frames between the kill and the end of the fade.
    void throughTheFade(double kill) { stepUntil(kill, 1.2 + kFadeInLength); }
};

TEST_F(DeathFlowTest, CatchingFreezesThePlayerAndEndsItsRoutines) {
    loadLevel("Level1");
    step();
    bool routineEnded = true;
    player().startRoutine([](bool& ended) -> Routine {
        ended = false;
        co_await wait(100);
        ended = true;
    }(routineEnded));
    EXPECT_FALSE(routineEnded);
    CatchPlayer(player(), kPlayerCaught);
    EXPECT_TRUE(player().locked);
    EXPECT_TRUE(player().lockedByDying);
    EXPECT_FALSE(shown("Breath"));
    step(2);
    // Still not ended: it was dropped where it stood, not run to its end.
    EXPECT_FALSE(routineEnded);
    // Nothing is lost until the kill begins.
    EXPECT_EQ(GameControll::Health.get(engine()), 0);
    EXPECT_FALSE(prefs().hasKey(keys::HealthSave));
    level().PauseGame();
    EXPECT_FALSE(level().paused());
}

TEST_F(DeathFlowTest, ACrouchedPlayerStandsUpAtOnce) {
    loadLevel("Level1");
    step();
    player().motor.SetCrouch();
    step(30);
    ASSERT_LT(player().motor.controller()->height, 1.2f);
    CatchPlayer(player(), kPlayerCaught);
    EXPECT_FALSE(player().motor.crouch);
    EXPECT_FLOAT_EQ(player().motor.currentMoveSpeed(), 2);
    EXPECT_FLOAT_EQ(player().motor.controller()->height, 2);
    EXPECT_EQ(object("Player/Camera")->transform().localPosition(), Vec3(0, 0.8f, 0));
    step();
    EXPECT_FLOAT_EQ(player().motor.controller()->height, 2);
}

TEST_F(DeathFlowTest, TheKillPlaysTheDyingSoundAndClearsTheLevel) {
    prefs().setInt(keys::HealthSave, 3);
    loadLevel("Level1");
    step();
    const double kill = catchAndKill();
    EXPECT_EQ(eventsOf("sound_played").size(), 1u);
    EXPECT_NE(eventsOf("sound_played")[0].find("dying"), std::string::npos);
    EXPECT_EQ(GameControll::Health.get(engine()), 2);
    EXPECT_EQ(prefs().getInt(keys::HealthSave), 2);
    EXPECT_FALSE(shown("Canvas/Controls"));
    EXPECT_FALSE(shown("Canvas/Store"));
    step();
    EXPECT_EQ(object("Props/Rema1"), nullptr);
    EXPECT_EQ(object("Props/Rema3"), nullptr);
    stepUntil(kill, 1.0);
    EXPECT_TRUE(eventsOf("animation_played").empty());
    stepUntil(kill, 1.25);
    ASSERT_EQ(eventsOf("animation_played").size(), 1u);
    EXPECT_NE(eventsOf("animation_played")[0].find("FadeIn"), std::string::npos);
}

TEST_F(DeathFlowTest, WithHealthLeftTheFurthestLevelReloads) {
    prefs().setInt(keys::HealthSave, 3);
    prefs().setInt(keys::Level1, 1);
    prefs().setInt(keys::Level2, 1);
    loadLevel("Level1");
    step();
    const double kill = catchAndKill();
    stepUntil(kill, 1.2 + kFadeInLength - 0.25);
    EXPECT_FALSE(shown("Canvas/Death"));
    EXPECT_EQ(text("Canvas/HUD/Health"), "Health:3");
    throughTheFade(kill);
    EXPECT_TRUE(shown("Canvas/Death"));
    EXPECT_EQ(text("Canvas/Death/Health"), "Health:2");
    EXPECT_EQ(text("Canvas/HUD/Health"), "");
    stepUntil(kill, 4.2 + kFadeInLength - 0.25);
    EXPECT_EQ(sceneName(), "Level1");
    stepUntil(kill, 4.2 + kFadeInLength + 0.25);
    EXPECT_EQ(sceneName(), "Level2");
    EXPECT_EQ(GameControll::Health.get(engine()), 2);
    EXPECT_EQ(text("Canvas/HUD/Health"), "Health:2");
}

// A death in the forest intro sends the run on into the first indoor level. From there
// the run has reached that level as if the intro's exit had been taken: the menu's
// continue resumes there, and losing the last health offers the continue.
TEST_F(DeathFlowTest, ADeathInTheForestIntroCarriesTheRunIntoTheFirstLevel) {
    loadLevel("ForestLevel");
    step();
    ASSERT_EQ(GameControll::Health.get(engine()), 3);
    double kill = catchAndKill();
    stepUntil(kill, 4.2 + kFadeInLength + 0.25);
    EXPECT_EQ(sceneName(), "Level1");
    EXPECT_EQ(prefs().getInt(keys::Level1), 1);
    EXPECT_EQ(continueScene(prefs()), "Level1");
    step();
    kill = catchAndKill();
    stepUntil(kill, 4.2 + kFadeInLength + 0.25);
    step();
    throughTheFade(catchAndKill());
    EXPECT_EQ(prefs().getInt(keys::HealthSave), 0);
    EXPECT_TRUE(shown("Canvas/Continue"));
    EXPECT_FALSE(shown("Canvas/RunOver"));
}

// With no health left the outcome depends on the run's flags.
TEST_F(DeathFlowTest, TheLastHealthEndsTheRunOrOffersTheContinue) {
    struct Case {
        const char* what;
        bool level1;
        bool continuedOnce;
        bool offer;
    };
    const Case cases[] = {
        {"first time out of health: the continue offer", true, false, true},
        {"out of health again after a continue: the run is over", true, true, false},
        // Nothing to continue from before the first indoor level: the run is over.
        {"out of health in the forest intro", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().deleteAll();
        prefs().setInt(keys::HealthSave, 1);
        prefs().setInt(keys::Level1, c.level1 ? 1 : 0);
        if (c.continuedOnce)
            prefs().setInt(keys::AddedHealth, 1);
        prefs().setInt(keys::InstinctSave, 2);
        loadLevel("Level1");
        step();
        const double kill = catchAndKill();
        EXPECT_EQ(prefs().getInt(keys::HealthSave), 0);
        throughTheFade(kill);
        EXPECT_EQ(text("Canvas/HUD/Health"), "");
        EXPECT_FALSE(shown("Canvas/Death"));
        EXPECT_EQ(shown("Canvas/Continue"), c.offer);
        EXPECT_EQ(shown("Canvas/RunOver"), !c.offer);
        EXPECT_FLOAT_EQ(engine().time().timeScale(), c.offer ? 0.0f : 0.2f);
        if (c.offer) {
            EXPECT_TRUE(prefs().hasKey(keys::HealthSave));
            frames(100, kFrame);
            EXPECT_EQ(sceneName(), "Level1");
            continue;
        }
        for (std::string_view key : keys::runProgress)
            EXPECT_FALSE(prefs().hasKey(key)) << key;
        EXPECT_EQ(prefs().getInt(keys::InstinctSave), 2);
        const double notice = now();
        stepUntil(notice, 0.8 - 0.1);
        EXPECT_EQ(sceneName(), "Level1");
        stepUntil(notice, 0.8 + 0.1);
        EXPECT_EQ(sceneName(), "Menu");
    }
}

// A designer's own level, played with progress that names a story level the data
// folder lacks, reloads itself.
TEST_F(DeathFlowTest, WithoutTheFurthestLevelsSceneTheLevelReloadsItself) {
    prefs().setInt(keys::HealthSave, 3);
    for (std::string_view flag : {keys::Level1, keys::Level2, keys::Level3})
        prefs().setInt(flag, 1);
    writeLevels();
    std::filesystem::remove(dataDir_ / "scenes" / "Level3.json");
    writeScene("MyLevel", levelJson());
    load("MyLevel");
    step();
    const double kill = catchAndKill();
    stepUntil(kill, 4.2 + kFadeInLength + 0.25);
    EXPECT_EQ(sceneName(), "MyLevel");
    EXPECT_EQ(engine().fatalError(), "");
}

// Nothing could answer an offer without its panel: the run ends as if declined.
TEST_F(DeathFlowTest, AContinueOfferWithoutItsPanelEndsTheRun) {
    prefs().setInt(keys::HealthSave, 1);
    prefs().setInt(keys::Level1, 1);
    loadLevel("Level1");
    destroy(object("Canvas/Continue"));
    step();
    const double kill = catchAndKill();
    throughTheFade(kill);
    EXPECT_TRUE(shown("Canvas/RunOver"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.2f);
    const double notice = now();
    stepUntil(notice, 0.8 + 0.1);
    EXPECT_EQ(sceneName(), "Menu");
}

TEST_F(DeathFlowTest, TheLevelsFadeCanStartTheKillItself) {
    prefs().setInt(keys::HealthSave, 3);
    loadLevel("Level1");
    step();
    level().ScreenFade(2);
    EXPECT_EQ(prefs().getInt(keys::HealthSave), 2);
    level().ScreenFade(7);
    EXPECT_EQ(prefs().getInt(keys::HealthSave), 2);
}

}  // namespace
}  // namespace sf::test
