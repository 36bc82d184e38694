#include "interaction/collide_event.h"

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<CollideEvent>& CollideEvent::fieldTable() {
    static const auto table =
        FieldTable<CollideEvent>().field("collideSound", &CollideEvent::collideSound);
    return table;
}

void CollideEvent::onCollisionEnter(const Contact& contact) {
    if (contact.relativeSpeed <= kNoisySpeed)
        return;
    engine().audio().playClipAtPoint(collideSound, transform().position());
}

}  // namespace sf
