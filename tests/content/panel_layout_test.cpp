// The shipped levels' full-screen panels on the screens a phone or tablet gives the UI
// (always 720 units tall, as wide as the window's shape): every button and slider of a
// panel lies on the screen clear of the others, the panel's heading is drawn centred,
// and while the pause or win panel is up the HUD's controls beneath cannot be pressed.
// The HUD's own lines (objective, saving) keep off its controls and the notices, and
// the camera and eyes views show the picture without them.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/ui/ui_service.h"
#include "levelcontrol/game_controll.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/ui_components.h"
#include "player/joystick_controll.h"
#include "shipped_level.h"

namespace sf::test {
namespace {

struct Screen {
    const char* name;
    Vec2 size;
};

// 16:9, a tall phone upright (9:19.5) and on its side, and a 4:3 tablet.
const Screen kScreens[] = {
    {"Wide", {1280, 720}},
    {"TallPhone", {332, 720}},
    {"TallPhoneOnItsSide", {1560, 720}},
    {"Tablet", {960, 720}},
};

struct Panel {
    const char* path;
    const char* heading;
    bool hasButtons;
};

const Panel kPanels[] = {
    {"Canvas/Pause", "Canvas/Pause/Title", true},
    {"Canvas/Win", "Canvas/Win/Text", true},
    {"Canvas/Death", "Canvas/Death/Text", false},
    {"Canvas/Continue", "Canvas/Continue/Text", true},
    {"Canvas/AdFailed", "Canvas/AdFailed/Text", true},
    {"Canvas/RunOver", "Canvas/RunOver/Text", false},
};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool inside(const Rect& r, Vec2 screen) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y;
}

bool isOrIsInside(const GameObject* o, const GameObject* parent) {
    for (; o; o = o->parent())
        if (o == parent)
            return true;
    return false;
}

void collectPressables(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy())
        return;
    if (o->getComponent<Button>() || o->getComponent<Slider>())
        out.push_back(o);
    for (const auto& child : o->children())
        collectPressables(child.get(), out);
}

void collectSticks(GameObject* o, std::vector<GameObject*>& out) {
    if (o->getComponent<JoystickControll>())
        out.push_back(o);
    for (const auto& child : o->children())
        collectSticks(child.get(), out);
}

class ShippedPanels : public ::testing::TestWithParam<std::tuple<std::string, Screen>> {
  protected:
    void SetUp() override {
        level_ = std::make_unique<ShippedLevel>(std::get<0>(GetParam()));
        ASSERT_TRUE(level_->loaded);
        screen_ = std::get<1>(GetParam()).size;
        level_->setup->ui().setScreenSize(screen_);
        level_->frames(3);
    }
    void shows(const std::string& path) {
        GameObject* panel = level_->object(path);
        ASSERT_NE(panel, nullptr) << path;
        panel->setActive(true);
        level_->frames(1);
    }

    std::unique_ptr<ShippedLevel> level_;
    Vec2 screen_;
};

TEST_P(ShippedPanels, ButtonsLieOnScreenApartAndHeadingsAreCentred) {
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.path);
        shows(p.path);
        std::vector<GameObject*> pressables;
        collectPressables(level_->object(p.path), pressables);
        EXPECT_EQ(!pressables.empty(), p.hasButtons);
        for (std::size_t i = 0; i < pressables.size(); ++i) {
            const Rect a = pressables[i]->getComponent<UiRect>()->screenRect();
            EXPECT_TRUE(inside(a, screen_)) << pressables[i]->path() << " leaves the screen";
            for (std::size_t j = i + 1; j < pressables.size(); ++j)
                EXPECT_FALSE(overlap(a, pressables[j]->getComponent<UiRect>()->screenRect()))
                    << pressables[i]->path() << " overlaps " << pressables[j]->path();
        }
        GameObject* heading = level_->object(p.heading);
        ASSERT_NE(heading, nullptr);
        const TextAlignment alignment = heading->getComponent<Text>()->alignment();
        EXPECT_TRUE(alignment == TextAlignment::Top || alignment == TextAlignment::Centre)
            << "the heading starts at its rectangle's left edge";
        EXPECT_FLOAT_EQ(heading->getComponent<UiRect>()->screenRect().center().x, screen_.x / 2);
        level_->object(p.path)->setActive(false);
    }
}

// The pause panel sits over a HUD that stays shown; a tap on EYES beneath it would
// unfreeze the paused player.
TEST_P(ShippedPanels, PauseAndWinTakeThePressesMeantForTheControlsBeneath) {
    GameControll* control = level_->engine->scene().findObjectOfType<GameControll>();
    ASSERT_NE(control, nullptr);
    std::vector<GameObject*> controls;
    collectPressables(level_->object("Canvas/HUD"), controls);
    ASSERT_FALSE(controls.empty());
    auto checkCovered = [&](const char* path) {
        SCOPED_TRACE(path);
        GameObject* panel = level_->object(path);
        ASSERT_TRUE(panel->activeInHierarchy());
        for (GameObject* o : controls) {
            const Vec2 centre = o->getComponent<UiRect>()->screenRect().center();
            if (centre.x < 0 || centre.x >= screen_.x)
                continue;
            GameObject* under = level_->engine->ui().elementAt(centre);
            EXPECT_TRUE(isOrIsInside(under, panel)) << o->path() << " is pressed through";
        }
    };
    control->PauseGame();
    level_->frames(1);
    checkCovered("Canvas/Pause");
    control->PauseGame();
    control->GameWin();
    level_->frames(1);
    checkCovered("Canvas/Win");
}

