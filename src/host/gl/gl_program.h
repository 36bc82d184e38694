#pragma once
// Shader programs and the column-major 4x4 matrices the renderer hands them.

#include <epoxy/gl.h>

#include <array>
#include <string>

#include "platform/math.h"

namespace sf::host::gl {

// Every shader starts with this line; the rest keeps to what GLSL ES 3.00 also has.
inline constexpr const char* kVersion = "#version 330 core\n";

// A linked program, or 0 with `error` holding the compiler's log.
GLuint buildProgram(const std::string& vertex, const std::string& fragment, std::string& error);

using Mat4 = std::array<float, 16>;

Mat4 identity();
Mat4 multiply(const Mat4& a, const Mat4& b);
// Position, rotation, then scale, as the scene's transforms compose them.
Mat4 modelMatrix(Vec3 position, Quat rotation, Vec3 scale);
// World to camera: the camera looks down its +z, y up (left-handed like the scene).
Mat4 viewMatrix(Vec3 position, Quat rotation);
// Camera space to clip space, for a vertical field of view in degrees.
Mat4 perspective(float fovDegrees, float aspect, float nearClip, float farClip);
// Pixels (origin lower left, y up) to clip space.
Mat4 orthographic(float width, float height);

}  // namespace sf::host::gl
