#pragma once
// Registers the physics component types under the names scene files use.

#include "platform/registry.h"

namespace sf::host {

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace sf::host
