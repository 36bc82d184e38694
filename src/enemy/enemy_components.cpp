#include "enemy/enemy_components.h"

#include "enemy/enemy.h"
#include "enemy/way_points.h"

namespace sf {

void registerEnemyComponents(ComponentRegistry& registry) {
    registry.add<Enemy>("Enemy");
    registry.add<WayPoints>("WayPoints");
}

}  // namespace sf
