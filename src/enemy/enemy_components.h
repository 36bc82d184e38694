#pragma once

#include "platform/registry.h"

namespace sf {

// The monster and its patrol route, under the type names that scene files use.
void registerEnemyComponents(ComponentRegistry& registry);

}  // namespace sf
