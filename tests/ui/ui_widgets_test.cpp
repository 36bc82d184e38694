// Buttons and sliders: clicks with designer actions and code listeners, and slider
// values kept inside their range.

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace sf::test {
namespace {

// Each fixture writes a one-canvas scene as JSON, loads it and adds a code listener beside the
// action the scene data names. Tests then feed fingers, the mouse or setters in, run frames where
// pointer input has to be handled, and check three outcomes: the target object's active state,
// what the listener gathered, and the event log.
class ButtonTest : public UiFixture {
  protected:
    ButtonTest() {
        writeScene("Menu", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Play", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100]},
                    {"type": "Image"}, {"type": "Button",
                     "onClick": [{"target": "Door", "operation": "hide"}]}], "children": [
                    {"name": "Label", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                        "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        {"type": "Text", "text": "Play", "raycastTarget": true}]}]},
                {"name": "Locked", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100],
                    "anchoredPosition": [300, 0]}, {"type": "Image"},
                    {"type": "Button", "interactable": false,
                     "onClick": [{"target": "Door", "operation": "hide"}]}]}]},
            {"name": "Door"}]})");
        load("Menu");
        // Added after the load, next to the scene's own hide action, so one click must both raise
        // the count and hide Door.
        object("Canvas/Play")->getComponent<Button>()->onClick().addListener([this] { ++clicks_; });
    }
    int clicks_ = 0;
};

TEST_F(ButtonTest, ATapOnItsLabelClicksIt) {
    // The label fills Play, (0, 0) to (200, 100), and takes raycasts itself, so the click has to
    // pass from the child up to the button.
    tap(0, {50, 50});
    EXPECT_FALSE(object("Door")->activeSelf());
    EXPECT_EQ(clicks_, 1);
    ASSERT_EQ(eventsOf("button_clicked").size(), 1u);
    EXPECT_NE(eventsOf("button_clicked")[0].find(R"("object":"Canvas/Play")"), std::string::npos);
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhereOrNotInteractable) {
    input().fingerChanged(0, TouchPhase::Began, {50, 50});
    frames(1);
    // x 250 lies in the gap between Play, which ends at 200, and Locked, which starts at 300.
    input().fingerChanged(0, TouchPhase::Ended, {250, 50});
    frames(1);
    tap(1, {350, 50});
    // Locked was disabled by its scene data; this covers the same state set from code.
    object("Canvas/Play")->getComponent<Button>()->setInteractable(false);
    tap(2, {50, 50});

    // Both buttons hide Door, so a click on either would show here.
    EXPECT_TRUE(object("Door")->activeSelf());
    EXPECT_EQ(clicks_, 0);
    EXPECT_TRUE(eventsOf("button_clicked").empty());
}

TEST_F(ButtonTest, TheMouseClicksToo) {
    input().pointerMoved({20, 20});
    input().pointerPressed(PointerButton::Left);
    // Press and release both come before the one frame, and still have to count as a click.
    input().pointerReleased(PointerButton::Left);
    frames(1);
    EXPECT_EQ(clicks_, 1);
}

class SliderTest : public UiFixture {
  protected:
    SliderTest() {
        writeScene("Pause", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Volume", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 20],
                    "anchoredPosition": [100, 0]}, {"type": "Image"},
                    {"type": "Slider", "minValue": 0, "maxValue": 2, "value": 5,
                     "onValueChanged": [{"target": "Marker", "operation": "show"}]}]}]},
            {"name": "Marker", "active": false}]})");
        load("Pause");
        // The listener joins after the load, so the clamp of the starting value is not in heard_.
        slider().addValueListener([this](float v) { heard_.push_back(v); });
    }
    Slider& slider() { return *object("Canvas/Volume")->getComponent<Slider>(); }
    std::vector<float> heard_;
};

TEST_F(SliderTest, ValuesAreClampedAndOnlyChangesAreReported) {
    EXPECT_EQ(slider().value(), 2);  // the level data's 5 is out of range
    const struct {
        float set;
        // Setting 0 again is the step that must stay silent; the other three change the value.
        float value;
    } steps[] = {{-1, 0}, {0, 0}, {1.5f, 1.5f}, {2.5f, 2}};
    for (auto& s : steps) {
        slider().setValue(s.set);
        EXPECT_EQ(slider().value(), s.value) << s.set;
    }
    // Lowering the maximum pulls the current 2 down to 1, which counts as a change and is
    // reported.
    slider().setMaxValue(1);
    EXPECT_EQ(slider().value(), 1);
    EXPECT_FLOAT_EQ(slider().normalizedValue(), 1);

    EXPECT_EQ(heard_, (std::vector<float>{0, 1.5f, 2, 1}));
    EXPECT_EQ(eventsOf("slider_changed").size(), 4u);
    EXPECT_TRUE(object("Marker")->activeSelf());
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
    // The track runs from x 100 to 300, so 150 is a quarter along: 0.25 of the range 0 to 2 is
    // 0.5.
    input().fingerChanged(0, TouchPhase::Began, {150, 10});
    frames(1);
    EXPECT_FLOAT_EQ(slider().value(), 0.5f);
    // x 400 is past the track's end, so the value stops at the maximum.
    input().fingerChanged(0, TouchPhase::Moved, {400, 10});
    frames(1);
    EXPECT_FLOAT_EQ(slider().value(), 2);

    slider().setInteractable(false);
    // The finger is still down from before; x 200 would give 1 if the drag went on.
    input().fingerChanged(0, TouchPhase::Moved, {200, 10});
    frames(1);
    EXPECT_FLOAT_EQ(slider().value(), 2);
}

}  // namespace
}  // namespace sf::test
