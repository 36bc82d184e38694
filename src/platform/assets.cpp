/*
 * Names the asset kinds and reads asset references from data, where an empty result means success
 * and other text is the error.
 */
#include "platform/assets.h"

namespace sf {

std::string_view assetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Texture:
            return "texture";
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Sound:
            return "audio clip";
        case AssetKind::Material:
            return "material";
        case AssetKind::Shader:
            return "shader";
        case AssetKind::Mesh:
            return "mesh";
        case AssetKind::Font:
            return "font";
        case AssetKind::Clip:
            return "animation clip";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "asset";
}

std::string readAssetRef(AssetKind kind, const DataValue& v, std::string& out, LoadContext& ctx) {
    if (v.isNull()) {
        out.clear();
        return {};
    }
    if (!v.isString()) {
        // Pictures have always been asked for as plain asset names.
        const bool picture = kind == AssetKind::Texture || kind == AssetKind::Sprite;
        const std::string_view name = assetKindName(kind);
        // Gives "an audio clip" but "a mesh"; the names starting with a vowel all start with 'a'.
        const std::string article = name.front() == 'a' ? "an " : "a ";
        return expected(
            picture ? "an asset name or null" : article + std::string(name) + " name or null", v);
    }
    // An empty string skips the lookup and leaves the reference unset, as null does.
    if (!v.asString().empty())
        if (auto err = ctx.findAsset(kind, v.asString()); !err.empty())
            return err;
    // Written only once the lookup has passed, so a refused name leaves the old value in place.
    out = v.asString();
    return {};
}

}  // namespace sf
