// The control scheme chosen in the options, put into a level: the stick or the finger
// area is shown, and the finger area moves the player by the drag from where the
// finger landed.

#include <gtest/gtest.h>

#include "host/input/input_service.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "player/player_controller.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Loads a level whose canvas holds a stick and a finger area, then checks which of the two a
// stored choice shows and what a drag does to the virtual axes. Preferences have to be written
// before loadControls, which loads the scene and runs one frame. After that, touches go through
// finger into the input service, and the axes are read back from the same service.
class ControlSchemeTest : public EngineFixture {
  protected:
    ControlSchemeTest() { registrations_.push_back(registerPlayerComponents); }

    void loadControls() {
        // Both controls start inactive, so whichever is shown later was switched on after loading.
        // m_fullReach of 100 is the drag length that gives a full axis.
        writeScene("Level", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Controls", "components": [{"type": "ControlScheme",
                    "m_joystick": "Canvas/Controls/Stick",
                    "m_fingerArea": "Canvas/Controls/Finger"}], "children": [
                  {"name": "Finger", "active": false, "components": [
                    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                     "sizeDelta": [0, 0]},
                    {"type": "Image"}, {"type": "FingerMove", "m_fullReach": 100}]},
                  {"name": "Stick", "active": false, "components": [
                    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0],
                     "sizeDelta": [200, 200], "anchoredPosition": [300, 200]},
                    {"type": "Image"}, {"type": "JoystickControll"}], "children": [
                    {"name": "Knob", "components": [
                      {"type": "UiRect", "sizeDelta": [80, 80]}, {"type": "Image"}]}]}]}]}]})");
        load("Level");
        frames(1);
    }
    host::InputService& input() { return static_cast<host::InputService&>(engine().input()); }
    bool shown(const char* path) { return object(path)->activeInHierarchy(); }
    // Every event uses touch id 3, so Began, Moved and Ended belong to one finger. The frame lets
    // the components handle each phase before the next.
    void finger(TouchPhase phase, Vec2 at) {
        input().fingerChanged(3, phase, at);
        frames(1);
    }
};

TEST_F(ControlSchemeTest, TheStoredChoiceShowsOneControlAndHidesTheOther) {
    struct Case {
        int joystick;  // -1: never chosen
        bool stick;
    } cases[] = {{-1, false}, {0, false}, {1, true}};
    for (const Case& c : cases) {
        // Clears the choice left by the previous case; for -1 the key then stays absent, which
        // must show the finger area.
        engine().prefs().deleteAll();
        if (c.joystick >= 0)
            engine().prefs().setInt("Joystick", c.joystick);
        loadControls();
        EXPECT_EQ(shown("Canvas/Controls/Stick"), c.stick) << c.joystick;
        EXPECT_EQ(shown("Canvas/Controls/Finger"), !c.stick) << c.joystick;
    }
}

TEST_F(ControlSchemeTest, DragFromWhereTheFingerLandedMovesAndLettingGoStops) {
    loadControls();
    finger(TouchPhase::Began, {400, 300});
    finger(TouchPhase::Moved, {450, 300});
    EXPECT_FLOAT_EQ(input().axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input().axis("Vertical"), 0);
    // The drag is now (0, 200) from the landing point, twice the full reach, yet the axis stops at
    // 1.
    finger(TouchPhase::Moved, {400, 500});
    EXPECT_FLOAT_EQ(input().axis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input().axis("Vertical"), 1);
    finger(TouchPhase::Ended, {400, 500});
    EXPECT_FLOAT_EQ(input().axis("Vertical"), 0);
}

}  // namespace
}  // namespace sf::test
