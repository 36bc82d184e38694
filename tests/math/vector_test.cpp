/*
 * Checks slerp, normalized and moveTowards on Vec3, mostly where the plain formula breaks down:
 * zero vectors, opposite directions, extreme lengths and steps of zero. vecNear rejects results
 * that are not finite, so a division by zero shows up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/math_expect.h"

namespace sf {
namespace {

constexpr float kHalfRoot2 = 0.70710678f;

TEST(VectorSlerp, TurnsDirectionAndBlendsLength) {
    struct Case {
        const char* name;
        Vec3 a;
        Vec3 b;
        float t;
        Vec3 expected;
    };
    // Direction and length blend separately: between lengths 2 and 4 the middle has length 3,
    // pointing halfway through the turn. A zero vector has no direction, so the other one's is
    // kept and only the length changes: 4 becomes 3 at t = 0.25.
    const Case cases[] = {
        {"quarter turn halfway", {1, 0, 0}, {0, 0, 1}, 0.5f, {kHalfRoot2, 0, kHalfRoot2}},
        {"a third of the way", {1, 0, 0}, {0, 1, 0}, 1.0f / 3, {0.8660254f, 0.5f, 0}},
        {"lengths blend", {2, 0, 0}, {0, 0, 4}, 0.5f, Vec3{kHalfRoot2, 0, kHalfRoot2} * 3},
        {"start", {2, 0, 0}, {0, 4, 0}, 0, {2, 0, 0}},
        {"end", {2, 0, 0}, {0, 4, 0}, 1, {0, 4, 0}},
        {"t below 0", {2, 0, 0}, {0, 4, 0}, -2, {2, 0, 0}},
        {"t above 1", {2, 0, 0}, {0, 4, 0}, 5, {0, 4, 0}},
        {"same direction", {1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},
        {"zero start", {0, 0, 0}, {0, 0, 2}, 0.5f, {0, 0, 1}},
        {"zero end", {0, 4, 0}, {0, 0, 0}, 0.25f, {0, 3, 0}},
        {"both zero", {0, 0, 0}, {0, 0, 0}, 0.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(vecNear(slerp(c.a, c.b, c.t), c.expected));
    }
}

TEST(VectorSlerp, OppositeDirectionsTurnThroughAPerpendicular) {
    struct Case {
        Vec3 a;
        Vec3 b;
    };
    const Case cases[] = {
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, -3, 0}},
        {{1, 2, 3}, {-1, -2, -3}},
        {{0, 0, -2}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a));
        // Opposite vectors span no single plane, so any perpendicular midpoint is accepted. Its
        // length must still be the mean, 2 for lengths 1 and 3, and a repeated call must choose
        // the same one.
        const Vec3 mid = slerp(c.a, c.b, 0.5f);
        ASSERT_TRUE(isFinite(mid));
        EXPECT_NEAR(mid.length(), (c.a.length() + c.b.length()) / 2, 1e-4f);
        EXPECT_NEAR(dot(mid.normalized(), c.a.normalized()), 0, 1e-4f);
        EXPECT_EQ(slerp(c.a, c.b, 0.5f), mid);
        // The path through the chosen perpendicular still has to finish at the given end.
        EXPECT_TRUE(vecNear(slerp(c.a, c.b, 1), c.b));
    }
}

TEST(Vector, NormalizedKeepsZeroAndScalesTinyVectors) {
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    // Squaring 1e-30 underflows to 0 in float and squaring 3e30 overflows to infinity, so a length
    // taken straight from the squares would spoil both results.
    EXPECT_TRUE(vecNear(Vec3{1e-30f, 0, 0}.normalized(), {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(vecNear(Vec3{3e30f, 4e30f, 0}.normalized(), {0.6f, 0.8f, 0}, 1e-6f));
}

TEST(Vector, MoveTowardsStepsWithoutOvershooting) {
    struct Case {
        Vec3 a;
        Vec3 b;
        float step;
        Vec3 expected;
    };
    // The vector (3, 4, 0) has length 5, so a step of 2.5 covers half of it. With equal points and
    // a step of 0 there is no direction to divide out.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}}, {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},  {{0, 0, 0}, {3, 4, 0}, 100, {3, 4, 0}},
        {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(vecNear(moveTowards(c.a, c.b, c.step), c.expected));
    }
}

}  // namespace
}  // namespace sf
