/*
 * Declares the single call that enters the effect components in a registry.
 */
#pragma once

#include "platform/registry.h"

namespace sf {

void registerEffectsComponents(ComponentRegistry& registry);

}  // namespace sf
