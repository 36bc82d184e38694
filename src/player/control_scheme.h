#pragma once
// Puts the control scheme chosen in the options into the level: with "Joystick" (1)
// the on-screen stick moves the player; otherwise the finger area does (a drag on
// the left of the screen). Both start hidden in the level; only the chosen one is
// shown, so only one feeds the axes.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"

namespace sf {

class ControlScheme : public Component {
  public:
    static const FieldTable<ControlScheme>& fieldTable();

    Handle<GameObject> m_joystick;
    Handle<GameObject> m_fingerArea;

    void onCreate() override;
};

}  // namespace sf
