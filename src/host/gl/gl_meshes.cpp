/*
 * Builds the fixed shapes as vertex and index lists on the CPU, then turns these, or other
 * triangles passed in, into GL vertex arrays. An upload yields one vertex array over three
 * buffers: vertices, indices, and instance data that has no storage until something is drawn. It
 * also measures a bounding sphere, which the renderer culls by. ShapeMeshes holds its four meshes
 * for its whole lifetime, and a GL context must be current when it is made and destroyed.
 */
#include "host/gl/gl_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sf::host::gl {

namespace {
struct Geometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Faces do not share vertices, since a corner needs a different normal on each of its three faces:
// 24 vertices in all. A corner is half the normal plus s and t along the two axes; corner 0 of the
// first face comes to (0.5, -0.5, 0.5) with uv (0, 0).
Geometry box() {
    Geometry g;
    // Each face: its normal and two axes spanning it.
    const float faces[6][9] = {{1, 0, 0, 0, 0, -1, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0, 1, 0},
                               {0, 1, 0, 1, 0, 0, 0, 0, -1}, {0, -1, 0, 1, 0, 0, 0, 0, 1},
                               {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, -1, 0, 0, 0, 1, 0}};
    for (auto& f : faces) {
        const auto base = static_cast<GLuint>(g.vertices.size());
        for (int i = 0; i < 4; ++i) {
            const float s = (i == 1 || i == 2) ? 0.5f : -0.5f;
            const float t = i >= 2 ? 0.5f : -0.5f;
            g.vertices.push_back(
                {{f[0] * 0.5f + f[3] * s + f[6] * t, f[1] * 0.5f + f[4] * s + f[7] * t,
                  f[2] * 0.5f + f[5] * s + f[8] * t},
                 {f[0], f[1], f[2]},
                 {s + 0.5f, t + 0.5f}});
        }
        // Each pair of axes crosses to the normal by the right-hand rule, so in this left-handed
        // frame the order 0, 2, 1 is counter-clockwise seen from outside.
        for (GLuint i : {0u, 2u, 1u, 0u, 3u, 2u})
            g.indices.push_back(base + i);
    }
    return g;
}

// A sphere of `radius` whose upper half is raised by `lift` and lower half lowered by
// it: a sphere for lift 0, a capsule otherwise.
Geometry roundShape(float radius, float lift) {
    Geometry g;
    // Coarse enough that software OpenGL shades a few thousand of them per frame.
    constexpr int kRings = 12, kSegments = 16;
    // Rings run from the top pole to the bottom one, both included. Each ring repeats its first
    // point with u at 1 instead of 0, so the texture can close: 13 rings of 17 vertices, 221 in
    // all.
    for (int r = 0; r <= kRings; ++r) {
        const float polar = mathf::kPi * static_cast<float>(r) / kRings;
        const float y = std::cos(polar), ring = std::sin(polar);
        for (int s = 0; s <= kSegments; ++s) {
            const float around = 2 * mathf::kPi * static_cast<float>(s) / kSegments;
            const float x = ring * std::sin(around), z = ring * std::cos(around);
            // The middle ring, 6 of 12, stays at height 0 while the halves move apart, so kRings
            // must stay even. With radius 0.5 and lift 0.5 the poles land at 1 and -1.
            const float offset = r < kRings / 2 ? lift : (r > kRings / 2 ? -lift : 0);
            g.vertices.push_back(
                {{x * radius, y * radius + offset, z * radius},
                 {x, y, z},
                 {static_cast<float>(s) / kSegments, 1 - static_cast<float>(r) / kRings}});
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // b is the point below a on the next ring, one row of 17 further on: r 1 and s 2 give
            // a = 19 and b = 36. At the poles one triangle of each pair collapses, which draws
            // nothing.
            const auto a = static_cast<GLuint>(r * (kSegments + 1) + s);
            const auto b = static_cast<GLuint>(a + kSegments + 1);
            for (GLuint i : {a, a + 1, b, a + 1, b + 1, b})
                g.indices.push_back(i);
        }
    return g;
}

Geometry plane() {
    Geometry g;
    for (int i = 0; i < 4; ++i) {
        const float x = (i == 1 || i == 2) ? 5.0f : -5.0f;
        const float z = i >= 2 ? 5.0f : -5.0f;
        // x and z of -5 map to uv 0 and 5 to uv 1, so the texture covers the plane once.
        g.vertices.push_back({{x, 0, z}, {0, 1, 0}, {x / 10 + 0.5f, z / 10 + 0.5f}});
    }
    g.indices = {0, 2, 1, 0, 3, 2};
    return g;
}

}  // namespace

ShapeMesh upload(const std::vector<MeshVertex>& vertices,
                 const std::vector<std::uint32_t>& indices) {
    // The offsets below count floats (position at 0, normal at 3, uv at 6), so padding in the
    // struct would shift them.
    static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "vertices go to GL as 8 floats");
    ShapeMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    // This binding is stored in the vertex array, so it has to happen while m.vao is bound;
    // drawing then needs only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    m.parts = {{0, static_cast<GLsizei>(indices.size())}};
    if (!vertices.empty()) {
        // The sphere sits on the middle of the bounding box: not always the tightest one, but it
        // holds every vertex. The unit box gets a radius of about 0.866. With no vertices the
        // radius stays 0.
        Vec3 low = vertices.front().position, high = low;
        for (const MeshVertex& v : vertices) {
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
                   std::min(low.z, v.position.z)};
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                    std::max(high.z, v.position.z)};
        }
        m.centre = (low + high) * 0.5f;
        for (const MeshVertex& v : vertices)
            m.radius = std::max(m.radius, distance(v.position, m.centre));
    }

    // Attributes 3..8: the model matrix's four columns, the colour, the emission.
    glGenBuffers(1, &m.instances);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    const auto instanceStride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    // Each attribute is four floats, so the colour, i = 4, starts at byte 64. The pointers
    // remember the buffer bound now, so refilling that same buffer later needs no new setup.
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              reinterpret_cast<void*>(i * 4 * sizeof(float)));
        // A divisor of 1 moves to the next value once per shape drawn, not once per vertex.
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
    return m;
}

// The reset leaves every GL name at 0, which the delete calls ignore, so releasing twice does no
// harm.
void release(ShapeMesh& m) {
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    glDeleteBuffers(1, &m.instances);
    glDeleteVertexArrays(1, &m.vao);
    m = {};
}

ShapeMeshes::ShapeMeshes() {
    // These numbers are the slots that of() returns, so the two must change together.
    for (auto [at, g] :
         {std::pair{0, box()}, {1, roundShape(0.5f, 0)}, {2, roundShape(0.5f, 0.5f)}, {3, plane()}})
        meshes_[at] = upload(g.vertices, g.indices);
}

ShapeMeshes::~ShapeMeshes() {
    for (auto& m : meshes_)
        release(m);
}

const ShapeMesh& ShapeMeshes::of(MeshShape shape) const {
    switch (shape) {
        case MeshShape::Sphere:
            return meshes_[1];
        case MeshShape::Capsule:
            return meshes_[2];
        case MeshShape::Plane:
            return meshes_[3];
        case MeshShape::Box:
        case MeshShape::Mesh:
            break;
    }
    return meshes_[0];
}

}  // namespace sf::host::gl
