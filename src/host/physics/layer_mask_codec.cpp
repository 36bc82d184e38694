/*
 * Reads a layer mask from scene data, given as a reserved word, one layer name or a list of names,
 * using each name's position in the context's table as its layer number. Errors come back as text,
 * and an empty string means success.
 */
#include "platform/layers.h"

namespace sf {

namespace {
constexpr const char* kEverything = "everything";
constexpr const char* kNothing = "nothing";

std::string knownNames(const std::vector<std::string>& names) {
    std::string all;
    for (auto& n : names)
        if (!n.empty())
            all += (all.empty() ? "" : ", ") + n;
    return all;
}

// Adds to the mask, so list entries accumulate. Unnamed slots are skipped, so an empty string
// matches no layer.
std::string addLayer(const DataValue& v, LayerMask& mask, const std::vector<std::string>& names) {
    if (!v.isString())
        return expected("a layer name", v);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && names[i] == v.asString()) {
            mask = mask.with(static_cast<int>(i));
            return {};
        }
    }
    return "unknown layer \"" + v.asString() + "\" (known layers: " + knownNames(names) + ")";
}
}  // namespace

std::string FieldCodec<LayerMask>::read(const DataValue& v, LayerMask& out, LoadContext& ctx) {
    const std::vector<std::string>& names = ctx.layerNames();
    LayerMask mask;
    // The reserved words count only as the whole value; inside a list they are looked up as
    // ordinary layer names.
    if (v.isString() && v.asString() == kEverything) {
        mask = LayerMask::everything();
    } else if (v.isString() && v.asString() == kNothing) {
        mask = LayerMask::nothing();
    } else if (v.isString()) {
        if (auto err = addLayer(v, mask, names); !err.empty())
            return err;
    } else if (v.isList()) {
        for (std::size_t i = 0; i < v.asList().size(); ++i)
            if (auto err = addLayer(v.asList()[i], mask, names); !err.empty())
                return "[" + std::to_string(i) + "]: " + err;
    } else {
        return expected("a list of layer names, \"everything\" or \"nothing\"", v);
    }
    // Reached only on success, so a failed read leaves `out` untouched.
    out = mask;
    return {};
}

}  // namespace sf
