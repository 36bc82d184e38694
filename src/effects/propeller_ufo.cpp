/*
 * Turns the object every frame by a fixed rate times the frame's game time, half a degree in 1/60
 * s.
 */
#include "effects/propeller_ufo.h"

#include "platform/engine.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<PropellerUFO>& PropellerUFO::fieldTable() {
    static const auto table = FieldTable<PropellerUFO>();
    return table;
}

void PropellerUFO::onUpdate() {
    transform().rotate(Vec3::up(), kDegreesPerSecond * engine().time().deltaTime());
}

}  // namespace sf
