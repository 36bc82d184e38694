/*
 * Switches an object's outline on and off and logs each change made through setOn. Outline::set
 * adds the component when it is first needed, then leaves the rest to setOn.
 */
#include "platform/outline.h"

#include "host/core/host_engine.h"
#include "platform/game_object.h"

namespace sf {

const FieldTable<Outline>& Outline::fieldTable() {
    static const auto table =
        FieldTable<Outline>()
            .field("on", &Outline::on_, "the outline is drawn, seen through walls")
            .field("color", &Outline::color, "the outline's colour")
            .field("width", &Outline::width, "edge width in pixels")
            .operation("setOn", &Outline::setOn, "switches the outline on or off");
    return table;
}

void Outline::set(GameObject& object, bool on) {
    Outline* outline = object.getComponent<Outline>();
    // Switching off an outline that was never added is already done; no component is created for
    // it.
    if (!outline && !on)
        return;
    if (!outline) {
        outline = object.addComponent<Outline>();
        outline->setTypeName("Outline");
    }
    outline->setOn(on);
}

void Outline::setOn(bool on) {
    // A repeated call with the same state logs nothing, so callers may set it every frame.
    if (on == on_)
        return;
    on_ = on;
    host::hostOf(engine()).events().emit("outline", {{"object", gameObject().path()}, {"on", on}});
}

}  // namespace sf
