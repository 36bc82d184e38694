/*
 * Names a slot's fields for level data and does nothing more; Inventory changes the count and
 * redraws the icon and text to match.
 */
#include "interaction/slot.h"

namespace sf {

const FieldTable<Slot>& Slot::fieldTable() {
    static const auto table =
        FieldTable<Slot>()
            .field("m_icon", &Slot::m_icon, "shows the item's icon, or the empty icon")
            .field("m_countText", &Slot::m_countText, "shows the count held, or nothing when empty")
            .field("m_itemID", &Slot::m_itemID, "item id held; -1 is an empty slot")
            .field("m_itemCount", &Slot::m_itemCount, "units held");
    return table;
}

}  // namespace sf
