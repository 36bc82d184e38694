/*
 * Forwards a call by name to the object's own action list, with no condition or state in between.
 */
#include "interaction/interact_call_event.h"

namespace sf {

const FieldTable<InteractCallEvent>& InteractCallEvent::fieldTable() {
    static const auto table =
        FieldTable<InteractCallEvent>()
            .field("interactEvent", &InteractCallEvent::interactEvent,
                   "actions run by InteractCall")
            .operation("InteractCall", &InteractCallEvent::InteractCall, "runs interactEvent");
    return table;
}

// Every call runs the list again; nothing here limits it to one use.
void InteractCallEvent::InteractCall() {
    interactEvent.invoke();
}

}  // namespace sf
