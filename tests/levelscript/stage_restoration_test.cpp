// A level's start puts back the stage its progress flags describe: objectives and
// notices on their schedule, the checkpoint with its lever and doors, the forest as the
// intro or the finale, and the start-up set pieces.

#include <map>
#include <string>
#include <vector>

#include "math/math_expect.h"
#include "menu/saved_state.h"
#include "story_fixture.h"

namespace sf::test {
namespace {

using StageRestorationTest = StoryFixture;

TEST_F(StageRestorationTest, EachStartRestoresItsStageOnSchedule) {
    // Each timeline is the full list of an object's events from the first frame on, so an empty
    // string demands that nothing happened to it. The time run must reach past the last expected
    // event: 12 s covers a notice hidden at 11, and the forest intro needs 51 s for one hidden at
    // 50. A time of 0.1 means one frame after the start.
    struct Case {
        const char* what;
        const char* scene;
        std::vector<std::string_view> flags;
        double seconds;
        std::map<std::string, std::string> timelines;
        // Flags that the start itself must have set. An empty list checks nothing; it does not
        // claim that no flag was written.
        std::vector<std::string_view> flagsSet;
    } cases[] = {
        {"first start of Level1",
         "Level1",
         {keys::Level1},
         12,
         {{"Objective1", "shown@0"},
          {"Saving", "shown@3 hidden@6"},
          {"NewObjective1", "shown@5 hidden@11"},
          {"ScreenToWhite", "shown@0 hidden@3"},
          {"Yazici", "hidden@0.1"},
          {"MonsterKanibal", ""}},
         {keys::Level1Opened}},
        {"Level1 again",
         "Level1",
         {keys::Level1, keys::Level1Opened},
         12,
         {{"Objective1", "shown@0"}, {"Saving", ""}, {"NewObjective1", "shown@5 hidden@11"}},
         {}},
        {"first start of Level2",
         "Level2",
         {keys::Level1, keys::Level2},
         12,
         {{"MonsterKanibal", "shown@0.1"},
          {"Objective1", "shown@0"},
          {"Saving", "shown@3 hidden@6"},
          {"NewObjective1", "shown@5 hidden@11"},
          {"LeverAfterSave", ""}},
         {keys::Level2Opened}},
        {"Level2 after its checkpoint",
         "Level2",
         {keys::Level1, keys::Level2, keys::Level2Opened, keys::Level2W},
         12,
         {{"MonsterKanibal", "shown@0.1"},
          {"NewObjective3", "shown@5 hidden@11"},
          {"Saving", ""},
          {"Objective1", ""},
          {"NewObjective1", ""},
          {"LeverAfterSave", "shown@0"},
          {"Objective3", "shown@0"},
          {"UnlockedDoor", "shown@0"},
          {"LockedDoor", "destroyed@0"},
          {"LeverFirstDelete", "destroyed@0"},
          {"DeleteWaypoint", "destroyed@0"},
          {"AraWaypoint", "hidden@0"}},
         {}},
        {"first start of Level3",
         "Level3",
         {keys::Level1, keys::Level3},
         1,
         {{"MonsterKanibal", "shown@0.1"}, {"Objective1", "shown@0"}},
         {keys::Level3Opened}},
        {"Level3 after its checkpoint",
         "Level3",
         {keys::Level1, keys::Level3, keys::Level3Opened, keys::Level3W},
         12,
         {{"MonsterKanibal", "shown@0.1"},
          {"NewObjective3", "shown@5 hidden@11"},
          {"LeverAfterSave", "shown@0"},
          {"LockedDoor", "destroyed@0"},
          {"Saving", ""}},
         {}},
        {"forest intro",
         "ForestLevel",
         {},
         51,
         {{"FinishAnindaAc", "shown@0"},
          {"FinishAnindaKapa", "destroyed@0"},
          {"Objective1", "shown@0"},
          {"ScreenToWhite", "shown@40 hidden@44"},
          {"NewObjective1", "shown@44 hidden@50"},
          {"Saving", ""}},
         {}},
        {"forest finale",
         "ForestLevel",
         {keys::Level1, keys::Level2, keys::Level3},
         7,
         {{"FinishPlayer", "shown@0"},
          {"FinishAnindaKapa", ""},
          {"ScreenToWhite", "shown@0 hidden@3"},
          {"Saving", "shown@3 hidden@6"},
          {"Objective1", ""}},
         {keys::ForestFinish}},
        {"a scene of another name",
         "Cellar",
         {keys::Level1},
         12,
         {{"ScreenToWhite", "shown@0 hidden@3"},
          {"Yazici", "hidden@0.1"},
          {"Objective1", ""},
          {"Saving", ""},
          {"MonsterKanibal", ""}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags go in before the scene is loaded because the start chooses its stage from
        // them. They are set in a loop since startIn() takes an initializer_list, which cannot be
        // made from a vector.
        for (auto flag : c.flags)
            engine().prefs().setInt(flag, 1);
        startIn(c.scene);
        run(c.seconds);
        for (const auto& [name, expected] : c.timelines)
            EXPECT_EQ(timeline(name), expected) << name;
        for (auto key : c.flagsSet)
            EXPECT_EQ(flag(key), 1) << key;
        // The cases share one engine and its saved flags. Without this, the forest intro would
        // find Level3 left by the cases before it and play the finale.
        engine().prefs().deleteAll();
        // timeline() parses every line still in the log, so dropping them leaves only the next
        // case's events to go through.
        engine().events().clearLines();
    }
}

TEST_F(StageRestorationTest, CheckpointRestartPutsThePlayerAtTheCheckpoint) {
    struct Case {
        const char* scene;
        std::vector<std::string_view> flags;
        // Degrees about the up axis. The 30 is the rotation writeStoryData() gives the player in
        // the level template, so changing it there breaks the Level2 case.
        float yaw;
    } cases[] = {
        // Level2 keeps the facing the scene gives the player; Level3 and the finale take
        // the checkpoint's.
        {"Level2", {keys::Level2W}, 30},
        {"Level3", {keys::Level3W}, 180},
        {"ForestLevel", {keys::Level3}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        for (auto flag : c.flags)
            engine().prefs().setInt(flag, 1);
        startIn(c.scene);
        // startIn() has already run the first frame, so the player has been moved by now. Position
        // and facing are checked separately because Level2 restores only the first.
        EXPECT_TRUE(vecNear(body().position(),
                            object("Story/Props/Teleport1")->transform().position(), 0.1f));
        EXPECT_TRUE(sameRotation(body().rotation(), Quat::euler(0, c.yaw, 0)));
        engine().prefs().deleteAll();
    }
}

TEST_F(StageRestorationTest, TheForestPicksItsGroundAndAFirstStartIsNotRestored) {
    startIn("ForestLevel");
    EXPECT_EQ(player().motor.footStepSet(), PlayerMotor::kFootStepsSecondSet);
    EXPECT_EQ(flag(keys::ForestFinish), 0);
    // This is the position the template gives the player, so it shows that no checkpoint was
    // applied.
    EXPECT_TRUE(vecNear(body().position(), {0, 1, -10}, 0.1f));

    // The same scene is started again in the same engine; the one added flag is what changes the
    // ground from the second footstep set to the first.
    engine().prefs().setInt(keys::Level3, 1);
    startIn("ForestLevel");
    EXPECT_EQ(player().motor.footStepSet(), PlayerMotor::kFootStepsFirstSet);
}

TEST_F(StageRestorationTest, ASecondStartInTheSameRunShowsNoSavingNotice) {
    startIn("Level1", {keys::Level1});
    run(12);
    EXPECT_EQ(timeline("Saving"), "shown@3 hidden@6");
    // The flags are kept on purpose: the first start has set Level1Opened, and finding it makes
    // this one a repeated start. startIn() also moves time 0, so the first start's notice no
    // longer counts. The objective notice checked last shows that the start's schedule did run.
    startIn("Level1");
    run(12);
    EXPECT_EQ(timeline("Saving"), "");
    EXPECT_EQ(timeline("NewObjective1"), "shown@5 hidden@11");
}

}  // namespace
}  // namespace sf::test
