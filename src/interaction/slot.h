#pragma once
// One slot of the inventory on screen: an icon and a count for one kind of item.

#include "interaction/item.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/ui_components.h"

namespace sf {

class Slot : public Component {
  public:
    static const FieldTable<Slot>& fieldTable();

    Handle<Image> m_icon;
    Handle<Text> m_countText;
    int m_itemID = itemIds::None;
    int m_itemCount = 0;
};

}  // namespace sf
