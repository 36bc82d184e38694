/*
 * Turns a hard enough collision into a sound at the object's position, then into a monster call if
 * the object carries an EnemyCall.
 */
#include "interaction/collide_event.h"

#include "enemy/enemy_call.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<CollideEvent>& CollideEvent::fieldTable() {
    static const auto table = FieldTable<CollideEvent>().field(
        "collideSound", &CollideEvent::collideSound,
        "played where the object hits something at over 2 metres per second; the object's "
        "EnemyCall then calls the monsters");
    return table;
}

void CollideEvent::onCollisionEnter(const Contact& contact) {
    // The limit itself is quiet: 2.0 returns here, 2.1 goes on.
    if (contact.relativeSpeed <= kNoisySpeed)
        return;
    engine().audio().playClipAtPoint(collideSound, transform().position());
    // The call is optional; without it the knock is only heard.
    if (EnemyCall* call = gameObject().getComponent<EnemyCall>())
        call->CallEnemy();
}

}  // namespace sf
