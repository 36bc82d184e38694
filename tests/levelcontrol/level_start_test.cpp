// The level controller from creation to its first frames: settings restored, the HUD
// filled, health reloaded, the forest intro and its one-off reload, and what it tells
// the player every frame.

#include <gtest/gtest.h>

#include <limits>

#include "level_fixture.h"
#include "menu/saved_state.h"
#include "platform/audio.h"

namespace sf::test {
namespace {

// Each test writes the saved keys first, then calls loadLevel(), since the controller reads them
// while it starts, and then steps frames before looking at the scene. What it checks falls in
// three places: the store, the engine's global time and audio, and the text and visibility of
// scene objects. Timed tests take now() after the first step and measure every later moment from
// it. Loops that load several times clear the store themselves, because values written for one
// case would otherwise reach the next.
class LevelStartTest : public LevelFixture {};

TEST_F(LevelStartTest, StartUnlocksThePlayerAndFillsTheHud) {
    prefs().setInt(keys::HealthSave, 2);
    // A slow time scale left over from before the load; the start has to put it back to 1, or the
    // level would run at a tenth of its speed.
    engine().time().setTimeScale(0.1f);
    loadLevel("Level1");
    step();
    EXPECT_FALSE(player().locked);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1);
    EXPECT_FALSE(shown("Canvas/Pause"));
    EXPECT_EQ(text("Canvas/HUD/Pictures"), "0/2");
    EXPECT_EQ(text("Canvas/HUD/Health"), "Health:2");
    EXPECT_EQ(GameControll::Health.get(engine()), 2);
    EXPECT_EQ(text("Canvas/HUD/Pills"), "0");
    // The tip line starts empty and hidden whatever the level data wrote in it.
    EXPECT_EQ(text("Canvas/HUD/Tip"), "");
    EXPECT_FALSE(shown("Canvas/HUD/Tip"));
}

// Covers loading only: the store goes in, and the mixer, both sliders and the player's motor must
// agree on what comes out.
TEST_F(LevelStartTest, SettingsComeFromTheStoreOrTheirDefaults) {
    struct Case {
        const char* what;
        bool stored;
        float storedVolume, storedSensitivity;
        float volume, sensitivity;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"nothing stored: full volume, half the slider's range", false, 0, 0, 1.0f, 5.0f},
        {"stored values", true, 0.4f, 7.5f, 0.4f, 7.5f},
        // A hand-edited file: taken as never stored, and kept as it is.
        {"stored values that are not numbers", true, nan, inf, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the keys of the previous case, so that "nothing stored" really means missing keys.
        prefs().deleteAll();
        if (c.stored) {
            prefs().setFloat(keys::Volume, c.storedVolume);
            prefs().setFloat(keys::Sensitivity, c.storedSensitivity);
        }
        loadLevel("Level1");
        EXPECT_FLOAT_EQ(engine().audio().masterVolume(), c.volume);
        EXPECT_FLOAT_EQ(object("Canvas/Pause/Volume")->getComponent<Slider>()->value(), c.volume);
        EXPECT_FLOAT_EQ(object("Canvas/Pause/Sensitivity")->getComponent<Slider>()->value(),
                        c.sensitivity);
        EXPECT_FLOAT_EQ(player().motor.mouseSensetivity, c.sensitivity);
        // Loading never writes the store here: a missing key stays missing, and a key holding
        // infinity is neither deleted nor replaced by the default 5.
        EXPECT_EQ(prefs().hasKey(keys::Sensitivity), c.stored);
    }
}

TEST_F(LevelStartTest, ConfigureApplyStoresBothSlidersAndAppliesThem) {
    loadLevel("Level1");
    // 0.25 and 8 differ from the defaults 1 and 5, so the checks below can't pass on values left
    // from the load.
    object("Canvas/Pause/Volume")->getComponent<Slider>()->setValue(0.25f);
    object("Canvas/Pause/Sensitivity")->getComponent<Slider>()->setValue(8);
    level().ConfigureApply();
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::Volume), 0.25f);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::Sensitivity), 8);
    EXPECT_FLOAT_EQ(engine().audio().masterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(player().motor.mouseSensetivity, 8);
}

// With no health stored, the forest writes 3 at once, yet the HUD line stays blank until the intro
// ends at 40 s.
TEST_F(LevelStartTest, FirstForestStartStoresHealthAndBlanksItForTheIntro) {
    loadLevel("ForestLevel");
    step();
    const double start = now();
    EXPECT_EQ(prefs().getInt(keys::HealthSave), 3);
    EXPECT_EQ(GameControll::Health.get(engine()), 3);
    EXPECT_EQ(text("Canvas/HUD/Health"), "");
    EXPECT_TRUE(shown("Intro/Stage1"));

    struct Stage {
        double at;
        const char* shownStage;
    };
    const Stage stages[] = {{14, "Intro/Stage2"}, {28, "Intro/Stage3"}};
    for (const Stage& s : stages) {
        // Each change is bracketed: for the stage at 14 s, still hidden at 13 s and shown one
        // frame after 14 s.
        stepUntil(start, s.at - 1);
        EXPECT_FALSE(shown(s.shownStage)) << s.at;
        stepUntil(start, s.at + kFrame);
        EXPECT_TRUE(shown(s.shownStage)) << s.at;
        EXPECT_EQ(text("Canvas/HUD/Health"), "") << s.at;
    }
    // A finished stage is removed from the scene, not just hidden, so looking it up gives null.
    EXPECT_EQ(object("Intro/Stage1"), nullptr);
    stepUntil(start, 39.5);
    EXPECT_EQ(text("Canvas/HUD/Health"), "");
    EXPECT_FALSE(shown("Intro/After"));
    stepUntil(start, 40 + kFrame);
    EXPECT_EQ(text("Canvas/HUD/Health"), "Health:3");
    EXPECT_TRUE(shown("Intro/After"));
    EXPECT_EQ(object("Intro/Stage3"), nullptr);
}

