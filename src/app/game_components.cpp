#include "app/game_components.h"

namespace sf::app {

void registerGameComponents(ComponentRegistry&) {}

}  // namespace sf::app
