/*
 * Builds the layer table and asset catalogue from dir_, which is initialised first.
 */
#include "host/data/game_data.h"

namespace sf::host {

GameData::GameData(std::filesystem::path dir, std::string& problem)
    : dir_(std::move(dir)),
      layers_(LayerTable::read(dir_ / "layers.json", problem)),
      assets_(dir_) {}

}  // namespace sf::host
