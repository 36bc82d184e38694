// Which shapes the renderer may skip: only those wholly outside what the camera sees.

#include <gtest/gtest.h>

#include "host/gl/gl_frustum.h"

namespace sf::test {
namespace {

using host::gl::Frustum;

TEST(FrustumTest, OnlySpheresWhollyOutsideTheViewAreSkipped) {
    // A camera at the origin looking down +z: 60 degrees high, 16:9, from 0.3 to 100.
    const Frustum view(host::gl::multiply(host::gl::perspective(60, 16.0f / 9, 0.3f, 100),
                                          host::gl::viewMatrix({0, 0, 0}, Quat::identity())));
    // At 10 units the view reaches 5.77 up and 10.26 to each side.
    const struct {
        Vec3 centre;
        float radius;
        bool shows;
    } cases[] = {
        {{0, 0, 10}, 0.5f, true},  {{0, 0, -10}, 0.5f, false},  {{0, 0, -0.5f}, 1, true},
        {{10.8f, 0, 10}, 1, true}, {{-10.8f, 0, 10}, 1, true},  {{12, 0, 10}, 1, false},
        {{0, 6.2f, 10}, 1, true},  {{0, -7.5f, 10}, 1, false},  {{0, 0, 100.5f}, 1, true},
        {{0, 0, 102}, 1, false},   {{0, 0, 0.1f}, 0.1f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view.mayShow(c.centre, c.radius), c.shows)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
}

}  // namespace
}  // namespace sf::test
