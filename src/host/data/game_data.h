#pragma once
// The bottom of the host: the data folder the game ships with, its layer table and its
// asset catalogue, read once when the host starts. Scenes, services and the loader all
// take what they need from here.

#include <filesystem>
#include <string>

#include "host/data/asset_catalogue.h"
#include "host/data/layer_table.h"

namespace sf::host {

class GameData {
  public:
    // A layer table that cannot be used is reported in `problem`; the run goes on with
    // "Default" only.
    GameData(std::filesystem::path dir, std::string& problem);

    const std::filesystem::path& dir() const { return dir_; }
    const LayerTable& layers() const { return layers_; }
    const AssetCatalogue& assets() const { return assets_; }

  private:
    std::filesystem::path dir_;
    LayerTable layers_;
    AssetCatalogue assets_;
};

}  // namespace sf::host
