// Named zones move the run on: tips, objectives, checkpoints, passing a level, the
// finale, the saucer and the footstep surface, each on its schedule.

#include <map>
#include <string>
#include <vector>

#include "math/math_expect.h"
#include "menu/saved_state.h"
#include "player/catch_player.h"
#include "story_fixture.h"

namespace sf::test {
namespace {

using ZonesTest = StoryFixture;

TEST_F(ZonesTest, EachZoneDoesItsStepsOnSchedule) {
    // Times count from the zone entry, not from the level's start. An empty timeline means nothing
    // happened to the object since then, and an empty scenes means no scene was loaded.
    struct Case {
        const char* zone;
        const char* scene;
        std::vector<std::string_view> flags;
        // Chosen to pass the last expected step: the fly-over ends at 11 s and runs for 12, the
        // finale loads the menu at 16 s and runs for 17.
        double seconds;
        std::map<std::string, std::string> timelines;
        std::vector<std::string_view> flagsSet;
        std::string scenes;
    } cases[] = {
        {"CrouchTrigger",
         "Level1",
         {},
         6,
         {{"ForestTipDestroy", "destroyed@0"}, {"crouchTip", "shown@0 destroyed@5"}},
         {},
         ""},
        {"FindKeyTrigger",
         "Level1",
         {},
         10,
         {{"FindthekeyTipDestroy", "destroyed@0"}, {"FindthekeyTip", "shown@0 destroyed@9"}},
         {},
         ""},
        {"CameraTrigger",
         "Level1",
         {},
         7,
         {{"EachcameraroomTipDestroy", "destroyed@0"},
          {"EachcameraroomTip", "shown@0 destroyed@6"}},
         {},
         ""},
        {"SpePowerTrigger",
         "Level1",
         {},
         7,
         {{"SpePowerTipDestroy", "destroyed@0"}, {"SpePowerTip", "shown@0 destroyed@6"}},
         {},
         ""},
        {"Waypoint1",
         "ForestLevel",
         {},
         1,
         {{"DeleteWaypoint", "destroyed@0"}},
         {keys::Level1},
         "LoadingScene@0"},
        {"Waypoint2",
         "Level2",
         {keys::Level2Opened},
         8,
         {{"DeleteWaypoint", "destroyed@0"},
          {"LeverFirstDelete", "destroyed@0"},
          {"LeverAnimation", "shown@0"},
          {"Objective1", "destroyed@0"},
          {"Objective3", "shown@0"},
          {"Saving", "shown@3 hidden@6"},
          {"NewObjective3", "shown@1 hidden@7"},
          {"UnlockedDoor", "shown@0"},
          {"LockedDoor", "destroyed@0"},
          {"Objective2", "destroyed@0"}},
         {keys::Level2W},
         ""},
        {"Waypoint3",
         "Level3",
         {keys::Level3Opened},
         8,
         {{"Saving", "shown@3 hidden@6"},
          {"NewObjective3", "shown@1 hidden@7"},
          {"LockedDoor", "destroyed@0"}},
         {keys::Level3W},
         ""},
        {"AraWaypoint",
         "Level1",
         {keys::Level1Opened},
         7,
         {{"NewObjective2", "shown@0 hidden@6"},
          {"Objective2", "shown@0"},
          {"Objective1", "hidden@0"},
          {"AraWaypoint", "hidden@0"}},
         {},
         ""},
        {"UfoTrigger",
         "Level1",
         {},
         12,
         {{"UfoTrigger", "destroyed@0"},
          {"UfoBuyuk", "shown@0 destroyed@11"},
          {"UfoLight", "shown@4 hidden@7.5"},
          {"UfoMini", "shown@7.5"}},
         {},
         ""},
        {"LevelPassedTrigger", "Level1", {}, 1, {}, {keys::Level2}, "LoadingScene@0"},
        {"LevelPassedTrigger", "Level2", {}, 1, {}, {keys::Level3}, "LoadingScene@0"},
        {"LevelPassedTrigger", "Level3", {}, 1, {}, {keys::ForestLevel}, "LoadingScene@0"},
        {"LevelPassedTrigger",
         "ForestLevel",
         {keys::Level3, keys::ForestFinish},
         17,
         {{"FinishAnindaAc", "shown@0"},
          {"MobileControl", "destroyed@0"},
          {"FinishHealth", "destroyed@0"},
          {"TargetImage", "destroyed@0"},
          {"FinishHeli", "shown@0"},
          {"cam1", "shown@0 destroyed@3"},
          {"cam2", "shown@3 destroyed@7"},
          {"cam3", "shown@7"},
          {"FinishPlayer", "destroyed@3"}},
         {keys::GameFinished},
         "Menu@16"},
        {"Puddle",
         "Level1",
         {keys::Level1Opened},
         7,
         {{"crouchTip", ""}, {"DeleteWaypoint", ""}, {"Objective2", ""}},
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " in " + c.scene);
        for (auto flag : c.flags)
            engine().prefs().setInt(flag, 1);
        startIn(c.scene);
        // This moves time 0 one frame past the start, so what the start did falls before it and is
        // dropped. In the AraWaypoint case Objective1 therefore reads only hidden@0, without the
        // start's showing of it.
        enter(c.zone);
        run(c.seconds);
        for (const auto& [name, expected] : c.timelines)
            EXPECT_EQ(timeline(name), expected) << name;
        for (auto key : c.flagsSet)
            EXPECT_EQ(flag(key), 1) << key;
        EXPECT_EQ(scenesLoaded(), c.scenes);
        // Zones leave flags behind in the shared engine. Level2W from the Waypoint2 case, for
        // example, would make the later Level2 case start at its checkpoint.
        engine().prefs().deleteAll();
        engine().events().clearLines();
    }
}

TEST_F(ZonesTest, TheFinalePlacesThePlayerAtTheCheckpointAndStaysInTheScene) {
    startIn("ForestLevel", {keys::Level3});
    enter("LevelPassedTrigger");
    EXPECT_TRUE(
        vecNear(body().position(), object("Story/Props/Teleport1")->transform().position(), 0.1f));
    // Stops half a second before the menu is loaded at 16 s, so the whole finale up to there must
    // play in the forest scene.
    run(15.5);
    EXPECT_EQ(scenesLoaded(), "");
    EXPECT_EQ(engine().scenes().activeSceneName(), "ForestLevel");
}

TEST_F(ZonesTest, ATipEnteredAgainAfterItWasRetiredTouchesNothing) {
    startIn("Level1");
    enter("CrouchTrigger");
    run(6);
    // The player has to be outside the zone for the next enter() to be a new entry. The first
    // visit's tip was destroyed at 5 s, within the 6 s run, so the second visit meets objects that
    // no longer exist.
    leave();
    enter("CrouchTrigger");
    run(6);
    // The second enter() moved time 0, so the events of the first visit do not show up here.
    EXPECT_EQ(timeline("crouchTip"), "");
    EXPECT_EQ(timeline("ForestTipDestroy"), "");
}

TEST_F(ZonesTest, TheFootstepZoneSwitchesTheSetForTheStepsThatPlay) {
    startIn("Level1");
    EXPECT_EQ(player().motor.footStepSet(), PlayerMotor::kFootStepsFirstSet);
    // The level already starts with the first set, so the second is chosen by hand; otherwise the
    // zone's switch to the first could not be seen.
    player().motor.setFootStepSet(PlayerMotor::kFootStepsSecondSet);
    enter("FootStepSoundTrigger");
    EXPECT_EQ(player().motor.footStepSet(), PlayerMotor::kFootStepsFirstSet);
    player().motor.FootStepPlay();
    leave();
    EXPECT_EQ(player().motor.footStepSet(), PlayerMotor::kFootStepsSecondSet);
    // One step is played inside the zone and one outside, so the sounds, and not just the stored
    // setting, tell which set is in use.
    player().motor.FootStepPlay();
    const auto sounds = eventsOf("sound_played");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0].find("stepA1"), std::string::npos) << sounds[0];
    EXPECT_NE(sounds[1].find("stepB1"), std::string::npos) << sounds[1];
}

TEST_F(ZonesTest, ACaptureDuringTheFlyOverFreezesIt) {
    startIn("Level1");
    enter("UfoTrigger");
    // At 5 s the light has been shown, at 4, but not yet hidden, at 7.5. The 10 s that follow the
    // capture pass both 7.5 and 11, so any step still running would appear in the timelines.
    run(5);
    CatchPlayer(player(), kPlayerCaught);
    run(10);
    EXPECT_EQ(timeline("UfoBuyuk"), "shown@0");
    EXPECT_EQ(timeline("UfoLight"), "shown@4");
    EXPECT_EQ(timeline("UfoMini"), "");
    EXPECT_TRUE(object("Story/Props/UfoBuyuk")->activeSelf());
}

}  // namespace
}  // namespace sf::test
