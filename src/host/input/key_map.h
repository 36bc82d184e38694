#pragma once
// The keys and mouse buttons a front end reports, and what a binding of one of them
// to a virtual axis or button says. The bindings themselves are data
// (settings/controls.json, read by host/input/controls.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace sf::host {

enum class Key {
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    C,
    LeftCtrl,
    RightCtrl,
    Escape,
    P,
    MouseLeft,
    MouseRight,
    MouseMiddle,
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::MouseMiddle) + 1;

struct KeyBinding {
    enum class To { Axis, Button };
    Key key;
    To to;
    std::string name;
    // What a held key adds to its axis.
    float axisValue = 0;
};

// Mouse motion feeds these two axes, scaled per pixel of the frame's motion.
inline constexpr std::string_view kMouseXAxis = "Mouse X";
inline constexpr std::string_view kMouseYAxis = "Mouse Y";
inline constexpr float kMouseAxisPerPixel = 0.1f;

// Key names as scripts write them ("W", "LeftShift", "MouseLeft").
std::optional<Key> keyNamed(std::string_view name);
std::string keyNames();
Key keyFor(PointerButton button);

}  // namespace sf::host
