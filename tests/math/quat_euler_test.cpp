/*
 * Pins down the Euler convention of Quat and its inverse reading. Angles go in as pitch, yaw and
 * roll about x, y and z, and the first tests fix their signs and order through the moved axes and
 * through products of angleAxis. The eulerAngles tests then rely on that convention: one compares
 * known angles, the other feeds the angles back into euler and compares rotations.
 */
#include <gtest/gtest.h>

#include "math/math_expect.h"

namespace sf {
namespace {

TEST(QuatEuler, FollowsTheAxisConventions) {
    struct Case {
        const char* name;
        Vec3 degrees;
        Vec3 forward;
        Vec3 up;
    };
    // Unrotated, forward is +z and up is +y. For {30, 90, 0} the pitch first tips forward to (0,
    // -0.5, 0.866), then the yaw carries its z part over to x, giving (0.866, -0.5, 0).
    const Case cases[] = {
        {"yaw right", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {"yaw left", {0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
        {"turn around", {0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
        {"pitch down", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {"pitch up", {-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"roll", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        // Pitch before yaw: the view still tips down after turning right.
        {"pitch then yaw", {30, 90, 0}, {0.8660254f, -0.5f, 0}, {0.5f, 0.8660254f, 0}},
        // Roll before yaw: the rolled up axis turns along with the yaw.
        {"roll then yaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quat q = Quat::euler(c.degrees);
        // Forward and up together fix a rotation, so the right axis needs no column of its own.
        EXPECT_TRUE(vecNear(q.forward(), c.forward));
        EXPECT_TRUE(vecNear(q.up(), c.up));
    }
}

TEST(QuatEuler, ComposesYawPitchRollAndProductsApplyRightFirst) {
    const Quat yaw = Quat::angleAxis(50, Vec3::up());
    const Quat pitch = Quat::angleAxis(-25, Vec3::right());
    const Quat roll = Quat::angleAxis(70, Vec3::forward());
    // The arguments are ordered pitch, yaw, roll, while the product is yaw * pitch * roll: the
    // rightmost factor acts first, so a vector is rolled, then pitched, then yawed.
    EXPECT_TRUE(sameRotation(Quat::euler(-25, 50, 70), yaw * pitch * roll));

    const Vec3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(vecNear((yaw * pitch) * v, yaw * (pitch * v)));
    // The swapped product has to miss; otherwise the check above would also pass if the order of
    // factors made no difference.
    EXPECT_FALSE(vecNear((pitch * yaw) * v, yaw * (pitch * v)));
}

TEST(QuatEuler, InverseUndoesTheRotation) {
    const Quat q = Quat::euler(33, -71, 12);
    const Vec3 v{1, 2, 3};
    EXPECT_TRUE(vecNear(q.inverse() * (q * v), v));
    EXPECT_TRUE(sameRotation(q * q.inverse(), Quat::identity()));
}

TEST(QuatEulerAngles, ReadsBackLevelAnglesInZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    // At pitch 90 a roll cancels yaw, so {90, 30, 20} reads back with yaw 30 - 20 = 10 and roll 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, 0}, {10, 10, 0}},
        {{-89, 179, -179}, {271, 179, 181}},
        // At the poles yaw and roll coincide; the whole turn is reported as yaw so a
        // camera looking straight down keeps its heading.
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 200, 0}, {270, 200, 0}},
        {{90, 30, 20}, {90, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        const Vec3 out = Quat::euler(c.in).eulerAngles();
        // deltaAngle compares across the wrap, so a reading of 359.999 counts as 0.001 away from
        // 0. It would also accept -30 for 330; the range itself is checked in the round trip
        // below.
        EXPECT_NEAR(mathf::deltaAngle(out.x, c.out.x), 0, 0.01f) << out.x;
        EXPECT_NEAR(mathf::deltaAngle(out.y, c.out.y), 0, 0.01f) << out.y;
        EXPECT_NEAR(mathf::deltaAngle(out.z, c.out.z), 0, 0.01f) << out.z;
    }
}

TEST(QuatEulerAngles, RoundTripsEverywhereIncludingNearThePoles) {
    // Pitches of 135 and 180 come back as a different triple for the same rotation, which is why
    // the loop compares rotations and not angles.
    const float pitches[] = {-90, -89.9999f, -89.99f, -89.9f,  -60,      -1, 0,   0.5f,
                             45,  89.9f,     89.99f,  89.999f, 89.9999f, 90, 135, 180};
    const float turns[] = {-170, -90, -33.3f, 0, 12.5f, 90, 179.9f, 300};
    for (float pitch : pitches) {
        for (float yaw : turns) {
            for (float roll : turns) {
                const Quat q = Quat::euler(pitch, yaw, roll);
                const Vec3 angles = q.eulerAngles();
                SCOPED_TRACE(testing::PrintToString(Vec3{pitch, yaw, roll}));
                for (float a : {angles.x, angles.y, angles.z}) {
                    EXPECT_GE(a, 0.0f);
                    // The range is half open: a tiny negative angle that rounds up to 360 when
                    // wrapped must come out as 0 instead.
                    EXPECT_LT(a, 360.0f);
                }
                // The tolerance is five times tighter than the default. ASSERT ends the test at
                // the first bad triple, which keeps 16 * 8 * 8 combinations from flooding the log.
                ASSERT_TRUE(sameRotation(Quat::euler(angles), q, 2e-5f))
                    << testing::PrintToString(angles);
            }
        }
    }
}

}  // namespace
}  // namespace sf
