#include "host/navigation/navigation_service.h"

#include "host/core/host_engine.h"
#include "host/navigation/agent_motion.h"
#include "host/navigation/static_geometry.h"
#include "platform/scene.h"

namespace sf::host {

namespace {

NavBuildSettings settingsOf(const Scene& scene) {
    const NavigationSettings defaults;
    const NavigationSettings* c = scene.findObjectOfType<NavigationSettings>();
    if (!c)
        c = &defaults;
    return {c->agentRadius,   c->agentHeight, c->agentMaxClimb,
            c->agentMaxSlope, c->cellSize,    c->cellHeight};
}

}  // namespace

void NavigationService::build(Scene& scene) {
    const NavBuildSettings settings = settingsOf(scene);
    BuiltNavMesh built = buildNavMesh(collectStaticGeometry(scene), settings);
    if (built.mesh)
        engine_.log("navigation: " + std::to_string(built.polygons) + " polygons in scene " +
                    scene.name());
    else
        engine_.log("navigation: no mesh in scene " + scene.name() + ": " + built.error);
    world_ = std::make_shared<NavigationWorld>(std::move(built), settings);
    // Hidden agents too, so that one shown later can plan at once.
    scene.forEachObject([this](GameObject& object) {
        for (auto& component : object.components())
            if (auto* agent = dynamic_cast<NavMeshAgent*>(component.get()))
                attach(*agent);
    });
}

void NavigationService::attach(NavMeshAgent& agent) {
    if (!agent.motion_->attachedTo(world_.get()))
        agent.motion_->attach(world_);
}

void NavigationService::lateFrame(HostEngine& engine, float dt) {
    if (!world_)
        return;
    for (NavMeshAgent* agent : engine.scene().findObjectsOfType<NavMeshAgent>()) {
        if (!agent->enabled())
            continue;
        attach(*agent);
        agent->motion_->step(*agent, agent->transform(), dt);
    }
}

void registerNavigationTypes(ComponentRegistry& registry) {
    registry.add<NavMeshAgent>("NavMeshAgent");
    registry.add<NavigationSettings>("NavigationSettings");
    registry.add<NavigationIgnore>("NavigationIgnore");
}

}  // namespace sf::host
