// The enemy-mode and difficulty tables of a level: looking records up by id, and the
// level start applying the stored choices of the setup menu.

#include <gtest/gtest.h>

#include "level_fixture.h"
#include "menu/saved_state.h"

namespace sf::test {
namespace {

class LevelModesTest : public LevelFixture {
  protected:
    // Set before any load, because the tables reach the level only through the scene text; a test
    // can still replace them before loadLevel(). Id 5 occurs twice in both tables, and the later
    // record is empty or bare, so picking it instead of the first would show in the results.
    LevelModesTest() {
        controllerFields = R"(,
            "m_enemyModes": [
                {"name": "Both", "m_enemyModeId": 5, "m_enemys": ["Monster0", "Monster1"]},
                {"name": "Second only", "m_enemyModeId": 2, "m_enemys": ["Monster1"]},
                {"name": "Shadowed", "m_enemyModeId": 5, "m_enemys": []}],
            "m_difficultyModes": [
                {"name": "Hard", "m_DifficultyModeId": 5, "m_XP_Multiplayer": 1.5,
                 "m_enemySeeDistance": 30, "m_enemyMoveSpeed": 3, "m_enemyLostTime": 8,
                 "m_enemyFOV": [-80, 80]},
                {"name": "Easy", "m_DifficultyModeId": 2, "m_XP_Multiplayer": 0.25},
                {"name": "Shadowed", "m_DifficultyModeId": 5}])";
    }
    // Two pictures collected and the level left by an exit of kind 1: the experience
    // it pays shows the multiplier in force.
    int experienceOfTwoPictures() {
        // The experience is read from the preferences, so the exit has to come after both pictures
        // and before the read. At multiplier 1.5 the result is 300, which is 200 before
        // multiplying; a multiplier of 0 gives 0.
        level().AddPaperPicture();
        level().AddPaperPicture();
        level().MainMenuExit(1);
        return prefs().getInt(keys::PLUS_XP);
    }
};

// The result is a position in the table, not an id: id 5 stands at positions 0 and 2 and gives 0,
// id 2 gives 1, and the unknown id 7 gives -1.
TEST_F(LevelModesTest, LookupsGiveTheFirstPositionWithTheIdOrMinusOne) {
    loadLevel("Level1");
    struct Case {
        int id, position;
    };
    for (const Case c : {Case{5, 0}, Case{2, 1}, Case{7, -1}}) {
        EXPECT_EQ(level().GetEnemyModeById(c.id), c.position) << c.id;
        EXPECT_EQ(level().GetDifficultyModeById(c.id), c.position) << c.id;
    }
}

TEST_F(LevelModesTest, EmptyTablesFindNothing) {
    // Must come before loadLevel(), which writes the fields into the scene file.
    controllerFields.clear();
    loadLevel("Level1");
    EXPECT_EQ(level().GetEnemyModeById(0), -1);
    EXPECT_EQ(level().GetDifficultyModeById(0), -1);
}

TEST_F(LevelModesTest, TheStoredDifficultySetsTheMonstersAndTheExperienceMultiplier) {
    // Stored before the load, since the choice is applied when the level starts.
    prefs().setInt(keys::GameDifficulty, 5);
    loadLevel("Level1");
    step();
    for (int i : {0, 1}) {
        EXPECT_FLOAT_EQ(monster(i).seeDistance, 30) << i;
        EXPECT_FLOAT_EQ(monster(i).walkSpeed, 3) << i;
        EXPECT_FLOAT_EQ(monster(i).lostTime, 8) << i;
        EXPECT_FLOAT_EQ(monster(i).enemyFOV.x, -80) << i;
        EXPECT_FLOAT_EQ(monster(i).enemyFOV.y, 80) << i;
    }
    EXPECT_EQ(experienceOfTwoPictures(), 300);
}

// Mode 2 names Monster1 alone, so Monster0 is deactivated and also dropped from the controller's
// enemy list.
TEST_F(LevelModesTest, TheStoredEnemyModeHidesTheMonstersOutsideIt) {
    prefs().setInt(keys::EnemyMode, 2);
    loadLevel("Level1");
    step();
    EXPECT_FALSE(shown("Monster0"));
    EXPECT_TRUE(shown("Monster1"));
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(level().enemy.size(), 1u);
    EXPECT_EQ(level().enemy[0].get(), &monster(1));
}

struct UnmatchedCase {
    const char* what;
    // The controller's tables, or "" for none.
    const char* tables;
    // Stored under both keys, or -1 for nothing stored.
    int storedId;
};

// The fixture base already brings in the test class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class UnmatchedModesTest : public LevelModesTest,
                           public ::testing::WithParamInterface<UnmatchedCase> {};

// Each expectation would catch a wrongly applied record. In the "nothing stored" case, record 0
// would hide Monster0, shrink the list to one, set the see distance to 30 and pay experience at
// multiplier 2.
TEST_P(UnmatchedModesTest, TheLevelPlaysAsTheSceneHasIt) {
    const UnmatchedCase& c = GetParam();
    // "standard" is a marker, not JSON: it keeps the tables set by the base constructor. Any other
    // text replaces them, and "" leaves the controller without tables.
    if (std::string(c.tables) != "standard")
        controllerFields = c.tables;
    // With -1 neither key is written, so the level start meets absent keys, not a stored 0.
    if (c.storedId >= 0) {
        prefs().setInt(keys::GameDifficulty, c.storedId);
        prefs().setInt(keys::EnemyMode, c.storedId);
    }
    loadLevel("Level1");
    step();
    EXPECT_TRUE(shown("Monster0"));
    EXPECT_EQ(level().enemy.size(), 2u);
    EXPECT_FLOAT_EQ(monster(0).seeDistance, 0);
    EXPECT_EQ(experienceOfTwoPictures(), 0);
}

// Cases are named by index because GoogleTest allows no spaces or punctuation in test names, which
// rules out the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnmatchedModesTest,
    ::testing::Values(UnmatchedCase{"ids stored that no record has", "standard", 9},
                      UnmatchedCase{"ids stored, tables empty", "", 5},
                      // An absent key reads as 0, which must not pick the record with id 0.
                      UnmatchedCase{"nothing stored", R"(,
            "m_enemyModes": [{"m_enemyModeId": 0, "m_enemys": ["Monster1"]}],
            "m_difficultyModes": [{"m_DifficultyModeId": 0, "m_XP_Multiplayer": 2,
                                   "m_enemySeeDistance": 30}])",
                                    -1}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace sf::test
