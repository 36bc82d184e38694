/*
 * Gives the math tests printable vectors and quaternions and two tolerant comparisons.
 * sameRotation judges rotations through vecNear, and vecNear first asks isFinite, so a NaN or
 * infinite result fails with its values in the message.
 */
#pragma once
// Tolerant comparisons and readable failure output for the math tests.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/math.h"

namespace sf {

// gtest finds these overloads by argument-dependent lookup, so they have to stay in the namespace
// of Vec3 and Quat.
inline void PrintTo(Vec3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Quat q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool isFinite(Quat q) {
    return isFinite(Vec3{q.x, q.y, q.z}) && std::isfinite(q.w);
}

// The bound is inclusive and applies to the length of the difference, not to each component by
// itself.
inline testing::AssertionResult vecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if (isFinite(actual) && (actual - expected).length() <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not within "
                                       << tolerance << " of " << testing::PrintToString(expected);
}

// Two quaternions describe the same rotation when they move every axis alike; q and -q do.
inline testing::AssertionResult sameRotation(Quat actual, Quat expected, float tolerance = 1e-4f) {
    // Rotating is linear, so agreement on three independent axes settles the whole rotation. The
    // tolerance limits how far each moved axis may be off; 1e-4 on a unit axis is about 0.006
    // degrees.
    const Vec3 axes[] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (Vec3 axis : axes) {
        if (!vecNear(actual * axis, expected * axis, tolerance)) {
            return testing::AssertionFailure()
                   << testing::PrintToString(actual) << " and " << testing::PrintToString(expected)
                   << " move " << testing::PrintToString(axis) << " to "
                   << testing::PrintToString(actual * axis) << " and "
                   << testing::PrintToString(expected * axis);
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace sf
