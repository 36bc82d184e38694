#pragma once
// The host's navigation: builds each scene's mesh when the scene loads and walks the
// scene's agents after the frame's routines, in scene order.

#include <memory>

#include "host/core/host_service.h"
#include "host/navigation/navigation_world.h"
#include "platform/registry.h"

namespace sf::host {

class NavigationService final : public HostService {
  public:
    explicit NavigationService(HostEngine& engine) : engine_(engine) {}

    // Builds the mesh of the scene's static geometry and hands it to the scene's
    // agents; one console line tells the polygon count or why there is no mesh.
    void build(Scene& scene);
    // The active scene's mesh; nullptr before the first scene load.
    const Navigation* navigation() const { return world_.get(); }

    void lateFrame(HostEngine& engine, float dt) override;
    void sceneLoaded(HostEngine&, Scene& scene) override { build(scene); }
    void sceneUnloading(HostEngine&, Scene&) override { world_.reset(); }

  private:
    void attach(NavMeshAgent& agent);

    HostEngine& engine_;
    std::shared_ptr<NavigationWorld> world_;
};

// Makes the navigation components known to scene files.
void registerNavigationTypes(ComponentRegistry& registry);

}  // namespace sf::host
