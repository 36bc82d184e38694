// The shared saved-state operations: which keys a run reset removes and in which
// order, the two scene choices from the progress flags, and the experience earned by
// a level exit.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/prefs/memory_preferences.h"
#include "menu/saved_state.h"

namespace sf {
namespace {

// Runs the saved-state functions on in-memory preferences, without an engine or a scene. The store
// here notes each deleted key as it goes, which lets the reset test compare order as well as
// content. Scene choice and earned experience are checked from tables, where a row holds the input
// and the expected answer.
struct RecordingStore {
    // Declared before prefs, so it is built first and destroyed last, and the listener always has
    // a live list to write to.
    std::vector<std::string> deleted;
    // The listener captures this, so a copied store would still report to the original's list.
    // Build each store in place.
    host::MemoryPreferences prefs{host::PreferenceListener{
        .onSet = {},
        .onDelete = [this](std::string_view key) { deleted.emplace_back(key); },
        .onDeleteAll = {},
        .console = {}}};
};

// Every key outside the run progress, with a value that is not the absent one.
void writeKeysThatSurviveAReset(Preferences& p) {
    p.setInt("GameFinished", 1);
    p.setInt("ForestLevelRestart", 1);
    p.setInt("RemovedAds1", 1);
    p.setInt("RemovedAds", 1);
    p.setInt("Joystick", 1);
    p.setInt("Finger", 1);
    // The three charge counts differ, so a mix-up between them would show in the InvisibilitySave
    // check.
    p.setInt("InstinctSave", 2);
    p.setInt("EnemyStopSave", 3);
    p.setInt("InvisibilitySave", 4);
    p.setFloat("Volume", 0.25f);
    p.setFloat("Sensitivity", 7.5f);
    p.setInt("XP", 900);
    p.setInt("PLUS_XP", 250);
    p.setInt("ReturnFromGame", 1);
    p.setInt("CollectedPictures", 5);
    p.setString("GameLevel", "Level2");
    p.setInt("EnemyMode", 2);
    p.setInt("GameDifficulty", 1);
    p.setInt("Level2LockState", 1);
    p.setInt("Enemy3LockState", 1);
}

TEST(SavedStateReset, DeletesTheTwelveRunKeysInOrderAndNothingElse) {
    RecordingStore store;
    writeKeysThatSurviveAReset(store.prefs);
    for (std::string_view key : keys::runProgress)
        store.prefs.setInt(key, 1);
    // Taken with all keys present: 20 that must survive and 12 of the run make 32, and the reset
    // must leave 20.
    const auto before = store.prefs.keys().size();

    resetRunProgress(store.prefs);

    // Spelled out instead of taken from keys::runProgress, so a renamed, added or reordered key
    // fails here. Comparing the vectors checks the order too.
    const std::vector<std::string> expected = {
        "ForestLevel", "ForestFinish", "Level1",       "Level2",       "Level3",     "Level2W",
        "Level3W",     "Level1Opened", "Level2Opened", "Level3Opened", "HealthSave", "AddedHealth"};
    EXPECT_EQ(store.deleted, expected);
    EXPECT_EQ(store.prefs.keys().size(), before - expected.size());
    for (const auto& key : expected)
        EXPECT_FALSE(store.prefs.hasKey(key)) << key;
    EXPECT_EQ(store.prefs.getInt("GameFinished"), 1);
    EXPECT_EQ(store.prefs.getInt("InvisibilitySave"), 4);
    EXPECT_EQ(store.prefs.getFloat("Volume"), 0.25f);
    EXPECT_EQ(store.prefs.getString("GameLevel"), "Level2");
    EXPECT_EQ(store.prefs.getInt("Level2LockState"), 1);
    EXPECT_EQ(store.prefs.getInt("Enemy3LockState"), 1);
}

// Resetting keys that do not exist must not create them, for instance by writing zeros.
TEST(SavedStateReset, OnAFreshStoreLeavesItEmpty) {
    RecordingStore store;
    resetRunProgress(store.prefs);
    EXPECT_TRUE(store.prefs.keys().empty());
}

TEST(SavedStateClearAll, LeavesEveryReadAtItsAbsentValue) {
    host::MemoryPreferences prefs;
    writeKeysThatSurviveAReset(prefs);
    // The helper writes only keys outside the run, so one run key is added to show that clearing
    // everything covers both groups.
    prefs.setInt("HealthSave", 2);
    clearAllSaves(prefs);
    EXPECT_TRUE(prefs.keys().empty());
    EXPECT_EQ(prefs.getInt(keys::RemovedAds), absent::Int);
    EXPECT_EQ(prefs.getFloat(keys::Sensitivity), absent::Float);
    EXPECT_EQ(prefs.getString(keys::GameLevel), absent::String);
}

TEST(SavedStateKeys, LockStateFamiliesJoinNameAndSuffix) {
    EXPECT_EQ(keys::levelLockState("Level2"), "Level2LockState");
    EXPECT_EQ(keys::enemyLockState(3), "Enemy3LockState");
    // A two-digit number is joined as it is, without padding or cutting.
    EXPECT_EQ(keys::enemyLockState(12), "Enemy12LockState");
}

TEST(SavedStateFlags, OnlyExactlyOneCountsAsSet) {
    host::MemoryPreferences prefs;
    prefs.setInt("A", 1);
    prefs.setInt("B", 2);
    prefs.setInt("C", 0);
    // Stored as a float, so even the value 1.0 does not count as the integer 1.
    prefs.setFloat("D", 1.0f);
    EXPECT_TRUE(isFlagSet(prefs, "A"));
    EXPECT_FALSE(isFlagSet(prefs, "B"));
    EXPECT_FALSE(isFlagSet(prefs, "C"));
    EXPECT_FALSE(isFlagSet(prefs, "D"));
    EXPECT_FALSE(isFlagSet(prefs, "Absent"));
}

// The flags are written to a new store; continued is the answer expected from continueScene and
// afterDeath the one from sceneAfterDeath.
struct SceneChoiceCase {
    const char* name;
    std::vector<std::pair<const char*, int>> flags;
    std::string_view continued;
    std::string_view afterDeath;
};

// The two choices differ at both ends of the game. With no flags, continuing gives ForestLevel but
// a death gives Level1; with ForestLevel set as well as Level3, continuing gives ForestLevel but a
// death gives Level3. The latest level flag decides even if earlier ones are missing.
TEST(SavedStateSceneChoice, FurthestStageNamedByTheFlags) {
    const std::vector<SceneChoiceCase> cases = {
        {"fresh run", {}, "ForestLevel", "Level1"},
        {"intro done", {{"Level1", 1}}, "Level1", "Level1"},
        {"Level1 passed", {{"Level1", 1}, {"Level2", 1}}, "Level2", "Level2"},
        {"Level2 passed", {{"Level1", 1}, {"Level2", 1}, {"Level3", 1}}, "Level3", "Level3"},
        {"finale",
         {{"Level1", 1}, {"Level2", 1}, {"Level3", 1}, {"ForestLevel", 1}},
         "ForestLevel",
         "Level3"},
        {"only the later flag", {{"Level3", 1}}, "Level3", "Level3"},
        {"flags not exactly 1",
         {{"Level1", 2}, {"Level2", 0}, {"Level3", -1}},
         "ForestLevel",
         "Level1"},
        {"checkpoint flags do not count",
         {{"Level2W", 1}, {"Level3W", 1}},
         "ForestLevel",
         "Level1"},
    };
    for (const auto& c : cases) {
        host::MemoryPreferences prefs;
        for (auto [key, value] : c.flags)
            prefs.setInt(key, value);
        EXPECT_EQ(continueScene(prefs), c.continued) << c.name;
        EXPECT_EQ(sceneAfterDeath(prefs), c.afterDeath) << c.name;
    }
}

// An empty expected value means the kind earns nothing at all, which is distinct from earning 0.
struct PlusXpCase {
    int kind;
    int pictures;
    float multiplier;
    std::optional<int> expected;
};

// Kind 1 pays 100 a picture: 4 x 100 x 1.5 = 600. Kind 2 pays 250: one picture at 0.25 gives 62.5,
// rounded to 62, and three give 187.5, rounded to 188. Both halves go to the even neighbour, so
// always rounding up or always down would fail one of the two.
TEST(SavedStatePlusXp, RatePerPictureTimesMultiplierRoundedHalfToEven) {
    const std::vector<PlusXpCase> cases = {
        {1, 4, 1.5f, 600}, {2, 1, 0.25f, 62},          {2, 3, 0.25f, 188},         {1, 5, 0.0f, 0},
        {2, 0, 2.0f, 0},   {0, 4, 1.5f, std::nullopt}, {3, 4, 1.5f, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plusXpForExit(c.kind, c.pictures, c.multiplier), c.expected)
            << "kind " << c.kind << ", " << c.pictures << " pictures, multiplier " << c.multiplier;
}

}  // namespace
}  // namespace sf
