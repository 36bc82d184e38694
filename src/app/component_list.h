#pragma once

#include <iosfwd>

#include "platform/registry.h"

namespace sf::app {

// Every registered component type with its designer fields and operations, straight
// from the field tables that scene loading uses: the level designer's reference.
void printComponentList(const ComponentRegistry& registry, std::ostream& out);

}  // namespace sf::app
