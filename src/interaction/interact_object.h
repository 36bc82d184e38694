#pragma once
// Something the player uses by tapping it, or by dropping the right item on it. The
// probe decides whether the item fits and whether it is spent; this only fires.

#include "platform/component.h"
#include "platform/events.h"
#include "platform/fields.h"

namespace sf {

class InteractObject : public Component {
  public:
    static const FieldTable<InteractObject>& fieldTable();

    static constexpr int kNoItemNeeded = -1;

    EventList Interact_Event;
    int m_itemToInteractId = kNoItemNeeded;
    bool m_useOneTime = false;
    bool m_removeItemAfterUse = false;
    // Set by the first use of a one-time object; level data cannot preset it.
    bool m_used = false;

    void Interact();
};

}  // namespace sf
