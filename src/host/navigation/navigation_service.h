#pragma once
// The host's navigation: gives each scene its mesh when the scene loads (read from
// the scene's baked mesh when that is up to date, built otherwise) and walks the
// scene's agents after the frame's routines, in scene order.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/core/console.h"
#include "host/core/host_service.h"
#include "host/data/game_data.h"
#include "host/navigation/navigation_world.h"
#include "platform/registry.h"

namespace sf::host {

class NavigationService final : public HostService {
  public:
    // Baked meshes lie beside the scene files of the data folder; what was read or built
    // goes to the console.
    NavigationService(const GameData& data, Console& console) : data_(data), console_(console) {}

    // Reads or builds the mesh of the scene's static geometry and hands it to the
    // scene's agents; one console line tells the polygon count or why there is no mesh,
    // after one more when the baked mesh was out of date or damaged.
    void build(Scene& scene);
    // Writes the active scene's mesh beside its file, unless the one there is already
    // up to date. `line` tells what was done.
    struct BakeResult {
        bool ok = true;
        std::string line;
    };
    BakeResult bake(const Scene& scene);
    std::filesystem::path bakeFile(const Scene& scene) const;
    // The active scene's mesh; nullptr before the first scene load.
    const Navigation* navigation() const { return world_.get(); }

    void lateFrame(Scene& scene, float dt) override;
    void sceneLoaded(Scene& scene) override { build(scene); }
    void sceneUnloading(Scene&) override { world_.reset(); }

  private:
    void attach(NavMeshAgent& agent);

    const GameData& data_;
    Console& console_;
    std::shared_ptr<NavigationWorld> world_;
    std::uint64_t inputsKey_ = 0;
    bool bakeFresh_ = false;
};

// The scene's first active NavigationSettings, or the defaults when it has none.
NavBuildSettings buildSettingsOf(const Scene& scene);

// Makes the navigation components known to scene files.
void registerNavigationTypes(ComponentRegistry& registry);

}  // namespace sf::host
