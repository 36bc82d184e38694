/*
 * Turns key names into keys and pointer buttons into the keys that stand for them, with one
 * constant table serving both the lookup and the list of known names.
 */
#include "host/input/key_map.h"

#include <array>
#include <utility>

namespace sf::host {

namespace {
// The size is fixed by kKeyCount, so a key added to the enum without a row here would leave a last
// entry of Key::W with an empty name.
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

// The match is exact, case included: "W" is found and "w" is not.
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
