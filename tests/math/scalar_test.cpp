/*
 * Checks the scalar helpers in mathf with tables of inputs and expected results. smoothDamp is
 * stateful through its velocity argument, so its tests step it frame by frame: one watches for
 * overshoot, the other compares it with the exact spring formula. The remaining helpers are judged
 * one call at a time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/math.h"

namespace sf {
namespace {

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
    struct Case {
        double in;
        int out;
    };
    // Exact halves go to the even neighbour, so 62.5 gives 62 and 187.5 gives 188, while 2.5001 is
    // past the half and rounds up. Values beyond the int range saturate and NaN becomes 0, cases
    // where a plain cast would be undefined.
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {62.5, 62},
        {187.5, 188},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {2.4999, 2},
        {2.5001, 3},
        {-2.5001, -3},
        {7.0, 7},
        {-0.2, 0},
        {1e12, INT_MAX},
        {-1e12, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mathf::roundHalfEven(c.in), c.out) << c.in;
    }
}

TEST(SmoothDamp, ConvergesWithoutOvershooting) {
    struct Case {
        const char* name;
        float from;
        float to;
        float velocity;
        float smoothTime;
        float dt;
    };
    const Case cases[] = {
        {"rising", 0, 10, 0, 0.3f, 1.0f / 60},
        {"falling", 5, -3, 0, 0.5f, 1.0f / 30},
        {"steps longer than the smooth time", 0, 1, 0, 0.1f, 0.5f},
        {"already fast toward the target", 0, 1, 50, 0.2f, 1.0f / 60},
        {"moving away at first", 0, 1, -5, 0.2f, 1.0f / 60},
        {"zero smooth time", 2, 4, 0, 0, 1.0f / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = c.from;
        float velocity = c.velocity;
        // The sign lets one check serve both directions. Falling from 5 to -3, side is -1: a value
        // of -2 gives -1 and passes, -3.1 gives 0.1 and fails.
        const float side = c.to > c.from ? 1.0f : -1.0f;
        for (int frame = 0; frame < 600; ++frame) {
            // velocity is updated by the call and must be carried into the next one. Landing
            // exactly on the target is allowed, and a smooth time of 0 must not lead to a division
            // that yields NaN.
            value = mathf::smoothDamp(value, c.to, velocity, c.smoothTime, c.dt);
            ASSERT_TRUE(std::isfinite(value) && std::isfinite(velocity));
            ASSERT_LE((value - c.to) * side, 0.0f) << "frame " << frame;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
}

TEST(SmoothDamp, FollowsACriticallyDampedSpring) {
    // From rest, a critically damped spring with rate w = 2 / smoothTime has covered
    // 1 - (1 + w t) e^(-w t) of the distance after t seconds.
    struct Case {
        float smoothTime;
        float seconds;
    };
    const Case cases[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.3f}};
    constexpr float kDt = 1.0f / 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothTime);
        float value = 0;
        float velocity = 0;
        // Rounded, because the float quotient for 15 frames may fall just under 15 and a plain
        // cast would then lose a frame.
        const int frames = static_cast<int>(std::lround(c.seconds / kDt));
        for (int frame = 0; frame < frames; ++frame) {
            value = mathf::smoothDamp(value, 1, velocity, c.smoothTime, kDt);
        }
        // For 0.25 s at smoothTime 0.25, wt is 2 and the covered share is 1 - 3 * e^-2 = 0.594.
        // The margin of 0.01 leaves room for stepping in whole frames.
        const float wt = 2 / c.smoothTime * c.seconds;
        EXPECT_NEAR(value, 1 - (1 + wt) * std::exp(-wt), 0.01f);
    }
}

TEST(DeltaAngle, GivesTheShortestSignedDifference) {
    struct Case {
        float current;
        float target;
        float delta;
    };
    // Results lie above -180 and up to 180, so a half turn is reported as +180 whichever way it is
    // given. From -400 to 400 the difference is 800, and 800 - 720 = 80.
    const Case cases[] = {
        {0, 90, 90},    {0, 270, -90}, {350, 10, 20}, {10, 350, -20},  {0, 180, 180},
        {0, -180, 180}, {720, 0, 0},   {0, 540, 180}, {-400, 400, 80}, {45, 45, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mathf::deltaAngle(c.current, c.target), c.delta)
            << c.current << " -> " << c.target;
    }
}

TEST(ScalarMoveTowards, StepsWithoutOvershooting) {
    struct Case {
        float current;
        float target;
        float step;
        float out;
    };
    const Case cases[] = {
        {0, 10, 3, 3}, {0, -10, 3, -3}, {9, 10, 3, 10}, {10, 10, 3, 10}, {-1, 1, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mathf::moveTowards(c.current, c.target, c.step), c.out);
    }
}

TEST(Approximately, UsesRelativeAndAbsoluteTolerance) {
    struct Case {
        float a;
        float b;
        bool same;
    };
    // The permitted gap grows with the values: near 1e6 a difference of 0.5 passes and 10 does
    // not. Near 0 a relative bound would shrink to nothing, so an absolute one lets 1e-7 pass and
    // still rejects 1e-5.
    const Case cases[] = {
        {1, 1, true},      {1, 1 + 1e-7f, true},      {1, 1.001f, false},       {0, 1e-7f, true},
        {0, 1e-5f, false}, {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 10, false}, {-3, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mathf::approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
    }
}

}  // namespace
}  // namespace sf
