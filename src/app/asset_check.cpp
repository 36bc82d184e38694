/*
 * Runs the catalogue's materials, meshes and fonts through the host's readers, then the text
 * settings, and gathers one line for each that fails. For a mesh or font, reading it is the whole
 * check. A material and the settings also name other assets, so those names are looked up in the
 * catalogue too. A failure does not stop the walk, but each material gives just the first problem
 * met.
 */
#include "app/asset_check.h"

#include "host/data/json_data.h"
#include "host/data/obj_mesh.h"
#include "host/render/font_file.h"
#include "host/render/material_file.h"
#include "host/ui/text_settings.h"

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
    // An empty string means success, and material is dereferenced below only after that. This
    // message gets the file put in front because the reader is given the name alone.
    if (auto e = host::readMaterial(*data, name, material); !e.empty())
        return file.string() + ": " + e;
    // An empty texture name means there is nothing to look up. Texture comes before shader, so a
    // material lacking both is reported for its texture.
    if (!material->texture().empty())
        if (auto e = assets.find(AssetKind::Texture, material->texture()); !e.empty())
            return file.string() + ": texture: " + e;
    if (material->shader())
        if (auto e = assets.find(AssetKind::Shader, material->shader().name); !e.empty())
            return file.string() + ": shader: " + e;
    return {};
}

// The window sets text in the font the settings name; a missing one would show only
// as a console line there. Without the file nothing is named here.
std::string textSettingsFinding(const host::GameData& data) {
    const auto file = data.dir() / "settings" / "text.json";
    if (!std::filesystem::exists(file))
        return {};
    host::TextSettings settings;
    if (auto e = host::readTextSettings(file, settings); !e.empty())
        return e;
    if (auto e = data.assets().find(AssetKind::Font, settings.font); !e.empty())
        return file.string() + ": font: " + e;
    return {};
}
}  // namespace

std::vector<std::string> checkAssetFiles(const host::GameData& data) {
    const host::AssetCatalogue& assets = data.assets();
    std::vector<std::string> findings;
    // Dereferencing file() relies on the catalogue having a file for every name it lists.
    for (const std::string& name : assets.names(AssetKind::Material))
        if (auto e = materialFinding(assets, name, *assets.file(AssetKind::Material, name));
            !e.empty())
            findings.push_back(std::move(e));
    for (const std::string& name : assets.names(AssetKind::Mesh)) {
        // Declared inside the loop because a failure moves the string into the findings.
        std::string error;
        if (!host::readObjFile(*assets.file(AssetKind::Mesh, name), error))
            findings.push_back(std::move(error));
    }
    for (const std::string& name : assets.names(AssetKind::Font)) {
        std::string error;
        if (!host::readFontFile(*assets.file(AssetKind::Font, name), error))
            findings.push_back(std::move(error));
    }
    if (auto e = textSettingsFinding(data); !e.empty())
        findings.push_back(std::move(e));
    return findings;
}

}  // namespace sf::app
