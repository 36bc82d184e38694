#pragma once
// The meshes level data names by file (meshes/NAME.obj), read and uploaded the first
// time a renderer draws one. A file that is missing or does not read is one console
// line, and its renderers draw as boxes of their size.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/data/asset_catalogue.h"
#include "host/gl/gl_meshes.h"

namespace sf::host::gl {

class MeshFiles {
  public:
    MeshFiles(const AssetCatalogue& assets, std::function<void(std::string_view)> log);
    ~MeshFiles();
    MeshFiles(const MeshFiles&) = delete;
    MeshFiles& operator=(const MeshFiles&) = delete;

    // nullptr for a mesh that cannot be drawn.
    const ShapeMesh* get(const std::string& name);

  private:
    const AssetCatalogue& assets_;
    std::function<void(std::string_view)> log_;
    std::map<std::string, std::optional<ShapeMesh>, std::less<>> meshes_;
};

}  // namespace sf::host::gl
