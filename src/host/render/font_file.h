#pragma once
// The UI's TrueType fonts, read whole and looked over before the rasteriser sees them:
// it trusts a font's table directory, so a cut-off or foreign file would make it read
// past the end of the data.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/asset_catalogue.h"

namespace sf::host {

// "" when the rasteriser can take `font`, or why not.
std::string fontProblem(const std::vector<unsigned char>& font);

// The file's bytes, or nothing with `error` naming the file and why.
std::optional<std::vector<unsigned char>> readFontFile(const std::filesystem::path& file,
                                                       std::string& error);

// The catalogue's font `name`; when that one is missing or does not read, one line to
// `log` and the game's own font (kDefaultFont) instead. Nothing, after a line saying
// that no text is drawn, when that fails too.
std::optional<std::vector<unsigned char>> loadUiFont(
    const AssetCatalogue& assets, std::string_view name,
    const std::function<void(std::string_view)>& log);

}  // namespace sf::host
