/*
 * Switches the object's own mesh renderer off once, in onCreate; an object without a MeshRenderer
 * is left as it is.
 */
#include "effects/disable_on_game.h"

#include "platform/game_object.h"

namespace sf {

const FieldTable<DisableOnGame>& DisableOnGame::fieldTable() {
    static const auto table = FieldTable<DisableOnGame>();
    return table;
}

void DisableOnGame::onCreate() {
    m_render = Handle<MeshRenderer>(gameObject().getComponent<MeshRenderer>());
    if (MeshRenderer* r = m_render.get())
        r->setEnabled(false);
}

}  // namespace sf
