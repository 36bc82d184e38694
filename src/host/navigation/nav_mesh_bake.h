#pragma once
// A scene's navigation mesh kept in a file beside the scene (scenes/NAME.navmesh), so
// that a load reads the mesh instead of building it. The file carries a key of
// everything the mesh is built from (the static geometry, the settings and the way we
// build): a file whose key differs is out of date and is not used. A damaged file
// (truncated, altered, not ours) is refused; reading one never trusts its contents.

#include <cstdint>
#include <filesystem>
#include <string>

#include "host/navigation/nav_mesh_builder.h"

class dtNavMesh;

namespace sf::host {

// The key of a mesh's inputs; equal keys build equal meshes.
std::uint64_t navInputsKey(const NavGeometry& geometry, const NavBuildSettings& settings);

enum class BakeState { Missing, Fresh, Stale, Damaged };

struct ReadBake {
    BakeState state = BakeState::Missing;
    // The mesh, when the file is fresh.
    BuiltNavMesh built;
    // Why a damaged file was refused.
    std::string error;
};

ReadBake readBake(const std::filesystem::path& file, std::uint64_t key);

// Writes the mesh under `key`, replacing the file whole or not at all. Returns "" or
// why the file could not be written.
std::string writeBake(const std::filesystem::path& file, std::uint64_t key, const dtNavMesh& mesh,
                      int polygons);

// The checksum a bake file ends with, over everything before it.
std::uint64_t bakeChecksum(const unsigned char* bytes, std::size_t size);

}  // namespace sf::host
