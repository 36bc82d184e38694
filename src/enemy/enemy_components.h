#pragma once

#include "platform/registry.h"

namespace sf {

// The monster, its patrol route and the level objects that steer it, under the type
// names that scene files use.
void registerEnemyComponents(ComponentRegistry& registry);

}  // namespace sf
