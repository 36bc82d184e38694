#include "platform/math.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace sf {

namespace {

// Below this sine a turn is treated as no turn at all, so nothing divides by it.
constexpr float kTinySine = 1e-7f;
// When the forward axis is this close to straight up or down, yaw and roll turn about
// the same axis and only their sum is meaningful.
constexpr double kGimbalCosine = 1e-6;

// Euler decoding works in double so that angles near the poles keep their precision.
struct QuatD {
    double x, y, z, w;

    explicit QuatD(Quat q) : x(q.x), y(q.y), z(q.z), w(q.w) {
        const double n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n == 0) {
            x = y = z = 0;
            w = 1;
            return;
        }
        x /= n;
        y /= n;
        z /= n;
        w /= n;
    }
    QuatD(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}

    QuatD conjugate() const { return {-x, -y, -z, w}; }
    friend QuatD operator*(QuatD a, QuatD b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
};

QuatD aboutX(double radians) {
    return {std::sin(radians / 2), 0, 0, std::cos(radians / 2)};
}
QuatD aboutY(double radians) {
    return {0, std::sin(radians / 2), 0, std::cos(radians / 2)};
}

// The angle of the part of `q` that turns about y (twist), which is the best fit when
// `q` is only approximately a pure yaw.
double twistAboutY(QuatD q) {
    return 2 * std::atan2(q.y, q.w);
}
double twistAboutZ(QuatD q) {
    return 2 * std::atan2(q.z, q.w);
}

float wrapDegrees(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0)
        degrees += 360.0;
    const float result = static_cast<float>(degrees);
    return result >= 360.0f ? 0.0f : result;
}

// Columns are the rotated right, up and forward axes; they must be orthonormal.
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    const float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

// The shortest turn from world forward onto `f` (unit length). Used when the requested
// up gives no information; it keeps the up axis continuous as a view tilts to a pole.
Quat turnForwardOnto(Vec3 f) {
    const Vec3 axis = cross(Vec3::forward(), f);
    const float sine = axis.length();
    if (sine < kTinySine) {
        return f.z > 0 ? Quat::identity() : Quat::angleAxis(180.0f, Vec3::up());
    }
    const float degrees = std::atan2(sine, dot(Vec3::forward(), f)) * mathf::kRadToDeg;
    return Quat::angleAxis(degrees, axis);
}

float quatLength(Quat q) {
    return std::sqrt(dot(q, q));
}

