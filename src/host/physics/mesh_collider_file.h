#pragma once
// A MeshCollider that names a mesh file takes the file's triangles, so furniture of
// any shape collides as it is drawn.

#include <string>

#include "host/data/asset_catalogue.h"
#include "platform/physics.h"

namespace sf::host {

// Fills the collider's vertices and triangles from its mesh file when it names one and
// has no triangles of its own. Returns why it could not ("" when done or not needed).
std::string fillFromMeshFile(MeshCollider& collider, const AssetCatalogue& assets);

}  // namespace sf::host
