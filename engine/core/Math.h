/*
 * Gives the engine its math vocabulary: glm aliases, small value types for colours, rays and
 * axis-aligned boxes, and inline helpers. Boxes are stored as centre and half size, which makes
 * the overlap tests a per-axis comparison of distances, while growing a box goes through its min
 * and max corners. Angles come in as degrees and are converted to radians before they reach glm.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// World frame: x right, y up, z away from the viewer (left-handed, as mobile engines use).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Vector4 ToVector() const { return {r, g, b, a}; }
    static Color FromVector(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    // Maps 0..255 to 0..1, so 255 gives exactly 1 and 51 gives 0.2.
    static Color FromRgba8(unsigned char r, unsigned char g, unsigned char b,
                           unsigned char a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A half-line: camera rays for picking, physics ray casts.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Ray() = default;
    // direction_ must not be zero: normalizing divides by its length, which would yield NaN.
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(glm::normalize(direction_)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box: mesh and renderer bounds, culling, overlap volumes.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size
    Bounds() = default;
    // Takes the full size, not the half size it stores: a size of 4 gives extents of 2.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // A default box is the point (0, 0, 0), not an empty box, so growing one keeps the origin
    // inside. To fit a set of points, start from a box at the first point.
    void Encapsulate(const Vector3& p) {
        *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
    }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Boxes overlap when, on all three axes, the centres are no further apart than the two half
    // sizes together. With half sizes 1 and 2 and centres 3 apart they just touch, and that
    // counts.
    bool Intersects(const Bounds& b) const {
        Vector3 d = glm::abs(b.center - center);
        Vector3 e = extents + b.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = 0.01745329251994329577f;
constexpr float kRad2Deg = 57.2957795130823208768f;

inline Vector3 Forward() {
    return {0, 0, 1};
}
inline Vector3 Up() {
    return {0, 1, 0};
}
inline Vector3 Right() {
    return {1, 0, 0};
}

// Euler angles in degrees, applied z, then x, then y (the mobile-engine convention).
inline Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * kDeg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * kDeg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * kDeg2Rad, Vector3(0, 0, 1));
    // A quaternion product applies its rightmost factor first, hence z, x, y.
    return qy * qx * qz;
}
inline Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}
inline Quaternion Identity() {
    // glm's constructor takes w first.
    return Quaternion(1, 0, 0, 0);
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// t is clamped, so the result does not run past the ends: Lerp(10, 20, 1.5) gives 20.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

}  // namespace math
}  // namespace engine
