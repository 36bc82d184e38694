/*
 * Builds scene-order keys by climbing from an object to its root and, for a component, appending
 * its position in the owner's component list.
 */
#include "host/physics/scene_order.h"

#include <algorithm>

#include "platform/game_object.h"

namespace sf::host {

SceneOrder sceneOrder(const GameObject& object) {
    SceneOrder order;
    for (const GameObject* o = &object; o; o = o->parent())
        order.push_back(o->siblingIndex());
    // The climb gathers indices leaf first, but comparison needs the root's first.
    std::reverse(order.begin(), order.end());
    return order;
}

SceneOrder sceneOrder(const Component& component) {
    const GameObject& owner = component.gameObject();
    SceneOrder order = sceneOrder(owner);
    const auto& components = owner.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &component)
            order.push_back(static_cast<int>(i));
    return order;
}

}  // namespace sf::host
