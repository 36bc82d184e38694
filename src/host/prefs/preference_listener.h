#pragma once
// Hooks through which the engine mirrors preference traffic into the event log and the debug
// console. Every member may be left empty.

#include <functional>
#include <string_view>

namespace sf::host {

struct PreferenceListener {
    // typeName is "int", "float" or "string"; valueText is the value as the log shows it.
    std::function<void(std::string_view key, std::string_view typeName, std::string_view valueText)>
        onSet;
    std::function<void(std::string_view key)> onDelete;
    std::function<void()> onDeleteAll;
    std::function<void(std::string_view line)> console;
};

}  // namespace sf::host
