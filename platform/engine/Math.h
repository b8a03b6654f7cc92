/*
 * Does the arithmetic on positions, colours and angles as plain values, with no shared state. The
 * vector operators work per component and return new values, and Distance and the vector Lerp are
 * built on them. Inputs are not checked: a zero divisor, a negative rectangle size or an
 * interpolation factor outside 0..1 goes straight into the formula.
 */
#pragma once
// Small value types shared by the whole game: 2D/3D vectors, colours, rectangles.
// World units are metres-ish scene units; angles are degrees unless a name says radians.

#include <algorithm>
#include <cmath>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846F;
inline constexpr float kDeg2Rad = kPi / 180.0F;
inline constexpr float kRad2Deg = 180.0F / kPi;

struct Vec2 {
  float x = 0.0F;
  float y = 0.0F;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, so compare it with a squared limit: for (3, 4) it gives 25, to be
  // tested against 5 * 5.
  [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y; }
};

struct Vec3 {
  float x = 0.0F;
  float y = 0.0F;
  float z = 0.0F;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0F) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vec2 does not turn into a Vec3 unnoticed and pick the 3D overload of a function
  // such as Distance.
  constexpr explicit Vec3(Vec2 v, float z_ = 0.0F) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y + z * z; }
  static constexpr Vec3 One() { return {1.0F, 1.0F, 1.0F}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

// Colour channels are 0..1 floats, as the scene data gives them.
struct Color {
  float r = 1.0F;
  float g = 1.0F;
  float b = 1.0F;
  float a = 1.0F;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0F) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB or 0xRRGGBBAA written the way artists pick colours.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0F) {
    return {static_cast<float>((rgb >> 16U) & 0xFFU) / 255.0F, static_cast<float>((rgb >> 8U) & 0xFFU) / 255.0F,
            static_cast<float>(rgb & 0xFFU) / 255.0F, alpha};
  }
};

struct Rect {
  float x = 0.0F;  // left
  float y = 0.0F;  // top (screen) or bottom (world); the owner says which
  float w = 0.0F;
  float h = 0.0F;

  // All four edges count as inside, so a point on the border shared by two touching rectangles is
  // in both. A negative width or height contains nothing.
  [[nodiscard]] constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const Rect&) const = default;
};

// Applies the lower bound first and the upper bound last, so hi wins if lo is greater than hi:
// Clamp(5, 10, 0) gives 0.
template <class T>
constexpr T Clamp(T v, T lo, T hi) {
  return std::min(std::max(v, lo), hi);
}
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0F, 1.0F); }
// t is not clamped: from 10 to 20, t = 0.5 gives 15 and t = 1.5 gives 25. Wrap t in Clamp01 where
// overshoot is unwanted.
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
  // fmod keeps the sign of the difference and leaves it within (-360, 360), so one correction by a
  // full turn is enough. From 350 to 10 the difference is -340, which becomes 20 below.
  float d = std::fmod(to - from, 360.0F);
  if (d > 180.0F) d -= 360.0F;
  // The <= maps exactly -180 to 180, so a half turn has one result whichever way it is asked: 190
  // to 10 gives 180, as does 10 to 190.
  if (d <= -180.0F) d += 360.0F;
  return d;
}

// The tolerance is absolute, not relative. From 128 upwards neighbouring floats lie further apart
// than the default eps, so larger values need a larger one.
inline bool Approximately(float a, float b, float eps = 1e-5F) { return std::fabs(a - b) <= eps; }

}  // namespace eng
