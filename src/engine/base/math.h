#pragma once

#include "engine/base/numbers.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>

// Space is left-handed: x right, y up, z forward. Angles that a person writes or reads are in degrees.

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// The inverse of FromEuler, each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
/// The rotation that turns the z axis to `forward`; none when `forward` has no length.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// A vector too short to have a direction gives zero.
Vec3 Normalized(Vec3 vector);

/// Straight (not premultiplied) red, green, blue and alpha from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(int r, int g, int b, int a = 255)
    {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// "RRGGBB", as colour markup takes it.
    std::string ToHex() const;

    Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    Color operator*(float scale) const { return {r * scale, g * scale, b * scale, a * scale}; }
    bool operator==(const Color&) const = default;
};

// Vectors are written as numbers between spaces or commas; a single number stands for all components.
bool ParseText(std::string_view text, Vec2& value);
bool ParseText(std::string_view text, Vec3& value);
bool ParseText(std::string_view text, Vec4& value);
/// Three Euler angles, or x y z w.
bool ParseText(std::string_view text, Quat& value);
/// "#rrggbb" or "#rrggbbaa", optionally followed by an alpha ("#ffb020 0.5"); or three or four numbers.
bool ParseText(std::string_view text, Color& value);

std::string ToText(Vec2 value);
std::string ToText(Vec3 value);
std::string ToText(Vec4 value);
std::string ToText(Quat value);
std::string ToText(Color value);

} // namespace engine
