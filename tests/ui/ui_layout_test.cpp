// Where UI rectangles land on the screen, the conversion of screen points into a
// rectangle's own space, and UI objects moved through their transforms.

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace sf::test {
namespace {

// Checks rectangle layout in screen pixels, with y growing upwards from the lower-left corner. One
// scene holds rectangles with different anchors, pivots and parents, and the tests compare their
// screen rectangles, pivots and local points with values worked out by hand. Later tests move
// objects through their transforms, which must agree with the anchored layout. Comparisons allow a
// thousandth of a pixel for rounding, and the text passed along names the failing case.
void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    expectNear(got.min(), want.min(), what + " corner");
    expectNear(got.size(), want.size(), what + " size");
}

class UiLayoutTest : public UiFixture {
  protected:
    UiLayoutTest() {
        writeScene("Hud", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Centred", "components": [{"type": "UiRect", "sizeDelta": [200, 100],
                    "anchoredPosition": [10, 20]}]},
                {"name": "Stretched", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [1, 1], "sizeDelta": [-40, -20]}]},
                {"name": "BottomLeft", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 50],
                    "anchoredPosition": [30, 40]}]},
                {"name": "TopRight", "components": [{"type": "UiRect", "anchorMin": [1, 1],
                    "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50],
                    "anchoredPosition": [-10, -10]}]},
                {"name": "Panel", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 200],
                    "anchoredPosition": [100, 100]}], "children": [
                    {"name": "Strip", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                        "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 30]}]},
                    {"name": "Slot", "components": [{"type": "UiRect", "sizeDelta": [50, 50],
                        "anchoredPosition": [-100, 0]}], "children": [
                        {"name": "Icon", "components": [{"type": "UiRect",
                            "sizeDelta": [40, 40]}]}]}]},
                {"name": "Plain", "children": [
                    {"name": "Inner", "components": [{"type": "UiRect"}]}]},
                {"name": "Flat", "components": [{"type": "UiRect", "sizeDelta": [0, 40]}]},
                {"name": "Hidden", "active": false,
                 "components": [{"type": "UiRect", "sizeDelta": [80, 80]}]},
                {"name": "DragLayer", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]},
            {"name": "Loose", "components": [{"type": "UiRect"}]}]})");
        load("Hud");
    }
};

TEST_F(UiLayoutTest, RectanglesFollowAnchorsPivotSizeAndOffset) {
    // The pivot lies at the anchor point plus anchoredPosition, and sizeDelta is added to the span
    // between the anchors. Centred: (640, 360) + (10, 20) = (650, 380), less half of 200 by 100,
    // gives (550, 330). Stretched: 1280 - 40 = 1240 and 720 - 20 = 700, centred at (20, 10).
    // TopRight: (1270, 710) less its full size, as the pivot is its upper-right corner, gives
    // (1170, 660). Strip takes its width of 400 from the panel.
    const struct {
        const char* path;
        Rect want;
    } cases[] = {
        {"Canvas/Centred", {550, 330, 200, 100}},
        {"Canvas/Stretched", {20, 10, 1240, 700}},
        {"Canvas/BottomLeft", {30, 40, 100, 50}},
        {"Canvas/TopRight", {1170, 660, 100, 50}},
        {"Canvas/Panel/Strip", {100, 100, 400, 30}},
        // A plain object in between takes no part: the canvas is the parent rectangle.
        {"Canvas/Plain/Inner", {590, 310, 100, 100}},
    };
    for (auto& c : cases)
        expectRect(rect(c.path).screenRect(), c.want, c.path);
    // With no canvas above it there is nothing to lay this one out against, so its rectangle stays
    // empty.
    EXPECT_FALSE(rect("Loose").onCanvas());
    EXPECT_EQ(rect("Loose").screenRect(), Rect{});
}

TEST_F(UiLayoutTest, AnchoredRectanglesFollowTheScreenSize) {
    // The top-right corner keeps its 10 pixel gap: 800 - 10 - 100 = 690 and 600 - 10 - 50 = 540.
    // The stretched one keeps its margins and shrinks to 760 by 580.
    ui().setScreenSize({800, 600});
    expectRect(rect("Canvas/TopRight").screenRect(), {690, 540, 100, 50}, "top right");
    expectRect(rect("Canvas/Stretched").screenRect(), {20, 10, 760, 580}, "stretched");
}

