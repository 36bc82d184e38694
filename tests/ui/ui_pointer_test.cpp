// Which element a screen point hits, where pointer events go, and the over-UI
// questions the interaction probe asks.

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace sf::test {
namespace {

// A lower-left-anchored rectangle at (x, y) of size (w, h), as scene JSON.
std::string box(int x, int y, int w, int h) {
    // The result is a single component record without a comma or list around it, so the scene text
    // that uses it supplies those.
    return R"({"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
               "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" +
           std::to_string(w) + ", " + std::to_string(h) + "]}";
}

TEST_F(UiFixture, HitTestTakesTheTopmostShownTarget) {
    // Back ends at y = 650, which leaves a strip at the top of the screen where nothing is hit.
    // Left and Right overlap from x = 200 to 400, and Popup covers a corner of both. Inside gets
    // the default 100 by 100 in the middle of Closed, so it lies under (1100, 100) and only its
    // hidden parent keeps it from being hit.
    writeScene("Hud", R"({"objects": [
        {"name": "Overlay", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
            {"name": "Popup", "components": [)" +
                          box(300, 300, 100, 100) + R"(,
                {"type": "Image"}]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Back", "components": [)" +
                          box(0, 0, 1280, 650) + R"(, {"type": "Image"}]},
            {"name": "Left", "components": [)" +
                          box(0, 0, 400, 400) + R"(, {"type": "Image"}]},
            {"name": "Right", "components": [)" +
                          box(200, 0, 400, 400) + R"(, {"type": "Image"}]},
            {"name": "Glass", "components": [)" +
                          box(800, 0, 200, 200) + R"(,
                {"type": "Image", "raycastTarget": false}]},
            {"name": "Closed", "active": false, "components": [)" +
                          box(1000, 0, 200, 200) + R"(],
             "children": [{"name": "Inside", "components": [{"type": "UiRect"},
                {"type": "Image"}]}]},
            {"name": "Label", "components": [)" +
                          box(0, 500, 200, 100) + R"(,
                {"type": "Text", "text": "Health"}]},
            {"name": "Tag", "components": [)" +
                          box(400, 500, 200, 100) + R"(,
                {"type": "Text", "text": "Tap me", "raycastTarget": true}]}]}]})");
    load("Hud");
    // Paths name the expected element, and an empty one means that nothing is hit. At (350, 350)
    // four images overlap: Popup, Right, Left and Back. At (600, 100) Right, spanning 200 to 600,
    // has just ended.
    const struct {
        Vec2 point;
        const char* hit;
    } cases[] = {
        {{100, 100}, "Canvas/Left"},
        {{300, 100}, "Canvas/Right"},  // the later sibling is on top
        {{500, 100}, "Canvas/Right"},
        {{900, 100}, "Canvas/Back"},   // a picture that is not a raycast target
        {{1100, 100}, "Canvas/Back"},  // under a hidden parent
        {{100, 550}, "Canvas/Back"},   // labels take no presses by default
        {{450, 550}, "Canvas/Tag"},
        {{350, 350}, "Overlay/Popup"},  // the higher sort order, though earlier in the scene
        {{640, 700}, ""},
        {{600, 100}, "Canvas/Back"},  // a rectangle holds its left edge, not its right
    };
    for (auto& c : cases)
        EXPECT_EQ(pathAt(c.point), c.hit) << c.point.x << ", " << c.point.y;
}

class UiPointerTest : public UiFixture {
  protected:
    // Stick covers (0, 0) to (200, 200) and Other (400, 0) to (600, 200), with a gap between them.
    // Knob lies over the middle of Stick, from 75 to 125 both ways, and has no recorder. The tests
    // rely on these places for their points.
    UiPointerTest() {
        writeScene("Hud", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Stick", "components": [)" +
                              box(0, 0, 200, 200) + R"(, {"type": "Image"},
                    {"type": "PointerRecorder"}], "children": [
                    {"name": "Knob", "components": [{"type": "UiRect", "sizeDelta": [50, 50]},
                        {"type": "Image"}]}]},
                {"name": "Other", "components": [)" +
                              box(400, 0, 200, 200) + R"(, {"type": "Image"},
                    {"type": "PointerRecorder"}]}]}]})");
        load("Hud");
    }
};

