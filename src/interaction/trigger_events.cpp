/*
 * Fires a zone's actions on the player's first entry and remembers that in a flag, which LoadState
 * reads before replaying a second, separate list.
 */
#include "interaction/trigger_events.h"

#include "interaction/actor_tags.h"
#include "platform/physics.h"

namespace sf {

const FieldTable<TriggerEvents>& TriggerEvents::fieldTable() {
    static const auto table = FieldTable<TriggerEvents>()
                                  .field("interactEvent", &TriggerEvents::interactEvent,
                                         "actions run the first time the player enters the zone")
                                  .operation("LoadState", &TriggerEvents::LoadState,
                                             "runs the saved-state actions if the zone has fired");
    return table;
}

void TriggerEvents::onTriggerEnter(Collider& other) {
    if (activated || !other.gameObject().compareTag(kPlayerTag))
        return;
    interactEvent.invoke();
    activated = true;
}

// The flag has no entry in the field table, so after a reload code must set it before this call
// can replay anything.
void TriggerEvents::LoadState() {
    if (activated)
        OnSaveEvent.invoke();
}

}  // namespace sf
