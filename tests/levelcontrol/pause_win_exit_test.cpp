// Pausing, the exit zone and the win, the tip line, and leaving the level for the menu.

#include <gtest/gtest.h>

#include "level_fixture.h"
#include "menu/saved_state.h"

namespace sf::test {
namespace {

// The tests drive the controller in two ways: through the engine, with a button press or a body
// entering the exit zone, and by calling its methods directly. Pausing, winning and dying meet in
// shared state, namely the time scale and the player's two lock flags, so most tests check those
// next to the screens. PauseGame() is a toggle, and a second call resumes. Leaving for the menu is
// judged by the keys it stores and by the scene that is current one frame later.
class PauseWinExitTest : public LevelFixture {};

TEST_F(PauseWinExitTest, ThePauseButtonStopsTimeAndLocksThePlayerUntilPressedAgain) {
    loadLevel("Level1");
    step();
    press("Pause");
    EXPECT_TRUE(level().paused());
    EXPECT_TRUE(shown("Canvas/Pause"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0);
    EXPECT_TRUE(player().locked);
    // The button is read every frame, also while time stands still.
    step(3);
    press("Pause");
    EXPECT_FALSE(level().paused());
    EXPECT_FALSE(shown("Canvas/Pause"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1);
    EXPECT_FALSE(player().locked);
}

TEST_F(PauseWinExitTest, NoPauseWhileDying) {
    loadLevel("Level1");
    step();
    player().locked = true;
    player().lockedByDying = true;
    // A refused call must change nothing at all: no pause flag, no pause screen, and time still at
    // scale 1.
    level().PauseGame();
    EXPECT_FALSE(level().paused());
    EXPECT_FALSE(shown("Canvas/Pause"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1);
}

TEST_F(PauseWinExitTest, ResumingUnlocksThePlayerEvenWhenAViewHadLockedIt) {
    loadLevel("Level1");
    step();
    level().PauseGame();
    // A view locks the player while the pause is on; resuming unlocks it all the same.
    player().locked = true;
    // The lock is a plain flag without a count or an owner, so one resume clears it however many
    // parts of the game had set it.
    level().PauseGame();
    EXPECT_FALSE(player().locked);
}

TEST_F(PauseWinExitTest, TheExitZoneWinsOnlyWithEveryPicture) {
    struct Case {
        const char* what;
        int collected;
        bool wins;
    };
    const Case cases[] = {
        {"one picture short", 1, false},
        {"none at all", 0, false},
        {"exactly the two needed", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case loads the level anew, since a win hides the HUD and the monsters and locks
        // the player.
        loadLevel("Level1");
        step();
        // Sets the count directly instead of collecting papers. The level needs 2, so 1 leaves the
        // exit shut and shows the tip.
        level().m_currenPicturestCount = c.collected;
        walkIntoExit();
        EXPECT_EQ(shown("Canvas/Win"), c.wins);
        EXPECT_EQ(shown("Canvas/HUD"), !c.wins);
        // A win sets the same flag as dying, and that flag also keeps the pause button from
        // working afterwards.
        EXPECT_EQ(player().lockedByDying, c.wins);
        EXPECT_EQ(player().locked, c.wins);
        EXPECT_EQ(shown("Monster0"), !c.wins);
        EXPECT_EQ(shown("Monster1"), !c.wins);
        EXPECT_EQ(shown("Canvas/HUD/Tip"), !c.wins);
        EXPECT_EQ(text("Canvas/HUD/Tip"),
                  c.wins ? "" : "I need to find all pictures before leave this place!");
    }
}

TEST_F(PauseWinExitTest, OnlyThePlayerOpensTheExit) {
    loadLevel("Level1");
    step();
    // The count is already enough for a win, so only the identity of the body entering the zone
    // can keep the exit shut.
    level().m_currenPicturestCount = 2;
    object("Crate")->transform().setPosition({0, 1, 10});
    step(3);
    // Makes sure the crate did enter the zone; without that, the checks below would pass even if
    // nothing had happened.
    ASSERT_EQ(eventsOf("trigger_enter").size(), 1u);
    EXPECT_FALSE(shown("Canvas/Win"));
    EXPECT_FALSE(shown("Canvas/HUD/Tip"));
    EXPECT_FALSE(player().lockedByDying);
}

TEST_F(PauseWinExitTest, AfterTheWinTimeRunsOnAndPauseIsRefused) {
    loadLevel("Level1");
    step();
    level().GameWin();
    press("Pause");
    EXPECT_FALSE(level().paused());
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1);
}

TEST_F(PauseWinExitTest, ATipStaysForItsFullTimeAndANewOneStartsItAgain) {
    loadLevel("Level1");
    step();
    const double start = now();
    level().ShowTip(0, 3);
    // The second tip comes at 1 s, so its 3 s end at 4 s. At 3.75 s the first tip's time is long
    // over: if its timer still ran, the line would already be blank.
    stepUntil(start, 1);
    level().ShowTip(0, 0);
    EXPECT_EQ(text("Canvas/HUD/Tip"), "You need a key.");
    stepUntil(start, 3.75);
    EXPECT_TRUE(shown("Canvas/HUD/Tip"));
    stepUntil(start, 4.125);
    EXPECT_FALSE(shown("Canvas/HUD/Tip"));
    EXPECT_EQ(text("Canvas/HUD/Tip"), "");
    // Types without a text leave the line alone.
    level().ShowTip(0, 2);
    level().ShowTip(0, 9);
    EXPECT_FALSE(shown("Canvas/HUD/Tip"));
}

// Types 1 and 2 leave with a reward, type 0 leaves without one, and other types do nothing. The
// figures fit 100 points a picture for type 1 (4 * 100 * 1.5 = 600) and 250 for type 2. Halves go
// to the even number: 62.5 becomes 62 and 187.5 becomes 188.
TEST_F(PauseWinExitTest, LeavingForTheMenuStoresTheRewardOfItsKind) {
    struct Case {
        int type;
        int pictures;
        float multiplier;
        bool leaves;
        bool rewarded;
        int plusXp;
    };
    const Case cases[] = {
        {1, 4, 1.5f, true, true, 600},  {2, 1, 0.25f, true, true, 62},
        {2, 3, 0.25f, true, true, 188}, {1, 3, 0.0f, true, true, 0},
        {0, 3, 1.5f, true, false, 0},   {5, 3, 1.5f, false, false, 0},
        {-1, 3, 1.5f, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", " + std::to_string(c.pictures) +
                     " pictures, multiplier " + std::to_string(c.multiplier));
        prefs().deleteAll();
        // Must be set before loadLevel(), which builds the controller from it. The text starts
        // with a comma because it is appended to fields already there.
        controllerFields = R"(, "m_gameHadrnesMultip": )" + std::to_string(c.multiplier);
        loadLevel("Level1");
        step();
        level().m_currenPicturestCount = c.pictures;
        level().MainMenuExit(c.type);
        step();
        EXPECT_EQ(sceneName(), c.leaves ? "LoadingScene" : "Level1");
        EXPECT_EQ(prefs().getString(keys::GameLevel), c.leaves ? "Menu" : "");
        // Checks the keys as well as the values, because a reward of 0 (multiplier 0) is still
        // stored, while type 0 stores none.
        EXPECT_EQ(prefs().hasKey(keys::ReturnFromGame), c.rewarded);
        EXPECT_EQ(prefs().hasKey(keys::PLUS_XP), c.rewarded);
        EXPECT_EQ(prefs().hasKey(keys::CollectedPictures), c.rewarded);
        if (c.rewarded) {
            EXPECT_EQ(prefs().getInt(keys::ReturnFromGame), 1);
            EXPECT_EQ(prefs().getInt(keys::CollectedPictures), c.pictures);
            EXPECT_EQ(prefs().getInt(keys::PLUS_XP), c.plusXp);
        }
    }
}

}  // namespace
}  // namespace sf::test
