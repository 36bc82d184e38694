/*
 * Adds the effect components to the caller's registry, each under a string name. A further effect
 * needs its header included here and its own add line.
 */
#include "effects/effects_components.h"

#include "effects/disable_on_game.h"
#include "effects/gear_rotation.h"
#include "effects/propeller.h"
#include "effects/propeller_ufo.h"
#include "effects/pulsing_lights.h"
#include "effects/scanlines_effect.h"
#include "effects/sound_captions.h"

namespace sf {

void registerEffectsComponents(ComponentRegistry& registry) {
    // The strings match the class names letter for letter, lower-case ones included.
    registry.add<Propeller>("Propeller");
    registry.add<PropellerUFO>("PropellerUFO");
    registry.add<gear_rotation>("gear_rotation");
    registry.add<pulsingLights>("pulsingLights");
    registry.add<ScanlinesEffect>("ScanlinesEffect");
    registry.add<DisableOnGame>("DisableOnGame");
    registry.add<SoundCaptions>("SoundCaptions");
}

}  // namespace sf
