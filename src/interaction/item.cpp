/*
 * Exposes a pick-up's id, count, name and sound to level data, through a table built on the first
 * call and reused afterwards; there is no other behaviour here.
 */
#include "interaction/item.h"

namespace sf {

const FieldTable<Item>& Item::fieldTable() {
    static const auto table =
        FieldTable<Item>()
            .field("itemID", &Item::itemID, "item id this pick-up gives; 0 is an eye pill")
            .field("itemCount", &Item::itemCount,
                   "units the pick-up gives; an eye pill always gives one")
            .field("itemName", &Item::itemName, "the item's name, for designers only")
            .field("pickupSound", &Item::pickupSound,
                   "played where the probe stands when the pick-up is tapped");
    return table;
}

}  // namespace sf
