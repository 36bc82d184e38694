#include "interaction/item_drag.h"

#include "interaction/interact.h"
#include "interaction/slot.h"
#include "levelcontrol/game_controll.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace sf {

const FieldTable<ItemDrag>& ItemDrag::fieldTable() {
    static const auto table =
        FieldTable<ItemDrag>().field("m_newParent", &ItemDrag::m_newParent,
                                     "where the icon moves while dragged; set to the level "
                                     "controller's control panel when the icon is created");
    return table;
}

void ItemDrag::onCreate() {
    m_parent = gameObject().parent();
    m_gameControll = gameObject().scene().findObjectOfType<GameControll>();
    m_interactScript = gameObject().scene().findObjectOfType<Interact>();
    m_mySlot = gameObject().getComponentInParent<Slot>();
    if (GameControll* level = m_gameControll.get())
        m_newParent = level->gameControllPanel;
}

// Touch input follows the first finger on the screen, whichever finger started the
// drag; with no finger down the event's own position is all there is.
Vec2 ItemDrag::dragPosition(const PointerEvent& e) const {
    Input& input = engine().input();
    const GameControll* level = m_gameControll.get();
    if (level && level->m_mobileTouchInput)
        return input.touchCount() > 0 ? input.touch(0).position : e.position;
    return input.pointerPosition();
}

void ItemDrag::onDrag(const PointerEvent& e) {
    dragging_ = true;
    if (GameObject* panel = m_newParent.get())
        gameObject().setParent(panel);
    const Vec2 at = dragPosition(e);
    transform().setPosition({at.x, at.y, 0});
}

void ItemDrag::onPointerUp(const PointerEvent&) {
    if (!dragging_)
        return;
    dragging_ = false;
    // A slot that went took its item with it: there is nothing left to offer.
    if (Interact* probe = m_interactScript.get())
        if (const Slot* held = m_mySlot.get())
            probe->DropItemCheck(held->m_itemID);
    GameObject* slot = m_parent.get();
    if (!slot) {
        // Its slot went while the icon was away; nothing is left to return to.
        gameObject().destroy();
        return;
    }
    gameObject().setParent(slot);
    transform().setLocalPosition(Vec3::zero());
}

}  // namespace sf
