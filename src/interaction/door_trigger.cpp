/*
 * Filters what enters and leaves a zone down to tagged actors, records their presence in
 * m_actorOnTrigger and passes the event on to the door. The door reads that flag back from both of
 * its zones while it handles an exit.
 */
#include "interaction/door_trigger.h"

#include "interaction/actor_tags.h"
#include "interaction/automatic_door.h"
#include "platform/physics.h"

namespace sf {

const FieldTable<DoorTrigger>& DoorTrigger::fieldTable() {
    static const auto table =
        FieldTable<DoorTrigger>()
            .field("triggerID", &DoorTrigger::triggerID,
                   "the side this zone stands on: 0 for side A, 1 for side B")
            .field("m_automaticDoor", &DoorTrigger::m_automaticDoor, "the door this zone opens")
            .field("m_actorOnTrigger", &DoorTrigger::m_actorOnTrigger,
                   "the player or a monster is inside, as the last entry or exit left it");
    return table;
}

void DoorTrigger::onTriggerEnter(Collider& other) {
    if (!isActor(other.gameObject()))
        return;
    // Recorded even when the door is missing or refuses to open.
    m_actorOnTrigger = true;
    if (AutomaticDoor* door = m_automaticDoor.get())
        door->ActorEnterOnTrigger(triggerID);
}

void DoorTrigger::onTriggerExit(Collider& other) {
    if (!isActor(other.gameObject()))
        return;
    // Must come before the call below: ActorExitTrigger tests this flag, and a stale true would
    // make the door think the zone occupied and stay open.
    m_actorOnTrigger = false;
    if (AutomaticDoor* door = m_automaticDoor.get())
        door->ActorExitTrigger(triggerID);
}

}  // namespace sf
