#pragma once

#include "platform/registry.h"

namespace sf::app {

// Every behaviour of the game, under the type names that scene files use.
void registerGameComponents(ComponentRegistry& registry);

}  // namespace sf::app
