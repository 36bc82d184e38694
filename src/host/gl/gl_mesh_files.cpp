/*
 * Loads each named mesh at most once: get looks in the cache and, on a miss, reads and uploads the
 * file. The outcome is stored whether or not it worked. The class owns the GL objects behind its
 * meshes, so a GL context must be current when it is destroyed.
 */
#include "host/gl/gl_mesh_files.h"

namespace sf::host::gl {

MeshFiles::MeshFiles(const AssetCatalogue& assets, std::function<void(std::string_view)> log)
    : assets_(assets), log_(std::move(log)) {}

MeshFiles::~MeshFiles() {
    for (auto& [name, mesh] : meshes_)
        if (mesh)
            release(*mesh);
}

const ShapeMesh* MeshFiles::get(const std::string& name) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) {
        std::optional<ShapeMesh> uploaded;
        if (const auto file = assets_.file(AssetKind::Mesh, name); !file) {
            log_(assets_.find(AssetKind::Mesh, name) + "; drawn as a box");
        } else {
            std::string error;
            if (const auto mesh = readObjFile(*file, error)) {
                uploaded = upload(mesh->vertices, mesh->indices);
                // upload made one part over all the indices; the file's own parts replace it.
                uploaded->parts.clear();
                for (const MeshPart& part : mesh->parts)
                    uploaded->parts.push_back(
                        {static_cast<GLsizei>(part.first), static_cast<GLsizei>(part.count)});
            } else {
                log_(error + "; drawn as a box");
            }
        }
        // A failure is stored as an empty optional, so the file is neither tried nor logged again.
        it = meshes_.emplace(name, uploaded).first;
    }
    // Map nodes do not move, so the pointer holds until this object is destroyed.
    return it->second ? &*it->second : nullptr;
}

}  // namespace sf::host::gl
