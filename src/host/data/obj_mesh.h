#pragma once
// Meshes from Wavefront OBJ text: positions, normals and texture coordinates, with
// every face cut into triangles. The faces under each "usemtl" name form a part, and
// a renderer's materials go to the parts in the order the names first appear (the
// material library itself is not read: level data says what each part is made of).
// Groups and smoothing groups are ignored; anything else the reader does not know is
// refused, naming the file and line, so a file that would draw wrong is never drawn.
//
// OBJ files are right-handed and the game's frame is not (x right, y up, z forward),
// so x is mirrored as the file is read: a model shows as it did where it was made, with
// its faces still wound to be seen from the front.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace sf::host {

// Bounds on outside text before anything is built from it. The furniture and props of
// a level come in well under these; a file past them is a mistake, not a mesh.
inline constexpr std::size_t kMaxObjBytes = 16u << 20;
inline constexpr std::size_t kMaxObjVertices = 1u << 18;
inline constexpr std::size_t kMaxObjFaceCorners = 64;
inline constexpr std::size_t kMaxObjTriangles = 1u << 19;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// A run of `indices` drawn with one material.
struct MeshPart {
    std::string material;
    std::size_t first = 0, count = 0;
};

// In the game's frame.
struct MeshData {
    std::vector<MeshVertex> vertices;
    // Three per triangle, counter-clockwise seen from the front, part after part.
    std::vector<std::uint32_t> indices;
    // At least one; faces before any "usemtl" are a part of no name.
    std::vector<MeshPart> parts;
    // Around every vertex drawn, in the mesh's own units.
    Vec3 min, max;
};

// `where` names the text in messages ("meshes/Bed.obj"); errors read "WHERE:LINE: why".
std::optional<MeshData> parseObj(std::string_view text, const std::string& where,
                                 std::string& error);
std::optional<MeshData> readObjFile(const std::filesystem::path& file, std::string& error);

}  // namespace sf::host
