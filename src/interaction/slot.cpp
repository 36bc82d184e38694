#include "interaction/slot.h"

namespace sf {

const FieldTable<Slot>& Slot::fieldTable() {
    static const auto table = FieldTable<Slot>()
                                  .field("m_icon", &Slot::m_icon)
                                  .field("m_countText", &Slot::m_countText)
                                  .field("m_itemID", &Slot::m_itemID)
                                  .field("m_itemCount", &Slot::m_itemCount);
    return table;
}

}  // namespace sf
