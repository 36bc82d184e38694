/*
 * Reads the layer names from a JSON list and looks up a name's number, which is its place in that
 * list.
 */
#include "host/data/layer_table.h"

#include <algorithm>

#include "host/data/json_data.h"

namespace sf::host {

LayerTable LayerTable::read(const std::filesystem::path& file, std::string& problem) {
    LayerTable table;
    if (!std::filesystem::exists(file))
        return table;
    std::string error;
    auto data = readJsonFile(file, error);
    if (!data || !data->isList() || data->asList().size() > 32) {
        // An empty `error` here means the JSON was read but has the wrong shape.
        problem =
            error.empty() ? file.string() + ": expected a list of at most 32 layer names" : error;
        return table;
    }
    table.names_.clear();
    // Other values still take a slot, so ["Default", 5, "Water"] keeps Water at 2.
    for (auto& v : data->asList())
        table.names_.push_back(v.isString() ? v.asString() : "");
    return table;
}

int LayerTable::index(std::string_view name) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

}  // namespace sf::host