TEST_F(UiLayoutTest, ScreenPointToLocalIsRelativeToThePivot) {
    const struct {
        const char* path;
        Vec2 screen;
        Vec2 local;
    } cases[] = {
        {"Canvas/Centred", {700, 400}, {50, 20}},  // pivot at the centre, (650, 380)
        {"Canvas/Centred", {600, 330}, {-50, -50}},
        {"Canvas/BottomLeft", {40, 60}, {10, 20}},  // pivot at the lower-left corner
        {"Canvas/TopRight", {1270, 710}, {0, 0}},   // pivot at the upper-right corner
        {"Canvas/TopRight", {0, 0}, {-1270, -710}},
    };
    for (auto& c : cases) {
        Vec2 local;
        // The point need not lie inside the rectangle: (0, 0) is far from TopRight and still
        // converts, to 0 - 1270 and 0 - 710. On failure the test stops, as the local point would
        // mean nothing.
        ASSERT_TRUE(rect(c.path).screenPointToLocal(c.screen, local)) << c.path;
        expectNear(local, c.local, c.path);
    }
}

TEST_F(UiLayoutTest, ScreenPointToLocalFailsWithoutAShownRectangleWithArea) {
    // One rectangle has no width, one is inactive and one has no canvas. The hidden one is 80 by
    // 80 around (640, 360), so the point would hit it if it were shown.
    for (const char* path : {"Canvas/Flat", "Canvas/Hidden", "Loose"}) {
        // The odd starting value shows that a failed conversion leaves the output as it was.
        Vec2 local{7, 7};
        EXPECT_FALSE(rect(path).screenPointToLocal({640, 360}, local)) << path;
        EXPECT_EQ(local, (Vec2{7, 7})) << path;
    }
}

TEST_F(UiLayoutTest, MovingTheTransformMovesTheRectangle) {
    GameObject& icon = *object("Canvas/Panel/Slot/Icon");
    // The slot's pivot: the panel's centre (300, 200) moved 100 to the left.
    expectNear(rect("Canvas/Panel/Slot/Icon").screenPivot(), {200, 200}, "start");

    // Passing true keeps the icon where it is on the screen while its parent changes from the slot
    // to the full-screen layer. Its path changes too, so the rectangle is looked up by the new
    // one.
    icon.setParent(object("Canvas/DragLayer"), true);
    expectNear(rect("Canvas/DragLayer/Icon").screenPivot(), {200, 200}, "re-parented");

    // The position is that of the pivot, the centre of the 40 by 40 icon: 900 - 20 = 880 and 500 -
    // 20 = 480.
    icon.transform().setPosition({900, 500, 0});
    expectRect(rect("Canvas/DragLayer/Icon").screenRect(), {880, 480, 40, 40}, "dragged");

    // Re-parenting alone would leave the icon at (900, 500). Only the zero local position brings
    // it back to the slot's pivot, and the anchored offset must then read zero as well.
    icon.setParent(object("Canvas/Panel/Slot"), true);
    icon.transform().setLocalPosition({0, 0, 0});
    expectNear(rect("Canvas/Panel/Slot/Icon").screenPivot(), {200, 200}, "returned");
    expectNear(rect("Canvas/Panel/Slot/Icon").anchoredPosition(), {0, 0}, "returned offset");
}

TEST_F(UiLayoutTest, AnAnchoredPositionSetAfterATransformMoveWins) {
    GameObject& centred = *object("Canvas/Centred");
    // Both calls place the same pivot, so the later one decides. An offset of zero puts it on the
    // anchor at the screen's centre, and the transform must report that place, not the (100, 100)
    // set first.
    centred.transform().setPosition({100, 100, 0});
    rect("Canvas/Centred").setAnchoredPosition({0, 0});
    expectNear(rect("Canvas/Centred").screenPivot(), {640, 360}, "pivot");
    expectNear({centred.transform().position().x, centred.transform().position().y}, {640, 360},
               "transform");
}

}  // namespace
}  // namespace sf::test
