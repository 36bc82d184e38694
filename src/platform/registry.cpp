/*
 * Finds registered component types by linear scan, so the earliest entry wins among duplicates.
 */
#include "platform/registry.h"

namespace sf {

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    // The result points into types_, so a later add() may invalidate it.
    for (auto& t : types_)
        if (t.name == name)
            return &t;
    return nullptr;
}

const ComponentType* ComponentRegistry::find(const std::type_info& type) const {
    for (auto& t : types_)
        if (t.type == std::type_index(type))
            return &t;
    return nullptr;
}

}  // namespace sf
