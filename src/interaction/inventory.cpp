/*
 * Keeps the carried items as UI slots, one for each item id. AddItem and RemoveItem both find the
 * slot through GetSlotWithSameItem and change its count, and PrepareSlot then redraws it from the
 * item records. AddItem copies the slot template when no slot holds the id yet, and RemoveItem
 * destroys a slot whose count has run out. Eye pills bypass the slots and go to the level
 * controller.
 */
#include "interaction/inventory.h"

#include <string>

#include "levelcontrol/game_controll.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace sf {

namespace {
// The tip shown whenever an item is spent.
constexpr int kTipUsedItem = 4;
}  // namespace

const FieldTable<Inventory>& Inventory::fieldTable() {
    static const auto table =
        FieldTable<Inventory>()
            .field("m_itemsDatabase", &Inventory::m_itemsDatabase,
                   "the item records; the one on the same object replaces it when the inventory is "
                   "created")
            .field("m_slotsContent", &Inventory::m_slotsContent,
                   "the UI container new slots are created under")
            .field("m_slotPrefab", &Inventory::m_slotPrefab, "template copied for each new slot")
            .field("m_slots", &Inventory::m_slots,
                   "the slots in creation order; empty unless the level places slots in it")
            .field("m_emptySprite", &Inventory::m_emptySprite, "icon of an empty slot");
    return table;
}

void Inventory::onCreate() {
    // The level controller has to sit on this same object. Without it the inventory still works,
    // but eye pills are lost and spending an item shows no tip.
    m_gameControll = gameObject().getComponent<GameControll>();
    m_itemsDatabase = gameObject().getComponent<ItemsDatabase>();
}

void Inventory::AddItem(int id, int cnt) {
    // Checked before the slot search, so a pill never gets a slot, even when there is no level
    // controller to count it.
    if (id == itemIds::EyePill) {
        if (GameControll* level = m_gameControll.get())
            level->AddEyePills(1);
        return;
    }
    if (const int index = GetSlotWithSameItem(id); index >= 0) {
        // No null check is needed here, because GetSlotWithSameItem passes over handles whose slot
        // is gone.
        Slot& slot = *m_slots[index].get();
        slot.m_itemCount += cnt;
        PrepareSlot(slot);
        return;
    }
    GameObject* copy = gameObject().scene().instantiate(m_slotPrefab, m_slotsContent.get());
    if (!copy)
        return;
    Slot* slot = copy->getComponent<Slot>();
    if (!slot) {
        // Without a slot the copy could never show or spend the item.
        engine().log("Inventory: slot template \"" + m_slotPrefab.name + "\" has no Slot");
        copy->destroy();
        return;
    }
    // Id and count must be in place before PrepareSlot, which picks the icon by the id and prints
    // the count.
    slot->m_itemID = id;
    slot->m_itemCount = cnt;
    m_slots.emplace_back(slot);
    PrepareSlot(*slot);
}

void Inventory::RemoveItem(int itemID, int removeCount) {
    const int index = GetSlotWithSameItem(itemID);
    if (index < 0)
        return;
    Slot& slot = *m_slots[index].get();
    // Holding 3 and spending 1 leaves 2, and the slot is redrawn. Holding 1 and spending 2 gives
    // -1, which removes the slot just as 0 does.
    slot.m_itemCount -= removeCount;
    if (GameControll* level = m_gameControll.get())
        level->ShowTip(itemID, kTipUsedItem);
    if (slot.m_itemCount > 0) {
        PrepareSlot(slot);
        return;
    }
    slot.gameObject().destroy();
    // Later slots move down by one, so an index taken from GetSlotWithSameItem before this point
    // no longer fits.
    m_slots.erase(m_slots.begin() + index);
}

void Inventory::PrepareSlot(Slot& slot) {
    // An empty slot has no item record to look up, so it is cleared here and returns before the
    // database is needed.
    if (slot.m_itemID == itemIds::None) {
        slot.m_itemCount = 0;
        if (Text* count = slot.m_countText.get())
            count->setText("");
        if (Image* icon = slot.m_icon.get())
            icon->setSprite(m_emptySprite);
        return;
    }
    const ItemsDatabase* database = m_itemsDatabase.get();
    const int row = database ? database->GetItemInDatabaseByID(slot.m_itemID) : -1;
    if (row < 0)
        return;
    if (Image* icon = slot.m_icon.get())
        icon->setSprite(database->Items[row].m_itemIcon);
    if (Text* count = slot.m_countText.get())
        count->setText(std::to_string(slot.m_itemCount));
}

// Slots the level data listed may since have gone; they hold nothing.
int Inventory::GetSlotWithSameItem(int id) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (const Slot* slot = m_slots[i].get(); slot && slot->m_itemID == id)
            return static_cast<int>(i);
    return -1;
}

}  // namespace sf
