/*
 * Describes the item records and the list holding them to level data, and finds a record by its
 * item id. The search returns an index, not a pointer, so a caller must rule out -1 before using
 * it on Items.
 */
#include "interaction/items_database.h"

namespace sf {

const FieldTable<Database>& Database::fieldTable() {
    static const auto table =
        FieldTable<Database>()
            .field("name", &Database::name, "the item's name, for designers only")
            .field("m_description", &Database::m_description,
                   "the item's description, for designers only")
            .field("id", &Database::id, "item id; 0 is the eye pill, -1 no item")
            .field("m_itemIcon", &Database::m_itemIcon, "icon shown in a slot holding this item");
    return table;
}

const FieldTable<ItemsDatabase>& ItemsDatabase::fieldTable() {
    static const auto table = FieldTable<ItemsDatabase>().field("Items", &ItemsDatabase::Items,
                                                                "one record per kind of item");
    return table;
}

int ItemsDatabase::GetItemInDatabaseByID(int id) const {
    // With ids 3, 5, 5 a search for 5 gives index 1; the second 5 is never reached.
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].id == id)
            return static_cast<int>(i);
    return -1;
}

}  // namespace sf
