#pragma once
// Assets that level data names: pictures, sounds, materials, shaders, meshes, fonts and
// animation clips, each a file under the data folder. A reference is the asset's name
// (its path below the kind's folder, without the extension); reading one asks the load
// context whether the asset exists, so a name that points nowhere is a load error like
// any other bad reference.

#include <string>
#include <string_view>

#include "platform/fields.h"

namespace sf {

enum class AssetKind { Texture, Sprite, Sound, Material, Shader, Mesh, Font, Clip };

// "sprite", "audio clip", ...: the field type's name in listings.
std::string_view assetKindName(AssetKind kind);

// An asset by name; empty when the designer left it unset.
template <AssetKind K>
struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

using TextureRef = AssetRef<AssetKind::Texture>;
using SpriteRef = AssetRef<AssetKind::Sprite>;
using AudioClipRef = AssetRef<AssetKind::Sound>;
using MaterialRef = AssetRef<AssetKind::Material>;
using ShaderRef = AssetRef<AssetKind::Shader>;
using MeshRef = AssetRef<AssetKind::Mesh>;
using FontRef = AssetRef<AssetKind::Font>;

// A name or null (none); a name the load context does not know is refused.
std::string readAssetRef(AssetKind kind, const DataValue& v, std::string& out, LoadContext& ctx);

template <AssetKind K>
struct FieldCodec<AssetRef<K>> {
    static std::string typeName() { return std::string(assetKindName(K)); }
    static std::string read(const DataValue& v, AssetRef<K>& out, LoadContext& ctx) {
        return readAssetRef(K, v, out.name, ctx);
    }
    static std::string text(const AssetRef<K>& ref) {
        return ref.empty() ? "null" : quotedText(ref.name);
    }
};

}  // namespace sf
