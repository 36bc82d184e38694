#pragma once
// Removes its own object a while after it starts: debris, one-off props, spent effects.

#include "platform/component.h"
#include "platform/fields.h"

namespace sf {

class DestroyDelay : public Component {
  public:
    static const FieldTable<DestroyDelay>& fieldTable();

    // Seconds of game time, so a paused game keeps the object.
    float destroyDelay = 0;

    void onStart() override;

  private:
    Routine destroyAfterDelay();
};

}  // namespace sf
