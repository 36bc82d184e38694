#pragma once
// A spot that calls every monster of the level to search at its own position: a crate
// that crashes down, or any designer event. The monsters are the objects tagged
// "Enemy" that are active when the spot is created; one shown later is not called.

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"

namespace sf {

class EnemyCall : public Component {
  public:
    static const FieldTable<EnemyCall>& fieldTable();

    // A chasing monster ignores the call; any other drops its interaction point and
    // searches here.
    void CallEnemy();

    const std::vector<Handle<GameObject>>& calledMonsters() const { return enemy; }

    void onCreate() override;

  private:
    std::vector<Handle<GameObject>> enemy;
};

}  // namespace sf
