// A phone player's hands on the shipped levels, in both control schemes: every shown
// on-screen control can be pressed where it is drawn, a stick touched in its middle
// stays still, nothing covers the crosshair (where the probe's taps land on the
// world), and the look stick turns the player without walking them.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "host/input/input_service.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/ui_components.h"
#include "player/joystick_controll.h"
#include "player/player_controller.h"
#include "shipped_level.h"

namespace sf::test {
namespace {

constexpr const char* kControls = "Canvas/HUD/Controls";

bool isOrIsInside(const GameObject* element, const GameObject* control) {
    for (const GameObject* o = element; o; o = o->parent())
        if (o == control)
            return true;
    return false;
}

class ShippedTouchControls : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(ShippedTouchControls, EachShownControlTakesItsOwnPressesAndTheCrosshairIsFree) {
    ShippedLevel level(std::get<0>(GetParam()), std::get<1>(GetParam()));
    ASSERT_TRUE(level.loaded);
    level.frames(3);
    GameObject* controls = level.object(kControls);
    ASSERT_NE(controls, nullptr);
    int shown = 0;
    for (const auto& control : controls->children()) {
        UiRect* rect = control->getComponent<UiRect>();
        if (!control->activeInHierarchy() || !rect)
            continue;
        ++shown;
        const Vec2 centre = rect->screenRect().center();
        GameObject* under = level.engine->ui().elementAt(centre);
        EXPECT_TRUE(isOrIsInside(under, control.get()))
            << control->path() << " is covered by " << (under ? under->path() : "nothing");
        // A thumb put down on a stick's middle must not move or turn yet.
        if (auto* stick = control->getComponent<JoystickControll>()) {
            level.setup->input().fingerChanged(5, TouchPhase::Began, centre);
            level.frames(1);
            EXPECT_EQ(stick->deflection(), Vec2{}) << control->path();
            level.setup->input().fingerChanged(5, TouchPhase::Ended, centre);
            level.frames(1);
        }
    }
    EXPECT_GE(shown, 6) << "a moving control, the look stick and four buttons";
    const Vec2 screen = level.engine->ui().screenSize();
    GameObject* atCrosshair = level.engine->ui().elementAt(screen * 0.5f);
    EXPECT_EQ(atCrosshair, nullptr) << atCrosshair->path();
}

TEST_P(ShippedTouchControls, DraggingTheLookStickTurnsThePlayerWithoutWalking) {
    ShippedLevel level(std::get<0>(GetParam()), std::get<1>(GetParam()));
    ASSERT_TRUE(level.loaded);
    level.frames(3);
    auto* player = level.engine->scene().findObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    const Rect stick = level.rectOf(std::string(kControls) + "/LookStick");
    ASSERT_GT(stick.width, 0);
    const Vec3 start = player->transform().position();
    const float yaw = player->motor.yaw();
    const float pitch = player->motor.pitch();
    // A whole stick width to the left and half of one up: full left, and a little up.
    host::InputService& input = level.setup->input();
    input.fingerChanged(4, TouchPhase::Began, stick.center());
    level.frames(1);
    input.fingerChanged(4, TouchPhase::Moved,
                        stick.center() + Vec2{-stick.width, stick.height * 0.25f});
    level.frames(30);
    EXPECT_LT(player->motor.yaw(), yaw - 20) << "half a second at full left";
    EXPECT_GT(player->motor.pitch(), pitch + 2);
    EXPECT_LT(distance(player->transform().position(), start), 0.05f);
    input.fingerChanged(4, TouchPhase::Ended, stick.center());
    level.frames(2);
    const float released = player->motor.yaw();
    level.frames(10);
    EXPECT_FLOAT_EQ(player->motor.yaw(), released) << "letting go stops the turn";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedTouchControls,
                         ::testing::Combine(::testing::Values("ForestLevel", "Level1", "Level2",
                                                              "Level3"),
                                            ::testing::Values(1, 0)),
                         [](const auto& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "Stick" : "Finger");
                         });

}  // namespace
}  // namespace sf::test
