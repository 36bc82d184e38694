/*
 * Reads layer masks from scene data against the table installed in LayerTable, and answers that
 * table's lookups. The table is held by pointer, so lookups see the installed vector as it is at
 * that moment.
 */
#include "host/physics/layer_table.h"

#include "platform/layers.h"

namespace sf {

namespace {
constexpr const char* kEverything = "everything";
constexpr const char* kNothing = "nothing";

std::string addLayer(const DataValue& v, LayerMask& mask) {
    if (!v.isString())
        return expected("a layer name", v);
    const int layer = host::LayerTable::index(v.asString());
    // Index 0 is a valid layer, so only a negative result means unknown.
    if (layer < 0)
        return "unknown layer \"" + v.asString() +
               "\" (known layers: " + host::LayerTable::knownNames() + ")";
    mask = mask.with(layer);
    return {};
}
}  // namespace

std::string FieldCodec<LayerMask>::read(const DataValue& v, LayerMask& out, LoadContext&) {
    LayerMask mask;
    if (v.isString() && v.asString() == kEverything) {
        mask = LayerMask::everything();
    } else if (v.isString() && v.asString() == kNothing) {
        mask = LayerMask::nothing();
    } else if (v.isString()) {
        if (auto err = addLayer(v, mask); !err.empty())
            return err;
    } else if (v.isList()) {
        // The entry's index goes in front of its error: a bad second name is reported as "[1]:
        // unknown layer ...".
        for (std::size_t i = 0; i < v.asList().size(); ++i)
            if (auto err = addLayer(v.asList()[i], mask); !err.empty())
                return "[" + std::to_string(i) + "]: " + err;
    } else {
        return expected("a list of layer names, \"everything\" or \"nothing\"", v);
    }
    out = mask;
    return {};
}

}  // namespace sf

namespace sf::host {

int LayerTable::index(std::string_view name) {
    // With no table installed, "Default" is still accepted as layer 0, matching what knownNames()
    // then lists.
    if (!names_)
        return name == "Default" ? 0 : -1;
    for (std::size_t i = 0; i < names_->size(); ++i)
        if (!name.empty() && (*names_)[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string LayerTable::knownNames() {
    if (!names_)
        return "Default";
    std::string all;
    // Unnamed slots are left out: "Default", "", "Water" becomes "Default, Water", though Water
    // keeps index 2.
    for (auto& n : *names_)
        if (!n.empty())
            all += (all.empty() ? "" : ", ") + n;
    return all;
}

}  // namespace sf::host
