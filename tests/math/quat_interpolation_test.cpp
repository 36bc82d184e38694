/*
 * Runs slerp and lerp for quaternions through one shared table of blends, then checks the constant
 * turning rate for slerp alone. The shared cases blend distinct rotations only at the ends or at
 * the middle, where symmetry makes both functions agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/math_expect.h"

namespace sf {
namespace {

Quat yaw(float degrees) {
    return Quat::angleAxis(degrees, Vec3::up());
}
Quat negated(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// The pointer type picks the Quat overload of slerp, which also exists for Vec3.
struct Blend {
    const char* name;
    Quat (*fn)(Quat, Quat, float);
};
const Blend kBlends[] = {{"slerp", slerp}, {"lerp", lerp}};

TEST(QuatInterpolation, BlendsAlongTheShorterArcWithClampedT) {
    struct Case {
        const char* name;
        Quat a;
        Quat b;
        float t;
        Quat expected;
    };
    // From -170 to 170 the short arc is 20 degrees through 180, not 340 through 0. The nearly
    // identical pair covers an arc so small that dividing by its sine could give NaN.
    const Case cases[] = {
        {"start", yaw(0), yaw(90), 0, yaw(0)},
        {"halfway", yaw(0), yaw(90), 0.5f, yaw(45)},
        {"end", yaw(0), yaw(90), 1, yaw(90)},
        {"t below 0", yaw(0), yaw(90), -1, yaw(0)},
        {"t above 1", yaw(0), yaw(90), 3, yaw(90)},
        {"negated target", yaw(0), negated(yaw(90)), 0.5f, yaw(45)},
        {"across the wrap", yaw(-170), yaw(170), 0.5f, yaw(180)},
        {"identical", yaw(30), yaw(30), 0.7f, yaw(30)},
        {"nearly identical", yaw(30), yaw(30.00001f), 0.5f, yaw(30)},
    };
    for (const Blend& blend : kBlends) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(blend.name) + ": " + c.name);
            const Quat q = blend.fn(c.a, c.b, c.t);
            ASSERT_TRUE(isFinite(q));
            EXPECT_NEAR(std::sqrt(dot(q, q)), 1.0f, 1e-5f);
            EXPECT_TRUE(sameRotation(q, c.expected));
        }
    }
}

TEST(QuatInterpolation, SlerpTurnsAtAConstantRate) {
    const Quat a = Quat::euler(10, 20, 30);
    // At 150 degrees the turn stays below 180, so it is already the shorter arc and t = 0.1 means
    // 15 degrees along this axis.
    const Quat turn = Quat::angleAxis(150, {0.2f, 1, -0.4f});
    for (float t : {0.1f, 0.25f, 0.6f, 0.9f}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(
            sameRotation(slerp(a, turn * a, t), Quat::angleAxis(150 * t, {0.2f, 1, -0.4f}) * a));
    }
}

}  // namespace
}  // namespace sf
