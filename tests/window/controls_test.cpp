// The window's devices drive the demonstration level: keys, a gamepad (SDL's virtual
// joystick) and touches arrive as SDL events and reach the same virtual input that
// scripts drive, and a recorded window game replays headless event for event.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/runner.h"
#include "platform/transform.h"
#include "player/player_controller.h"
#include "support/level_kit.h"
#include "window_session.h"

namespace sf::test {
namespace {

std::vector<std::string> demoArgs(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--scene", "SpineDemo", "--window", "320x180"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

float walked(WindowSession& s, Vec3 from) {
    return distance(s.object("Player")->transform().position(), from);
}

TEST(ControlsTest, HeldKeyWalksThePlayer) {
    WindowSession s(demoArgs({"--dt", "0.02"}));
    ASSERT_EQ(s.error(), "");
    s.frames(5);
    const Vec3 start = s.object("Player")->transform().position();
    pushKey(SDL_SCANCODE_W, true);
    s.frames(40);
    EXPECT_GT(walked(s, start), 0.5f);
    pushKey(SDL_SCANCODE_W, false);
    s.frames(5);
    const Vec3 stopped = s.object("Player")->transform().position();
    s.frames(20);
    EXPECT_LT(walked(s, stopped), 0.05f) << "the player stops once the key is up";
}

TEST(ControlsTest, GamepadSticksWalkAndLookAndItsButtonsAreTheGames) {
    WindowSession s(demoArgs({"--dt", "0.02"}));
    ASSERT_EQ(s.error(), "");
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    s.frames(5);
    const Vec3 start = s.object("Player")->transform().position();
    // Stick up: SDL's y grows downward.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    s.frames(40);
    EXPECT_GT(walked(s, start), 0.5f);
    EXPECT_EQ(s.engine().input().axis("Vertical"), 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    s.frames(2);
    EXPECT_EQ(s.engine().input().axis("Vertical"), 0);
    // The right stick looks and the pad's buttons are the game's, as the shipped
    // bindings map them.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    s.frames(2);
    EXPECT_GT(s.engine().input().axis("Mouse X"), 1);
    EXPECT_TRUE(s.engine().input().button("Run"));
    EXPECT_TRUE(s.engine().input().button("Crouch"));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
    s.frames(2);
    EXPECT_EQ(s.engine().input().axis("Mouse X"), 0);
    EXPECT_FALSE(s.engine().input().button("Run"));
    EXPECT_FALSE(s.engine().input().button("Crouch"));
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}

TEST(ControlsTest, FingersBecomeTheHostsTouchesOnTheGamesScreen) {
    WindowSession s(demoArgs({"--dt", "0.02"}));
    ASSERT_EQ(s.error(), "");
    s.frames(2);
    auto finger = [](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 77;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 0.75f, 0.25f);
    s.frames(1);
    ASSERT_EQ(s.engine().input().touchCount(), 1);
    const Touch t = s.engine().input().touch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // The screen the game sees is 720 units tall, y up, however small the window.
    EXPECT_EQ(s.engine().ui().screenSize().x, 1280);
    EXPECT_EQ(t.position.x, 960);
    EXPECT_EQ(t.position.y, 540);
    finger(SDL_FINGERMOTION, 0.5f, 0.25f);
    s.frames(1);
    EXPECT_EQ(s.engine().input().touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(s.engine().input().touch(0).position.x, 640);
    finger(SDL_FINGERUP, 0.5f, 0.25f);
    s.frames(2);
    EXPECT_EQ(s.engine().input().touchCount(), 0);
}

TEST(RecordingTest, AWindowGameReplaysHeadlessWithTheSameEvents) {
    TempFolder out;
    const auto recording = out.path / "game.json";
    const auto windowEvents = out.path / "window.jsonl";
    const auto replayEvents = out.path / "replay.jsonl";
    {
        // Measured frame times, not --dt: the recording must carry each of them.
        WindowSession s(demoArgs(
            {"--seed", "7", "--record", recording.string(), "--events", windowEvents.string()}));
        ASSERT_EQ(s.error(), "");
        s.frames(3);
        pushKey(SDL_SCANCODE_W, true);
        pushKey(SDL_SCANCODE_LSHIFT, true);
        s.frames(30);
        SDL_Event look{};
        look.type = SDL_MOUSEMOTION;
        look.motion.xrel = 40;
        look.motion.yrel = -10;
        SDL_PushEvent(&look);
        s.frames(10);
        pushKey(SDL_SCANCODE_LSHIFT, false);
        pushKey(SDL_SCANCODE_ESCAPE, true);
        s.frames(2);
        pushKey(SDL_SCANCODE_ESCAPE, false);
        s.frames(10);
        ASSERT_EQ(s.finish(), "");
    }
    const std::string script = readFile(recording);
    EXPECT_NE(script.find("\"seed\": 7"), std::string::npos);
    EXPECT_NE(script.find("frame_time"), std::string::npos);
    EXPECT_NE(script.find("\"do\":\"mouse\""), std::string::npos);

    std::ostringstream o, e;
    ASSERT_EQ(app::run({"--headless", "--scene", "SpineDemo", "--script", recording.string(),
                        "--events", replayEvents.string()},
                       o, e),
              0)
        << e.str();
    const std::string played = readFile(windowEvents);
    EXPECT_NE(played.find("object_shown"), std::string::npos);
    EXPECT_EQ(readFile(replayEvents), played);
}

// The one finger the stick tests use.
void finger(SDL_EventType type, float x, float y) {
    pushFinger(type, x, y, 9);
}

// The moving stick in the lower left and the look stick in the lower right, where the
// shipped levels put them.
constexpr const char* kSticks = R"(
    , {"name": "Joystick", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [220, 220],
         "anchoredPosition": [170, 170]},
        {"type": "Image", "color": "#ffffff60"}, {"type": "JoystickControll"}],
       "children": [{"name": "Knob", "components": [{"type": "UiRect", "sizeDelta": [90, 90]},
                     {"type": "Image", "color": "#ffffff90", "raycastTarget": false}]}]}
    , {"name": "LookStick", "components": [
        {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [180, 180],
         "anchoredPosition": [-150, 150]},
        {"type": "Image", "color": "#ffffff60"},
        {"type": "JoystickControll", "horizontalAxisName": "Mouse X",
         "verticalAxisName": "Mouse Y"}],
       "children": [{"name": "Knob", "components": [{"type": "UiRect", "sizeDelta": [74, 74]},
                     {"type": "Image", "color": "#ffffff90", "raycastTarget": false}]}]})";

// The shipped data, with a kit level (a floor, the player and the level controller's
// screen, the two sticks among its controls) in place of the shipped scenes.
struct StickHall {
    StickHall() {
        for (const auto& entry : std::filesystem::directory_iterator(STILLFRAME_DATA_DIR))
            if (entry.path().filename() != "scenes" &&
                !std::filesystem::exists(data.path / entry.path().filename()))
                std::filesystem::copy(entry.path(), data.path / entry.path().filename(),
                                      std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(data.path / "scenes");
        kit::Json player = kit::piece("player");
        kit::setFields(player, "PlayerController", {{"m_breathAS", "Breath"}});
        kit::Json controller = kit::piece("level_controller");
        for (kit::Json& record : controller)
            if (record["name"] == "Canvas") {
                kit::append(kit::child(record, "Controls"), "children", kit::recordList(kSticks));
                // The shipped levels' look speed: the player starts at half the slider.
                kit::setFields(kit::child(record, "Pause/Sensitivity"), "Slider",
                               {{"maxValue", 150}, {"value", nullptr}});
            }
        kit::SceneKit scene;
        scene.add(kit::piece("floor")).add(kit::piece("breath")).add(player).add(controller);
        data.write("scenes/StickWalk.json", scene.text());
    }
    std::vector<std::string> args() const {
        return {"--data",   data.path.string(), "--scene", "StickWalk",
                "--window", "640x360",          "--dt",    "0.02"};
    }
    TempFolder data;
};

// The phone's way to walk: a finger pressed on the on-screen stick and dragged up.
TEST(ControlsTest, AFingerOnTheOnScreenStickWalksThePlayer) {
    StickHall hall;
    WindowSession s(hall.args());
    ASSERT_EQ(s.error(), "");
    s.frames(5);
    const Vec3 start = s.object("Player")->transform().position();
    // The stick's rectangle is (60, 60) to (280, 280); full deflection is one width
    // from its centre.
    finger(SDL_FINGERDOWN, 170, 170);
    s.frames(2);
    EXPECT_EQ(s.engine().input().axis("Vertical"), 0) << "a thumb put down in the middle";
    finger(SDL_FINGERMOTION, 170, 390);
    s.frames(40);
    EXPECT_GT(s.engine().input().axis("Vertical"), 0.5f);
    EXPECT_GT(walked(s, start), 0.5f) << "the player walks while the stick is pushed";
    finger(SDL_FINGERUP, 170, 260);
    s.frames(5);
    EXPECT_EQ(s.engine().input().axis("Vertical"), 0) << "letting go centres the stick";
    const Vec3 stopped = s.object("Player")->transform().position();
    s.frames(20);
    EXPECT_LT(walked(s, stopped), 0.05f);
}

// The phone's way to look: the stick in the lower right feeds the look axes.
TEST(ControlsTest, AFingerOnTheLookStickTurnsThePlayer) {
    StickHall hall;
    WindowSession s(hall.args());
    ASSERT_EQ(s.error(), "");
    s.frames(5);
    auto* player = s.object("Player")->getComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
    const Vec3 start = player->transform().position();
    const float yaw = player->motor.yaw();
    // The look stick is 180 wide with its centre at (1130, 150): a drag one width to
    // the left is full left.
    finger(SDL_FINGERDOWN, 1130, 150);
    s.frames(2);
    finger(SDL_FINGERMOTION, 950, 150);
    s.frames(25);
    EXPECT_FLOAT_EQ(s.engine().input().axis("Mouse X"), -1);
    EXPECT_LT(player->motor.yaw(), yaw - 20) << "half a second at full left";
    EXPECT_LT(walked(s, start), 0.05f) << "looking does not walk";
    finger(SDL_FINGERUP, 950, 150);
    s.frames(2);
    EXPECT_EQ(s.engine().input().axis("Mouse X"), 0) << "letting go centres the stick";
    const float released = player->motor.yaw();
    s.frames(10);
    EXPECT_FLOAT_EQ(player->motor.yaw(), released);
}

}  // namespace
}  // namespace sf::test
