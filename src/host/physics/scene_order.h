#pragma once
// A component's place in scene order: the sibling index of each object from its root
// down to its own object, then the component's index there. Compared as sequences,
// these keys sort depth first, as the scene lists its objects.

#include <vector>

#include "platform/component.h"

namespace sf::host {

using SceneOrder = std::vector<int>;

SceneOrder sceneOrder(const Component& component);
// The same key for an object alone: its sibling indices from its root down.
SceneOrder sceneOrder(const GameObject& object);

}  // namespace sf::host
