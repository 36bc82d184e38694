#pragma once
// A pick-up lying in the world. The probe presents it and hands its id and count to
// the inventory; the pick-up itself does nothing.

#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"

namespace sf {

// Item ids the level designer cannot give to an inventory item.
namespace itemIds {
// An empty slot; on an item-locked object, one that needs no item.
inline constexpr int None = -1;
// Counted by the level controller, never kept in a slot.
inline constexpr int EyePill = 0;
}  // namespace itemIds

class Item : public Component {
  public:
    static const FieldTable<Item>& fieldTable();

    int itemID = itemIds::EyePill;
    int itemCount = 0;
    std::string itemName;
    AudioClipRef pickupSound;
};

}  // namespace sf
