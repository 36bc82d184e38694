// The security-camera view and the monster's-eyes view: which camera object is on,
// where their sounds play, the pill they cost, the watch limit and the closings.

#include <gtest/gtest.h>

#include <string>

#include "level_fixture.h"

namespace sf::test {
namespace {

// The constructor adds a camera panel and three cameras to the level, and the tests then open,
// switch and close the two views through the controller's views member. Both views take over the
// same things: they hide the HUD and the player's camera and lock the player. expectInView() and
// expectNormal() check that shared state, while the view flags are checked apart. Sounds are read
// from the event log together with their position, which tells which camera they came from.
class SurveillanceViewsTest : public LevelFixture {
  protected:
    SurveillanceViewsTest() {
        // The sound names differ for switching on, changing and switching off, so one log line is
        // enough to tell which step was taken. The watch time of 5 s is the limit the pill test
        // counts up to.
        controllerFields = R"(, "m_maxWatchTime": 5,
            "m_videcamChangeSound": "cam_change", "m_videcamOnSound": "cam_on",
            "m_videcamOffSound": "cam_off", "videcamControllPanel": "CameraView",
            "m_videcamRoomNameText": "CameraView/Room")";
        kit::Json cameras = {{"name", "Cams"}};
        const char* rooms[] = {"Hall", "Cellar", "Attic"};
        for (int i = 0; i < 3; ++i) {
            kit::Json camera = kit::piece("security_camera", "Cam" + std::to_string(i));
            // Cameras stand at x = 10, 20 and 30, so the position of a sound names its camera.
            camera["position"] = kit::vec({10.0f * (i + 1), 3, 0});
            kit::setFields(camera, "Videcam", {{"m_cameraRoonName", rooms[i]}});
            kit::nest(cameras, camera);
        }
        extraObjects = kit::recordText(kit::Json::array({kit::piece("camera_view"), cameras}));
    }
    void SetUp() override {
        loadLevel("Level1");
        step();
    }
    SurveillanceViews& views() { return level().views; }
    // Gives the newest sound as "clip at position", or an empty text if none was played. The
    // offsets 8 and 12 are the lengths of the two search texts, quotes included, so each value
    // starts right behind its opening quote. Both fields must be present in the line.
    std::string lastSound() {
        const auto played = eventsOf("sound_played");
        if (played.empty())
            return "";
        const std::string& line = played.back();
        const auto clip = line.find("\"clip\":\"") + 8;
        const auto position = line.find("\"position\":\"") + 12;
        return line.substr(clip, line.find('"', clip) - clip) + " at " +
               line.substr(position, line.find('"', position) - position);
    }
    // Counts lit cameras, so a test can tell that the previous one went off and not only that the
    // new one came on.
    int camerasShown() {
        int shownCount = 0;
        for (int i = 0; i < 3; ++i)
            shownCount += shown("Cams/Cam" + std::to_string(i) + "/View");
        return shownCount;
    }
    void expectNormal() {
        EXPECT_TRUE(shown("Canvas/HUD"));
        EXPECT_TRUE(shown("Player/Camera"));
        EXPECT_FALSE(player().locked);
    }
    void expectInView() {
        EXPECT_FALSE(shown("Canvas/HUD"));
        EXPECT_FALSE(shown("Player/Camera"));
        EXPECT_TRUE(player().locked);
    }
};

TEST_F(SurveillanceViewsTest, TheCameraViewCyclesRoundItsCamerasAndReopensOnTheFirst) {
    views().SetSecurityCameras();
    ASSERT_TRUE(views().onSecurityCamerasView());
    expectInView();
    EXPECT_TRUE(shown("Cams/Cam0/View"));
    EXPECT_EQ(lastSound(), "cam_on at 10,3,0");
    EXPECT_EQ(text("CameraView/Room"), "Camera Hall");

    struct Change {
        int id;
        int camera;
        const char* label;
        const char* sound;
    };
    // Only the sign of the id matters: above zero goes one camera forward, zero or below one back,
    // whatever the size. So 5 moves from camera 1 to 2, and -3 from 2 to 1. Both ends wrap, 2 to 0
    // and 0 to 2.
    const Change changes[] = {
        {1, 1, "Camera Cellar", "cam_change at 20,3,0"},
        {5, 2, "Camera Attic", "cam_change at 30,3,0"},
        {1, 0, "Camera Hall", "cam_change at 10,3,0"},
        {0, 2, "Camera Attic", "cam_change at 30,3,0"},
        {-3, 1, "Camera Cellar", "cam_change at 20,3,0"},
    };
    for (const Change& c : changes) {
        views().SetSecurityCamerasChange(c.id);
        EXPECT_EQ(views().currentVidecam(), c.camera) << c.label;
        EXPECT_TRUE(shown("Cams/Cam" + std::to_string(c.camera) + "/View")) << c.label;
        EXPECT_EQ(camerasShown(), 1) << c.label;
        EXPECT_EQ(text("CameraView/Room"), c.label);
        EXPECT_EQ(lastSound(), c.sound);
    }

    views().SetSecurityCameras();
    EXPECT_FALSE(views().onSecurityCamerasView());
    expectNormal();
    EXPECT_FALSE(shown("CameraView"));
    EXPECT_EQ(camerasShown(), 0);
    // The closing sound plays away from all three cameras, unlike the opening and changing sounds.
    EXPECT_EQ(lastSound(), "cam_off at 0,1,0");

    views().SetSecurityCameras();
    // The view was closed on camera 1, so 0 here shows that the last camera is not remembered.
    EXPECT_EQ(views().currentVidecam(), 0);
    EXPECT_TRUE(shown("Cams/Cam0/View"));
    EXPECT_EQ(text("CameraView/Room"), "Camera Hall");
}

TEST_F(SurveillanceViewsTest, AFrozenPlayerCannotOpenTheCameraView) {
    // Pausing locks the player, and that lock is what the camera view has to respect.
    level().PauseGame();
    views().SetSecurityCameras();
    EXPECT_FALSE(views().onSecurityCamerasView());
    EXPECT_EQ(camerasShown(), 0);
    EXPECT_TRUE(shown("Canvas/HUD"));
}

TEST_F(SurveillanceViewsTest, OnePillBuysTheWatchTimeInScaledTime) {
    level().AddEyePills(1);
    views().SetEnemyEyes();
    ASSERT_TRUE(views().onEnemyEyesView());
    expectInView();
    EXPECT_TRUE(shown("Canvas/EyesView"));
    // Both monsters are equally far: the earlier one in the list is watched.
    EXPECT_TRUE(shown("Monster0/Head"));
    EXPECT_FALSE(shown("Monster1/Head"));
    step();
    EXPECT_EQ(text("Canvas/HUD/Pills"), "0");

    // Paused frames count nothing.
    level().PauseGame();
    // 20 frames would add 2.5 s if the view counted real time; the count must stay at the 0.125 s
    // of the single frame before the pause.
    step(20);
    EXPECT_EQ(views().currentWatchTime(), 0.125f);
    level().PauseGame();

    // 5 s are counted after 40 frames in the view; the next frame closes it.
    step(39);
    EXPECT_EQ(views().currentWatchTime(), 5.0f);
    EXPECT_TRUE(views().onEnemyEyesView());
    step();
    EXPECT_FALSE(views().onEnemyEyesView());
    expectNormal();
    EXPECT_FALSE(shown("Canvas/EyesView"));
    EXPECT_FALSE(shown("Monster0/Head"));
    // The count goes back to zero on closing, so the next pill buys the full time again.
    EXPECT_EQ(views().currentWatchTime(), 0.0f);
    EXPECT_EQ(level().m_eyesCount, 0);
}

TEST_F(SurveillanceViewsTest, WithoutAPillTheEyesViewStaysShut) {
    // No pill was added, so the call must leave the HUD, the player's camera and the lock as they
    // were.
    views().SetEnemyEyes();
    EXPECT_FALSE(views().onEnemyEyesView());
    expectNormal();
    EXPECT_FALSE(shown("Monster0/Head"));
}

TEST_F(SurveillanceViewsTest, TheEyesViewAskedForDuringTheCameraViewTakesItsClosingSteps) {
    level().AddEyePills(1);
    views().SetSecurityCameras();
    // This call opens nothing and spends no pill. It gives back the HUD, the player's camera and
    // the player's freedom to move, while the camera view's own flag stays on.
    views().SetEnemyEyes();
    EXPECT_FALSE(views().onEnemyEyesView());
    EXPECT_EQ(level().m_eyesCount, 1);
    expectNormal();
    EXPECT_TRUE(views().onSecurityCamerasView());
}

TEST_F(SurveillanceViewsTest, TheNearestMonsterIsTheEarlierOneOnATieAndNoneBeyondTheLimit) {
    struct Case {
        const char* what;
        Vec3 first, second;
        int nearest;
    };
    // With the player at x 0 and z 0, the second case compares about 7.07 with 1.41. In the last
    // case neither monster is within the limit, so the 0 is the fallback index and not the nearer
    // monster, which would be 1.
    const Case cases[] = {
        {"equally far", {5, 1, 5}, {-5, 1, 5}, 0},
        {"the second nearer", {5, 1, 5}, {-1, 1, 1}, 1},
        {"the second nearer, both beyond the limit", {0, 1, 100000}, {0, 1, 95000}, 0},
    };
    for (const Case& c : cases) {
        monster(0).transform().setPosition(c.first);
        monster(1).transform().setPosition(c.second);
        EXPECT_EQ(views().GetNearestEnemy(), c.nearest) << c.what;
    }
}

TEST_F(SurveillanceViewsTest, ACaptureClosesWhicheverViewIsOpen) {
    struct Case {
        const char* what;
        // Plain function pointers are enough because the lambdas capture nothing; the level comes
        // in as the argument, as it is loaded anew for each case.
        void (*open)(GameControll&);
        int offSounds;
    };
    const Case cases[] = {
        {"cameras", [](GameControll& g) { g.views.SetSecurityCameras(); }, 1},
        {"eyes",
         [](GameControll& g) {
             // The eyes view costs a pill, so without this one it would stay shut and the case
             // would prove nothing.
             g.AddEyePills(1);
             g.views.SetEnemyEyes();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.open(level());
        // Taken after opening, so the sound of switching the cameras on isn't counted.
        const auto before = eventsOf("sound_played").size();
        level().ResetPlayerStates();
        EXPECT_FALSE(views().onSecurityCamerasView());
        EXPECT_FALSE(views().onEnemyEyesView());
        expectNormal();
        EXPECT_EQ(camerasShown(), 0);
        EXPECT_FALSE(shown("Monster0/Head"));
        // Closing the cameras plays one sound, closing the eyes view none. Two for the cameras
        // would mean the closing steps ran twice.
        EXPECT_EQ(eventsOf("sound_played").size() - before, static_cast<std::size_t>(c.offSounds));
    }
}

}  // namespace
}  // namespace sf::test
