#pragma once
// The space a camera sees, as the six planes of its view-projection matrix, so that
// shapes wholly outside it are not sent to the GPU at all: on software OpenGL every
// vertex costs, seen or not.

#include <array>

#include "host/gl/gl_program.h"

namespace sf::host::gl {

class Frustum {
  public:
    explicit Frustum(const Mat4& viewProjection);
    // False only for a sphere wholly outside one of the planes.
    bool mayShow(Vec3 centre, float radius) const;

  private:
    // Each plane's unit normal points inward; x, y, z, then the offset.
    std::array<std::array<float, 4>, 6> planes_{};
};

// Where the matrix takes a point.
Vec3 transformPoint(const Mat4& m, Vec3 p);

}  // namespace sf::host::gl
