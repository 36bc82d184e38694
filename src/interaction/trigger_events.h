#pragma once
// A zone that fires its actions the first time the player walks into it, and never
// again in this scene.

#include "platform/component.h"
#include "platform/events.h"
#include "platform/fields.h"

namespace sf {

class TriggerEvents : public Component {
  public:
    static const FieldTable<TriggerEvents>& fieldTable();

    EventList interactEvent;
    // Runtime state, not level data: the zone has fired.
    bool activated = false;
    // Filled by code only; replayed by LoadState to restore what the zone once did.
    EventList OnSaveEvent;

    void LoadState();

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sf
