#include "interaction/interact_object.h"

namespace sf {

const FieldTable<InteractObject>& InteractObject::fieldTable() {
    static const auto table =
        FieldTable<InteractObject>()
            .field("Interact_Event", &InteractObject::Interact_Event)
            .field("m_itemToInteractId", &InteractObject::m_itemToInteractId)
            .field("m_useOneTime", &InteractObject::m_useOneTime)
            .field("m_removeItemAfterUse", &InteractObject::m_removeItemAfterUse)
            .operation("Interact", &InteractObject::Interact);
    return table;
}

void InteractObject::Interact() {
    if (m_used)
        return;
    if (m_useOneTime)
        m_used = true;
    Interact_Event.invoke();
}

}  // namespace sf
