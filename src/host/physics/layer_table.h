#pragma once
// The layer names that layer masks in scene files are read against. Field readers see
// only a LoadContext, which carries no engine, so the physics service installs its
// engine's table here while it lives; there is one engine per program.

#include <string>
#include <string_view>
#include <vector>

namespace sf::host {

class LayerTable {
  public:
    static void install(const std::vector<std::string>* names) { names_ = names; }
    static void uninstall(const std::vector<std::string>* names) {
        if (names_ == names)
            names_ = nullptr;
    }
    // -1 for an unknown name.
    static int index(std::string_view name);
    static std::string knownNames();

  private:
    static inline const std::vector<std::string>* names_ = nullptr;
};

}  // namespace sf::host
