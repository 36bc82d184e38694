#include "app/game_components.h"

#include "interaction/interaction_components.h"
#include "player/player_controller.h"

namespace sf::app {

void registerGameComponents(ComponentRegistry& registry) {
    registerPlayerComponents(registry);
    registerInteractionComponents(registry);
}

}  // namespace sf::app
