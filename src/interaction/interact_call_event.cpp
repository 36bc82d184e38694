#include "interaction/interact_call_event.h"

namespace sf {

const FieldTable<InteractCallEvent>& InteractCallEvent::fieldTable() {
    static const auto table = FieldTable<InteractCallEvent>()
                                  .field("interactEvent", &InteractCallEvent::interactEvent)
                                  .operation("InteractCall", &InteractCallEvent::InteractCall);
    return table;
}

void InteractCallEvent::InteractCall() {
    interactEvent.invoke();
}

}  // namespace sf
