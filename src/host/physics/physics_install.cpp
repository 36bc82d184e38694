/*
 * Builds and owns the physics world of one engine; the engine is handed a reference, so this
 * object must outlive its use of physics.
 */
#include "host/physics/physics_install.h"

#include "host/core/host_engine.h"
#include "host/physics/physics_components.h"
#include "host/physics/physics_world.h"

namespace sf::host {

PhysicsInstall::PhysicsInstall(const GameData& data, const Time& clock, EventLog& events,
                               Console& console)
    : world_(std::make_unique<PhysicsWorld>(data, clock, events, console)) {}

void PhysicsInstall::install(HostEngine& engine) {
    engine.setPhysics(*world_);
    registerPhysicsComponents(engine.registry());
}

HostService& PhysicsInstall::service() {
    return *world_;
}

// Defined here, where PhysicsWorld is a complete type, because unique_ptr needs that to delete it.
PhysicsInstall::~PhysicsInstall() = default;

}  // namespace sf::host
