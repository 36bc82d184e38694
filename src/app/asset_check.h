#pragma once
// The asset files a scene check cannot see by loading scenes: materials are read on
// first use, meshes when first drawn and the UI font when the window opens, so a broken
// one would surface only in a running game. Each finding is one line naming the file
// (and its line or key).

#include <string>
#include <vector>

#include "host/data/game_data.h"

namespace sf::app {

std::vector<std::string> checkAssetFiles(const host::GameData& data);

}  // namespace sf::app
