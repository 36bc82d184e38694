#pragma once
// Where the game's data folder is when no --data names one: beside the program in a
// build tree, or in the share folder of an installed program.

#include <filesystem>

namespace sf::app {

std::filesystem::path defaultDataFolder();

}  // namespace sf::app
