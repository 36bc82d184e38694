/*
 * Starts one routine when the object starts, which waits out destroyDelay and then destroys the
 * whole object, not just this component.
 */
#include "interaction/destroy_delay.h"

#include "platform/game_object.h"

namespace sf {

const FieldTable<DestroyDelay>& DestroyDelay::fieldTable() {
    static const auto table = FieldTable<DestroyDelay>().field(
        "destroyDelay", &DestroyDelay::destroyDelay,
        "seconds of game time after the start before the object is destroyed");
    return table;
}

void DestroyDelay::onStart() {
    startRoutine(destroyAfterDelay());
}

Routine DestroyDelay::destroyAfterDelay() {
    // The delay is read here, once, so changing the field later doesn't move the end.
    co_await wait(destroyDelay);
    gameObject().destroy();
}

}  // namespace sf
