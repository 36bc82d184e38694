/*
 * Finds record members by name and words a value's kind for messages.
 */
#include "platform/data_value.h"

namespace sf {

const DataValue* DataValue::find(std::string_view key) const {
    if (!isRecord())
        return nullptr;
    // Scans in file order, so the first of two equal keys wins.
    for (auto& [k, v] : asRecord())
        if (k == key)
            return &v;
    return nullptr;
}

std::string_view DataValue::kindName() const {
    // Case numbers follow the order of the types in v_; reordering those would misname kinds.
    switch (v_.index()) {
        case 0:
            return "null";
        case 1:
            return "a boolean";
        case 2:
            return "a number";
        case 3:
            return "a string";
        case 4:
            return "a list";
        default:
            return "a record";
    }
}

}  // namespace sf
