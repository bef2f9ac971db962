#pragma once
// Vectors, rotations and colours with the engine's conventions: Y up, +Z forward, +X right, angles in
// degrees, Euler (x, y, z) turning about z, then x, then y. glm does the arithmetic underneath.

#include <cmath>
#include <numbers>
#include <ostream>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace core {

struct Vector2 {
    float x = 0, y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2, Vector2) = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    friend bool operator==(Vector3, Vector3) = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqr_magnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    Vector3 scaled(Vector3 s) const { return {x * s.x, y * s.y, z * s.z}; }

    static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 cross(Vector3 a, Vector3 b);
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 lerp(Vector3 a, Vector3 b, float t);  // t clamped to 0..1
    static Vector3 move_towards(Vector3 from, Vector3 to, float max_step);

    glm::vec3 glm() const { return {x, y, z}; }
    static Vector3 from(glm::vec3 v) { return {v.x, v.y, v.z}; }
};

std::ostream& operator<<(std::ostream& out, Vector3 v);

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Degrees; applied about z, then x, then y.
    static Quaternion euler(Vector3 degrees);
    static Quaternion euler(float x, float y, float z) { return euler({x, y, z}); }
    static Quaternion angle_axis(float degrees, Vector3 axis);
    // The rotation whose +Z looks along forward with +Y as close to up as it can be.
    static Quaternion look_rotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion slerp(Quaternion a, Quaternion b, float t);  // t clamped to 0..1
    static float angle(Quaternion a, Quaternion b);                 // degrees between the two

    // Euler angles in degrees, each in [0, 360), such that euler(result) is this rotation.
    Vector3 euler_angles() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const { return from(glm::normalize(glm())); }

    // Here rather than in math.cpp, so that the many callers per frame can have them inlined. The product
    // always is: left to itself, the compiler calls it out of line from a unit where it is used often, the
    // transform's sums among them.
    [[gnu::always_inline]] friend Quaternion operator*(Quaternion a, Quaternion b) { return from(a.glm() * b.glm()); }
    friend Vector3 operator*(Quaternion q, Vector3 v) { return Vector3::from(q.glm() * v.glm()); }
    friend bool operator==(Quaternion, Quaternion) = default;

    glm::quat glm() const { return glm::quat(w, x, y, z); }
    static Quaternion from(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
};

std::ostream& operator<<(std::ostream& out, Quaternion q);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color rgb(int r, int g, int b, int a = 255) {
        return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
    }
    friend bool operator==(Color, Color) = default;
};

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;  // degrees in a radian

}  // namespace core
