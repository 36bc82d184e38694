/*
 * Shows one of two input objects and hides the other, by a saved preference.
 */
#include "player/control_scheme.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace sf {

const FieldTable<ControlScheme>& ControlScheme::fieldTable() {
    using C = ControlScheme;
    static const auto table =
        FieldTable<C>()
            .field("m_joystick", &C::m_joystick, "the on-screen stick, shown with \"Joystick\"")
            .field("m_fingerArea", &C::m_fingerArea,
                   "the drag-to-move area, shown with the finger scheme");
    return table;
}

void ControlScheme::onCreate() {
    // Read only here, so a later change of the preference does not switch a running level. Any
    // value but 1 selects the finger area.
    const bool joystick = engine().prefs().getInt("Joystick") == 1;
    if (GameObject* stick = m_joystick.get())
        stick->setActive(joystick);
    if (GameObject* area = m_fingerArea.get())
        area->setActive(!joystick);
}

}  // namespace sf
