#pragma once
// A relay: other objects' designer events, controls and clips call InteractCall to
// fire this object's own list of actions.

#include "platform/component.h"
#include "platform/events.h"
#include "platform/fields.h"

namespace sf {

class InteractCallEvent : public Component {
  public:
    static const FieldTable<InteractCallEvent>& fieldTable();

    EventList interactEvent;

    void InteractCall();
};

}  // namespace sf
