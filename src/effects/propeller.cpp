/*
 * Turns the object every frame by a fixed rate times the frame's game time, 12 degrees in 1/60 s.
 */
#include "effects/propeller.h"

#include "platform/engine.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<Propeller>& Propeller::fieldTable() {
    static const auto table = FieldTable<Propeller>();
    return table;
}

void Propeller::onUpdate() {
    transform().rotate(Vec3::up(), kDegreesPerSecond * engine().time().deltaTime());
}

}  // namespace sf
