// The on-screen stick and buttons on a canvas, pressed and dragged through the host's
// pointer: the virtual axes and buttons they feed and where the knob sits.

#include <gtest/gtest.h>

#include <cmath>

#include "host/input/input_service.h"
#include "platform/scene.h"
#include "platform/ui_components.h"
#include "player/joystick_controll.h"
#include "player/player_controller.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Loads a canvas holding a stick and a run button, moves a simulated pointer over them and reads
// back the virtual axes, the virtual button and the knob's position. Pointer events go into the
// host's input service, and each pointer helper then runs one frame so that the controls have
// handled the event before a test looks at the result. A press stays held until release is called,
// which lets a test drag or wait in between.
class TouchControlsTest : public EngineFixture {
  protected:
    // The stick's border is 200 x 200 pixels with its pivot, the centre, at (300, 200).
    static constexpr Vec2 kCentre{300, 200};

    TouchControlsTest() { registrations_.push_back(registerPlayerComponents); }

    void SetUp() override {
        // The stick is anchored to the lower left corner and the button to the lower right, so the
        // stick's pointer positions are its canvas offsets while the button's depend on the screen
        // width.
        writeScene("Level", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Stick", "components": [
                    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0],
                     "sizeDelta": [200, 200], "anchoredPosition": [300, 200]},
                    {"type": "Image"}, {"type": "JoystickControll"}], "children": [
                    {"name": "Knob", "components": [
                        {"type": "UiRect", "sizeDelta": [80, 80]}, {"type": "Image"}]}]},
                {"name": "Run", "components": [
                    {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0],
                     "sizeDelta": [120, 120], "anchoredPosition": [-100, 100]},
                    {"type": "Image"}, {"type": "ButtonControll", "Name": "Run"},
                    {"type": "PointerTrigger",
                     "onPointerDown": [{"target": "Canvas/Run", "operation": "SetDownState"}],
                     "onPointerUp": [{"target": "Canvas/Run", "operation": "SetUpState"}]}]}]}]})");
        load("Level");
        step();
    }

    // The pointer calls below are made on the host's own service. The cast is not checked at run
    // time, so the fixture's engine must really be using that class.
    host::InputService& input() { return static_cast<host::InputService&>(engine().input()); }
    void step() { frames(1); }
    void pressAt(Vec2 at) {
        // The pointer moves first so that the press lands at the new position, not at the previous
        // one.
        input().pointerMoved(at);
        input().pointerPressed(PointerButton::Left);
        step();
    }
    void moveTo(Vec2 at) {
        input().pointerMoved(at);
        step();
    }
    void release() {
        input().pointerReleased(PointerButton::Left);
        step();
    }
    Vec2 axes() { return {input().axis("Horizontal"), input().axis("Vertical")}; }
    Vec2 knob() { return object("Canvas/Stick/Knob")->getComponent<UiRect>()->anchoredPosition(); }
    JoystickControll& stick() { return *object("Canvas/Stick")->getComponent<JoystickControll>(); }
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(TouchControlsTest, TheStickDeflectsByTheFingersOffsetClampedToOne) {
    // Each component of a unit vector along the diagonal, about 0.707.
    const float diagonal = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vec2 pressedAt, draggedTo, deflection, knob;
    };
    // Deflection is the offset from the centre divided by the border's size, cut to length 1, and
    // the knob sits at 100 times that. The lower edge is 100 below the centre: -100 / 200 = -0.5,
    // knob at -50. The far diagonal gives (5, 5), which is shortened to (0.707, 0.707) and keeps
    // its direction.
    const Case cases[] = {
        {"one border width to the right", kCentre, {500, 200}, {1, 0}, {100, 0}},
        {"far along the diagonal",
         kCentre,
         {1300, 1200},
         {diagonal, diagonal},
         {100 * diagonal, 100 * diagonal}},
        {"the border's lower edge", kCentre, {300, 100}, {0, -0.5f}, {0, -50}},
        {"a tap without movement", kCentre, kCentre, {0, 0}, {0, 0}},
        {"a press off centre, before any movement",
         {350, 250},
         {350, 250},
         {0.25f, 0.25f},
         {25, 25}},
    };
    for (const Case& c : cases) {
        pressAt(c.pressedAt);
        // Where both points are the same this is no movement, so the deflection has to come from
        // the press itself.
        moveTo(c.draggedTo);
        expectNear(axes(), c.deflection, c.what);
        expectNear(stick().deflection(), c.deflection, c.what);
        expectNear(knob(), c.knob, c.what);
        release();
        expectNear(axes(), {0, 0}, c.what);
        expectNear(knob(), {0, 0}, c.what);
    }
}

TEST_F(TouchControlsTest, APointTheBorderCannotTakeKeepsTheDeflection) {
    pressAt(kCentre);
    moveTo({500, 200});
    object("Canvas/Stick")->getComponent<UiRect>()->setSizeDelta({0, 0});
    // With the border still 200 wide this point would give (0.5, 0.5). Without a size there is
    // nothing to divide by, so the previous (1, 0) must stay.
    moveTo({400, 300});
    expectNear(axes(), {1, 0}, "rectangle without area");
}

TEST_F(TouchControlsTest, TheStickOwnsItsAxesOnlyWhileEnabled) {
    stick().setEnabled(false);
    // Disabling has to remove the axes altogether, not merely return them to zero.
    EXPECT_FALSE(input().axisExists("Horizontal"));
    EXPECT_FALSE(input().axisExists("Vertical"));
    stick().setEnabled(true);
    EXPECT_TRUE(input().axisExists("Horizontal"));
    EXPECT_TRUE(input().axisExists("Vertical"));
    pressAt(kCentre);
    moveTo({500, 200});
    expectNear(axes(), {1, 0}, "after enabling again");
}

TEST_F(TouchControlsTest, TheRunButtonHoldsTheVirtualButtonWhilePressed) {
    // The button's centre on a screen 1280 wide, as it hangs 100 in from the right edge.
    const Vec2 onButton{1180, 100};
    pressAt(onButton);
    EXPECT_TRUE(input().button("Run"));
    // pressAt has already run a frame, so the press must still count as new after that frame; the
    // same holds for buttonUp after release.
    EXPECT_TRUE(input().buttonDown("Run"));
    step();
    EXPECT_TRUE(input().button("Run"));
    release();
    EXPECT_FALSE(input().button("Run"));
    EXPECT_TRUE(input().buttonUp("Run"));
}

}  // namespace
}  // namespace sf::test
