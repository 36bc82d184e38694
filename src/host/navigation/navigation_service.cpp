/*
 * Carries a scene's mesh from loading to its agents. build computes a key of the geometry and
 * settings, takes the baked mesh when its key matches or makes a new one, and shares it with the
 * agents through world_; lateFrame then steps them. bake saves that same mesh, relying on the
 * inputsKey_ and bakeFresh_ of the last build, so it must be given the scene that was built last.
 */
#include "host/navigation/navigation_service.h"

#include "host/navigation/agent_motion.h"
#include "host/navigation/nav_mesh_bake.h"
#include "host/navigation/static_geometry.h"
#include "platform/scene.h"

namespace sf::host {

NavBuildSettings buildSettingsOf(const Scene& scene) {
    const NavigationSettings defaults;
    const NavigationSettings* c = scene.findObjectOfType<NavigationSettings>();
    if (!c)
        c = &defaults;
    // Filled by position, so the order must follow NavBuildSettings' members; all are floats, and
    // the compiler would not notice a swap.
    return {c->agentRadius,   c->agentHeight, c->agentMaxClimb,
            c->agentMaxSlope, c->cellSize,    c->cellHeight};
}

std::filesystem::path NavigationService::bakeFile(const Scene& scene) const {
    return data_.dir() / "scenes" / (scene.name() + ".navmesh");
}

void NavigationService::build(Scene& scene) {
    const NavBuildSettings settings = buildSettingsOf(scene);
    const NavGeometry geometry = collectStaticGeometry(scene);
    inputsKey_ = navInputsKey(geometry, settings);
    const std::filesystem::path file = bakeFile(scene);
    ReadBake baked = readBake(file, inputsKey_);
    // A missing file gets no console line of its own and simply leads to a build.
    bakeFresh_ = baked.state == BakeState::Fresh;
    if (baked.state == BakeState::Stale)
        console_.log("navigation: " + file.string() +
                     " is out of date; building the mesh (stillframe --bake renews it)");
    if (baked.state == BakeState::Damaged)
        console_.log("navigation: " + file.string() + " refused: " + baked.error +
                     "; building the mesh (stillframe --bake renews it)");
    BuiltNavMesh built = bakeFresh_ ? std::move(baked.built) : buildNavMesh(geometry, settings);
    if (built.mesh)
        console_.log("navigation: " + std::to_string(built.polygons) + " polygons in scene " +
                     scene.name());
    else
        console_.log("navigation: no mesh in scene " + scene.name() + ": " + built.error);
    // Made even when there is no mesh, so bake tests for the mesh separately. The console lines
    // come first because built is moved away here.
    world_ = std::make_shared<NavigationWorld>(std::move(built), settings);
    // Hidden agents too, so that one shown later can plan at once.
    scene.forEachObject([this](GameObject& object) {
        for (auto& component : object.components())
            if (auto* agent = dynamic_cast<NavMeshAgent*>(component.get()))
                attach(*agent);
    });
}

NavigationService::BakeResult NavigationService::bake(const Scene& scene) {
    const std::filesystem::path file = bakeFile(scene);
    if (!world_ || !world_->mesh()) {
        std::error_code ignored;
        // A mesh left from an older version of the scene would only be refused at load.
        std::filesystem::remove(file, ignored);
        return {true, scene.name() + ": no mesh to bake"};
    }
    // Fresh means the file already holds this mesh, either read from it at load or written by an
    // earlier bake.
    if (bakeFresh_)
        return {true, scene.name() + ": " + file.string() + " is up to date"};
    if (auto error = writeBake(file, inputsKey_, *world_->mesh(), world_->polygonCount());
        !error.empty())
        return {false, error};
    bakeFresh_ = true;
    return {true, scene.name() + ": " + std::to_string(world_->polygonCount()) +
                      " polygons baked into " + file.string()};
}

// Runs at load and again each frame, so agents added later join too; those already on this world
// are left alone.
void NavigationService::attach(NavMeshAgent& agent) {
    if (!agent.motion_->attachedTo(world_.get()))
        agent.motion_->attach(world_);
}

void NavigationService::lateFrame(Scene& scene, float dt) {
    // There is no world before the first load or between unloading one scene and loading the next.
    if (!world_)
        return;
    for (NavMeshAgent* agent : scene.findObjectsOfType<NavMeshAgent>()) {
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
