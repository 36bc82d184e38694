#pragma once
// What each key, mouse button, gamepad stick and gamepad button does, as data:
// settings/controls.json of the data folder (docs/ui-and-input.md).

#include <filesystem>
#include <string>
#include <vector>

#include "host/input/key_map.h"
#include "platform/data_value.h"

namespace sf::host {

struct StickBinding {
    // SDL's name of the stick axis: "leftx", "lefty", "rightx", "righty".
    std::string stick;
    std::string axis;
    // The axis gets the stick's -1..1 times this (negative flips it).
    float scale = 1;
};

struct PadButtonBinding {
    // SDL's name of the button: "a", "b", "start", "leftshoulder", ...
    std::string button;
    std::string to;
};

struct Controls {
    std::vector<KeyBinding> keys;
    std::vector<StickBinding> sticks;
    std::vector<PadButtonBinding> padButtons;
    // Stick values nearer the centre than this count as centred.
    float deadZone = 0.2f;
};

// Reads the file; the error names the file and the entry. A missing file is an error
// too: without it no key does anything.
std::string readControls(const std::filesystem::path& file, Controls& out);
// The same for the file's parsed contents; `file` names it in the error.
std::string readControls(const DataValue& data, const std::string& file, Controls& out);

}  // namespace sf::host
