#include "host/gl/gl_frustum.h"

#include <cmath>

namespace sf::host::gl {

Frustum::Frustum(const Mat4& m) {
    // Clip space keeps -w <= x, y, z <= w; each bound is the last row of the matrix plus
    // or minus another row (the matrix is column-major).
    auto row = [&m](int r) { return std::array<float, 4>{m[r], m[4 + r], m[8 + r], m[12 + r]}; };
    const auto w = row(3);
    int at = 0;
    for (int r = 0; r < 3; ++r)
        for (float sign : {1.0f, -1.0f}) {
            const auto other = row(r);
            auto& plane = planes_[at++];
            for (int i = 0; i < 4; ++i)
                plane[i] = w[i] + sign * other[i];
            const float length =
                std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
            if (length > 0)
                for (float& v : plane)
                    v /= length;
        }
}

bool Frustum::mayShow(Vec3 c, float radius) const {
    for (const auto& p : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius)
            return false;
    return true;
}

Vec3 transformPoint(const Mat4& m, Vec3 p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

}  // namespace sf::host::gl
