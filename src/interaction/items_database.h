#pragma once
// The level's item definitions: what a slot holding an item of some id looks like.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui_types.h"

namespace sf {

// One definition, a row of the designer's list.
struct Database {
    static const FieldTable<Database>& fieldTable();

    // Descriptive only.
    std::string name;
    std::string m_description;
    int id = 0;
    SpriteRef m_itemIcon;
};

class ItemsDatabase : public Component {
  public:
    static const FieldTable<ItemsDatabase>& fieldTable();

    std::vector<Database> Items;

    // Index in Items of the first definition with this id, or -1.
    int GetItemInDatabaseByID(int id) const;
};

}  // namespace sf