// The angle between two unit quaternions as 4D vectors; stays accurate for tiny angles
// where acos of the dot product would not.
float arcBetween(Quat a, Quat b) {
    const Quat diff{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    const Quat sum{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    return 2.0f * std::atan2(quatLength(diff), quatLength(sum));
}

Quat blend(Quat a, Quat b, float wa, float wb) {
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat nearSide(Quat a, Quat b) {
    return dot(a, b) < 0 ? Quat{-b.x, -b.y, -b.z, -b.w} : b;
}

// Any unit vector at right angles to the unit vector `v`, the same one every time.
Vec3 stablePerpendicular(Vec3 v) {
    const Vec3 byUp = cross(v, Vec3::up());
    if (byUp.lengthSquared() > 1e-6f)
        return byUp.normalized();
    return cross(v, Vec3::right()).normalized();
}

}  // namespace

float Vec2::length() const {
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

float Vec3::length() const {
    const double dx = x, dy = y, dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

Vec3 Vec3::normalized() const {
    const double dx = x, dy = y, dz = z;
    const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (len == 0)
        return zero();
    return {static_cast<float>(dx / len), static_cast<float>(dy / len),
            static_cast<float>(dz / len)};
}

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = mathf::clamp01(t);
    return a + (b - a) * t;
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = mathf::clamp01(t);
    const float lenA = a.length();
    const float lenB = b.length();
    if (lenA == 0 || lenB == 0)
        return lerp(a, b, t);
    const Vec3 dirA = a / lenA;
    const Vec3 dirB = b / lenB;
    const float cosine = dot(dirA, dirB);
    // Built from cross products so the turn stays at right angles to a even when the
    // two directions are nearly opposite.
    Vec3 axis = cross(dirA, dirB);
    float sine = axis.length();
    if (sine < kTinySine) {
        if (cosine > 0)
            return lerp(a, b, t);
        axis = stablePerpendicular(dirA);
        sine = 0;
    } else {
        axis = axis / sine;
    }
    const Vec3 toward = cross(axis, dirA);
    const float turned = std::atan2(sine, cosine) * t;
    const Vec3 dir = dirA * std::cos(turned) + toward * std::sin(turned);
    return dir * mathf::lerp(lenA, lenB, t);
}

Vec3 moveTowards(Vec3 a, Vec3 b, float maxStep) {
    const Vec3 gap = b - a;
    const float dist = gap.length();
    if (dist <= maxStep || dist == 0)
        return b;
    return a + gap * (maxStep / dist);
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.normalized();
    if (n == Vec3::zero())
        return identity();
    const float half = degrees * mathf::kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float pitchX, float yawY, float rollZ) {
    const auto half = [](float degrees) { return degrees * mathf::kDegToRad * 0.5f; };
    const Quat yaw{0, std::sin(half(yawY)), 0, std::cos(half(yawY))};
    const Quat pitch{std::sin(half(pitchX)), 0, 0, std::cos(half(pitchX))};
    const Quat roll{0, 0, std::sin(half(rollZ)), std::cos(half(rollZ))};
    return yaw * pitch * roll;
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f == Vec3::zero())
        return identity();
    const Vec3 r = cross(up.normalized(), f);
    const float rLen = r.length();
    if (rLen < 1e-6f)
        return turnForwardOnto(f);
    const Vec3 right = r / rLen;
    return fromBasis(right, cross(f, right), f);
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 axis{q.x, q.y, q.z};
    const Vec3 t = 2.0f * cross(axis, v);
    return v + q.w * t + cross(axis, t);
}

Quat Quat::inverse() const {
    const float n = dot(*this, *this);
    if (n == 0)
        return identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
    const float n = quatLength(*this);
    if (n == 0)
        return identity();
    return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::eulerAngles() const {
    const QuatD q(*this);
    const double fx = 2 * (q.x * q.z + q.w * q.y);
    const double fy = 2 * (q.y * q.z - q.w * q.x);
    const double fz = 1 - 2 * (q.x * q.x + q.y * q.y);
    const double level = std::sqrt(fx * fx + fz * fz);
    const double pitch = std::atan2(-fy, level);
    double yaw = 0;
    double roll = 0;
    // Whatever the first estimate misses is absorbed by fitting the remaining angle to
    // the leftover rotation, so the triple always rebuilds this rotation.
    if (level > kGimbalCosine) {
        yaw = std::atan2(fx, fz);
        roll = twistAboutZ((aboutY(yaw) * aboutX(pitch)).conjugate() * q);
    } else {
        yaw = twistAboutY(q * aboutX(pitch).conjugate());
    }
    return {wrapDegrees(pitch), wrapDegrees(yaw), wrapDegrees(roll)};
}

float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float angle(Quat a, Quat b) {
    const float d = std::min(std::fabs(dot(a, b)), 1.0f);
    if (d > 0.999999f)
        return 0.0f;
    return 2.0f * std::acos(d) * mathf::kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    b = nearSide(a, b);
    const float arc = arcBetween(a.normalized(), b.normalized());
    const float sine = std::sin(arc);
    if (sine < kTinySine)
        return lerp(a, b, t);
    const float wa = std::sin((1 - t) * arc) / sine;
    const float wb = std::sin(t * arc) / sine;
    return blend(a, b, wa, wb);
}

Quat lerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    return blend(a, nearSide(a, b), 1 - t, t).normalized();
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float between = angle(from, to);
    if (between == 0)
        return to;
    return slerp(from, to, std::min(1.0f, maxDegrees / between));
}

namespace mathf {

float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float moveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep)
        return target;
    return current + (target > current ? maxStep : -maxStep);
}

float deltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A cheap stand-in for exp(-x), accurate enough over the steps a frame produces.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (velocity + omega * change) * dt;
    velocity = (velocity - omega * pull) * decay;
    float result = target + (change + pull) * decay;
    // A large step can carry the spring past the target; stop there instead.
    if ((target > current) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

int roundHalfEven(double v) {
    if (std::isnan(v))
        return 0;
    const double below = std::floor(v);
    const double rest = v - below;
    double rounded = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0))
        rounded = below + 1;
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

bool approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * FLT_EPSILON);
    return std::fabs(b - a) < tolerance;
}

}  // namespace mathf

}  // namespace sf