TEST_F(UiPointerTest, DragAndReleaseGoToTheElementThatGotThePress) {
    // The knob has no handler of its own: the press reaches the stick around it.
    input().fingerChanged(3, TouchPhase::Began, {100, 100});
    // A frame after each change settles the press, the move and the release one at a time, so each
    // leaves its own entry in the log.
    frames(1);
    input().fingerChanged(3, TouchPhase::Moved, {500, 100});
    frames(1);
    input().fingerChanged(3, TouchPhase::Ended, {500, 150});
    frames(1);

    auto& log = recorder("Canvas/Stick").log;
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].what, "down");
    EXPECT_EQ(log[0].event.pointerId, 3);
    EXPECT_EQ(log[1].what, "drag");
    EXPECT_EQ(log[1].event.position, (Vec2{500, 100}));
    // The delta is measured from the finger's last position: 500 - 100 = 400 for the drag, then
    // 150 - 100 = 50 upwards for the release, not the whole way from the press.
    EXPECT_EQ(log[1].event.delta, (Vec2{400, 0}));
    EXPECT_EQ(log[1].event.pressPosition, (Vec2{100, 100}));
    // The finger is over Other by now. That shows in the event as hovered, while the event itself
    // still goes to Stick, and Other's own log stays empty.
    EXPECT_EQ(log[1].event.hovered.get(), object("Canvas/Other"));
    EXPECT_EQ(log[2].what, "up");
    EXPECT_EQ(log[2].event.delta, (Vec2{0, 50}));
    EXPECT_EQ(log[2].event.pressTarget.get(), object("Canvas/Stick"));
    EXPECT_TRUE(recorder("Canvas/Other").log.empty());
}

TEST_F(UiPointerTest, EachFingerAndTheMouseKeepTheirOwnPress) {
    input().fingerChanged(0, TouchPhase::Began, {100, 100});
    input().fingerChanged(1, TouchPhase::Began, {500, 100});
    frames(1);
    // Finger 1 pressed Other and now slides over Stick, which must hear nothing of it. Finger 0
    // rests there without moving, so Stick gets its press and no drag.
    input().fingerChanged(1, TouchPhase::Moved, {150, 150});
    // The mouse has to be over Other before its button goes down, since the press belongs to the
    // element under it at that moment. This move comes before the press and is no drag; the next
    // one, to (460, 60), is.
    input().pointerMoved({450, 50});
    input().pointerPressed(PointerButton::Left);
    frames(1);
    input().pointerMoved({460, 60});
    frames(1);

    std::vector<std::string> stick, other;
    for (auto& r : recorder("Canvas/Stick").log)
        stick.push_back(r.what + std::to_string(r.event.pointerId));
    for (auto& r : recorder("Canvas/Other").log)
        other.push_back(r.what + std::to_string(r.event.pointerId));
    EXPECT_EQ(stick, (std::vector<std::string>{"down0"}));
    // The mouse reports pointer id -1, which keeps it apart from the fingers, numbered from 0
    // here.
    EXPECT_EQ(other, (std::vector<std::string>{"down1", "drag1", "down-1", "drag-1"}));
}

TEST_F(UiPointerTest, AHiddenPressTargetGetsNoMoreEvents) {
    // A complete tap first shows that the stick does get its release while shown, so the missing
    // one later is due to hiding.
    tap(0, {100, 100});
    input().fingerChanged(0, TouchPhase::Began, {100, 100});
    frames(1);
    // The stick is hidden after its press has arrived but before the move and the release are
    // settled. Neither may reach it, and the log ends with the second "down".
    object("Canvas/Stick")->hide();
    input().fingerChanged(0, TouchPhase::Moved, {120, 100});
    input().fingerChanged(0, TouchPhase::Ended, {120, 100});
    frames(2);
    std::vector<std::string> seen;
    for (auto& r : recorder("Canvas/Stick").log)
        seen.push_back(r.what);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "down"}));
}

TEST_F(UiPointerTest, OverUiFollowsThePointerAndEachFinger) {
    input().pointerMoved({100, 100});
    frames(1);
    EXPECT_TRUE(ui().pointerOverUi());
    input().pointerMoved({900, 600});
    frames(1);
    EXPECT_FALSE(ui().pointerOverUi());

    input().fingerChanged(2, TouchPhase::Began, {450, 50});
    input().fingerChanged(4, TouchPhase::Began, {900, 600});
    frames(1);
    EXPECT_TRUE(ui().fingerOverUi(2));
    EXPECT_FALSE(ui().fingerOverUi(4));
    // Finger 7 never touched the screen; asking about it is allowed and gives false.
    EXPECT_FALSE(ui().fingerOverUi(7));

    // Still asked about in the frame it ends, forgotten in the next.
    input().fingerChanged(2, TouchPhase::Ended, {450, 50});
    frames(1);
    EXPECT_TRUE(ui().fingerOverUi(2));
    frames(1);
    EXPECT_FALSE(ui().fingerOverUi(2));
}

}  // namespace
}  // namespace sf::test
