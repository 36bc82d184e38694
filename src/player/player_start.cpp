// What the player does when it starts in a level.

#include "menu/saved_state.h"
#include "platform/engine.h"
#include "player/player_controller.h"

namespace sf {

void PlayerController::onStart() {
    // The forest is both the intro and the finale; each has its own ground to walk on.
    if (engine().scenes().activeSceneName() == sceneNames::ForestLevel)
        FootStepSound =
            isFlagSet(engine().prefs(), keys::Level3) ? kFootStepsFirstSet : kFootStepsSecondSet;
}

}  // namespace sf
