#include "interaction/item.h"

namespace sf {

const FieldTable<Item>& Item::fieldTable() {
    static const auto table = FieldTable<Item>()
                                  .field("itemID", &Item::itemID)
                                  .field("itemCount", &Item::itemCount)
                                  .field("itemName", &Item::itemName)
                                  .field("pickupSound", &Item::pickupSound);
    return table;
}

}  // namespace sf
