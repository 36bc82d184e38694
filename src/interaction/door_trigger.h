#pragma once
// One side's zone of an automatic door. It reports the player and the monsters to its
// door; anything else walking through is ignored.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"

namespace sf {

class AutomaticDoor;

class DoorTrigger : public Component {
  public:
    static const FieldTable<DoorTrigger>& fieldTable();

    // AutomaticDoor::kSideA or kSideB.
    int triggerID = 0;
    Handle<AutomaticDoor> m_automaticDoor;
    // One flag, not a count: any actor leaving clears it, even with another still inside.
    bool m_actorOnTrigger = false;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace sf
