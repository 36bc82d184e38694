#include "platform/outline.h"

#include "host/core/host_engine.h"
#include "platform/game_object.h"

namespace sf {

const FieldTable<Outline>& Outline::fieldTable() {
    static const auto table = FieldTable<Outline>()
                                  .field("on", &Outline::on_)
                                  .field("color", &Outline::color)
                                  .field("width", &Outline::width)
                                  .operation("setOn", &Outline::setOn);
    return table;
}

void Outline::set(GameObject& object, bool on) {
    Outline* outline = object.getComponent<Outline>();
    if (!outline && !on)
        return;
    if (!outline) {
        outline = object.addComponent<Outline>();
        outline->setTypeName("Outline");
    }
    outline->setOn(on);
}

void Outline::setOn(bool on) {
    if (on == on_)
        return;
    on_ = on;
    host::hostOf(engine()).events().emit("outline", {{"object", gameObject().path()}, {"on", on}});
}

}  // namespace sf
