#pragma once
// Vectors, rotations and the few scalar helpers that the game and the host share.
//
// Space is left-handed with y up: +x is right, +y is up and +z is forward.
// Euler angles are in degrees and applied roll (z), then pitch (x), then yaw (y);
// a positive pitch tips the forward axis down, a positive yaw turns it to the right.

#include <cstdint>

namespace sf {

struct Vec2 {
    float x = 0, y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    friend bool operator==(Vec3, Vec3) = default;

    float length() const;
    float lengthSquared() const { return x * x + y * y + z * z; }
    // The zero vector stays zero instead of becoming NaN.
    Vec3 normalized() const;
};

float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float distance(Vec3 a, Vec3 b);
// Component-wise product (scales).
Vec3 scale(Vec3 a, Vec3 b);
// Straight-line blend; t is clamped to 0..1.
Vec3 lerp(Vec3 a, Vec3 b, float t);
// Treats a and b as arrows from the origin: the direction turns from a's toward b's
// along the great circle and the length blends linearly; t is clamped to 0..1.
Vec3 slerp(Vec3 a, Vec3 b, float t);
// Moves a toward b by at most maxStep, never overshooting.
Vec3 moveTowards(Vec3 a, Vec3 b, float maxStep);

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Rotation by `degrees` about `axis` (normalised inside; a zero axis gives identity).
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat euler(float pitchX, float yawY, float rollZ);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // The rotation whose forward axis points along `forward` and whose up axis is as
    // close to `up` as possible. A zero direction gives identity; a direction parallel
    // to `up` keeps the forward axis and picks a stable up.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    // Composition: (a * b) rotates by b first, then by a.
    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat q, Vec3 v);
    friend bool operator==(Quat, Quat) = default;

    Quat inverse() const;
    Quat normalized() const;
    // Euler angles in degrees, each in 0..360, such that euler(eulerAngles()) == *this.
    Vec3 eulerAngles() const;
    Vec3 forward() const { return *this * Vec3::forward(); }
    Vec3 right() const { return *this * Vec3::right(); }
    Vec3 up() const { return *this * Vec3::up(); }
};

float dot(Quat a, Quat b);
// Angle between rotations in degrees: with d = min(|dot(a, b)|, 1) the angle is 0 when
// d > 0.999999, else 2 * acos(d) * 57.29578.
float angle(Quat a, Quat b);
// Spherical interpolation along the shorter arc; t is clamped to 0..1.
Quat slerp(Quat a, Quat b, float t);
// Normalised component blend along the shorter arc; t is clamped to 0..1.
Quat lerp(Quat a, Quat b, float t);
// Turns `from` toward `to` by at most maxDegrees: `to` itself when the angle between
// them is 0, otherwise slerp(from, to, min(1, maxDegrees / angle)).
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace mathf {
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kDegToRad = 1.0f / 57.29578f;

float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
// t clamped to 0..1.
float lerp(float a, float b, float t);
float moveTowards(float current, float target, float maxStep);
// Shortest signed difference between two angles in degrees, in -180..180.
float deltaAngle(float current, float target);
// Critically damped approach toward target over roughly smoothTime seconds;
// `velocity` carries state between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// Nearest integer, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double v);
bool approximately(float a, float b);
}  // namespace mathf

}  // namespace sf
