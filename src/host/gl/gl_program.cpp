/*
 * Compiles and links shader pairs, and builds the matrices that carry points from model space to
 * clip space. Row r of column c sits at c * 4 + r, so the arrays go to GL untransposed. Points are
 * column vectors, so in multiply(a, b) the matrix b applies first.
 */
#include "host/gl/gl_program.h"

#include <cmath>
#include <vector>

namespace sf::host::gl {

namespace {
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed byte keeps the log terminated even when the length is 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

// Each failure deletes the GL objects made so far; on success error is left untouched.
GLuint buildProgram(const std::string& vertex, const std::string& fragment, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVersion + vertex, error);
    if (!vs)
        return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kVersion + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders live on until their program is deleted, so marking them here means nobody
    // has to track them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

Mat4 identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
    return out;
}

// The first three columns are where the scaled axes land after rotation and the last is the
// position, so a point is scaled, turned, then moved.
Mat4 modelMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const Vec3 x = rotation * Vec3{scale.x, 0, 0};
    const Vec3 y = rotation * Vec3{0, scale.y, 0};
    const Vec3 z = rotation * Vec3{0, 0, scale.z};
    return {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
            z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
}

// Undoes the camera's own placement. The position is negated and then turned, so a point at the
// camera maps to the origin.
Mat4 viewMatrix(Vec3 position, Quat rotation) {
    const Quat inv = rotation.inverse();
    const Vec3 x = inv * Vec3::right();
    const Vec3 y = inv * Vec3::up();
    const Vec3 z = inv * Vec3::forward();
    const Vec3 t = inv * (-position);
    return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
}

Mat4 perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
    // The cotangent of half the field of view: 90 degrees gives 1, and a narrower view gives more,
    // which magnifies.
    const float f = 1.0f / std::tan(fovDegrees * 0.5f * mathf::kDegToRad);
    // Camera space looks down +z, so w = z and depth grows with z.
    const float a = (farClip + nearClip) / (farClip - nearClip);
    // With near 1 and far 3, a is 2 and b is -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3 gives (6 -
    // 3) / 3 = 1. The two distances must differ.
    const float b = -2 * farClip * nearClip / (farClip - nearClip);
    return {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, a, 1, 0, 0, b, 0};
}

// With a width of 800, x = 0 maps to -1 and x = 800 to 2 - 1 = 1.
Mat4 orthographic(float width, float height) {
    return {2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
}

}  // namespace sf::host::gl
