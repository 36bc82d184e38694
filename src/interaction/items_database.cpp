#include "interaction/items_database.h"

namespace sf {

const FieldTable<Database>& Database::fieldTable() {
    static const auto table = FieldTable<Database>()
                                  .field("name", &Database::name)
                                  .field("m_description", &Database::m_description)
                                  .field("id", &Database::id)
                                  .field("m_itemIcon", &Database::m_itemIcon);
    return table;
}

const FieldTable<ItemsDatabase>& ItemsDatabase::fieldTable() {
    static const auto table = FieldTable<ItemsDatabase>().field("Items", &ItemsDatabase::Items);
    return table;
}

int ItemsDatabase::GetItemInDatabaseByID(int id) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].id == id)
            return static_cast<int>(i);
    return -1;
}

}  // namespace sf