TEST_F(LevelStartTest, TheIntroStandsStillWhilePaused) {
    loadLevel("ForestLevel");
    step();
    const double start = now();
    press("Pause");
    // 400 frames of 0.125 s are 50 s, longer than the whole 40 s intro, so an intro that ignored
    // the pause would be over by now.
    frames(400, 0.125f);
    EXPECT_TRUE(shown("Intro/Stage1"));
    EXPECT_FALSE(shown("Intro/Stage2"));
    press("Pause");
    // The 14 s still count from the start taken before the pause; the paused stretch neither uses
    // them up nor starts the stage over.
    stepUntil(start, 14 + kFrame);
    EXPECT_TRUE(shown("Intro/Stage2"));
}

TEST_F(LevelStartTest, TheFinaleKeepsTheStoredHealthAndSkipsTheIntro) {
    // This key set to 1 is what makes the forest load as the finale. Health is 2 and not 3, so
    // overwriting it as on a first start would show.
    prefs().setInt(keys::Level3, 1);
    prefs().setInt(keys::HealthSave, 2);
    loadLevel("ForestLevel");
    step();
    EXPECT_TRUE(shown("Intro/After"));
    EXPECT_FALSE(shown("Intro/Stage1"));
    EXPECT_EQ(prefs().getInt(keys::HealthSave), 2);
    EXPECT_EQ(text("Canvas/HUD/Health"), "Health:2");
}

TEST_F(LevelStartTest, ARestartMarkReloadsTheForestOnceAfterHalfASecond) {
    prefs().setInt(keys::ForestLevelRestart, 1);
    loadLevel("ForestLevel");
    step();
    const double start = now();
    // The mark is already gone after the first frame, before the reload happens. If it outlived
    // the reload, the new level would find it and reload again without end.
    EXPECT_FALSE(prefs().hasKey(keys::ForestLevelRestart));
    // 0.375 s and 0.625 s lie on either side of the half second. The first event is the test's own
    // load, the second the reload.
    stepUntil(start, 0.375);
    EXPECT_EQ(eventsOf("scene_loaded").size(), 1u);
    stepUntil(start, 0.625);
    EXPECT_EQ(eventsOf("scene_loaded").size(), 2u);
    // Five more seconds, ten times the delay, show that no third load follows.
    frames(40, 0.125f);
    EXPECT_EQ(eventsOf("scene_loaded").size(), 2u);
    EXPECT_EQ(prefs().getInt(keys::HealthSave), 3);
}

TEST_F(LevelStartTest, OutsideTheForestAMissingHealthKeyGivesZero) {
    loadLevel("Level2");
    step();
    EXPECT_EQ(GameControll::Health.get(engine()), 0);
    EXPECT_EQ(text("Canvas/HUD/Health"), "Health:0");
    // Unlike the forest, this level only reads the key: the 0 it shows is not written back.
    EXPECT_FALSE(prefs().hasKey(keys::HealthSave));
}

TEST_F(LevelStartTest, ThePlayerLearnsEveryFrameWhetherAMonsterSeesIt) {
    loadLevel("Level1");
    step();
    EXPECT_FALSE(player().m_enemySeePlayer);
    // The monster's own brain runs first each frame and keeps its sight only while it
    // has reason to, so the test gives it one.
    monster(1).alwaysSeePlayer = true;
    // Only one of the two monsters sees the player, and that is enough to set the player's flag.
    monster(1).seePlayer = true;
    step();
    EXPECT_TRUE(player().m_enemySeePlayer);
    // Both flags must go: with alwaysSeePlayer left on, the monster would have reason to keep its
    // sight.
    monster(1).alwaysSeePlayer = false;
    monster(1).seePlayer = false;
    step();
    EXPECT_FALSE(player().m_enemySeePlayer);
}

TEST_F(LevelStartTest, ThePillCountFollowsEveryFrame) {
    loadLevel("Level1");
    step();
    // The field is set directly, without AddEyePills(), so only the controller's own refresh in
    // the next frame can bring the 4 to the HUD.
    level().m_eyesCount = 4;
    step();
    EXPECT_EQ(text("Canvas/HUD/Pills"), "4");
}

}  // namespace
}  // namespace sf::test
