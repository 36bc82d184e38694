#pragma once
// The generated assets: a path under the data folder and the file's bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Asset {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// Pictures: surfaces under textures/, HUD sprites and picture icons under sprites/.
std::vector<Asset> textures();
// Sounds under audio/, and audio/clips.json with every clip's length.
std::vector<Asset> sounds();
// Furniture under meshes/, each filling the unit cube.
std::vector<Asset> meshes();

}  // namespace assetgen
