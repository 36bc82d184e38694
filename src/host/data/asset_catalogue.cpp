#include "host/data/asset_catalogue.h"

#include <algorithm>

#include "platform/quote_text.h"

namespace sf::host {

namespace {

struct KindFiles {
    AssetKind kind;
    std::string_view folder;
    std::vector<std::string_view> extensions;
    // Names the host provides without a file.
    std::vector<std::string_view> builtIn;
    // An animation reports a clip file it cannot read when it is created and keeps its
    // other clips playing, so a missing one is not refused at load.
    bool required = true;
};

// The one list of where each kind of asset lives.
const std::vector<KindFiles>& kindFiles() {
    static const std::vector<KindFiles> kinds = {
        {AssetKind::Texture, "textures", {".png"}, {}},
        {AssetKind::Sprite, "sprites", {".png"}, {}},
        {AssetKind::Sound, "audio", {".wav", ".ogg"}, {}},
        {AssetKind::Material, "materials", {".json"}, {}},
        // The standard lit shader is the renderer's own.
        {AssetKind::Shader, "shaders", {".frag", ".glsl"}, {"Standard"}},
        {AssetKind::Mesh, "meshes", {".obj"}, {}},
        {AssetKind::Font, "fonts", {".ttf"}, {}},
        {AssetKind::Clip, "animations", {".json"}, {}, false},
    };
    return kinds;
}

const KindFiles& filesOf(AssetKind kind) {
    return kindFiles()[static_cast<std::size_t>(kind)];
}

std::size_t extensionRank(const KindFiles& kind, const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return static_cast<std::size_t>(
        std::find(kind.extensions.begin(), kind.extensions.end(), extension) -
        kind.extensions.begin());
}

}  // namespace

AssetCatalogue::AssetCatalogue(const std::filesystem::path& dataDir) {
    for (const KindFiles& kind : kindFiles()) {
        auto& files = files_[static_cast<std::size_t>(kind.kind)];
        for (std::string_view name : kind.builtIn)
            files.emplace(name, std::filesystem::path());
        const std::filesystem::path root = dataDir / kind.folder;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::filesystem::path& file = it->path();
            const std::string extension = file.extension().string();
            if (!it->is_regular_file() || std::find(kind.extensions.begin(), kind.extensions.end(),
                                                    extension) == kind.extensions.end())
                continue;
            std::filesystem::path name = file.lexically_relative(root);
            name.replace_extension();
            // Two files of one name (a .wav and an .ogg): the first type listed wins.
            auto [at, added] = files.emplace(name.generic_string(), file);
            if (!added && extensionRank(kind, file) < extensionRank(kind, at->second))
                at->second = file;
        }
    }
}

std::string_view AssetCatalogue::folder(AssetKind kind) {
    return filesOf(kind).folder;
}

bool AssetCatalogue::contains(AssetKind kind, std::string_view name) const {
    const auto& files = files_[static_cast<std::size_t>(kind)];
    return files.find(name) != files.end();
}

std::vector<std::string> AssetCatalogue::names(AssetKind kind) const {
    std::vector<std::string> out;
    for (const auto& [name, file] : files_[static_cast<std::size_t>(kind)])
        out.push_back(name);
    return out;
}

std::optional<std::filesystem::path> AssetCatalogue::file(AssetKind kind,
                                                          std::string_view name) const {
    const auto& files = files_[static_cast<std::size_t>(kind)];
    const auto it = files.find(name);
    if (it == files.end() || it->second.empty())
        return std::nullopt;
    return it->second;
}

std::string AssetCatalogue::find(AssetKind kind, std::string_view name) const {
    const KindFiles& files = filesOf(kind);
    if (!files.required || contains(kind, name))
        return {};
    std::string types;
    for (std::string_view extension : files.extensions)
        types += (types.empty() ? "" : " or ") + std::string(extension);
    // Names come from level data and game code, and go to the console.
    return "no " + std::string(assetKindName(kind)) + " " + quoteText(name) + " (looked for " +
           std::string(files.folder) + "/" + escapeControls(name) + types + ")";
}

}  // namespace sf::host
