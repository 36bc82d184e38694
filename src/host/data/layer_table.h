#pragma once
// The layer names by number, from data/layers.json: at most 32, an empty name is an
// unused layer. Without the file there is only "Default".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sf::host {

class LayerTable {
  public:
    LayerTable() = default;
    // A file that cannot be used leaves only "Default" and says why in `problem`.
    static LayerTable read(const std::filesystem::path& file, std::string& problem);

    // -1 for a name that is not a layer.
    int index(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::vector<std::string> names_ = {"Default"};
};

}  // namespace sf::host
