#pragma once

#include "platform/registry.h"

namespace sf {

// The doors, papers and other world interactables, under their scene-file type names.
void registerInteractionComponents(ComponentRegistry& registry);

}  // namespace sf
