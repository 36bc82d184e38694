/*
 * Turns the object every frame by speed times the frame's game time, once for each axis switched
 * on.
 */
#include "effects/gear_rotation.h"

#include "platform/engine.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<gear_rotation>& gear_rotation::fieldTable() {
    using G = gear_rotation;
    static const auto table =
        FieldTable<G>()
            .field("speed", &G::speed, "degrees per second of game time about each axis that is on")
            .field("rotate_x_axis", &G::rotate_x_axis, "turns about the object's own x axis")
            .field("rotate_y_axis", &G::rotate_y_axis, "turns about the object's own y axis")
            .field("rotate_z_axis", &G::rotate_z_axis, "turns about the object's own z axis");
    return table;
}

void gear_rotation::onUpdate() {
    // At the default speed of 20, a frame of 0.05 s turns 1 degree; a negative speed turns the
    // other way.
    const float degrees = speed * engine().time().deltaTime();
    if (rotate_x_axis)
        transform().rotate(Vec3::right(), degrees);
    // Rotations about different axes do not commute, so reordering these blocks changes the
    // resulting pose.
    if (rotate_y_axis)
        transform().rotate(Vec3::up(), degrees);
    if (rotate_z_axis)
        transform().rotate(Vec3::forward(), degrees);
}

}  // namespace sf
