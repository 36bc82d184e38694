/*
 * Copies a catalogued mesh file's corner positions and index list into a collider, handing a
 * failure back as text for the caller to report.
 */
#include "host/physics/mesh_collider_file.h"

#include "host/data/obj_mesh.h"

namespace sf::host {

std::string fillFromMeshFile(MeshCollider& collider, const AssetCatalogue& assets) {
    // Either list being filled counts as geometry of its own, so a collider filled once is not
    // read from file again.
    if (!collider.mesh || !collider.vertices.empty() || !collider.triangles.empty())
        return {};
    const auto file = assets.file(AssetKind::Mesh, collider.mesh.name);
    if (!file)
        return "MeshCollider: " + assets.find(AssetKind::Mesh, collider.mesh.name);
    std::string error;
    const auto mesh = readObjFile(*file, error);
    if (!mesh)
        return "MeshCollider: " + error;
    collider.vertices.reserve(mesh->vertices.size());
    for (const MeshVertex& v : mesh->vertices)
        collider.vertices.push_back(v.position);
    collider.triangles.assign(mesh->indices.begin(), mesh->indices.end());
    return {};
}

}  // namespace sf::host
