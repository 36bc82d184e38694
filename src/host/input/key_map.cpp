#include "host/input/key_map.h"

#include <array>
#include <utility>

namespace sf::host {

namespace {
using To = KeyBinding::To;

constexpr std::array kBindings = {
    KeyBinding{Key::A, To::Axis, "Horizontal", -1},
    KeyBinding{Key::D, To::Axis, "Horizontal", 1},
    KeyBinding{Key::Left, To::Axis, "Horizontal", -1},
    KeyBinding{Key::Right, To::Axis, "Horizontal", 1},
    KeyBinding{Key::S, To::Axis, "Vertical", -1},
    KeyBinding{Key::W, To::Axis, "Vertical", 1},
    KeyBinding{Key::Down, To::Axis, "Vertical", -1},
    KeyBinding{Key::Up, To::Axis, "Vertical", 1},
    KeyBinding{Key::LeftShift, To::Button, "Run"},
    KeyBinding{Key::RightShift, To::Button, "Run"},
    KeyBinding{Key::C, To::Button, "Crouch"},
    KeyBinding{Key::LeftCtrl, To::Button, "Crouch"},
    KeyBinding{Key::RightCtrl, To::Button, "Crouch"},
    KeyBinding{Key::Escape, To::Button, "Pause"},
    KeyBinding{Key::P, To::Button, "Pause"},
    KeyBinding{Key::MouseLeft, To::Button, "Interact"},
};

constexpr std::array<std::pair<Key, std::string_view>, kKeyCount> kNames = {{
    {Key::W, "W"},
    {Key::A, "A"},
    {Key::S, "S"},
    {Key::D, "D"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"},
    {Key::C, "C"},
    {Key::LeftCtrl, "LeftCtrl"},
    {Key::RightCtrl, "RightCtrl"},
    {Key::Escape, "Escape"},
    {Key::P, "P"},
    {Key::MouseLeft, "MouseLeft"},
    {Key::MouseRight, "MouseRight"},
    {Key::MouseMiddle, "MouseMiddle"},
}};
}  // namespace

std::span<const KeyBinding> desktopBindings() {
    return kBindings;
}

std::optional<Key> keyNamed(std::string_view name) {
    for (auto& [key, keyName] : kNames)
        if (keyName == name)
            return key;
    return std::nullopt;
}

std::string keyNames() {
    std::string all;
    for (auto& [key, name] : kNames)
        all += (all.empty() ? "" : ", ") + std::string(name);
    return all;
}

Key keyFor(PointerButton button) {
    switch (button) {
        case PointerButton::Left:
            return Key::MouseLeft;
        case PointerButton::Right:
            return Key::MouseRight;
        case PointerButton::Middle:
            return Key::MouseMiddle;
    }
    return Key::MouseLeft;
}

}  // namespace sf::host
