#pragma once
// The built-in shapes a MeshRenderer names, made once as vertex arrays: a unit box, a
// sphere one unit across, a capsule two units tall and one across, and a ten-unit
// plane facing up. Each array also carries the per-instance attributes that batched
// drawing fills (a model matrix, a colour and an emission colour per shape drawn).

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/data/obj_mesh.h"
#include "platform/render.h"

namespace sf::host::gl {

// Floats per drawn instance: the model matrix (16), colour (4), emission (4).
inline constexpr int kInstanceFloats = 24;

struct ShapeMesh {
    // A run of the index buffer drawn with one of the renderer's materials.
    struct Part {
        GLsizei first = 0, count = 0;
    };
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLuint instances = 0;
    // The built-in shapes are one part.
    std::vector<Part> parts;
    // A sphere around every vertex, in the mesh's own units.
    Vec3 centre;
    float radius = 0;
};

// A vertex array of the given triangles with an instance buffer ready for batching.
ShapeMesh upload(const std::vector<MeshVertex>& vertices,
                 const std::vector<std::uint32_t>& indices);
void release(ShapeMesh& mesh);

class ShapeMeshes {
  public:
    ShapeMeshes();
    ~ShapeMeshes();
    ShapeMeshes(const ShapeMeshes&) = delete;
    ShapeMeshes& operator=(const ShapeMeshes&) = delete;

    // A "mesh" shape's file is the MeshFiles' to draw; here it is a box.
    const ShapeMesh& of(MeshShape shape) const;

  private:
    std::array<ShapeMesh, 4> meshes_;
};

}  // namespace sf::host::gl
