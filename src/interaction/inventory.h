#pragma once
// The items the player carries, as slots in a container of the level's UI: one slot
// per kind of item, in the order the kinds were first picked up. Eye pills go to the
// level controller's counter instead.

#include <vector>

#include "interaction/items_database.h"
#include "interaction/slot.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/ui_types.h"

namespace sf {

class GameControll;

class Inventory : public Component {
  public:
    static const FieldTable<Inventory>& fieldTable();

    // Taken from this object at creation, whatever the level data says.
    Handle<ItemsDatabase> m_itemsDatabase;
    // The UI container the slots are created under.
    Handle<GameObject> m_slotsContent;
    TemplateRef m_slotPrefab;
    // Creation order; a slot leaves the list the moment its count runs out.
    std::vector<Handle<Slot>> m_slots;
    SpriteRef m_emptySprite;

    // An eye pill adds exactly one pill to the level's counter, whatever `cnt` says.
    void AddItem(int id, int cnt);
    // Spending an item the inventory does not hold does nothing, and shows no tip.
    void RemoveItem(int itemID, int removeCount);
    // Shows the slot's icon and count; an id the database lacks leaves it untouched.
    void PrepareSlot(Slot& slot);
    // Index in m_slots of the first slot holding `id`, or -1.
    int GetSlotWithSameItem(int id) const;

    void onCreate() override;

  private:
    Handle<GameControll> m_gameControll;
};

}  // namespace sf
