#include "app/asset_check.h"

#include "host/data/json_data.h"
#include "host/data/obj_mesh.h"
#include "host/render/material_file.h"

namespace sf::app {

namespace {
// A material reads and every asset it names is there.
std::string materialFinding(const host::AssetCatalogue& assets, const std::string& name,
                            const std::filesystem::path& file) {
    std::string error;
    const auto data = host::readJsonFile(file, error);
    if (!data)
        return error;
    std::shared_ptr<Material> material;
    if (auto e = host::readMaterial(*data, name, material); !e.empty())
        return file.string() + ": " + e;
    if (!material->texture().empty())
        if (auto e = assets.find(AssetKind::Texture, material->texture()); !e.empty())
            return file.string() + ": texture: " + e;
    if (material->shader())
        if (auto e = assets.find(AssetKind::Shader, material->shader().name); !e.empty())
            return file.string() + ": shader: " + e;
    return {};
}
}  // namespace

std::vector<std::string> checkAssetFiles(const host::GameData& data) {
    const host::AssetCatalogue& assets = data.assets();
    std::vector<std::string> findings;
    for (const std::string& name : assets.names(AssetKind::Material))
        if (auto e = materialFinding(assets, name, *assets.file(AssetKind::Material, name));
            !e.empty())
            findings.push_back(std::move(e));
    for (const std::string& name : assets.names(AssetKind::Mesh)) {
        std::string error;
        if (!host::readObjFile(*assets.file(AssetKind::Mesh, name), error))
            findings.push_back(std::move(error));
    }
    return findings;
}

}  // namespace sf::app
