/*
 * Passes one registry through the register function of each game area in turn; a new area needs
 * its include and its call added here.
 */
#include "app/game_components.h"

#include "effects/effects_components.h"
#include "enemy/enemy_components.h"
#include "interaction/interaction_components.h"
#include "levelcontrol/game_controll.h"
#include "menu/menu_components.h"
#include "player/player_controller.h"

namespace sf::app {

void registerGameComponents(ComponentRegistry& registry) {
    registerPlayerComponents(registry);
    registerLevelControlComponents(registry);
    registerInteractionComponents(registry);
    registerEnemyComponents(registry);
    registerMenuComponents(registry);
    registerEffectsComponents(registry);
}

}  // namespace sf::app
