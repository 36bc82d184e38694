/*
 * Checks the look rotation three ways: by the axes it yields for ordinary directions, by agreement
 * with Euler rotations, and by fixed results where the directions do not determine a rotation.
 */
#include <gtest/gtest.h>

#include "math/math_expect.h"

namespace sf {
namespace {

TEST(LookRotation, PointsForwardAndKeepsUpAsCloseAsPossible) {
    struct Case {
        Vec3 forward;
        Vec3 up;
    };
    // Directions are deliberately not all of unit length, and up need not be at right angles to
    // forward; no pair is parallel, since the expected up would then be a zero vector.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},         {{3, 3, 3}, {0, 1, 0}},
        {{0, -1, 1}, {0, 1, 0}}, {{-1, 0.2f, -4}, {0, 1, 0}},    {{0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {0, 2, 5}},  {{1, 2, -3}, {-0.5f, 1, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.forward));
        const Quat q = Quat::lookRotation(c.forward, c.up);
        const Vec3 f = c.forward.normalized();
        EXPECT_TRUE(vecNear(q.forward(), f));
        // The closest up at right angles to forward is `up` with its forward part removed.
        EXPECT_TRUE(vecNear(q.up(), (c.up - f * dot(c.up, f)).normalized()));
    }
}

TEST(LookRotation, MatchesTheEulerRotationItLooksAlong) {
    // Roll is zero throughout, because a forward direction alone cannot carry it, and pitch stays
    // short of 90, where yaw would be lost.
    const Vec3 views[] = {{0, 0, 0}, {20, 60, 0}, {-45, -120, 0}, {80, 190, 0}, {-10, 300, 0}};
    for (Vec3 degrees : views) {
        SCOPED_TRACE(testing::PrintToString(degrees));
        const Quat q = Quat::euler(degrees);
        EXPECT_TRUE(sameRotation(Quat::lookRotation(q.forward()), q));
    }
}

TEST(LookRotation, HandlesDegenerateDirections) {
    struct Case {
        const char* name;
        Vec3 forward;
        Vec3 up;
        Vec3 expectedForward;
        Vec3 expectedUp;
    };
    // A zero forward falls back to +Z and a zero up to +Y. Looking straight up equals a 90 degree
    // pitch, which carries up from +Y to -Z.
    const Case cases[] = {
        {"zero forward", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
        {"zero up", {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        // Along the up direction the view tips as a camera pitching there would.
        {"straight up", {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}},
        {"straight down", {0, -5, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}},
        {"backward along up", {0, 0, -1}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}},
        {"sideways along up", {2, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quat q = Quat::lookRotation(c.forward, c.up);
        ASSERT_TRUE(isFinite(q));
        EXPECT_TRUE(vecNear(q.forward(), c.expectedForward));
        EXPECT_TRUE(vecNear(q.up(), c.expectedUp));
    }
}

}  // namespace
}  // namespace sf
