#pragma once
// settings/text.json of the data folder, {"font": "DejaVuSans"}: the font the UI's words
// are set in, by its name in the asset catalogue (fonts/DejaVuSans.ttf).

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data_value.h"

namespace sf::host {

// The game ships this one, so text falls back to it when the chosen font is unusable.
inline constexpr std::string_view kDefaultFont = "DejaVuSans";

struct TextSettings {
    std::string font{kDefaultFont};
};

// A file that is not there keeps the defaults; one that does not read is an error
// naming the file and the entry, and `out` keeps the defaults.
std::string readTextSettings(const std::filesystem::path& file, TextSettings& out);
// The same for the file's parsed contents; `file` names it in the error.
std::string readTextSettings(const DataValue& data, const std::string& file, TextSettings& out);

}  // namespace sf::host
