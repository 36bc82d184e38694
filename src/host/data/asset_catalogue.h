#pragma once
// Every asset of the data folder, listed once when the host starts: each kind lives in
// its own folder with its own file types, and a name is the file's path below that
// folder without the extension ("ui/panel" is sprites/ui/panel.png).

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"

namespace sf::host {

class AssetCatalogue {
  public:
    explicit AssetCatalogue(const std::filesystem::path& dataDir);

    bool contains(AssetKind kind, std::string_view name) const;
    // "" when the asset is there (or is of a kind a level may lack), else a message
    // naming where it was looked for.
    std::string find(AssetKind kind, std::string_view name) const;
    // The file behind a listed name; nothing for a name the listing did not find (or a
    // built-in one). Devices open assets only through this, so a name from level data
    // cannot lead them outside the data folder.
    std::optional<std::filesystem::path> file(AssetKind kind, std::string_view name) const;
    // Every name of the kind, built-in ones too, in order.
    std::vector<std::string> names(AssetKind kind) const;
    // The kind's folder below the data folder, e.g. "textures".
    static std::string_view folder(AssetKind kind);

  private:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(AssetKind::Clip) + 1;
    // Each listed name and its file; built-in names have an empty path.
    std::array<std::map<std::string, std::filesystem::path, std::less<>>, kKinds> files_;
};

}  // namespace sf::host
