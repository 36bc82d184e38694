/*
 * Collects the tagged monsters once at creation and, when called, passes its own position to each
 * one's brain, which decides for itself whether to go.
 */
#include "enemy/enemy_call.h"

#include "enemy/enemy.h"
#include "interaction/actor_tags.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<EnemyCall>& EnemyCall::fieldTable() {
    static const auto table = FieldTable<EnemyCall>().operation(
        "CallEnemy", &EnemyCall::CallEnemy,
        "sends every monster that is not chasing to search at this object's position");
    return table;
}

void EnemyCall::onCreate() {
    enemy.clear();
    for (GameObject* monster : gameObject().scene().findObjectsWithTag(kEnemyTag))
        enemy.emplace_back(monster);
}

// A tagged object without a brain, or one destroyed since, is passed over.
void EnemyCall::CallEnemy() {
    // Read at the moment of the call, so a crate that has fallen draws monsters to where it lies
    // now.
    const Vec3 here = transform().position();
    for (const auto& object : enemy)
        if (const GameObject* monster = object.get())
            if (Enemy* brain = monster->getComponent<Enemy>())
                brain->CallEnemy(here);
}

}  // namespace sf
