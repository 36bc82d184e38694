/*
 * Declares the call that adds the menu's components to a registry.
 */
#pragma once

#include "platform/registry.h"

namespace sf {

void registerMenuComponents(ComponentRegistry& registry);

}  // namespace sf
