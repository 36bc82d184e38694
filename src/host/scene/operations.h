#pragma once
// Binding an operation name on a target object to a call: the host's own operations
// on objects ("show", "hide", "destroy", "setActive") and those that the target's
// components registered in their field tables. Used by designer events, scripts and
// animation events alike.

#include <string>

#include "platform/events.h"
#include "platform/registry.h"

namespace sf::host {

std::string bindOperation(const ComponentRegistry& registry, GameObject& target,
                          const std::string& operation, const std::string& component,
                          const DataValue* argument, EventList::Action& out);

}  // namespace sf::host
