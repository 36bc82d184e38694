#include "interaction/door_trigger.h"

#include "interaction/actor_tags.h"
#include "interaction/automatic_door.h"
#include "platform/physics.h"

namespace sf {

const FieldTable<DoorTrigger>& DoorTrigger::fieldTable() {
    static const auto table = FieldTable<DoorTrigger>()
                                  .field("triggerID", &DoorTrigger::triggerID)
                                  .field("m_automaticDoor", &DoorTrigger::m_automaticDoor)
                                  .field("m_actorOnTrigger", &DoorTrigger::m_actorOnTrigger);
    return table;
}

void DoorTrigger::onTriggerEnter(Collider& other) {
    if (!isActor(other.gameObject()))
        return;
    m_actorOnTrigger = true;
    if (AutomaticDoor* door = m_automaticDoor.get())
        door->ActorEnterOnTrigger(triggerID);
}

void DoorTrigger::onTriggerExit(Collider& other) {
    if (!isActor(other.gameObject()))
        return;
    m_actorOnTrigger = false;
    if (AutomaticDoor* door = m_automaticDoor.get())
        door->ActorExitTrigger(triggerID);
}

}  // namespace sf
