/*
 * Binds a usable object's level-data fields and runs its action list, at most once when the object
 * is marked one-time. The item id and the spend flag are only stored here: Interact reads neither,
 * so the caller has to match the item before calling it.
 */
#include "interaction/interact_object.h"

namespace sf {

const FieldTable<InteractObject>& InteractObject::fieldTable() {
    static const auto table =
        FieldTable<InteractObject>()
            .field("Interact_Event", &InteractObject::Interact_Event,
                   "actions run when the object is used")
            .field(
                "m_itemToInteractId", &InteractObject::m_itemToInteractId,
                "item id that must be dropped on it to use it; -1 is used by a tap, with no item")
            .field("m_useOneTime", &InteractObject::m_useOneTime, "can be used only once")
            .field("m_removeItemAfterUse", &InteractObject::m_removeItemAfterUse,
                   "a use spends one unit of the dropped item")
            .operation("Interact", &InteractObject::Interact,
                       "runs Interact_Event unless a one-time object was already used");
    return table;
}

void InteractObject::Interact() {
    if (m_used)
        return;
    // Set before the actions run, so an action that calls Interact again on a one-time object
    // returns at once.
    if (m_useOneTime)
        m_used = true;
    Interact_Event.invoke();
}

}  // namespace sf
