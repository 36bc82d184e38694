/*
 * Checks how the angle between two quaternions is measured and how rotateTowards uses up a limited
 * turn. The two belong together: angle reports 0 for rotations that are very close, and
 * rotateTowards has to treat such a pair as already arrived. Expected turns are built with
 * angleAxis and compared as rotations, so the sign of a quaternion does not matter there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/math_expect.h"

namespace sf {
namespace {

// A quaternion whose dot product with identity is exactly `d`.
Quat withDotToIdentity(float d) {
    // Above 1 the square root below would be NaN, so the result is a quaternion longer than unit
    // length with only w set. For d = 0.5 the other branch gives x = 0.866 and w = 0.5, which has
    // unit length.
    if (d > 1)
        return {0, 0, 0, d};
    return {std::sqrt(1 - d * d), 0, 0, d};
}

TEST(QuatAngle, FollowsTheDotProductRule) {
    struct Case {
        float dot;
        float degrees;
    };
    // The angle is 2 * acos(|dot|) in degrees: 0.5 gives 2 * 60 = 120. Very near 1 it snaps to 0,
    // although 0.9999995 would come to about 0.11 degrees. The float nearest 0.999999 lies
    // slightly below it, hence 0.163 rather than 0.162.
    const Case cases[] = {
        {1.0f, 0.0f},         {1.5f, 0.0f},          {0.9999995f, 0.0f},  {0.999999f, 0.163f},
        {0.999998f, 0.2292f}, {0.70710678f, 90.0f},  {0.5f, 120.0f},      {0.0f, 180.0f},
        {-0.5f, 120.0f},      {-0.70710678f, 90.0f}, {-0.9999995f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dot);
        const Quat q = withDotToIdentity(std::fabs(c.dot));
        // Negating all four components flips the sign of the dot product and keeps the rotation,
        // so -0.5 must measure 120 just as 0.5 does.
        const Quat other = c.dot < 0 ? Quat{-q.x, -q.y, -q.z, -q.w} : q;
        const float result = angle(Quat::identity(), other);
        if (c.degrees == 0) {
            EXPECT_EQ(result, 0.0f);
        } else {
            EXPECT_NEAR(result, c.degrees, 0.002f);
        }
    }
}

TEST(QuatAngle, MeasuresTheTurnBetweenRotations) {
    const Quat a = Quat::euler(10, 20, 30);
    const Quat turn = Quat::angleAxis(75, {1, 2, 3});
    // Applying the turn before or after `a` changes its axis but not its size, so both products
    // lie 75 degrees from `a`.
    EXPECT_NEAR(angle(a, turn * a), 75.0f, 0.01f);
    EXPECT_NEAR(angle(a, a * turn), 75.0f, 0.01f);
}

TEST(RotateTowards, TurnsByAtMostTheLimit) {
    struct Case {
        const char* name;
        float separation;
        float maxDegrees;
        bool flipSign;
        float expectedTurn;
    };
    const Case cases[] = {
        {"partial", 90, 30, false, 30},
        {"partial over a wide gap", 170, 45, false, 45},
        {"exactly the gap", 90, 90, false, 90},
        {"more than the gap", 90, 120, false, 90},
        {"no allowance", 10, 0, false, 0},
        {"negative allowance", 10, -5, false, 0},
        {"negated target takes the short way", 90, 30, true, 30},
        {"negated target reached", 90, 200, true, 90},
    };
    const Vec3 axis{1, -2, 0.5f};
    const Quat from = Quat::euler(20, 40, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quat to = Quat::angleAxis(c.separation, axis) * from;
        // The raw dot product turns negative here; without a sign correction, a blend would take
        // the 270 degree way round instead of the 90 degree one.
        if (c.flipSign)
            to = {-to.x, -to.y, -to.z, -to.w};
        const Quat result = rotateTowards(from, to, c.maxDegrees);
        const Quat expected = Quat::angleAxis(c.expectedTurn, axis) * from;
        EXPECT_TRUE(sameRotation(result, expected));
        EXPECT_NEAR(
            result.x * result.x + result.y * result.y + result.z * result.z + result.w * result.w,
            1.0f, 1e-5f);
    }
}

TEST(RotateTowards, ReturnsTheTargetItselfWhenItArrives) {
    const Quat from = Quat::euler(5, 10, 15);
    const Quat cases[] = {
        Quat::angleAxis(40, Vec3::up()) * from,
        // Closer than the angle rule can resolve, so the turn counts as already done.
        Quat::angleAxis(0.1f, Vec3::up()) * from,
        from,
    };
    for (const Quat& to : cases) {
        EXPECT_EQ(rotateTowards(from, to, 45), to);
    }
    // Half of 0.1 degrees has a cosine of about 0.9999996, which angle reports as 0. Arrival
    // therefore wins even with no allowance, unlike the 10 degree gap above, where a limit of 0
    // stays at the start.
    const Quat tiny = Quat::angleAxis(0.1f, Vec3::up()) * from;
    EXPECT_EQ(rotateTowards(from, tiny, 0), tiny);
}

}  // namespace
}  // namespace sf
