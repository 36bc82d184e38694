#pragma once
// The icon inside an inventory slot, dragged by finger or pointer over the level's
// controls. Let go, it is dropped on the world through the interaction probe (a key on
// a locked door) and goes back into its slot.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/ui_types.h"

namespace sf {

class GameControll;
class Interact;
class Slot;

class ItemDrag : public Component, public PointerReceiver {
  public:
    static const FieldTable<ItemDrag>& fieldTable();

    // Where the icon travels while dragged: set at creation to the level controller's
    // control panel, so that it draws over every slot.
    Handle<GameObject> m_newParent;

    void onCreate() override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    Vec2 dragPosition(const PointerEvent& e) const;

    Handle<GameControll> m_gameControll;
    Handle<Interact> m_interactScript;
    // The slot holding this icon; its item is what a drop offers.
    Handle<Slot> m_mySlot;
    Handle<GameObject> m_parent;
    // A press that never moved is a tap on the slot, not a drag.
    bool dragging_ = false;
};

}  // namespace sf