// Lines the HUD shows while play goes on: drawn over a control or under a notice they
// can't be read (the objective sat under the opened power panel, "Saving..." on the look
// stick). The HUD is laid out for landscape, so the upright phone is left out.
TEST_P(ShippedPanels, ObjectiveAndSavingLinesKeepClearOfControlsAndNotices) {
    if (screen_.x < screen_.y)
        GTEST_SKIP() << "the HUD is laid out for landscape";
    shows("Canvas/HUD/Store/Powers");
    std::vector<GameObject*> controls;
    collectPressables(level_->object("Canvas/HUD"), controls);
    collectSticks(level_->object("Canvas/HUD/Controls"), controls);
    std::vector<GameObject*> notices;
    for (const auto& [group, prefix] :
         {std::pair{"Canvas/HUD/Objectives", "NewObjective"}, std::pair{"Canvas/HUD/Tips", ""}})
        for (const auto& child : level_->object(group)->children())
            if (child->name().starts_with(prefix))
                notices.push_back(child.get());
    ASSERT_FALSE(notices.empty());
    for (GameObject* o : notices)
        o->setActive(true);
    level_->frames(1);
    for (const char* path : {"Canvas/HUD/Objectives/Objective1", "Canvas/HUD/Objectives/Objective2",
                             "Canvas/HUD/Objectives/Objective3", "Canvas/HUD/Saving"}) {
        SCOPED_TRACE(path);
        const Rect line = level_->object(path)->getComponent<UiRect>()->screenRect();
        EXPECT_TRUE(inside(line, screen_)) << "leaves the screen";
        for (GameObject* o : controls)
            EXPECT_FALSE(overlap(line, o->getComponent<UiRect>()->screenRect()))
                << "drawn over " << o->path();
        for (GameObject* o : notices)
            EXPECT_FALSE(overlap(line, o->getComponent<UiRect>()->screenRect()))
                << "under " << o->path();
    }
    // A tip's zone and an objective's zone can be crossed within seconds of each other,
    // and the two notices then stay up together.
    for (std::size_t i = 0; i < notices.size(); ++i)
        for (std::size_t j = i + 1; j < notices.size(); ++j)
            if (notices[i]->parent() != notices[j]->parent()) {
                EXPECT_FALSE(overlap(notices[i]->getComponent<UiRect>()->screenRect(),
                                     notices[j]->getComponent<UiRect>()->screenRect()))
                    << notices[i]->path() << " covers " << notices[j]->path();
            }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, ShippedPanels,
    ::testing::Combine(::testing::Values("ForestLevel", "Level1", "Level2", "Level3"),
                       ::testing::ValuesIn(kScreens)),
    [](const auto& info) { return std::get<0>(info.param) + std::get<1>(info.param).name; });

// The views hide the HUD so that the picture is seen whole; the objective line, the
// notices and "Saving..." are part of it and must go with it.
class ShippedViews : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        level_ = std::make_unique<ShippedLevel>(GetParam());
        ASSERT_TRUE(level_->loaded);
        level_->frames(3);
    }
    std::unique_ptr<ShippedLevel> level_;
};

TEST_P(ShippedViews, CameraAndEyesViewsHideTheObjectiveAndTheNotices) {
    GameControll* control = level_->engine->scene().findObjectOfType<GameControll>();
    ASSERT_NE(control, nullptr);
    std::vector<GameObject*> lines;
    for (const char* group : {"Canvas/HUD/Objectives", "Canvas/HUD/Tips"}) {
        GameObject* g = level_->object(group);
        ASSERT_NE(g, nullptr) << group;
        for (const auto& child : g->children())
            lines.push_back(child.get());
    }
    lines.push_back(level_->object("Canvas/HUD/Saving"));
    ASSERT_NE(lines.back(), nullptr);
    for (GameObject* o : lines)
        o->setActive(true);
    struct View {
        const char* panel;
        void (SurveillanceViews::*toggle)();
    };
    const View views[] = {{"Canvas/VidecamPanel", &SurveillanceViews::SetSecurityCameras},
                          {"Canvas/EyesPanel", &SurveillanceViews::SetEnemyEyes}};
    control->AddEyePills(1);
    for (const View& v : views) {
        SCOPED_TRACE(v.panel);
        (control->views.*v.toggle)();
        level_->frames(1);
        ASSERT_TRUE(level_->object(v.panel)->activeInHierarchy()) << "the view did not open";
        for (GameObject* o : lines)
            EXPECT_FALSE(o->activeInHierarchy()) << o->path() << " is drawn over the view";
        (control->views.*v.toggle)();
        level_->frames(1);
        for (GameObject* o : lines)
            EXPECT_TRUE(o->activeInHierarchy()) << o->path() << " is gone after the view";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedViews,
                         ::testing::Values("ForestLevel", "Level1", "Level2", "Level3"));

}  // namespace
}  // namespace sf::test
