/*
 * Ties each type-name string to the component class registered under it; changing a string breaks
 * the match with scene files that still use the old name.
 */
#include "enemy/enemy_components.h"

#include "enemy/enemy.h"
#include "enemy/enemy_call.h"
#include "enemy/enemy_interact_point.h"
#include "enemy/enemy_reaction_trigger.h"
#include "enemy/way_points.h"

namespace sf {

void registerEnemyComponents(ComponentRegistry& registry) {
    registry.add<Enemy>("Enemy");
    registry.add<WayPoints>("WayPoints");
    registry.add<EnemyInteractPoint>("EnemyInteractPoint");
    registry.add<EnemyReactionTrigger>("EnemyReactionTrigger");
    registry.add<EnemyCall>("EnemyCall");
}

}  // namespace sf
