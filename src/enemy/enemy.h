#pragma once
// A monster of the level. The level controller keeps every monster of its scene in a
// list: it asks whether one sees the player, hides them all when the level is won and
// switches their head cameras off when the monster's-eyes view closes. The brain that
// patrols, chases and kills (and so sets seePlayer) is added to this class with the
// rest of its fields.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"

namespace sf {

class Enemy : public Component {
  public:
    static const FieldTable<Enemy>& fieldTable() {
        static const auto table =
            FieldTable<Enemy>().field("m_enemyHeadCamera", &Enemy::m_enemyHeadCamera);
        return table;
    }

    // Chasing: the player is in view, or was less than the follow time ago.
    bool seePlayer = false;
    // The camera on the monster's head, shown only by the monster's-eyes view.
    Handle<GameObject> m_enemyHeadCamera;
};

}  // namespace sf
