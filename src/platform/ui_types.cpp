/*
 * Reads an asset name: null clears it, and any other non-string leaves it unchanged.
 */
#include "platform/ui_types.h"

namespace sf {

std::string readAssetName(const DataValue& v, std::string& out) {
    if (v.isNull()) {
        out.clear();
        return {};
    }
    if (!v.isString())
        return expected("an asset name", v);
    out = v.asString();
    return {};
}

}  // namespace sf
